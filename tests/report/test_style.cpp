// Styles, style sets and style sheets: names, lookups, applying a set to the text objects of
// a report, and style files.
#include "test_memo_support.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "platform/Streams.h"

#include <QTemporaryDir>

namespace {

using StyleTest = MemoTest;

// Copies the stream's whole buffer, whatever its position, so saved files can be compared byte for
// byte.
QByteArray Bytes(TMemoryStream& stream) {
    return QByteArray(static_cast<const char*>(stream.Memory()), qsizetype(stream.Size()));
}

// Rewinds after writing. Writing leaves the position at the end, where loading would find nothing
// to read.
void Load(TqorStyles& styles, const QByteArray& text) {
    TMemoryStream stream;
    stream.WriteBuffer(text);
    stream.SetPosition(0);
    styles.LoadFromStream(stream);
}

TEST_F(StyleTest, NamesAreUniqueInTheirSet) {
    TqorStyles styles;
    styles.Add()->SetName("Style1");
    styles.Add()->SetName("style3");
    TqorStyleItem* fresh = styles.Add();
    fresh->CreateUniqueName();
    EXPECT_EQ(fresh->Name(), "Style2");
    // Renaming frees "style3" and puts Style2 in upper case. The next unique name must skip both 1
    // and 2, compared without case, and lands on Style3; the longer STYLE2x blocks no number.
    styles.Items(1)->SetName("STYLE2x");
    styles.Items(2)->SetName("STYLE2");
    TqorStyleItem* next = styles.Add();
    next->CreateUniqueName();
    EXPECT_EQ(next->Name(), "Style3");

    EXPECT_EQ(styles.Find("style2"), styles.Items(2));
    EXPECT_EQ(styles.Find("none"), nullptr);
    // "style1" matches Style1 without case, so the rename must throw and leave the name at Style3.
    try {
        next->SetName("style1");
        ADD_FAILURE() << "renamed onto another style's name";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "clDupName"); // no built-in text for the key
    }
    EXPECT_EQ(next->Name(), "Style3");
    next->SetName("STYLE3"); // its own name in another case
    EXPECT_EQ(next->Name(), "STYLE3");

    TStringList names;
    // GetList keeps the order of the set and each name as it was written.
    styles.GetList(&names);
    EXPECT_EQ(names.ToStringList(), QStringList({"Style1", "STYLE2x", "STYLE2", "STYLE3"}));
}

TEST_F(StyleTest, ApplyGivesTextObjectsTheirStylesLook) {
    TqorMemoView* styled = Make("a");
    TqorMemoView* orphan = Make("b");
    TqorMemoView* plain = Make("c");
    styled->SetStyle("Title");
    orphan->SetStyle("Gone");
    orphan->SetColor(0xFF00FF00);

    // Made with the report, so Apply reaches the report's text objects. "Title" on the memo finds
    // "title" without case, and an unknown style name is cleared.
    TqorStyles styles(report.get());
    TqorStyleItem* title = styles.Add();
    title->SetName("title");
    title->SetColor(0xFFFF0000);
    title->Font()->SetSize(14);
    title->Frame()->SetTyp({ftBottom});
    styles.Apply();

    // The memo takes the set's spelling of the name along with its colour, font and frame, and no
    // longer follows its parent's font.
    EXPECT_EQ(styled->Style(), "title");
    EXPECT_EQ(styled->Color(), 0xFFFF0000u);
    EXPECT_EQ(styled->Font()->Size(), 14.0f);
    EXPECT_FALSE(styled->ParentFont());
    EXPECT_EQ(styled->Frame()->Typ(), TqorFrameTypes{ftBottom});
    EXPECT_EQ(orphan->Style(), "");
    EXPECT_EQ(orphan->Color(), 0xFF00FF00u); // keeps its look
    EXPECT_EQ(plain->Color(), 0u);
    EXPECT_TRUE(plain->ParentFont());
}

