// The prepared-pages store: printing. Sets the printer and the report's print options up for
// one run (printer choice, the print dialog, the page list) and hands over to the print run;
// the print options are the same afterwards as before, whatever the dialog changed.
#include "engine/qorPreviewPages.h"
#include "engine/qorPrintRun.h"

#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Interaction.h"
#include "platform/TryFinally.h"
#include "report/qorClass_report.h"
#include "report/qorPrinter.h"

namespace {

// The print options as they were; PrnOutFileName and Duplex are not copied by Assign.
class TSavedPrintOptions {
public:
    explicit TSavedPrintOptions(TqorPrintOptions* options)
        : FOptions(options), FCopy(Construct<TqorPrintOptions>()), FPrnOutFileName(options->PrnOutFileName),
          FDuplex(options->Duplex), FPagesOnSheet(options->PagesOnSheet),
          FSwapPageSize(options->SwapPageSize) {
        FCopy->Assign(options);
    }
    void Restore() {
        FOptions->Assign(FCopy.get());
        FOptions->PrnOutFileName = FPrnOutFileName;
        FOptions->Duplex = FDuplex;
        FOptions->PagesOnSheet = FPagesOnSheet;
        FOptions->SwapPageSize = FSwapPageSize;
    }

private:
    TqorPrintOptions* FOptions;
    TObjectPtr<TqorPrintOptions> FCopy;
    QString FPrnOutFileName;
    TqorDuplexMode FDuplex;
    int FPagesOnSheet;
    bool FSwapPageSize;
};

// The platform's print dialog: the printer, copies, collation, a page range and a file to
// print to, all of which apply to this run. False when cancelled.
bool RunPrintDialog(TqorReport* report, int pageCount) {
    TqorPrintOptions* options = report->PrintOptions();
    TqorCustomPrinters* printers = qorPrinters();
    TPrintDialogData data;
    if (TqorCustomPrinter* printer = printers->Printer()) data.PrinterName = printer->Name();
    data.Copies = std::max(1, options->Copies);
    data.Collate = options->Collate;
    data.MinPage = 1;
    data.MaxPage = std::max(1, pageCount);
    data.FromPage = 1;
    data.ToPage = data.MaxPage;
    data.OutputFileName = options->PrnOutFileName;
    if (!Interaction().PrintDialog(data)) return false;
    if (const int index = printers->IndexOf(data.PrinterName);
        index >= 0 && index != printers->PrinterIndex())
        printers->SetPrinterIndex(index);
    options->Copies = data.Copies;
    options->Collate = data.Collate;
    options->PrnOutFileName = data.OutputFileName;
    if (data.PrintRange == prPageNums)
        options->PageNumbers = QStringLiteral("%1-%2").arg(data.FromPage).arg(data.ToPage);
    return true;
}

} // namespace

bool TqorPreviewPages::Print() {
    TqorReport* report = Report();
    TqorCustomPrinters* printers = qorPrinters();
    if (!report) return false;
    if (!printers->HasPhysicalPrinters()) {
        qorErrorMsg(qorResources()->Get(QStringLiteral("clNoPrinters")));
        return false;
    }
    PrintScale = 1;
    TqorPrintOptions* options = report->PrintOptions();
    if (report->DotMatrixReport() && qorDotMatrixExportFilter) {
        report->SelectPrinter();
        qorDotMatrixExportFilter->ShowDialog = options->ShowDialog;
        qorDotMatrixExportFilter->PageNumbers = options->PageNumbers;
        return Export(qorDotMatrixExportFilter);
    }

    TSavedPrintOptions saved(options);
    report->SelectPrinter();
    if (options->ShowDialog && !RunPrintDialog(report, GetCount())) {
        CopyNo = 0;
        saved.Restore();
        return false;
    }
    return TryFinally(
        [&] {
            TqorCustomPrinter* printer = printers->Printer();
            if (printer) printer->SetFileName(options->PrnOutFileName);
            // A sheet number the paper table does not know (0 when none was chosen) is the
            // printer's own paper, as 256 is.
            int sheet = options->PrintOnSheet;
            long double sheetWidth = 0;
            long double sheetHeight = 0;
            if (sheet != qorCustomPaper && !qorGetPaperDimensions(sheet, sheetWidth, sheetHeight))
                sheet = qorCustomPaper;
            if (printer && options->PrintMode != pmDefault) {
                if (sheet != qorCustomPaper)
                    printer->SetViewParams(sheet, 0, 0, poPortrait);
                else
                    printer->SetViewParams(qorCustomPaper, printer->PaperWidth(), printer->PaperHeight(),
                                           poPortrait);
                sheetWidth = printer->PaperWidth();
                sheetHeight = printer->PaperHeight();
            }
            if (report->OnPrintReport.Assigned()) report->OnPrintReport(report);
            report->DoNotifyEvent(report, report->OnReportPrint, !report->EngineOptions()->DestroyForms());
            QStringList pageList;
            qorParsePageNumbers(options->PageNumbers, pageList, GetCount());
            if (!printer || !printer->Initialized()) {
                // Nothing was printed: that is no success.
                qorErrorMsg(QStringLiteral("Printer selected is not valid"));
                return false;
            }
            ClearPageCache();
            TqorPrintRun run(*this, *printer, pageList);
            run.SetSheet(sheet, sheetWidth, sheetHeight);
            run.Run();
            return true;
        },
        [&] {
            if (report->OnAfterPrintReport.Assigned()) report->OnAfterPrintReport(report);
            CopyNo = 0;
            PrintScale = 1;
            saved.Restore();
        });
}
