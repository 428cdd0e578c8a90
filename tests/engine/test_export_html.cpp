// The HTML export: documents of small layouts as golden files in its three arrangements, the
// text rules (escaping, tags, links), pictures in the side folder, failures and the dialog.
#include "engine/qorExportHTML.h"
#include "platform/Bitmap.h"
#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "report/qorModalForm.h"
#include "test_export_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Each test exports into its own temporary folder, which is removed with the fixture. The side
// folder "report.files" and picture files appear next to report.html there.
class HTMLExportTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        // A fresh filter for each test, without a progress window, writing report.html in the
        // temporary folder.
        filter.reset(Construct<TqorHTMLExport>());
        filter->ShowProgress = false;
        filter->FileName = dir.filePath(QStringLiteral("report.html"));
        report->ReportOptions()->Name = QStringLiteral("Sales & Co");
    }
    QString File(const QString& name) const { return dir.filePath(name); }
    QByteArray Read(const QString& name) const { return ReadFile(File(name)); }
    // The rows of the first table: what lies between the column row and "</table>".
    QByteArray Body() const {
        const QByteArray html = Read(QStringLiteral("report.html"));
        const qsizetype start = html.indexOf("<a name=\"PageN1\"></a>");
        // The slice starts at the first page's anchor and ends just before the first "</table>"
        // after it.
        return html.mid(start, html.indexOf("</table>", start) - start);
    }
    // Pages of `count` text objects named after their page.
    void ThreePages() {
        for (int i = 0; i < 3; ++i) {
            // The fixture's own page is the first of the three; the other two are added. Each gets
            // one text "Page N" at 40,40.
            TqorReportPage* p = i == 0 ? page : AddPage();
            Text(p, 40, 40, 200, 20, QStringLiteral("Page %1").arg(i + 1));
        }
    }

    QTemporaryDir dir;
    TObjectPtr<TqorHTMLExport> filter;
};

TEST_F(HTMLExportTest, OneFileAsGolden) {
    auto* title = Text(page, 40, 40, 300, 30, QStringLiteral("Quarterly <sales> & \"returns\""));
    title->Font()->SetSize(13.5);
    title->Font()->SetStyle({fsBold, fsUnderline, fsStrikeOut});
    title->SetHAlign(haCenter);
    auto* cell = Text(page, 40, 80, 150, 20, QStringLiteral("North"));
    cell->Frame()->SetTyp({ftLeft, ftTop, ftRight, ftBottom});
    // A colour with full alpha, like the other colours in these tests.
    cell->SetColor(0xFFFFFFC0);
    cell->SetParagraphGap(2.5);
    auto* value = Text(page, 190, 80, 100, 20, QStringLiteral("1,250.00"));
    value->SetHAlign(haRight);
    value->SetVAlign(vaCenter);
    value->Frame()->SetTyp({ftLeft, ftTop, ftRight, ftBottom});
    // An empty text of height 10.3, whose row shrinks to 10 pixels as the row-height test below
    // shows.
    Text(page, 40, 110, 250, 10.3L, QString());
    Make<TqorLineView>(page, 40, 130, 250, 0);
    ASSERT_TRUE(Run(*filter));
    ExpectGolden(Read(QStringLiteral("report.html")), QStringLiteral("export_html/single.html"));
    // Neither the frames nor the line becomes a picture file, so the HTML document is the only
    // file listed.
    EXPECT_EQ(filter->Files()->Count(), 1);
    EXPECT_EQ(filter->Files()->Get(0), File(QStringLiteral("report.html")));
}

// Three pages give three tables, separated by two page breaks with none after the last. The
// anchors PageN1 to PageN3 come in order, and "Page 2" lies between the second and third anchors.
TEST_F(HTMLExportTest, ThreePagesInOneFileAreSeparatedByAnchorsAndPageBreaks) {
    ThreePages();
    ASSERT_TRUE(Run(*filter));
    const QByteArray html = Read(QStringLiteral("report.html"));
    EXPECT_EQ(html.count("<table"), 3);
    EXPECT_EQ(html.count("class=\"page_break\""), 2);
    EXPECT_EQ(html.count("</table>"), 3);
    const qsizetype a1 = html.indexOf("<a name=\"PageN1\">"), a2 = html.indexOf("<a name=\"PageN2\">"),
                    a3 = html.indexOf("<a name=\"PageN3\">");
    ASSERT_TRUE(a1 >= 0 && a2 > a1 && a3 > a2);
    EXPECT_LT(html.indexOf("Page 2"), a3);
    EXPECT_GT(html.indexOf("Page 2"), a2);
    EXPECT_TRUE(html.endsWith("</body></html>\r\n"));

    // Empty rows left out: the page breaks follow the rows.
    filter->EmptyLines = false;
    ASSERT_TRUE(Run(*filter));
    EXPECT_EQ(Read(QStringLiteral("report.html")).count("class=\"page_break\""), 2);
}