TEST_F(StyleTest, SettingAStyleNameTakesTheReportsStyle) {
    TqorStyleItem* header = report->Styles()->Add();
    header->SetName("Header");
    header->SetColor(0xFF0000FF);
    header->Font()->SetName("Courier New");
    TqorMemoView* memo = Make("x");
    // The lookup in the report's styles ignores case, and the look is copied as soon as the name
    // is set.
    memo->SetStyle("HEADER");
    EXPECT_EQ(memo->Color(), 0xFF0000FFu);
    EXPECT_EQ(memo->Font()->Name(), "Courier New");
    memo->SetColor(0);
    memo->SetStyle("none"); // no such style: only the name changes
    EXPECT_EQ(memo->Style(), "none");
    EXPECT_EQ(memo->Color(), 0u);

    // A template names the style after the look it stores: the style's look wins.
    TqorXMLSerializer serializer;
    // Color="-1" comes before Style in the text, yet the memo ends with the style's colour.
    serializer.XMLToObj(R"(Color="-1" Style="Header")", memo);
    EXPECT_EQ(memo->Color(), 0xFF0000FFu);
}

TEST_F(StyleTest, StyleFileHasItsFixedText) {
    TqorStyles styles;
    styles.SetName("My set");
    styles.Add()->SetName("Title");
    TMemoryStream stream;
    styles.SaveToStream(stream);
    // The saved file has fixed text: an XML declaration, CRLF line ends, two-space indent, and an
    // item carrying colour 0 and the default font fields.
    EXPECT_EQ(Bytes(stream), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\r\n"
                             "<style Name=\"My set\">\r\n"
                             "  <item Name=\"Title\" Color=\"0\" Font.Name=\"Arial\" Font.Size=\"10\""
                             " Font.PixelsPerInch=\"96\" Font.Height=\"-13\"/>\r\n"
                             "</style>\r\n");
}

