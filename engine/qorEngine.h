#pragma once
// `TqorEngine`: the report engine. It turns the report pages of a template into prepared pages
// in the report's store (`TqorPreviewPages`): it opens the data bands' datasets, shows bands in
// order, stretches, shifts and splits them, breaks pages and columns, repeats headers, keeps
// blocks of bands together, runs subreports and lays vertical bands across pages.
//
// A report makes its engine through `qorEngineFactory` (installed by the engine library's
// start-up) and drives it through the `TqorCustomEngine` seam:
//
//     report->PrepareReport();          // checks, compiles the script, then Engine()->Run()
//
// or a host drives it itself:
//
//     if (engine->Initialize()) { ... engine->Finalize(); }
//
// `Run` makes one pass, or two when the report's `EngineOptions.DoublePass` is set: the first
// pass only counts the pages (`TotalPages` is 0 and `FinalPass` false while it runs), the store
// then drops them and the second pass builds the final pages with the total known.
//
// Before a run, each report page's flat list of bands becomes a tree (`PreparePage`): master
// data bands at the top, details below their master, each data band linked to the header and
// footer around it and to its group headers. Bands that fit nowhere become lines of the
// report's `Errors` ("Unconnected header/footer Footer1"), and the run does not start.
//
// The engine is split by area: run and pages instances (qorEngine_run.cpp), the band tree
// (qorEngine_bandtree.cpp), data bands and groups (qorEngine_data.cpp), the output of one band
// (qorEngine_output.cpp, qorEngine_shift.cpp, qorEngine_split.cpp, qorEngine_subreport.cpp),
// pages, columns and keeping (qorEngine_pages.cpp) and vertical bands
// (qorEngine_vertical.cpp). Everything runs on the GUI thread; between bands, every few
// milliseconds, the engine lets the platform process pending messages (unless
// `EngineOptions.EnableThreadSafe`), so a stop request through the report's `Terminated` can
// arrive.
#include "report/qorClass.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class TqorAggregateList;
class TqorXMLItem;

// A band shown again at the top of each new page or column.
struct TqorHeaderListItem {
    TqorBand* Band = nullptr;
    // The horizontal offset at which the band is shown again.
    long double Left = 0;
    // Added while a block was being kept: shown again only while a kept block's footer is out.
    bool IsInKeepList = false;
};

// The bands shown again at each new page or column, in the order added.
class TqorHeaderList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TqorHeaderListItem& Items(int index) { return FItems.at(static_cast<size_t>(index)); }
    void Clear() { FItems.clear(); }
    void AddItem(TqorBand* band, long double left, bool inKeepList);
    // The first item of that band goes; nothing when there is none.
    void RemoveItem(TqorBand* band);

private:
    std::vector<TqorHeaderListItem> FItems;
};

class TqorEngine : public TPublished<TqorEngine, TqorCustomEngine> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorEngine(TqorReport* report);
    ~TqorEngine() override;

    // ---- the seam
    long double GetPageHeight() override;
    void EndPage() override;
    void BreakAllKeep() override;
    void NewColumn() override;
    void NewPage() override;
    void ShowBand(TqorBand* band) override;
    void ShowBand(const TClass* bandClass) override;
    long double HeaderHeight() override;
    long double FooterHeight() override;
    long double FreeSpace() override;
    Variant GetAggregateValue(const QString& name, const QString& expression, TqorBand* band,
                              int flags) override;
    // Prepares the whole report into the store. False when Initialize found errors (they are
    // in the report's Errors) or a dialog page was cancelled; True otherwise, also after a stop.
    bool Run() override;

    // The bracket around a run: Initialize prepares the band trees and checks the datasets
    // (False with the problems in the report's Errors); Finalize closes the datasets and the
    // store. A host that drives the engine itself calls both.
    bool Initialize();
    void Finalize();

    // The most prepared pages a run makes. A page count or a dataset of page instances may ask
    // for any number; a run that asks for more ends with an error in the report's Errors
    // instead of filling memory without end.
    static constexpr int DefaultMaxPages = 1000000;
    int MaxPages = DefaultMaxPages;

    // The band being shown, for the report's system variables and aggregates.
    TqorBand* CurBand() const { return FCurBand; }
    TqorAggregateList* Aggregates() const { return FAggregates.get(); }
    TqorReportPage* CurrentPage() const { return FPage; }

