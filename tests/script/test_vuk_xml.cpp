/*
 * Checks TvukXMLDocument and TvukXMLItem, a small XML tree whose items each hold a name, their
 * attributes as one raw text (Text) and their children. GetProp and SetProp find a single
 * attribute inside that text by its whole name, in any case, and escape or unescape its value. The
 * document loads and saves a whole tree behind a required header line, from bytes, files or a
 * stream. The tests cover exact round trips of values, the reduced syntax and its errors, moving
 * and copying items, one-line and indented output, and trees 100000 levels deep.
 */
#include "platform/Exceptions.h"
#include "script/vuk_xml.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Save(const TvukXMLDocument& doc) {
    return doc.SaveToBytes();
}

} // namespace

TEST(VukXml, AttributeValuesRoundTripExactly) {
    const QString values[] = {
        QStringLiteral("a<b & \"c\""), QStringLiteral("&#65;"),
        QStringLiteral("&quot;x"),     QStringLiteral("<x>\r\n</x>"),
        QStringLiteral("&"),           QStringLiteral("tab\there"),
        QString(QChar(0xD800)) + u'z', QString::fromUtf8("\xF0\x9F\x98\x80 \xC3\xA4"),
    };
    // Each value, including a lone surrogate and multi-byte UTF-8 text, must come back unchanged
    // both from the item and after a save and reload; the attribute name is looked up in any case.
    for (const QString& value : values) {
        TvukXMLItem item;
        item.SetProp(QStringLiteral("text"), value);
        EXPECT_EQ(item.GetProp(QStringLiteral("TEXT")), value) << item.Text().toStdString();
        // Through a saved and reloaded document as well.
        TvukXMLDocument doc;
        doc.Root()->SetName(QStringLiteral("a"));
        doc.Root()->SetProp(QStringLiteral("v"), value);
        TvukXMLDocument loaded;
        loaded.LoadFromBytes(Save(doc));
        EXPECT_EQ(loaded.Root()->GetProp(QStringLiteral("v")), value);
    }
    TvukXMLItem item;
    item.SetProp(QStringLiteral("text"), QStringLiteral("a<b & \"c\""));
    // Writing escapes <, & and " as the decimal references &#60;, &#38; and &#34;.
    EXPECT_EQ(item.Text(), QStringLiteral("text=\"a&#60;b &#38; &#34;c&#34;\""));
}

TEST(VukXml, UnescapingReferences) {
    struct Case {
        const char* escaped;
        const char* plain;
    } cases[] = {
        {"&#65;&#66;", "AB"}, {"&#$41;", "A"},     {"&quot;x", "\"x"},
        {"&amp;", "&amp;"},   {"x&", "x&"},        {"&#6", "&#6"},
        {"&#65", "&#65"},     {"a&#10;b", "a\nb"}, {"&#128512;", "\xF0\x9F\x98\x80"},
    };
    // XMLToStr decodes decimal and $-hex numeric references and &quot;. It leaves &amp; and
    // references without a closing ; as written, and raises EConvertError for a reference whose
    // digits are not a number.
    for (const Case& c : cases)
        EXPECT_EQ(XMLToStr(QString::fromUtf8(c.escaped)), QString::fromUtf8(c.plain)) << c.escaped;
    EXPECT_THROW(XMLToStr(QStringLiteral("&#abc;")), EConvertError);

    QString s = QStringLiteral("a<b");
    // The '<', the second character counting from 1, is replaced by its reference.
    ReplaceChars(s, 2);
    EXPECT_EQ(s, QStringLiteral("a&#60;b"));
}

TEST(VukXml, AttributesMatchWholeNamesAndKeepTheirPlace) {
    TvukXMLItem item;
    item.SetText(QStringLiteral("xpos=\"1\""));
    // pos is not found inside xpos, since names match whole.
    EXPECT_EQ(item.GetProp(QStringLiteral("pos")), QString());
    EXPECT_FALSE(item.PropExists(QStringLiteral("pos")));
    // A new attribute is appended after the existing ones.
    item.SetProp(QStringLiteral("pos"), QStringLiteral("2:3"));
    EXPECT_EQ(item.Text(), QStringLiteral("xpos=\"1\" pos=\"2:3\""));
    // Setting an existing attribute spelled in another case replaces its name and value where it
    // stands.
    item.SetProp(QStringLiteral("XPOS"), QStringLiteral("9"));
    EXPECT_EQ(item.Text(), QStringLiteral("XPOS=\"9\" pos=\"2:3\""));
    EXPECT_EQ(item.GetProp(QStringLiteral("Pos")), QStringLiteral("2:3"));
}