TEST_F(StyleTest, StyleFileRoundTrip) {
    TqorStyles styles;
    styles.SetName("Set & more");
    TqorStyleItem* a = styles.Add();
    a->SetName("Heading \"1\"");
    a->SetColor(0x80102030);
    a->Font()->SetName("Courier New");
    a->Font()->SetSize(12.5f);
    a->Font()->SetStyle({fsBold, fsItalic});
    a->Font()->SetColor(0xFF0000FF);
    a->Frame()->SetTyp({ftLeft, ftRight});
    a->Frame()->SetWidth(2.5L);
    a->Frame()->SetStyle(fsDashDot);
    a->Frame()->LeftLine()->SetColor(0xFFFF0000);
    a->Frame()->SetDropShadow(true);
    a->Frame()->SetShadowWidth(6);
    styles.Add()->SetName("Plain");

    QTemporaryDir dir;
    const QString file = dir.filePath("styles.qs3");
    styles.SaveToFile(file);
    TqorStyles back;
    back.LoadFromFile(file);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Name(), "Set & more");
    const TqorStyleItem* b = back.Items(0);
    EXPECT_EQ(b->Name(), "Heading \"1\"");
    EXPECT_EQ(b->Color(), 0x80102030u);
    EXPECT_EQ(b->Font()->Name(), "Courier New");
    EXPECT_EQ(b->Font()->Size(), 12.5f);
    EXPECT_EQ(b->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(b->Font()->Color(), 0xFF0000FFu);
    EXPECT_EQ(b->Frame()->Typ(), (TqorFrameTypes{ftLeft, ftRight}));
    EXPECT_EQ(b->Frame()->Width(), 2.5L);
    EXPECT_EQ(b->Frame()->Style(), fsDashDot);
    EXPECT_EQ(b->Frame()->LeftLine()->Color(), 0xFFFF0000u);
    // Sides never given a colour stay black. The 2.5 width set on the frame reads back on the
    // right side too.
    EXPECT_EQ(b->Frame()->TopLine()->Color(), 0xFF000000u);
    EXPECT_EQ(b->Frame()->RightLine()->Width(), 2.5L);
    EXPECT_TRUE(b->Frame()->DropShadow());
    EXPECT_EQ(b->Frame()->ShadowWidth(), 6.0L);
    EXPECT_EQ(back.Items(1)->Name(), "Plain");

    // Saving what was loaded gives the same file.
    TMemoryStream first, second;
    // Re-saving the set that was loaded gives the same bytes as the original, so loading keeps
    // everything the saver writes.
    styles.SaveToStream(first);
    back.SaveToStream(second);
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(StyleTest, LoadingTakesOnlyStyleRootsAndItems) {
    TqorStyles styles;
    Load(styles, "<?xml version=\"1.0\"?><Style Name=\"S\"><ITEM Name=\"A\"/><other Name=\"B\"/>"
                 "<item Name=\"a\" Color=\"x\"/><item Name=\"C\" Color=\"5\"/></Style>");
    // The duplicate name and the bad colour are dropped; the style keeps what was applied.
    ASSERT_EQ(styles.Count(), 3);
    // The root "Style" and the tag "ITEM" match without case, and <other> is skipped. The three
    // items are A, the one whose name "a" clashed with A, and C with colour 5.
    EXPECT_EQ(styles.Name(), "S");
    EXPECT_EQ(styles.Items(0)->Name(), "A");
    EXPECT_EQ(styles.Items(1)->Name(), "");
    EXPECT_EQ(styles.Items(2)->Color(), 5u);

    // A root named "styles" is not accepted: the set is emptied and nothing is loaded.
    Load(styles, "<?xml version=\"1.0\"?><styles Name=\"S\"><item Name=\"A\"/></styles>");
    EXPECT_EQ(styles.Count(), 0);

    // Text that is not XML throws, and the item added before is gone afterwards anyway.
    styles.Add();
    EXPECT_THROW(Load(styles, "not a style file"), TqorInvalidXMLException);
    EXPECT_EQ(styles.Count(), 0);
}

// Loading into a set tied to the report applies it. The memo's "Old" is not in the new set, so its
// style name is cleared while its colour stays.
TEST_F(StyleTest, LoadingAReportsSetAppliesIt) {
    TqorMemoView* memo = Make("x");
    memo->SetStyle("Old");
    memo->SetColor(0xFF112233);
    TqorStyles styles(report.get());
    Load(styles, "<?xml version=\"1.0\"?><style><item Name=\"New\" Color=\"1\"/></style>");
    EXPECT_EQ(memo->Style(), "");
    EXPECT_EQ(memo->Color(), 0xFF112233u);
}

TEST_F(StyleTest, SheetKeepsSetsOfTheSameName) {
    TqorStyleSheet sheet;
    sheet.Add()->SetName("Blue");
    sheet.Add()->SetName("blue");
    sheet.Items(1)->Add()->SetName("Second");
    sheet.Add()->SetName("Green");
    // Both sets named Blue are kept; Find returns the first match, compared without case, and
    // IndexOf returns -1 when a name is absent.
    EXPECT_EQ(sheet.Find("BLUE"), sheet.Items(0));
    EXPECT_EQ(sheet.IndexOf("green"), 2);
    EXPECT_EQ(sheet.IndexOf("red"), -1);

    TMemoryStream stream;
    sheet.SaveToStream(stream);
    stream.SetPosition(0);
    TqorStyleSheet back;
    // The extra empty set must not survive, since loading replaces what the sheet held; sets read
    // from a stream belong to no report.
    back.Add();
    back.LoadFromStream(stream);
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Items(1)->Name(), "blue");
    EXPECT_EQ(back.Items(1)->Items(0)->Name(), "Second");
    EXPECT_EQ(back.Items(0)->Report(), nullptr);

    back.Delete(0);
    TStringList names;
    back.GetList(&names);
    EXPECT_EQ(names.ToStringList(), QStringList({"blue", "Green"}));
    EXPECT_THROW(back.Delete(5), EListError);

    // Another root loads nothing; other children are skipped.
    TqorStyleSheet other;
    TMemoryStream text;
    text.WriteBuffer(
        QByteArray("<?xml version=\"1.0\"?><stylesheet><x/><STYLE Name=\"Only\"/></stylesheet>"));
    text.SetPosition(0);
    other.LoadFromStream(text);
    // Only the STYLE child, matched without case, becomes a set; <x> is skipped.
    ASSERT_EQ(other.Count(), 1);
    EXPECT_EQ(other.Items(0)->Name(), "Only");
}

} // namespace