TEST_F(HTMLExportTest, MultipageWithNavigatorAsGolden) {
    ThreePages();
    report->FileName = QStringLiteral("/reports/My Report.qo3");
    filter->Multipage = true;
    filter->Navigator = true;
    ASSERT_TRUE(Run(*filter));
    const QString side = QStringLiteral("report.files/");
    ExpectGolden(Read(side + QStringLiteral("2.html")), QStringLiteral("export_html/multipage_2.html"));
    ExpectGolden(Read(side + QStringLiteral("nav.html")), QStringLiteral("export_html/nav.html"));
    ExpectGolden(Read(QStringLiteral("report.html")), QStringLiteral("export_html/frameset.html"));
    QStringList files;
    for (int i = 0; i < filter->Files()->Count(); ++i)
        files << QDir(dir.path()).relativeFilePath(filter->Files()->Get(i));
    EXPECT_EQ(files, (QStringList{side + "1.html", side + "2.html", side + "3.html", side + "nav.html",
                                  QStringLiteral("report.html")}));
}

// One file with a navigator: the pages go to report.files/main.html, and report.html only frames
// it. nav.html marks the document as not multipage, and Server adds a refresh button.
TEST_F(HTMLExportTest, OneFileWithNavigatorLivesInTheSideFolder) {
    ThreePages();
    filter->Navigator = true;
    filter->Server = true;
    // The quotes in the print link are escaped as \" inside the JavaScript string that sets
    // parent.location.
    filter->PrintLink = QStringLiteral("print?\"x\"");
    ASSERT_TRUE(Run(*filter));
    EXPECT_TRUE(Read(QStringLiteral("report.files/main.html")).contains("Page 3"));
    const QByteArray nav = Read(QStringLiteral("report.files/nav.html"));
    EXPECT_TRUE(nav.contains("var frMultipage = 0;"));
    EXPECT_TRUE(nav.contains("name=\"bRefresh\""));
    EXPECT_TRUE(nav.contains("parent.location = \"print?\\\"x\\\"\";"));
    EXPECT_TRUE(Read(QStringLiteral("report.html")).contains("src=\"report.files/main.html\""));
}

// Multipage without a navigator has no frameset, so only the per-page files in the side folder
// exist.
TEST_F(HTMLExportTest, MultipageWithoutNavigatorWritesOnlyTheSideFolder) {
    ThreePages();
    filter->Multipage = true;
    ASSERT_TRUE(Run(*filter));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("report.html"))));
    for (const char* name : {"1.html", "2.html", "3.html"})
        EXPECT_TRUE(QFileInfo::exists(File(QStringLiteral("report.files/") + QLatin1String(name)))) << name;
}