TEST(VukXml, TreeOperations) {
    TvukXMLItem root;
    TvukXMLItem* a = root.Add();
    a->SetName(QStringLiteral("a"));
    // FindItem adds a child when no name matches, so the count becomes 2, and the later lookup in
    // another case returns the same item.
    TvukXMLItem* b = root.FindItem(QStringLiteral("B"));
    EXPECT_EQ(root.Count(), 2);
    EXPECT_EQ(root.FindItem(QStringLiteral("b")), b);
    root.AddItem(a); // re-adding moves it to the end
    EXPECT_EQ(root.IndexOf(a), 1);
    EXPECT_EQ(a->Parent(), &root);
    TvukXMLItem* c = a->Add();
    // Root follows the parents up to the top item.
    EXPECT_EQ(c->Root(), &root);
    b->AddItem(c); // moves between parents
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(c->Parent(), b);
    // An index past the last child raises EListError.
    EXPECT_THROW(root.GetItems(2), EListError);

    TvukXMLItem copy;
    // Assign copies the whole subtree and points each copied child at its copied parent; Find
    // returns the index, here 1 for a.
    copy.Assign(&root);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItems(0)->GetItems(0)->Parent(), copy.GetItems(0));
    EXPECT_EQ(copy.Find(QStringLiteral("A")), 1);
}

