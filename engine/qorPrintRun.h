#pragma once
// One print run of prepared pages on a printer: `TqorPrintRun`. The store's `Print` sets the
// printer and the report's print options up (printer choice, print dialog, page list) and
// hands over; the run opens the job, sends every sheet and closes the job.
//
//     TqorPrintRun run(store, *printer, pageList);   // pageList: 1-based numbers as text
//     run.Run();
//
// The print options decide the rest: copies and collation, odd or even pages, reverse order,
// duplex, and the mode. In the default mode each page goes on a sheet of its own paper; in
// scale mode each page is scaled to the sheet `PrintOnSheet` names; in split mode a large page
// is printed in tiles, one sheet per tile; in join mode as many pages as fit share a sheet,
// each page filling `Copies` cells. A stop (the report's `Terminated`) aborts the job between
// pages; the sheets already sent stay printed.
#include "report/qorClass.h"

#include <QStringList>

class TqorCustomPrinter;
class TqorPreviewPages;
class TqorPrintOptions;
class TqorReport;

class TqorPrintRun {
public:
    TqorPrintRun(TqorPreviewPages& pages, TqorCustomPrinter& printer, QStringList pageList);

    // The sheet of the non-default modes: its paper number, and its size in millimetres as
    // the printer gives it.
    void SetSheet(int paper, long double width, long double height);
    void Run();

    // The 0-based page index of visit position k; -1 when that is no page of the store.
    int PageIndex(int k) const;
    int VisitCount() const;

private:
    // What steps common to every mode found out about the page at one visit position.
    struct TPageJob {
        int Index = -1;
        TqorReportPage* Page = nullptr;
        int Bin = 0;
        TqorDuplexMode Duplex = dmNone;
        int Copies = 1;
    };
    enum class TStep { Print, Skip, Stop };

    // The pages pass (default and scale modes) and the split pass; false after a stop.
    bool PagesPass(bool split);
    TStep PreparePage(int k, TPageJob& job, bool toggleBlankSide);
    void PrintPage(const TPageJob& job);
    void PrintTiles(const TPageJob& job);
    void JoinPass();
    // The next page of the visit order (skipping positions beyond the store); nullptr at the end.
    TqorReportPage* NextPage(int& index);
    void Abort();
    bool Terminated() const;
    void BeginDoc();
    // Device pixels of `millimetres` across (`vertical` false) or down.
    long double Pixels(long double millimetres, bool vertical) const;

    TqorPreviewPages& FPages;
    TqorReport* FReport;
    TqorCustomPrinter& FPrinter;
    TqorPrintOptions& FOptions;
    const QStringList FPageList;
    int FSheetPaper = 0;
    long double FSheetWidth = 0;
    long double FSheetHeight = 0;
    TqorDuplexMode FDuplexOverride;
    int FCopy = 1;
    int FVisit = 0;
    bool FDocumentBegun = false;
    bool FBlankSidePending = false;
    // The previous printed page.
    int FLastPaper = 0;
    int FLastWidth = 0;
    int FLastHeight = 0;
    int FLastBin = 0;
    TPrinterOrientation FLastOrientation = poPortrait;
    TqorDuplexMode FLastDuplex = dmNone;
};