private:
    // ---- run (qorEngine_run.cpp)
    bool RunDialogs();
    void RunReportPages();
    void RunPageList();
    void RunPage(TqorReportPage* page);
    void ShowPageInstance();
    // The objects lying directly on the page, shown at their page positions.
    void ShowPageObjects();
    void InitPage();
    TqorBand* FindBand(const TClass* bandClass) const;
    template <typename T>
    T* FindBand() const {
        return static_cast<T*>(FindBand(T::StaticClass()));
    }
    // Millimetres of the page's paper and margins in pixels.
    long double MarginPixels(long double millimetres) const;
    // Lets the platform process pending messages, at most once per MessagePumpIntervalMs.
    void ProcessPendingMessages();
    static constexpr qint64 MessagePumpIntervalMs = 10;

    // ---- band tree (qorEngine_bandtree.cpp)
    void PreparePage(TStrings* errors, bool vertical);

    // ---- data bands and groups (qorEngine_data.cpp)
    void ShowBandTree(const QList<TqorBand*>& bands);
    void ShowDataBand(TqorDataBand* band);
    bool CanShow(TObject* obj, bool printIfDetailEmpty);
    void InitGroups(TqorDataBand* master, TqorGroupHeader* group, int index, bool resetLineN);
    void CheckGroups(TqorDataBand* master, TqorGroupHeader* group, int columnKeepPos, long double saveCurY);
    void ShowGroupFooters(TqorGroupHeader* group, int index, TqorDataBand* master);
    void CheckDrill(TqorDataBand* master, TqorGroupHeader* group);
    void ResetSuppressValues(TqorBand* band);
    void CheckBandColumns(TqorDataBand* band, int columnKeepPos, long double saveCurY);
    void NotifyObjects(TqorBand* band);
    void AddBandOutline(TqorBand* band);
    void AddPageOutline();
    void OutlineRoot();
    void OutlineUp(TqorBand* band);

    // ---- output of one band (qorEngine_output.cpp, _shift, _split, _subreport)
    void DoShow(TqorBand* band);
    void Stretch(TqorBand* band);
    void UnStretch(TqorBand* band);
    // Stretch, then `place`, then UnStretch, also when an exception passes.
    template <typename F>
    void OutputStretched(TqorBand* band, F place) {
        Stretch(band);
        try {
            place();
        } catch (...) {
            UnStretch(band);
            throw;
        }
        UnStretch(band);
    }
    void PrepareShiftTree(TqorBand* band);
    void ShiftChildren(TqorReportComponent* parent, long double amount);
    void DrawSplit(TqorBand* band);
    void CheckSuppress(TqorBand* band);
    void CheckSubReports(TqorBand* band);
    void PrintSubReportsOnParent(TqorBand* band);
    // Runs a subreport's page, unless that page is being run already (a page that shows
    // itself through its subreports would never end).
    void RunSubReportPage(TqorReportPage* page);

    // ---- pages, columns, repeated headers and keeping (qorEngine_pages.cpp)
    void AddPage();
    // Raises the run's error when `pages` prepared pages would pass MaxPages.
    void CheckPageLimit(qint64 pages) const;
    void AddColumn();
    void EndColumn();
    void ShowHeaderListItem(int index);
    // A page footer, column footer or top overlay: stretched, placed at CurY, cleaned up.
    void ShowFooterBand(TqorBand* band, bool columnFooter);
    void ShowReshownHeader(TqorBand* band);
    // The page's overlay under its content (or on top of it); a page may hold one of each.
    TqorBand* FindOverlay(bool onTop) const;
    void AddToHeaderList(TqorBand* band);
    void RemoveFromHeaderList(TqorBand* band);
    void StartKeep(TqorBand* band, int position = 0);
    void EndKeep(TqorBand* band);
    // After a break: the kept block is pasted at (x, CurY) with its outline and anchors.
    void PasteKeptBlock(long double x);

    // ---- what a first pass leaves out (qorEngine_firstpass.cpp)
    void StartFirstPass();
    // The object's text decides nothing that the first pass works out, and nobody sees it.
    bool TextUnseen(TqorReportComponent* c);
    // Every text is unseen, and nothing else on the pages might read a total.
    bool TotalsUnread();
    // Rows are counted into the totals: always but in a first pass where nobody reads them.
    bool CountsTotals() const;

    // ---- vertical bands (qorEngine_vertical.cpp)
    void ShowVBands(TqorBand* hBand);
    void RunVBandLoop(const QList<TqorBand*>& bands);
    void ShowVBand(TqorBand* vBand);
    // The band with its cell copies, one part per horizontal page; CurX returns to `savedCurX`.
    void RenderAcrossPages(TqorBand* band, long double savedCurX);
    void AddToVHeaderList(TqorBand* band);
    void RemoveFromVHeaderList(TqorBand* band);

    std::unique_ptr<TqorAggregateList> FAggregates;
    // Since the platform last processed pending messages; invalid before the first time.
    QElapsedTimer FMessagesPumped;
    bool FCallFromAddPage = false;
    bool FCallFromEndPage = false;
    TqorBand* FCurBand = nullptr;
    TqorBand* FLastBandOnPage = nullptr;
    bool FDontShowHeaders = false;
    TqorHeaderList FHeaderList;
    bool FFirstReportPage = false;
    long double FFirstColumnY = 0;
    bool FIsFirstBand = false;
    bool FIsFirstPage = false;
    bool FIsLastPage = false;
    bool FTitlePrinted = false;
    // The data rows being shown: band name and row number through the report.
    std::vector<std::pair<QString, int>> FHBandNamesTree;
    TqorBand* FKeepBand = nullptr;
    bool FKeepFooter = false;
    bool FKeeping = false;
    bool FKeepHeader = false;
    long double FKeepCurY = 0;
    TqorXMLItem* FKeepOutline = nullptr;
    int FKeepPosition = 0;
    int FKeepAnchor = 0;
    long double FPrevFooterHeight = 0;
    bool FCallFromPHeader = false;
    TqorNullBand* FOutputTo = nullptr;
    TqorReportPage* FPage = nullptr;
    long double FPageCurX = 0;
    TqorBand* FStartNewPageBand = nullptr;
    QList<TqorBand*> FVHeaderList;
    TqorBand* FVMasterBand = nullptr;
    std::vector<int> FVPageList;
    // While vertical headers are shown again at the left of a further horizontal page.
    bool FShowingVHeaders = false;
    // While a band with vertical bands is written over its horizontal pages.
    bool FRenderingVBands = false;
    // Horizontal pages written beside the current page; its column ends reach them too.
    int FVFurtherPages = 0;
    // Subreport pages being run, innermost last.
    QList<TqorReportPage*> FRunningSubPages;
    // This first pass may leave unseen texts unevaluated; what TextUnseen found per object
    // (by its handle).
    bool FSkipUnseenTexts = false;
    bool FSkipTotals = false;
    std::unordered_map<int, bool> FUnseenTexts;
};

// Registers the engine class and installs it as the engine every new report makes; part of
// the engine library's start-up.
void qorEngineClassInitialize();