TEST(VukXml, ReadsTheReducedSyntax) {
    TvukXMLDocument doc;
    doc.LoadFromBytes(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<a x=\"1\">hello<!-- <x> --><b/><c y=\"2\"/></a>");
    // The byte order mark is skipped, and the text hello and the comment leave no items, so only b
    // and c are children.
    TvukXMLItem* root = doc.Root();
    EXPECT_EQ(root->Name(), QStringLiteral("a"));
    // Text holds only the attribute text of the tag.
    EXPECT_EQ(root->Text(), QStringLiteral("x=\"1\""));
    ASSERT_EQ(root->Count(), 2);
    EXPECT_EQ(root->GetItems(0)->Name(), QStringLiteral("b"));
    EXPECT_EQ(root->GetItems(0)->Text(), QString());
    EXPECT_EQ(root->GetItems(1)->Text(), QStringLiteral("y=\"2\""));

    const char* broken[] = {
        "<?xml version=\"1.0\"?><a><b></c></a>", // closing tag names another element
        "<a/>",                                  // no header
        "<?xml version=\"1.0\"?><a <b/>",        // '<' inside a tag
        "<?xml version=\"1.0\"?><a x=\"1\"",     // tag open at the end
        "<?xml version=\"1.0\"?></a><b/>",       // a closing tag first
    };
    // Each broken input raises the same message instead of yielding a partial tree.
    for (const char* text : broken) {
        TvukXMLDocument bad;
        try {
            bad.LoadFromBytes(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid file format")) << text;
        }
    }
}

TEST(VukXml, BlanksAroundNamesAndAttributesSettleOnTheFirstSave) {
    // Blanks around the attributes are not kept; what was read saves and reads back the same
    // from the first save on.
    const std::pair<const char*, const char*> cases[] = {
        {"<a  x=\"1\"  >", "x=\"1\""},
        {"<a x=\"1\" \r\n  >", "x=\"1\""},
        {"<a \t>", ""},
        {"<a\tx=\"1\">", "x=\"1\""},
    };
    for (const auto& [tag, text] : cases) {
        TvukXMLDocument doc;
        // The closing </a> ends the root; the blanks inside the tags, including CR LF and a tab,
        // are dropped from Text.
        doc.LoadFromBytes(QByteArray("<?xml version=\"1.0\"?>") + tag + "<b y=\"2\"  /></a>");
        EXPECT_EQ(doc.Root()->Name(), QStringLiteral("a")) << tag;
        EXPECT_EQ(doc.Root()->Text(), QString::fromLatin1(text)) << tag;
        // The first save writes the settled form, so a second load and save must give the same
        // bytes.
        const QByteArray saved = doc.SaveToBytes();
        TvukXMLDocument again;
        again.LoadFromBytes(saved);
        EXPECT_EQ(again.SaveToBytes(), saved) << tag;
    }
}

TEST(VukXml, AHeaderAloneSavesAsAHeaderAlone) {
    TvukXMLDocument doc;
    // A header with no element leaves the root unnamed.
    doc.LoadFromBytes("<?xml version=\"1.0\"?>");
    EXPECT_EQ(doc.Root()->Name(), QString());
    EXPECT_EQ(doc.SaveToBytes(), QByteArray("<?xml version=\"1.0\"?>"));
    doc.SetAutoIndent(true);
    // Auto-indent ends each written line with CR LF, the header included.
    EXPECT_EQ(doc.SaveToBytes(), QByteArray("<?xml version=\"1.0\"?>\r\n"));
}

TEST(VukXml, WritesOneLineOrIndentedLines) {
    TvukXMLDocument doc;
    doc.Root()->SetName(QStringLiteral("program"));
    TvukXMLItem* var = doc.Root()->Add();
    var->SetName(QStringLiteral("var"));
    var->SetText(QStringLiteral("name=\"i\""));
    TvukXMLItem* compound = doc.Root()->Add();
    compound->SetName(QStringLiteral("compoundstmt"));
    TvukXMLItem* assign = compound->Add();
    assign->SetName(QStringLiteral("assignstmt"));
    assign->SetText(QStringLiteral("pos=\"2:3\""));
    // Without auto-indent everything is on one line, and elements without children close
    // themselves.
    EXPECT_EQ(Save(doc), QByteArray("<?xml version=\"1.0\"?><program><var name=\"i\"/><compoundstmt>"
                                    "<assignstmt pos=\"2:3\"/></compoundstmt></program>"));
    doc.SetAutoIndent(true);
    // Indented output adds two blanks per level and CR LF after each line.
    EXPECT_EQ(Save(doc),
              QByteArray("<?xml version=\"1.0\"?>\r\n<program>\r\n  <var name=\"i\"/>\r\n"
                         "  <compoundstmt>\r\n    <assignstmt pos=\"2:3\"/>\r\n  </compoundstmt>\r\n"
                         "</program>\r\n"));
}

TEST(VukXml, FilesRoundTrip) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("doc.xml"));
    TvukXMLDocument doc;
    doc.Root()->SetName(QStringLiteral("root"));
    TvukXMLItem* item = doc.Root()->Add();
    item->SetName(QStringLiteral("item"));
    item->SetProp(QStringLiteral("v"), QStringLiteral("\u00e4 & <"));
    // The value with a non-ASCII letter, & and < has to survive the file's escaping and encoding.
    doc.SaveToFile(fileName);
    TvukXMLDocument loaded;
    loaded.LoadFromFile(fileName);
    ASSERT_EQ(loaded.Root()->Count(), 1);
    EXPECT_EQ(loaded.Root()->GetItems(0)->GetProp(QStringLiteral("v")), QStringLiteral("\u00e4 & <"));
    // A missing file raises EFOpenError.
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing.xml"))), EFOpenError);
}

TEST(VukXml, ReaderLeavesTheStreamAfterTheConsumedBytes) {
    QByteArray data("<?xml version=\"1.0\"?><a/>tail");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    TvukXMLDocument doc;
    doc.LoadFromStream(buffer);
    // Loading stops right after the root element closes, so the stream stands at tail, which is
    // never read.
    EXPECT_EQ(buffer.pos(), data.indexOf("tail"));
}

TEST(VukXml, DeepTreesNeedNoDeepStack) {
    constexpr int depth = 100000;
    QByteArray text("<?xml version=\"1.0\"?>");
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    TvukXMLDocument doc;
    doc.LoadFromBytes(text); // elements left open at the end count as closed
    TvukXMLDocument copy;
    copy.Root()->Assign(doc.Root());
    // The innermost of the 100000 elements has no children and is written as <a/>, so <a> appears
    // one time fewer than the depth.
    const QByteArray saved = Save(copy);
    EXPECT_EQ(saved.count("<a>"), depth - 1);
    EXPECT_EQ(saved.count("<a/></a></a>"), 1);
    // The test passes when loading, copying, saving and reloading all complete at this depth.
    copy.LoadFromBytes(saved);
}
