// Printing prepared pages: copies and collation, duplex blank sheets, page lists, odd and even
// pages, reverse order, the paper of each sheet, and the scale, split and join modes, through
// a recording printer; a printed PDF file rendered back.
#include "engine/qorPrintLayout.h"
#include "foundation/qorRes.h"
#include "platform/Interaction.h"
#include "report/qorPrinter_platform.h"
#include "test_output_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using PrintTest = OutputTest;

// The log without the sheet-level noise: "params" lines, and "page"/"draw" pairs joined as
// "p2/1" (text and copy number).
QStringList Sheets() {
    // A "page" line opens a sheet as "|". A "draw" line appends its second and fourth fields:
    // "draw p2 copy 1 ..." adds "p2/1 ". Every other line is ignored.
    QStringList sheets;
    for (const QString& line : OutputLog()) {
        if (line == u"page") {
            sheets.append(QStringLiteral("|"));
        } else if (line.startsWith(u"draw ")) {
            const QStringList parts = line.split(u' ');
            sheets.last() += parts[1] + u'/' + parts[3] + u' ';
        }
    }
    // Trimming drops the trailing space, so a sheet that had no draw stays "|", which is how a
    // blank sheet shows up.
    for (QString& sheet : sheets)
        sheet = sheet.trimmed();
    return sheets;
}

// With collation the store repeats the whole page set itself, so the printer is told copies 1.
// Without collation each page is drawn once and the printer is told copies 2.
TEST_F(PrintTest, CopiesCollatedOrNotAndTheCopyNumberShown) {
    PrepareA4(3);
    TqorPrintOptions* options = report->PrintOptions();
    options->Copies = 2;
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(Sheets(), QStringList({"|p1/1", "|p2/1", "|p3/1", "|p1/2", "|p2/2", "|p3/2"}));
    EXPECT_EQ(OutputLog().first(), u"params 9 210x297 P bin 7 duplex 0 copies 1");
    EXPECT_EQ(OutputLog().last(), u"end doc");
    EXPECT_EQ(OutputLog().count(u"begin doc"), 1);
    // The copy counter is back at zero once printing ends.
    EXPECT_EQ(Pages()->CopyNo, 0);

    OutputLog().clear();
    options->Collate = false;
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(Sheets(), QStringList({"|p1/1", "|p2/1", "|p3/1"}));
    EXPECT_EQ(OutputLog().first(), u"params 9 210x297 P bin 7 duplex 0 copies 2");

    // No copies at all is one copy.
    OutputLog().clear();
    // Zero copies falls back to a single copy, giving three sheets for three pages.
    options->Copies = 0;
    options->Collate = true;
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(Sheets().size(), 3);
}

