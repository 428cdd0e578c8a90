// Escaping, unescaping and attribute access of XML items.
#include "foundation/qorXML.h"

#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

namespace {

struct TTextCase {
    QString Input;
    QString Expected;
};

// The cases pin down which characters qorStrToXML writes as decimal references: &, newline,
// carriage return, double quote, < and >. Everything else stays as it is, including apostrophe,
// tab and non-ASCII text. A complete "&quot;" counts as a quote that is already escaped and
// becomes "&#34;" whole. The cut-off "&quo" is not one, so only its ampersand is escaped.
TEST(qorXMLText, EscapesExactlyTheSixCharacters) {
    const TTextCase cases[] = {
        {"plain", "plain"},
        {"A&B", "A&#38;B"},
        {QString("a\nb\rc\"d<e>f"), "a&#10;b&#13;c&#34;d&#60;e&#62;f"},
        {"&quot;x", "&#34;x"},
        {"&quo", "&#38;quo"},
        {QString::fromUtf8("ä€'\t"), QString::fromUtf8("ä€'\t")},
        // Long texts take the same path as short ones.
        {QString(40, u'x') + "&" + QString(40, u'y'), QString(40, u'x') + "&#38;" + QString(40, u'y')},
    };
    for (const TTextCase& c : cases)
        EXPECT_EQ(qorStrToXML(c.Input), c.Expected) << c.Input.toStdString();
}

// qorXMLToStr decodes one level only, so "&#38;amp;" yields "&amp;", not "&". It decodes the named
// references quot, amp, lt and gt, but leaves apos. Numeric references may be decimal, or hex
// after x or X.
TEST(qorXMLText, UnescapesOneLevel) {
    const TTextCase cases[] = {
        {"A&#38;B", "A&B"},
        {"&#38;amp;", "&amp;"},
        {"&#38;#60;", "&#60;"},
        {"&quot;&amp;&lt;&gt;", "\"&<>"},
        {"&apos;", "&apos;"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"a&", "a&"},
        {"&#5", "&#5"},                 // fewer than three characters after '&'
        {"&#12 no end", "&#12 no end"}, // no ';' at all
        {"&#10;&#13;", "\n\r"},
        // Beyond U+FFFF: one character, written as a surrogate pair.
        {"&#128512;", QString::fromUtf8("\xF0\x9F\x98\x80")},
        // A pair written as two references joins.
        {"&#55357;&#56832;", QString::fromUtf8("\xF0\x9F\x98\x80")},
        // Lone surrogates and numbers beyond Unicode never make invalid UTF-16.
        {"&#55357;x", QString(QChar(0xFFFD)) + "x"},
        {"&#56832;", QString(QChar(0xFFFD))},
        {"&#1114112;", QString(QChar(0xFFFD))},
        {"&#99999999999999999999;", QString(QChar(0xFFFD))},
        {"&#-5;", QString(QChar(0xFFFD))},
    };
    for (const TTextCase& c : cases) {
        const QString result = qorXMLToStr(c.Input);
        EXPECT_EQ(result, c.Expected) << c.Input.toStdString();
        // The UTF-16 check covers every case, so plain pass-through text is also checked against
        // leaving a broken surrogate.
        EXPECT_TRUE(result.isValidUtf16()) << c.Input.toStdString();
    }
}

// When a reference has both "&#" and ";" but no parsable number between them, it throws instead of
// being copied. The message quotes just the characters between "&#" and ";". If nothing were
// thrown, the try block would add no failure of its own; the EXPECT_THROW loop above covers that
// case.
TEST(qorXMLText, NonNumericReferenceRaisesConversionError) {
    for (const char* text : {"&#abc;", "&#;;", "&#1a;", "&#x;"}) {
        EXPECT_THROW(qorXMLToStr(text), EConvertError) << text;
    }
    try {
        qorXMLToStr("&#abc;");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
    }
}

// The emoji survives both ways: the escape never touches it, and the unescape only rewrites
// references.
TEST(qorXMLText, EscapeRoundTrips) {
    const QString text = QString::fromUtf8("x=\"1\" & <tag>\r\n\xF0\x9F\x98\x80 &quot;");
    // "&quot;" becomes a quote on the way out, as the escape rule intends.
    EXPECT_EQ(qorXMLToStr(qorStrToXML(text)), QString::fromUtf8("x=\"1\" & <tag>\r\n\xF0\x9F\x98\x80 \""));
}

// Booleans become 1 and 0, and numbers use the scoped decimal comma. 10.0 loses its fraction. The
// currency value 25000 reads as "2,5", so it is stored scaled by 10000. Dates follow the scoped
// short format, and strings are escaped as qorStrToXML does. Int64, empty and unsigned short
// values give empty text.
TEST(qorXMLText, ValuesAsAttributeText) {
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = u',';
    settings.ShortDateFormat = "dd.mm.yyyy";
    settings.DateSeparator = u'.';
    // The expected texts below hold only while this scope supplies the comma and the date format.
    FormatSettingsScope scope(settings);
    struct TCase {
        Variant Value;
        QString Expected;
    };
    const TCase cases[] = {
        {Variant(true), "1"},
        {Variant(false), "0"},
        {Variant(short(-12)), "-12"},
        {Variant(123456), "123456"},
        {Variant(static_cast<unsigned char>(200)), "200"},
        {Variant(18.9), "18,9"},
        {Variant(10.0), "10"},
        {Variant(1.5f), "1,5"},
        {Variant::FromCurrency(25000), "2,5"},
        {Variant::FromDate(EncodeDate(2024, 3, 7)), "07.03.2024"},
        {Variant("a<b \"c\""), "a&#60;b &#34;c&#34;"},
        {Variant(int64_t(5)), ""},
        {Variant(), ""},
        {Variant(static_cast<unsigned short>(7)), ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(qorValueToXML(c.Value), c.Expected) << c.Expected.toStdString();
}

// Prop matches only whole attribute names, ignoring case: "Width" finds nothing inside "MaxWidth",
// and a value such as "Memo1" never counts as a name. Values come back unescaped. A missing name
// and an empty value both read as "", so PropExists is what tells them apart. An empty name never
// exists.
TEST(qorXMLItemProps, LooksUpWholeNamesWithoutCase) {
    TqorXMLItem item;
    item.SetText(R"(Name="Memo1" MaxWidth="5" left="1&#38;2" Empty="")");
    EXPECT_EQ(item.Prop("Name"), "Memo1");
    EXPECT_EQ(item.Prop("NAME"), "Memo1");
    EXPECT_EQ(item.Prop("Left"), "1&2");
    EXPECT_EQ(item.Prop("Width"), "");
    EXPECT_FALSE(item.PropExists("Width"));
    EXPECT_TRUE(item.PropExists("maxwidth"));
    EXPECT_TRUE(item.PropExists("Empty"));
    EXPECT_FALSE(item.PropExists("Memo1"));
    EXPECT_FALSE(item.PropExists(""));
}

// SetProp and DeleteProp edit the original text at the positions found there, so every ß around
// the edit is kept byte for byte.
TEST(qorXMLItemProps, TextWhoseCaseMappingChangesLengthIsUntouched) {
    // "ß" upper-cases to "SS": a search in re-cased text would cut at the wrong place.
    TqorXMLItem item;
    item.SetText(QString::fromUtf8("Caption=\"straße\" Name=\"Memo1\" Tag=\"ßß\""));
    EXPECT_EQ(item.Prop("Name"), "Memo1");
    EXPECT_EQ(item.Prop("Tag"), QString::fromUtf8("ßß"));
    item.SetProp("Name", "Memo2");
    EXPECT_EQ(item.Text(), QString::fromUtf8("Caption=\"straße\" Name=\"Memo2\" Tag=\"ßß\""));
    item.DeleteProp("Caption");
    EXPECT_EQ(item.Text(), QString::fromUtf8("Name=\"Memo2\" Tag=\"ßß\""));
    // Names themselves compare by folded case.
    item.SetText(QString::fromUtf8("Größe=\"1\""));
    EXPECT_EQ(item.Prop(QString::fromUtf8("GRÖßE")), "1");
}

// A new property is appended after one blank, and an existing one is replaced where it stands. The
// name is written as passed, so "NAME" replaces "Name". The value is escaped. A text that already
// ends in a blank gets no second blank. A value with no closing quote reads as empty.
TEST(qorXMLItemProps, SetPropKeepsOrderAndEscapes) {
    TqorXMLItem item;
    item.SetProp("Name", "v");
    EXPECT_EQ(item.Text(), R"(Name="v")");
    item.SetProp("Other", "w");
    EXPECT_EQ(item.Text(), R"(Name="v" Other="w")");
    item.SetProp("NAME", "a<b");
    EXPECT_EQ(item.Text(), R"(NAME="a&#60;b" Other="w")");
    EXPECT_EQ(item.Prop("name"), "a<b");

    item.SetText(R"(a="1" )");
    item.SetProp("b", "2");
    EXPECT_EQ(item.Text(), R"(a="1" b="2")");
    // A missing closing quote: the value runs to the end and is replaced whole.
    item.SetText(R"(a="1" b="open)");
    EXPECT_EQ(item.Prop("b"), "");
    item.SetProp("b", "3");
    EXPECT_EQ(item.Text(), R"(a="1" b="3")");
}

// Deleting a property removes it with the blank that follows it. When it is last, or touches the
// next property, the blank before it stays. The name "b" does not match "bb".
TEST(qorXMLItemProps, DeletePropRemovesTheSeparatingBlank) {
    const TTextCase cases[] = {
        {R"(a="1" b="2" c="3")", R"(a="1" c="3")"},
        {R"(b="2" c="3")", R"(c="3")"},
        {R"(a="1" b="2")", R"(a="1" )"},
        {R"(a="1" b="2"c="3")", R"(a="1" c="3")"},
        {R"(a="1" bb="2")", R"(a="1" bb="2")"},
    };
    for (const TTextCase& c : cases) {
        TqorXMLItem item;
        item.SetText(c.Input);
        item.DeleteProp("b");
        EXPECT_EQ(item.Text(), c.Expected) << c.Input.toStdString();
    }
}

} // namespace
