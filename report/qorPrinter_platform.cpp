// The system's printers over Qt's print support.
#include "report/qorPrinter_platform.h"

#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Interaction.h"
#include "platform/TryFinally.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace {

// The table number of a page size; 256 for one the table does not know.
int PaperNumberOf(const QPageSize& size) {
    // Only the lookup's result is used; the dimensions it writes are thrown away.
    long double width = 0, height = 0;
    // QPageSize::windowsId gives the Windows paper number, the numbering the table uses. It is
    // kept only when the table has that row, so a size Qt knows but the table lacks becomes
    // qorCustomPaper.
    const int number = size.windowsId();
    return qorGetPaperDimensions(number, width, height) ? number : qorCustomPaper;
}

QPageLayout::Orientation QtOrientation(TPrinterOrientation orientation) {
    return orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

TPrinterOrientation OrientationOf(const QPageLayout& layout) {
    return layout.orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

} // namespace

void TqorPrinter::DeclareClass(TDeclare& c) {
    c.Name("TqorPrinter");
}

TqorPrinter::TqorPrinter(const QString& name, const QString& port) : TPublished(name, port) {}

// A printer destroyed during a job aborts it, which drops the canvas and any scratch file, so the
// target file stays as it was.
TqorPrinter::~TqorPrinter() {
    if (FPrinting) Abort();
}

void TqorPrinter::MakeDevice() {
    const QPrinterInfo info = QPrinterInfo::printerInfo(FName);
    FDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A null printer info means the system has no device of this name. The flag is set here and
    // read by BeginDoc, which then refuses a job without a file name.
    FFileOnly = info.isNull();
    if (FFileOnly) {
        // No such device: only jobs to a file can run, and they use the whole sheet.
        FDevice->setOutputFormat(QPrinter::PdfFormat);
        FDevice->setFullPage(true);
    } else {
        FDevice->setPrinterName(info.printerName());
        FDevice->setPageSize(info.defaultPageSize());
    }
}

// Runs once, guarded by FInitialized; SetViewParams, SetPrintParams and BeginDoc each call it
// first, so the device is only made when needed. MakeDevice must come before UpdateDeviceCaps,
// which reads the device. The defaults recorded here are what ApplyPaper falls back to for a page
// without a size.
void TqorPrinter::Init() {
    if (FInitialized) return;
    MakeDevice();
    UpdateDeviceCaps();
    const QPageLayout layout = FDevice->pageLayout();
    FDefOrientation = FOrientation = OrientationOf(layout);
    FDefPaper = FPaper = PaperNumberOf(layout.pageSize());
    const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
    FDefPaperWidth = size.width();
    FDefPaperHeight = size.height();
    const QPrinterInfo info = QPrinterInfo::printerInfo(FName);
    if (info.isNull()) {
        AddPaperTable(); // the PDF file printer takes any paper
    } else {
        // Only sizes the table knows are listed, each paper number once; when the device reports
        // two sizes with the same number, the first is kept.
        for (const QPageSize& pageSize : info.supportedPageSizes())
            if (const int number = PaperNumberOf(pageSize); number != qorCustomPaper && PaperIndex(number) < 0)
                FPapers.append({pageSize.name(), number});
    }
    FDefBin = FDefDuplex = 0;
    // -1 marks bin and duplex as not chosen; EndJob sets them back to it after every job.
    FBin = FDuplex = -1;
    FInitialized = true;
}

void TqorPrinter::UpdateDeviceCaps() {
    // FCanvas follows the job's own canvas, so it is null outside a job.
    FCanvas = FOwnCanvas.get();
    const QPageLayout layout = FDevice->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    FPaperWidth = full.width();
    FPaperHeight = full.height();
    FDPI = QPoint(FDevice->resolution(), FDevice->resolution());
    FLeftMargin = paint.left();
    FTopMargin = paint.top();
    // Each margin is the gap between the printable rect and the whole sheet. A 210 mm wide sheet
    // with a paint rect from 6.35 to 203.65 has 6.35 on each side. In full-page mode the two rects
    // match and all margins are zero.
    FRightMargin = full.width() - paint.right();
    FBottomMargin = full.height() - paint.bottom();
}

void TqorPrinter::ApplyPaper(int paperSize, long double paperWidth, long double paperHeight,
                             TPrinterOrientation orientation) {
    long double width = paperWidth;
    long double height = paperHeight;
    const auto fromTable = [&] {
        return paperSize != qorCustomPaper && qorGetPaperDimensions(paperSize, width, height);
    };
    bool tablePaper = fromTable();
    if (!tablePaper && !(width > 0 && height > 0)) {
        // A page without a size of its own goes on the printer's own paper, turned as the page
        // is: the device takes no empty sheet, and would print nothing at all on one.
        paperSize = FDefPaper;
        // The default sizes are stored upright, so for landscape they are swapped here and swapped
        // back below. Default 210 by 297 in landscape becomes 297 by 210 here, then 210 by 297
        // again before it reaches the device.
        const bool turned = orientation == poLandscape;
        width = turned ? FDefPaperHeight : FDefPaperWidth;
        height = turned ? FDefPaperWidth : FDefPaperHeight;
        // The default's number is looked up too. If the default paper is custom, this stays false
        // and the turned dimensions take the custom path.
        tablePaper = fromTable();
    }
    QPageSize pageSize;
    if (tablePaper) {
        // QPageSize::id maps the Windows paper number to Qt's id, for instance 9 to A4. A number
        // Qt has no id for gives Custom and is built from the table's millimetres.
        const QPageSize::PageSizeId id = QPageSize::id(paperSize);
        pageSize = id != QPageSize::Custom
                       ? QPageSize(id)
                       : QPageSize(QSizeF(double(width), double(height)), QPageSize::Millimeter);
    } else {
        // The dimensions come in the page's orientation; the device wants them upright.
        if (orientation == poLandscape) std::swap(width, height);
        // ExactMatch keeps Qt from snapping a near size to a standard one, so the sheet is exactly
        // the size asked for.
        pageSize = QPageSize(QSizeF(double(width), double(height)), QPageSize::Millimeter, QString(),
                             QPageSize::ExactMatch);
        // Whatever number came in, a size built from dimensions is recorded as custom.
        paperSize = qorCustomPaper;
    }
    FDevice->setPageSize(pageSize);
    FDevice->setPageOrientation(QtOrientation(orientation));
    FPaper = paperSize;
    FOrientation = orientation;
    // A new size and orientation change the full and paint rects, so the cached sheet and margins
    // are read again.
    UpdateDeviceCaps();
}

void TqorPrinter::SetViewParams(int paperSize, long double paperWidth, long double paperHeight,
                                TPrinterOrientation orientation) {
    Init();
    ApplyPaper(paperSize, paperWidth, paperHeight, orientation);
}

void TqorPrinter::SetPrintParams(int paperSize, long double paperWidth, long double paperHeight,
                                 TPrinterOrientation orientation, int bin, int duplex, int copies) {
    Init();
    ApplyPaper(paperSize, paperWidth, paperHeight, orientation);
    // Bin and duplex are only stored here; nothing in this file passes them to the device.
    FBin = bin;
    FDuplex = duplex;
    // A running job keeps the count it started with.
    if (!FPrinting) FDevice->setCopyCount(std::max(1, copies));
}

void TqorPrinter::BeginDoc() {
    Init();
    if (FFileName.isEmpty() && FFileOnly)
        throw EInOutError(
            QStringLiteral("Printer \"%1\" prints to files only, and no file was chosen").arg(FName));
    if (!FFileName.isEmpty()) {
        const QFileInfo target(FFileName);
        // The scratch file sits beside the target under a hidden name, for instance
        // /out/.report.pdf.a1B2c3, so it needs the target's directory. Opening it creates the file
        // and reserves the name, and closing it leaves the file free for the device to write.
        FJobFile = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                                    target.fileName() + QStringLiteral(".XXXXXX"));
        if (!FJobFile->open())
            throw EFCreateError(CannotCreateFileMessage(FFileName, FJobFile->errorString()));
        FJobFile->close();
        // The layout is read before the switch to PDF and set back after it, so the paper and
        // orientation chosen for the printer carry into the file.
        const QPageLayout layout = FDevice->pageLayout();
        FDevice->setOutputFormat(QPrinter::PdfFormat);
        FDevice->setPageLayout(layout);
        FDevice->setFullPage(true);
        FDevice->setOutputFileName(FJobFile->fileName());
    }
    FDevice->setDocName(FTitle);
    // The canvas is made only after the device is fully set up, because it draws on that device.
    FOwnCanvas.reset(Construct<TCanvas>(FDevice.get()));
    FIsFirst = true;
    // Picks up the new canvas into FCanvas, and a file job's zero margins.
    UpdateDeviceCaps();
    // On failure, EndJob drops the canvas and scratch file and restores the device. FPrinting is
    // never set, so the destructor will not abort.
    if (!FOwnCanvas->BeginScene()) {
        EndJob();
        throw EInOutError(QStringLiteral("Printer \"%1\" cannot print").arg(FName));
    }
    FPrinting = true;
}