// For two-sided printing with an odd page count, each copy ends with a blank sheet so the next
// copy starts on a fresh sheet. An even count or simplex printing adds none.
TEST_F(PrintTest, TwoSidedCopiesOfAnOddPageCountEndWithABlankSheet) {
    TqorPrintOptions* options = report->PrintOptions();
    options->Copies = 2;
    struct Case {
        int pages;
        TqorDuplexMode duplex;
        QStringList sheets;
    };
    const std::vector<Case> cases = {
        {3, dmVertical, {"|p1/1", "|p2/1", "|p3/1", "|", "|p1/2", "|p2/2", "|p3/2", "|"}},
        {3, dmHorizontal, {"|p1/1", "|p2/1", "|p3/1", "|", "|p1/2", "|p2/2", "|p3/2", "|"}},
        {4, dmVertical, {"|p1/1", "|p2/1", "|p3/1", "|p4/1", "|p1/2", "|p2/2", "|p3/2", "|p4/2"}},
        {3, dmSimplex, {"|p1/1", "|p2/1", "|p3/1", "|p1/2", "|p2/2", "|p3/2"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh report, so copies and duplex are set on the new report's
        // options.
        SetUp();
        report->PrintOptions()->Copies = 2;
        report->PrintOptions()->Duplex = c.duplex;
        PrepareA4(c.pages);
        EXPECT_TRUE(report->PreviewPages()->Print());
        EXPECT_EQ(Sheets(), c.sheets) << c.pages << " pages, duplex " << c.duplex;
        // The printer still receives copies 1, together with the case's duplex value.
        EXPECT_TRUE(OutputLog().first().endsWith(QStringLiteral("duplex %1 copies 1").arg(c.duplex)));
        // The options are as they were.
        EXPECT_EQ(report->PrintOptions()->Duplex, c.duplex);
    }
}

// PageNumbers chooses pages, PrintPages then filters by parity, and Reverse flips the order. "1-5"
// with even gives 2 and 4, and an open range such as "5-" runs to the last page.
TEST_F(PrintTest, PageListsOddEvenAndReverse) {
    PrepareA4(6);
    TqorPrintOptions* options = report->PrintOptions();
    struct Case {
        QString pageNumbers;
        TqorPrintPages pages;
        bool reverse;
        QStringList sheets;
    };
    const std::vector<Case> cases = {
        {"1-5", ppEven, false, {"|p2/1", "|p4/1"}},
        {"1-5", ppEven, true, {"|p4/1", "|p2/1"}},
        {"", ppOdd, false, {"|p1/1", "|p3/1", "|p5/1"}},
        {"2,5-", ppAll, false, {"|p2/1", "|p5/1", "|p6/1"}},
        // Numbers beyond the last page are skipped.
        {"6,9,0", ppAll, false, {"|p6/1"}},
    };
    for (const Case& c : cases) {
        OutputLog().clear();
        options->PageNumbers = c.pageNumbers;
        options->PrintPages = c.pages;
        options->Reverse = c.reverse;
        EXPECT_TRUE(report->PreviewPages()->Print());
        EXPECT_EQ(Sheets(), c.sheets) << c.pageNumbers.toStdString();
        // Printing leaves the page list in the options unchanged.
        EXPECT_EQ(options->PageNumbers, c.pageNumbers);
    }
}

// A params line is written only when the paper differs from the previous sheet's. The run a4, a4,
// a5, a5, a4 therefore yields three lines.
TEST_F(PrintTest, PaperIsSetAgainOnlyWhenItChanges) {
    TqorReportPage* a4 = AddPaperPage(9);
    TqorReportPage* a5 = AddPaperPage(11, poLandscape);
    a5->SetBin(3);
    a5->SetBinOtherPages(4);
    Prepare({a4, a4, a5, a5, a4});
    EXPECT_TRUE(report->PreviewPages()->Print());
    QStringList params = OutputLog().filter(QStringLiteral("params"));
    // In the first run the a5 pages are report pages 3 and 4. Neither is the first page, so both
    // use bin 4.
    EXPECT_EQ(params, QStringList({"params 9 210x297 P bin 7 duplex 0 copies 1",
                                   "params 11 210x148 L bin 4 duplex 0 copies 1",
                                   "params 9 210x297 P bin 7 duplex 0 copies 1"}));
    // The first page takes its page's first-page source.
    OutputLog().clear();
    // With a5 as the report's first page, sheet one uses bin 3. Sheet two switches to bin 4, which
    // counts as a change and writes a second params line.
    Prepare({a5, a5});
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(OutputLog().filter(QStringLiteral("params")),
              QStringList({"params 11 210x148 L bin 3 duplex 0 copies 1",
                           "params 11 210x148 L bin 4 duplex 0 copies 1"}));
}

// An A5 page, 148x210, goes on an A4 sheet, 210x297. The draw scale is the width ratio, 210/148 ≈
// 1.41892. Text uses the smaller ratio, 297/210 ≈ 1.41421.
TEST_F(PrintTest, ScaleModeFitsEachPageToTheSheet) {
    TqorReportPage* a5 = AddPaperPage(11);
    Prepare({a5});
    TqorPrintOptions* options = report->PrintOptions();
    options->PrintMode = pmScale;
    options->PrintOnSheet = 9;
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(OutputLog().filter(QStringLiteral("params")),
              QStringList({"params 9 210x297 P bin 7 duplex 0 copies 1"}));
    // Drawn at 96 dpi: the page's scale is the sheet over the page, each way.
    const QStringList draws = OutputLog().filter(QStringLiteral("draw"));
    ASSERT_EQ(draws.size(), 1);
    EXPECT_EQ(draws[0],
              QStringLiteral("draw p1 copy 1 scale %1 at 0,0").arg(QString::number(210.0 / 148, 'g', 6)));
    // Text takes the smaller of the two.
    EXPECT_DOUBLE_EQ(double(LastPrintScale()), double(297.0L / 210));
    // The store's own print scale is back at 1 after the job.
    EXPECT_EQ(Pages()->PrintScale, 1);
}

// Each case gives the page size, the sheet size, and the expected tiles across and down, plus
// whether the sheet turns. A small overrun such as 215 on 210 adds no column, while 230 on 210
// does.
TEST_F(PrintTest, TilingCountsSheetsAcrossAndDown) {
    struct Case {
        long double pageWidth, pageHeight, sheetWidth, sheetHeight;
        int across, down;
        bool turned;
    };
    const std::vector<Case> cases = {
        {420, 297, 210, 297, 2, 1, false},
        {215, 297, 210, 297, 1, 1, false}, // 5 mm over: no second column
        {230, 297, 210, 297, 2, 1, false},
        {297, 210, 210, 297, 1, 1, true}, // the turned sheet takes a landscape page whole
        {2, 2, 210, 297, 1, 1, false},    // a tiny page still takes a sheet
        {210, 297, 148, 210, 1, 2, true}, // join: A5 cells on an A4 sheet, which turns
        {210, 297, 210, 148, 1, 2, false},
    };
    for (const Case& c : cases) {
        const TqorTiling tiling = qorSplitPage(c.pageWidth, c.pageHeight, c.sheetWidth, c.sheetHeight);
        EXPECT_EQ(tiling.Across, c.across) << double(c.pageWidth) << "x" << double(c.pageHeight);
        EXPECT_EQ(tiling.Down, c.down) << double(c.pageWidth) << "x" << double(c.pageHeight);
        EXPECT_EQ(tiling.Turned, c.turned) << double(c.pageWidth) << "x" << double(c.pageHeight);
    }
}

// An A3 landscape page, 420x297, on A4 portrait sheets makes two tiles. The second tile is drawn
// one sheet width left: 210 mm at 96 dpi ≈ 793.701 pixels.
TEST_F(PrintTest, SplitModePrintsOneSheetPerTile) {
    TqorReportPage* a3 = AddPaperPage(8, poLandscape); // 420 x 297
    Prepare({a3});
    TqorPrintOptions* options = report->PrintOptions();
    options->PrintMode = pmSplit;
    options->PrintOnSheet = 9;
    options->SplicingLine = 0;
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(OutputLog().filter(QStringLiteral("params")),
              QStringList({"params 9 210x297 P bin 7 duplex 0 copies 1"}));
    // Two tiles side by side: the second shows the page moved left by one sheet width.
    const QString sheet = QString::number(210 * 96 / 25.4, 'g', 6);
    EXPECT_EQ(OutputLog().filter(QStringLiteral("draw")),
              QStringList({"draw p1 copy 1 scale 1 at 0,0", "draw p1 copy 1 scale 1 at -" + sheet + ",0"}));
    EXPECT_EQ(OutputLog().count(u"page"), 2);

    // With the device's margins and an overlap the tiles step by the printable part less the
    // overlap, which takes a third tile across.
    OutputLog().clear();
    // With 5 mm margins and a 3 mm overlap, tiles step by 210-10-3 = 197 mm. Two steps cover only
    // 394 of 420 mm, so a third column is needed. Each tile is also shifted up and left by the
    // margin, so column 1 sits at -(5+197)*96/25.4 ≈ -763.5 pixels.
    Printer()->Margin = 5;
    options->SplicingLine = 3;
    EXPECT_TRUE(report->PreviewPages()->Print());
    const double pixelsPerMm = 96 / 25.4;
    QStringList expected;
    for (int column = 0; column < 3; ++column)
        expected.append(
            QStringLiteral("draw p1 copy 1 scale 1 at %1,%2")
                .arg(QString::number(-5 * pixelsPerMm - column * (210 - 13) * pixelsPerMm, 'g', 6),
                     QString::number(-5 * pixelsPerMm, 'g', 6)));
    EXPECT_EQ(OutputLog().filter(QStringLiteral("draw")), expected);
}

// Three A5 pages on A4 turn the sheet to 297x210 landscape, which holds two cells across. The
// second cell starts at 148 mm ≈ 559.37 pixels.
TEST_F(PrintTest, JoinModePutsPagesSideBySideInTheirCopies) {
    TqorReportPage* a5 = AddPaperPage(11);
    Prepare({a5, a5, a5});
    TqorPrintOptions* options = report->PrintOptions();
    options->PrintMode = pmJoin;
    options->PrintOnSheet = 9;
    EXPECT_TRUE(report->PreviewPages()->Print());
    // The A4 sheet turns: two A5 pages across.
    EXPECT_EQ(OutputLog().filter(QStringLiteral("params")),
              QStringList({"params 9 297x210 L bin 7 duplex 0 copies 1"}));
    EXPECT_EQ(Sheets(), QStringList({"|p1/1 p2/1", "|p3/1"}));
    const QString cell = QString::number(148 * 96 / 25.4, 'g', 6);
    EXPECT_EQ(OutputLog().filter(QStringLiteral("draw"))[1], "draw p2 copy 1 scale 1 at " + cell + ",0");

    // Every page fills Copies cells, also when they run on to the next sheet.
    OutputLog().clear();
    // Three copies give nine cells at two per sheet, so five sheets. The last sheet holds only
    // p3's third copy.
    options->Copies = 3;
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(Sheets(), QStringList({"|p1/1 p1/2", "|p1/3 p2/1", "|p2/2 p2/3", "|p3/1 p3/2", "|p3/3"}));
}

// A cancelled dialog returns false and prints nothing. An empty printer list shows an error
// message and still fires OnAfterPrintReport. A printer list with no real printers gives exactly
// one clNoPrinters message.
TEST_F(PrintTest, RefusalsAndFailures) {
    PrepareA4(2);
    HeadlessInteractionScope interaction;
    bool afterPrint = false;
    report->OnAfterPrintReport = [&](TObject*) { afterPrint = true; };

    // The dialog cancelled: nothing printed.
    report->PrintOptions()->ShowDialog = true;
    interaction->QueuePrint(std::nullopt);
    EXPECT_FALSE(report->PreviewPages()->Print());
    EXPECT_TRUE(OutputLog().isEmpty());

    // No printer selected: an error box, and no success.
    report->PrintOptions()->ShowDialog = false;
    qorPrinters()->Clear();
    EXPECT_FALSE(report->PreviewPages()->Print());
    ASSERT_FALSE(interaction->Requests().empty());
    EXPECT_EQ(interaction->Requests().back().Message.Text, u"Printer selected is not valid");
    EXPECT_TRUE(afterPrint);
    EXPECT_TRUE(OutputLog().isEmpty());

    // Only the virtual printer: "No printers installed".
    qorSetPrinters(Construct<TqorCustomPrinters>());
    interaction->ClearRequests();
    EXPECT_FALSE(report->PreviewPages()->Print());
    ASSERT_EQ(interaction->Requests().size(), 1u);
    EXPECT_EQ(interaction->Requests()[0].Message.Text, qorResources()->Get(QStringLiteral("clNoPrinters")));
}

// The dialog's range 2-3, its two uncollated copies and its printer are used for this run only.
// The options afterwards still hold one copy, collation on and an empty page list.
TEST_F(PrintTest, TheDialogsChoicesApplyToThisRunOnly) {
    PrepareA4(5);
    HeadlessInteractionScope interaction;
    TqorPrintOptions* options = report->PrintOptions();
    options->ShowDialog = true;
    TPrintDialogData answer;
    answer.PrinterName = QStringLiteral("Recorder");
    answer.PrintRange = prPageNums;
    answer.FromPage = 2;
    answer.ToPage = 3;
    answer.Copies = 2;
    answer.Collate = false;
    interaction->QueuePrint(answer);
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(Sheets(), QStringList({"|p2/1", "|p3/1"}));
    EXPECT_TRUE(OutputLog().first().endsWith(u"copies 2"));
    EXPECT_EQ(options->Copies, 1);
    EXPECT_TRUE(options->Collate);
    EXPECT_EQ(options->PageNumbers, QString());
}

// The handler sets Terminated once two "end page" lines are logged. The page in progress still
// comes out as a third sheet, and the log then ends in "abort" with no "end doc", while Print
// still returns true.
TEST_F(PrintTest, AStopAbortsTheJobBetweenPages) {
    PrepareA4(4);
    report->OnPrintPage = [&](TqorReportPage*, int) {
        if (OutputLog().count(u"end page") == 2) report->SetTerminated(true);
    };
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_EQ(Sheets(), QStringList({"|p1/1", "|p2/1", "|p3/1"}));
    EXPECT_EQ(OutputLog().last(), u"abort");
    EXPECT_EQ(OutputLog().count(u"end doc"), 0);
}

// ---- a PDF file, printed by the Qt printer and rendered back

// A system whose one printer Qt does not know: it can only print to files.
class TFilePrinters : public TPublished<TFilePrinters, TqorCustomPrinters> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TFilePrinters"); }
    using TPublished::TPublished;
    // The only printer this list fills has a name Qt does not know, so the job can only go to a
    // file.
    void FillPrinters() override { AddPrinter(Construct<TqorPrinter>("qor file printer", "")); }
};

// The PDF is rendered at 24 dpi, so A5's 148 mm becomes about 139.8 pixels wide. The 200x100-pixel
// box at 96 dpi shrinks to 50x25, so (10,10) falls inside it and both (5,35) and (60,10) fall
// outside.
TEST_F(PrintTest, PrintsToAPdfFileThatRendersThePages) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    qorSetPrinters(Construct<TFilePrinters>());
    TqorReportPage* page = AddPaperPage(11);
    auto* box = ObjectAs<TqorMemoView>(page->Objects().first()->Objects().first());
    box->SetBounds(0, 0, 200, 100);
    box->SetColor(0xFF000000);
    Prepare({page, page});
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    report->PrintOptions()->PrnOutFileName = target;
    EXPECT_TRUE(report->PreviewPages()->Print());
    ASSERT_TRUE(QFile::exists(target));

    QProcess render;
    render.start(pdftoppm, {"-r", "24", "-png", target, dir.filePath(QStringLiteral("sheet"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    const QStringList sheets = QDir(dir.path()).entryList({"sheet*.png"}, QDir::Files, QDir::Name);
    ASSERT_EQ(sheets.size(), 2);
    const QImage first(dir.filePath(sheets[0]));
    // A5 at 24 dpi; the black box covers 200 x 100 pixels at 96 dpi from the paper's corner.
    EXPECT_NEAR(first.width(), 148 * 24 / 25.4, 1.5);
    EXPECT_EQ(qGray(first.pixel(10, 10)), 0);
    EXPECT_EQ(qGray(first.pixel(5, 35)), 255);
    EXPECT_EQ(qGray(first.pixel(60, 10)), 255);

    // The print dialog's file takes the job there, for this run only.
    HeadlessInteractionScope interaction;
    report->PrintOptions()->ShowDialog = true;
    TPrintDialogData answer;
    answer.PrinterName = QStringLiteral("qor file printer");
    answer.OutputFileName = dir.filePath(QStringLiteral("chosen.pdf"));
    interaction->QueuePrint(answer);
    EXPECT_TRUE(report->PreviewPages()->Print());
    EXPECT_TRUE(QFile::exists(answer.OutputFileName));
    // A file chosen in the dialog leaves PrnOutFileName pointing at the earlier target.
    EXPECT_EQ(report->PrintOptions()->PrnOutFileName, target);
}

// The sheets of a PDF file as pdftotext reads them: size in points and the words on it.
struct TPdfSheet {
    // Width and height in PDF points, as pdftotext reports them.
    QSizeF Size;
    QStringList Words;
};

// The pdftotext -bbox output is parsed as XML. Each page element starts a sheet with its size, and
// each word element is appended to the latest sheet; words before any page are ignored. A failed
// or timed-out run returns an empty list.
std::vector<TPdfSheet> ReadPdf(const QString& pdftotext, const QString& fileName) {
    QProcess read;
    read.start(pdftotext, {"-bbox", fileName, "-"});
    if (!read.waitForFinished(60000) || read.exitCode() != 0) return {};
    std::vector<TPdfSheet> sheets;
    QXmlStreamReader xml(read.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"page") {
            const QXmlStreamAttributes a = xml.attributes();
            const QSizeF size(a.value(QLatin1String("width")).toDouble(),
                              a.value(QLatin1String("height")).toDouble());
            sheets.push_back(TPdfSheet{size, {}});
        } else if (xml.name() == u"word" && !sheets.empty()) {
            sheets.back().Words << xml.readElementText();
        }
    }
    return sheets;
}

// A zero or negative paper dimension sends the page to the printer's default paper, turned for
// landscape, while the following A5 page keeps 148 mm, about 419.5 points. Millimetres are
// converted to points as mm*72/25.4.
TEST_F(PrintTest, APageWithoutAPaperSizeIsPrintedOnThePrintersOwnPaper) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    qorSetPrinters(nullptr); // the machine's own print targets
    TqorPrintOptions* options = report->PrintOptions();
    options->Printer = PdfFilePrinterName();
    struct Case {
        long double width;
        long double height;
        TPrinterOrientation orientation;
    };
    const std::vector<Case> cases = {{0, 0, poPortrait},
                                     {0, 0, poLandscape},
                                     {0, 148, poPortrait},
                                     {210, 0, poPortrait},
                                     {-5, 297, poPortrait}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 mm, %3")
                         .arg(double(c.width))
                         .arg(double(c.height))
                         .arg(c.orientation == poLandscape ? "landscape" : "portrait")
                         .toStdString());
        TqorReportPage* page = AddPaperPage(9, c.orientation);
        page->SetPaperWidth(c.width);
        page->SetPaperHeight(c.height);
        Prepare({page, AddPaperPage(11)});
        QTemporaryDir dir;
        options->PrnOutFileName = dir.filePath(QStringLiteral("report.pdf"));
        // This case prints through the report itself rather than calling the store directly.
        ASSERT_TRUE(report->Print());

        // The printer's own paper, turned as the page is; the page after it keeps its A5.
        const std::vector<TPdfSheet> sheets = ReadPdf(pdftotext, options->PrnOutFileName);
        ASSERT_EQ(sheets.size(), 2u);
        TqorCustomPrinter* printer = qorPrinters()->Printer();
        QSizeF paper(double(printer->DefPaperWidth()), double(printer->DefPaperHeight()));
        if (c.orientation == poLandscape) paper.transpose();
        EXPECT_NEAR(sheets[0].Size.width(), paper.width() * 72 / 25.4, 1);
        EXPECT_NEAR(sheets[0].Size.height(), paper.height() * 72 / 25.4, 1);
        EXPECT_EQ(sheets[0].Words, QStringList({"p1"}));
        EXPECT_NEAR(sheets[1].Size.width(), 148 * 72 / 25.4, 1);
        EXPECT_EQ(sheets[1].Words, QStringList({"p2"}));
    }
}

} // namespace