// Page links become local anchors in one file. A URL starting with JavaScript after a leading
// space gets no link and only its text is kept. A web URL has & and " written as entities in the
// href. URLTarget is added to every link.
TEST_F(HTMLExportTest, LinksToPagesFollowTheArrangement) {
    ThreePages();
    auto* link = Text(page, 40, 80, 200, 20, QStringLiteral("to page 3"));
    link->SetURL(QStringLiteral("@3"));
    auto* script = Text(page, 40, 110, 200, 20, QStringLiteral("no script"));
    script->SetURL(QStringLiteral(" JavaScript:alert(1)"));
    auto* web = Text(page, 40, 140, 200, 20, QStringLiteral("web"));
    web->SetURL(QStringLiteral("http://example.org/?a=1&b=\"2\""));
    filter->URLTarget = QStringLiteral("_blank");
    ASSERT_TRUE(Run(*filter));
    QByteArray html = Read(QStringLiteral("report.html"));
    EXPECT_TRUE(html.contains("<a href=\"#PageN3\" target=\"_blank\">to page 3</a>"));
    EXPECT_TRUE(html.contains(">no script</td>"));
    EXPECT_FALSE(html.contains("alert"));
    EXPECT_TRUE(
        html.contains("<a href=\"http://example.org/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">web</a>"));

    // In a file per page, the link to page 3 points at that page's file.
    filter->Multipage = true;
    ASSERT_TRUE(Run(*filter));
    EXPECT_TRUE(
        Read(QStringLiteral("report.files/1.html")).contains("<a href=\"3.html\" target=\"_blank\">"));
    // With PicsInSameFolder, page files are named after the document, report.1.html and so on, and
    // links follow that.
    filter->PicsInSameFolder = true;
    ASSERT_TRUE(Run(*filter));
    EXPECT_TRUE(Read(QStringLiteral("report.1.html")).contains("<a href=\"report.3.html\""));
}

// Plain text is escaped. With AllowHTMLTags, b and font tags with a quoted colour stay as they
// are. A font tag with the colour x is dropped, leaving only "y". Script and img tags are escaped
// as text.
TEST_F(HTMLExportTest, TextIsEscapedUnlessItAllowsTheRenderersTags) {
    Text(page, 40, 40, 300, 20, QStringLiteral("a < b & c"));
    auto* tagged = Text(page, 40, 70, 300, 20,
                        QStringLiteral("<b>bold</b> <font color=\"#FF0000\">red</font> <font color=x>y "
                                       "<script>alert(1)</script> <img src=x onerror=y>"));
    tagged->SetAllowHTMLTags(true);
    Text(page, 40, 100, 300, 20, QStringLiteral("   "));
    ASSERT_TRUE(Run(*filter));
    const QByteArray body = Body();
    EXPECT_TRUE(body.contains(">a &lt; b &amp; c</td>"));
    EXPECT_TRUE(body.contains(
        "><b>bold</b> <font color=\"#FF0000\">red</font> y &lt;script&gt;alert(1)&lt;/script&gt; "
        "&lt;img src=x onerror=y&gt;</td>"));
    // A text of spaces only becomes a non-breaking space in a cell with a one-pixel font.
    EXPECT_TRUE(body.contains("style=\"font-size:1px\">&nbsp;</td>"));
}

// Each case is traced from its tag to the first '>'. In the second, the tag swallows the next one
// and has no valid colour, so it is dropped and "y" is left. In the fourth, the whole string is
// one tag and vanishes. In the third and fifth, tags with no '>' after them stay as escaped text.
// In the last, a '>' left over after the tags becomes &gt;.
TEST(HTMLTaggedText, ColourTagsEndAtTheNextBracketOrStayText) {
    // Each colour tag runs to the first '>' after its own start; one without any is text.
    const std::pair<const char*, const char*> cases[] = {
        {"<font color=\"#FF0000\">a</font>", "<font color=\"#FF0000\">a</font>"},
        {"<font color=\"#FF0000\"<font color=x>y", "y"},
        {"<font color=\"#FF0000\">a<font color=x", "<font color=\"#FF0000\">a&lt;font color=x"},
        {"<font color=<font color=<b>", ""},
        {"<font color=a <font color=b", "&lt;font color=a &lt;font color=b"},
        {"<b><font color=\"#0000FF\">>", "<b><font color=\"#0000FF\">&gt;"},
    };
    for (const auto& [text, html] : cases)
        EXPECT_EQ(qorHTMLFromTaggedText(QString::fromLatin1(text)), QString::fromLatin1(html)) << text;
}

TEST_F(HTMLExportTest, RowHeightsShrinkByThreePercent) {
    Text(page, 40, 40, 100, 10.3L, QStringLiteral("a"));
    // Lines closer than half a pixel merge, so the lowest row is just above that.
    Text(page, 40, 50.3L, 100, 0.51L, QStringLiteral("b"));
    ASSERT_TRUE(Run(*filter));
    const QByteArray body = Body();
    EXPECT_TRUE(body.contains("<tr style=\"height:10px\">\r\n<td class=\"s0\">a</td>"));
    EXPECT_TRUE(body.contains("<tr style=\"height:1px\">\r\n<td class=\"s0\">b</td>"));
}

// The 60 by 30 ellipse is saved as a 61 by 31 JPEG, img0, and the bitmap as img1. With the HTML
// document, three files are listed. The line becomes no picture.
TEST_F(HTMLExportTest, PicturesGoToTheSideFolderUnlessTurnedOff) {
    auto* shape = Make<TqorShapeView>(page, 40, 40, 60, 30);
    shape->SetShape(skEllipse);
    shape->SetColor(0xFF0000FF);
    auto* picture = Make<TqorPictureView>(page, 140, 40, 20, 10);
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(20, 10));
    bitmap->Clear(0xFF00FF00);
    picture->SetPicture(bitmap.get());
    Text(page, 40, 100, 100, 20, QStringLiteral("text"));
    Make<TqorLineView>(page, 40, 130, 100, 0);
    filter->PictureType = gpJPG;
    ASSERT_TRUE(Run(*filter));
    const QByteArray body = Body();
    EXPECT_TRUE(body.contains("<img src=\"report.files/img0.jpg\" width=\"61\" height=\"31\" alt=\"\">"));
    EXPECT_TRUE(body.contains("<img src=\"report.files/img1.jpg\""));
    TObjectPtr<TBitmap> written(TBitmap::CreateFromFile(File(QStringLiteral("report.files/img0.jpg"))));
    EXPECT_EQ(std::tuple(written->Width(), written->Height()), std::tuple(61, 31));
    // Outside the ellipse the picture is white, not the black of a transparent pixel.
    EXPECT_GT(qGray(written->Pixel(0, 0)), 240);
    EXPECT_EQ(filter->Files()->Count(), 3);

    // Without pictures, neither the ellipse nor the bitmap leaves an img tag; the text remains.
    filter->ExportPictures = false;
    ASSERT_TRUE(Run(*filter));
    const QByteArray plain = Body();
    EXPECT_FALSE(plain.contains("<img"));
    EXPECT_TRUE(plain.contains(">text</td>"));
    EXPECT_EQ(plain.count("&nbsp;"), 1); // the line
}

// With Background on, the page colour is drawn into backgrnd.png in the side folder, which the
// body tag names. The image is the page width less the left margin of 10, rounded to pixels. A
// pixel inside it has the page colour.
TEST_F(HTMLExportTest, PageBackgroundIsSavedWithTheDocument) {
    page->SetColor(0xFFE0E0E0);
    page->SetLeftMargin(10);
    Text(page, 40, 40, 100, 20, QStringLiteral("text"));
    filter->Background = true;
    ASSERT_TRUE(Run(*filter));
    EXPECT_TRUE(Read(QStringLiteral("report.html"))
                    .contains("<body\r\n background=\"report.files/backgrnd.png\"\r\n"));
    TObjectPtr<TBitmap> background(
        TBitmap::CreateFromFile(File(QStringLiteral("report.files/backgrnd.png"))));
    EXPECT_EQ(background->Width(), qorRoundPixel(page->Width() - 10 * qo01cm));
    EXPECT_EQ(background->Pixel(5, 5), 0xFFE0E0E0u);
}

// Writing to a stream turns Multipage and ExportPictures off. One document goes to memory,
// starting with the doctype, and no file or folder is created in the temporary directory.
TEST_F(HTMLExportTest, StreamsTakeOneDocumentWithoutPictures) {
    TMemoryStream out;
    filter->Stream = &out;
    filter->FileName.clear();
    filter->Multipage = true;
    Make<TqorShapeView>(page, 40, 40, 60, 30)->SetShape(skEllipse);
    Text(page, 40, 100, 100, 20, QStringLiteral("text"));
    ASSERT_TRUE(Run(*filter));
    EXPECT_FALSE(filter->Multipage || filter->ExportPictures);
    EXPECT_TRUE(out.Bytes().startsWith("<!DOCTYPE HTML PUBLIC"));
    EXPECT_TRUE(out.Bytes().contains(">text</td>"));
    EXPECT_FALSE(out.Bytes().contains("<img"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

// A plain file takes the side folder's name, so the three page files and nav.html cannot be
// written. In silent mode, each failure is added to the report's errors, and the frameset
// report.html is still written.
TEST_F(HTMLExportTest, FilesThatCannotBeWrittenAreReportedAndTheExportGoesOn) {
    ThreePages();
    report->EngineOptions()->SetNewSilentMode(simSilent);
    QFile blocker(File(QStringLiteral("report.files")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the side folder would be
    blocker.close();
    filter->Multipage = true;
    filter->Navigator = true;
    ASSERT_TRUE(Run(*filter));
    EXPECT_EQ(report->Errors()->Count(), 4); // the three page files and nav.html
    EXPECT_TRUE(Read(QStringLiteral("report.html")).contains("<frameset"));

    filter->FileName.clear();
    // With neither a file name nor a stream, Start fails.
    EXPECT_FALSE(filter->Start());
}

// Each text lies at 2k to 2k+1 on both axes. That makes 6000 grid lines each way, and 6000 by 6000
// is 36,000,000 cells, past the limit of 16777216 (4096 by 4096).
TEST_F(HTMLExportTest, APageTooLargeForATableIsRefusedWithItsNumber) {
    // The second page: 3,000 one-pixel texts, each at a place of its own, which would make a
    // table of 6,000 by 6,000 cells, nearly all empty.
    Text(page, 40, 40, 200, 20, QStringLiteral("Page 1"));
    TqorReportPage* second = AddPage();
    for (int k = 0; k < 3000; ++k)
        Text(second, 2 * k, 2 * k, 1, 1, QStringLiteral("x"));
    report->EngineOptions()->SetNewSilentMode(simSilent);
    const QStringList refused{QStringLiteral("Page 2 asks for more than 16777216 cells in its HTML table")};

    // One file: nothing of the document is written.
    ASSERT_TRUE(Run(*filter));
    EXPECT_EQ(report->Errors()->ToStringList(), refused);
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("report.html"))));

    // A file per page: the other pages are.
    report->Errors()->Clear();
    // In a file per page, only the refused page's file is missing: page 1 is still written, and
    // the same single error is reported.
    filter->Multipage = true;
    ASSERT_TRUE(Run(*filter));
    EXPECT_EQ(report->Errors()->ToStringList(), refused);
    EXPECT_TRUE(Read(QStringLiteral("report.files/1.html")).contains(">Page 1</td>"));
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("report.files/2.html"))));
}