void TqorPrinter::BeginPage() {
    // BeginScene already opened the first sheet, so only later pages ask for a new one.
    if (!FIsFirst && FOwnCanvas) FOwnCanvas->NewPage();
    FIsFirst = false;
}

void TqorPrinter::EndDoc() {
    // Ending the scene finishes the drawing; for a file job, that completes the scratch PDF.
    if (FOwnCanvas) FOwnCanvas->EndScene();
    if (FJobFile) {
        // The finished file replaces the target only now, written as every other file is.
        TryFinally(
            [this] {
                // The scratch file is reopened for reading, and WriteFileFrom copies it to the
                // target. EndJob runs even if this raises and deletes the scratch file; the return
                // keeps EndJob from running a second time.
                if (!FJobFile->open())
                    throw EFCreateError(CannotCreateFileMessage(FFileName, FJobFile->errorString()));
                WriteFileFrom(FFileName, *FJobFile);
            },
            [this] { EndJob(); });
        return;
    }
    EndJob();
}

void TqorPrinter::Abort() {
    // The device is told to abort only while a job runs. The scratch file, dropped in EndJob,
    // never reaches the target.
    if (FDevice && FPrinting) FDevice->abort();
    if (FOwnCanvas) FOwnCanvas->EndScene();
    EndJob();
}

