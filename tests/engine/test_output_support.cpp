/*
 * Implements the shared output-test helpers: one process-wide log, a text object that logs each
 * draw, and a printer that logs each call and paints each page onto an image of its own. The
 * fixture installs a printer system holding only the recording printer, turns off the print dialog
 * and empties the log. Prepare builds pages from template pages and empties the log again, so a
 * test's log starts with its own drawing, printing or export.
 */
#include "test_output_support.h"

#include "platform/Canvas.h"
#include "platform/Formatting.h"

namespace {

// Up to six significant digits with trailing zeros dropped, so 210.0 logs as "210". A zero is
// mapped to plain 0.0, so a negative zero logs as "0", not "-0".
QString Number(long double value) {
    return QString::number(value == 0 ? 0.0 : double(value), 'g', 6);
}

} // namespace

// A function-local static, so every recorder appends to the same list, which exists from its first
// use.
QStringList& OutputLog() {
    static QStringList log;
    return log;
}

// Stays 0 until a recording text object is drawn.
long double& LastPrintScale() {
    static long double scale = 0;
    return scale;
}

// Logs the trimmed text, copy number, horizontal scale and both offsets, then keeps the object's
// PrintScale and draws as the base class does. The vertical scale is not logged.
void TRecordingMemo::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                          long double offsetY) {
    OutputLog().append(QStringLiteral("draw %1 copy %2 scale %3 at %4,%5")
                           .arg(Text().trimmed())
                           .arg(CopyNo)
                           .arg(Number(scaleX), Number(offsetX), Number(offsetY)));
    LastPrintScale() = PrintScale;
    inherited::Draw(canvas, scaleX, scaleY, offsetX, offsetY);
}

// The early return makes a second Init a no-op. The DPI is set after the base Init, so 96
// overrides whatever the base chose.
void TRecordingPrinter::Init() {
    if (Initialized()) return;
    inherited::Init();
    FDPI = QPoint(96, 96);
}

void TRecordingPrinter::SetViewParams(int paperSize, long double paperWidth, long double paperHeight,
                                      TPrinterOrientation orientation) {
    inherited::SetViewParams(paperSize, paperWidth, paperHeight, orientation);
    // The paper comes from the base class; all four margins are then overwritten with Margin, 0
    // unless the test sets it.
    FLeftMargin = FTopMargin = FRightMargin = FBottomMargin = Margin;
}

// Applies paper and orientation through SetViewParams and keeps bin and duplex; copies is only
// logged. FPaper and the sizes are read after SetViewParams, so the log shows the values actually
// set, as in "params 9 210x297 P bin 7 duplex 0 copies 1".
void TRecordingPrinter::SetPrintParams(int paperSize, long double paperWidth, long double paperHeight,
                                       TPrinterOrientation orientation, int bin, int duplex, int copies) {
    SetViewParams(paperSize, paperWidth, paperHeight, orientation);
    FBin = bin;
    FDuplex = duplex;
    OutputLog().append(QStringLiteral("params %1 %2x%3 %4 bin %5 duplex %6 copies %7")
                           .arg(FPaper)
                           .arg(Number(FPaperWidth), Number(FPaperHeight))
                           .arg(orientation == poLandscape ? QStringLiteral("L") : QStringLiteral("P"))
                           .arg(bin)
                           .arg(duplex)
                           .arg(copies));
}

// Only flags printing and logs; no output device is opened.
void TRecordingPrinter::BeginDoc() {
    FPrinting = true;
    OutputLog().append(QStringLiteral("begin doc"));
}

// Each page appends a white image the size of the paper (at least 1×1 pixel) and gives it a new
// canvas. The canvas draws on Sheets.back(), and EndPage finishes and drops it before the next
// page adds another image.
void TRecordingPrinter::BeginPage() {
    OutputLog().append(QStringLiteral("page"));
    Sheets.emplace_back(std::max(1, RoundToInt(FPaperWidth * qo01cm)),
                        std::max(1, RoundToInt(FPaperHeight * qo01cm)), QImage::Format_ARGB32_Premultiplied);
    Sheets.back().fill(Qt::white);
    FSheetCanvas.reset(Construct<TCanvas>(&Sheets.back()));
    FCanvas = FSheetCanvas.get();
}

// EndScene completes the drawing on the sheet; FCanvas is then nulled so nothing draws between
// pages.
void TRecordingPrinter::EndPage() {
    OutputLog().append(QStringLiteral("end page"));
    if (FSheetCanvas) FSheetCanvas->EndScene();
    FSheetCanvas.reset();
    FCanvas = nullptr;
}

void TRecordingPrinter::EndDoc() {
    FPrinting = false;
    OutputLog().append(QStringLiteral("end doc"));
}

// Sheets drawn before the abort stay in Sheets.
void TRecordingPrinter::Abort() {
    FPrinting = false;
    OutputLog().append(QStringLiteral("abort"));
}

void OutputTest::SetUpTestSuite() {
    PreviewPagesTest::SetUpTestSuite();
    // Registers the recording text object with the class system, once for the whole suite.
    RegisterClasses({TRecordingMemo::StaticClass()});
}

void OutputTest::SetUp() {
    PreviewPagesTest::SetUp();
    // Each test gets a fresh printer system whose only printer is the recording one, and starts
    // from an empty log.
    qorSetPrinters(Construct<TRecordingPrinters>());
    report->PrintOptions()->ShowDialog = false;
    OutputLog().clear();
}

void OutputTest::TearDown() {
    // The report is released first, while the recording printers are still installed.
    report.reset();
    qorSetPrinters(nullptr);
}

TRecordingPrinter* OutputTest::Printer() const {
    return ObjectAs<TRecordingPrinter>(qorPrinters()->Printer());
}

// Zero margins and a 100×20 object at the band's origin put the text at a known spot on the sheet.
TqorReportPage* OutputTest::AddPaperPage(int paperSize, TPrinterOrientation orientation) {
    TqorReportPage* page = AddReportPage();
    page->SetPaperSize(paperSize);
    page->SetOrientation(orientation);
    page->SetLeftMargin(0);
    page->SetTopMargin(0);
    page->SetRightMargin(0);
    page->SetBottomMargin(0);
    TqorMasterData* band = AddBand(page, 0, 20);
    auto* memo = Construct<TRecordingMemo>(band);
    memo->CreateUniqueName();
    memo->SetBounds(0, 0, 100, 20);
    return page;
}

// apAdd makes every entry a new prepared page from its template. The first object of that
// template, its band, is placed at the top with text p1, p2 and so on. The log is cleared after
// Finish, so preparation's own drawing does not show.
void OutputTest::Prepare(const std::vector<TqorReportPage*>& pages) {
    BeginPreparation();
    int number = 0;
    for (TqorReportPage* page : pages) {
        Pages()->AddPageAction = apAdd;
        Pages()->AddPage(page);
        PlaceBand(ObjectAs<TqorBand>(page->Objects().first()), 0, {QStringLiteral("p%1").arg(++number)});
    }
    Pages()->Finish();
    OutputLog().clear();
}

void OutputTest::PrepareA4(int count) {
    // One template page used `count` times, so the pages read p1 to p`count`.
    TqorReportPage* page = AddPaperPage(9);
    Prepare(std::vector<TqorReportPage*>(size_t(count), page));
}