// HTMLCodeStr keeps letters and percent-encodes other bytes, the space and '.' included. A
// non-ASCII character is encoded byte by byte in UTF-8: ü is %C3%BC.
TEST_F(HTMLExportTest, ReportNamesAreEncodedByteByByte) {
    EXPECT_EQ(HTMLCodeStr(QStringLiteral("My Report.qo3")), QStringLiteral("My%20Report%2Eqo3"));
    EXPECT_EQ(HTMLCodeStr(QStringLiteral("ü/")), QStringLiteral("%C3%BC%2F"));
}

TEST_F(HTMLExportTest, DialogKeepsThePictureTypeUnlessTheUserChangesIt) {
    HeadlessInteractionScope interaction;
    filter->FileName.clear();
    filter->Report = report.get();
    report->FileName = QStringLiteral("/reports/Sales.qo3");
    // Each run queues the path the save dialog will return and hooks the modal form. With an item
    // of -1, the picture format is left alone; otherwise that list entry is chosen. Then OK is
    // pressed. The hook is removed afterwards so later forms are not affected.
    const auto run = [&](int item) {
        interaction->QueueFiles({File(QStringLiteral("chosen.html"))});
        qorSetModalFormHook([item](TCommonCustomForm& form) {
            auto& d = static_cast<TqorHTMLExportDialog&>(form);
            if (item >= 0) d.PFormatCB->SetItemIndex(item);
            d.SetModalResult(mrOk);
        });
        const TModalResult result = filter->ShowModal();
        qorSetModalFormHook({});
        return result;
    };
    TObjectPtr<TqorHTMLExportDialog> dialog(Construct<TqorHTMLExportDialog>());
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Export to HTML table"));
    EXPECT_EQ(dialog->PFormatCB->Items()->Text(), QStringLiteral("None\r\nJPEG\r\nBMP\r\nGIF\r\n"));
    EXPECT_FALSE(dialog->OpenAfterCB->Visible());

    // Untouched, the format stays PNG even though PNG is not among the listed entries. Entry 2
    // selects BMP, and entry 0, None, turns picture export off.
    ASSERT_EQ(run(-1), mrOk);
    EXPECT_EQ(filter->PictureType, gpPNG);
    EXPECT_TRUE(filter->ExportPictures);
    EXPECT_EQ(filter->FileName, File(QStringLiteral("chosen.html")));
    // The save dialog proposes the report file's name with the .html extension.
    EXPECT_EQ(interaction->Requests().back().File.FileName, QStringLiteral("Sales.html"));
    ASSERT_EQ(run(2), mrOk);
    EXPECT_EQ(filter->PictureType, gpBMP);
    ASSERT_EQ(run(0), mrOk);
    EXPECT_FALSE(filter->ExportPictures);
}

} // namespace