void TqorPrinter::EndJob() {
    FOwnCanvas.reset();
    FJobFile.reset();
    FPrinting = false;
    FBin = FDuplex = -1;
    // An output file name means the device was switched to PDF for a file job. A real printer is
    // pointed back at its name with margins, keeping the layout read before the switch; a
    // file-only device stays in full-page mode.
    if (FDevice && !FDevice->outputFileName().isEmpty()) {
        const QPageLayout layout = FDevice->pageLayout();
        FDevice->setOutputFileName(QString());
        if (!FFileOnly) {
            FDevice->setPrinterName(FName);
            FDevice->setFullPage(false);
        }
        FDevice->setPageLayout(layout);
    }
    // FOwnCanvas was reset above, so FCanvas becomes null and the sheet and margins are read back
    // from the restored device.
    if (FDevice) UpdateDeviceCaps();
}

// ---- the list

void TqorPrinters::DeclareClass(TDeclare& c) {
    c.Name("TqorPrinters");
}

QString TqorPrinters::GetDefaultPrinter() {
    const QString name = QPrinterInfo::defaultPrinterName();
    // Without a system default, the target every system has.
    return name.isEmpty() ? PdfFilePrinterName() : name;
}

void TqorPrinters::FillPrinters() {
    // The list is cleared first, so calling this again rebuilds it. The system's location text
    // serves as each printer's port, and the PDF file printer always comes last.
    Clear();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        AddPrinter(Construct<TqorPrinter>(info.printerName(), info.location()));
    // PDF files are a print target on every system, also on one without a printer.
    AddPrinter(Construct<TqorPrinter>(PdfFilePrinterName(), QString()));
}

// The factory that makes the printer list as a TqorPrinters.
TqorPrintersFactory ActualqorPrinterClass = []() -> TqorCustomPrinters* { return Construct<TqorPrinters>(); };
