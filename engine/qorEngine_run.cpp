// TqorEngine: the run with one or two passes, dialog pages, the loop over report pages and
// page instances, the page start and the page geometry.
#include "engine/qorEngine.h"
#include "engine/qorEngine_part.h"

#include "engine/qorPreviewPages.h"
#include "platform/DateTime.h"
#include "platform/MessagePump.h"
#include "report/qorAggregate.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_page_dialog.h"

namespace {

// Fires a report-level script event (OnStartReport, OnStopReport) with the report as sender.
void FireReportEvent(TqorReport* report, const QString& eventName) {
    report->DoNotifyEvent(report, eventName);
}

} // namespace

void TqorHeaderList::AddItem(TqorBand* band, long double left, bool inKeepList) {
    FItems.push_back(TqorHeaderListItem{band, left, inKeepList});
}

// Removes only the first entry for band; a band not in the list is ignored.
void TqorHeaderList::RemoveItem(TqorBand* band) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->Band == band) {
            FItems.erase(it);
            return;
        }
}

void TqorEngine::DeclareClass(TDeclare& c) {
    c.Name("TqorEngine");
}

TqorEngine::TqorEngine(TqorReport* report)
    : TPublished(report), FAggregates(std::make_unique<TqorAggregateList>(report)) {}

TqorEngine::~TqorEngine() = default;

// ---- the run

bool TqorEngine::Run() {
    bool result = false;
    TqorReport* report = Report();
    // Declared before Initialize, so Finalize runs on every way out, early return and exception
    // included.
    TOnExit finalize{[this] { Finalize(); }};
    if (!Initialize()) return false;

    report->DataSets()->Initialize();
    FireReportEvent(report, report->OnStartReport);
    try {
        // A cancelled dialog leaves result false; OnStopReport still fires.
        if (RunDialogs()) {
            result = true;
            // Every report page is registered once, before any pass; FPage is left at the last
            // report page.
            for (int i = 0; i < report->PagesCount(); ++i)
                if (auto* page = ObjectAs<TqorReportPage>(report->Pages(i))) {
                    FPage = page;
                    PreviewPages->AddSourcePage(FPage);
                    FAggregates->AddItems(FPage);
                }

            FinalPass = !DoublePass();
            TotalPages = 0;
            PreviewPages->BeginPass();
            StartFirstPass();
            RunReportPages();
            // The final pass reruns the pages with TotalPages set to the first pass's page count,
            // e.g. 12.
            if (DoublePass()) {
                TotalPages = PreviewPages->Count();
                PreviewPages->CurPage = PreviewPages->Count() - 1;
                PreviewPages->ClearFirstPassPages();
                FAggregates->ClearValues();
                FinalPass = true;
                RunReportPages();
            }
        }
    } catch (...) {
        // OnStopReport fires also when the run throws; the exception then reaches the caller after
        // Finalize.
        FireReportEvent(report, report->OnStopReport);
        throw;
    }
    FireReportEvent(report, report->OnStopReport);
    return result;
}

bool TqorEngine::Initialize() {
    TqorReport* report = Report();
    // FreeSpace uses FPrevFooterHeight instead of the footers whenever it is non-zero.
    FPrevFooterHeight = 0;
    PreviewPages->Initialize();
    PreviewPages->AddPageAction = apAdd;

    StartDate = Date();
    StartTime = Time();
    Running = true;
    FKeeping = false;
    CurVColumn = 0;
    FOutputTo = nullptr;
    FAggregates->Clear();
    // An invalid timer makes the run's first ProcessPendingMessages pump at once.
    FMessagesPumped.invalidate();

    TStrings* errors = report->Errors();
    // Each page is prepared twice, with the flag false then true.
    for (int i = 0; i < report->PagesCount(); ++i)
        if (auto* page = ObjectAs<TqorReportPage>(report->Pages(i))) {
            FPage = page;
            PreparePage(errors, false);
            PreparePage(errors, true);
        }

    // A dataset walked at two levels at once would lose its place.
    TqorDataSet* reportDataSet = report->DataSet();
    // A page-level clash stops checking later pages; a band-level clash ends only that page's band
    // check.
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto* page = ObjectAs<TqorReportPage>(report->Pages(i));
        if (!page) continue;
        FPage = page;
        // Testing reportDataSet first keeps two null datasets from counting as a clash.
        if (reportDataSet && reportDataSet == page->DataSet()) {
            errors->Add(QStringLiteral("Cannot use the same dataset for Report.DataSet and Page.DataSet"));
            break;
        }
        for (TqorBand* band : std::as_const(page->SubBands)) {
            TqorDataSet* dataSet = static_cast<TqorDataBand*>(band)->DataSet();
            if (!dataSet) continue;
            if (dataSet == reportDataSet) {
                errors->Add(
                    QStringLiteral("Cannot use the same dataset for Report.DataSet and Band.DataSet"));
                break;
            }
            if (dataSet == page->DataSet()) {
                errors->Add(QStringLiteral("Cannot use the same dataset for Page.DataSet and Band.DataSet"));
                break;
            }
        }
    }
    // Every entry in the error list counts, including those PreparePage added.
    return errors->Count() == 0;
}

void TqorEngine::Finalize() {
    // Finish and clearing Running happen after the datasets' Finalize, even if it throws.
    TOnExit finish{[this] {
        PreviewPages->Finish();
        Running = false;
    }};
    Report()->DataSets()->Finalize();
}

bool TqorEngine::RunDialogs() {
    TqorReport* report = Report();
    // A handler of only whitespace counts as none.
    if (!report->OnRunDialogs.trimmed().isEmpty()) {
        // The script shows its dialogs itself and answers through its one parameter.
        Variant params = VarArrayOf({Variant(true)});
        report->DoParamEvent(report->OnRunDialogs, params);
        return VarArrayGet(params, {0}).AsBoolean();
    }
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto* page = ObjectAs<TqorDialogPage>(report->Pages(i));
        if (!page || !page->Visible()) continue;
        TqorDialogForm* form = page->Form();
        form->SetBorderStyle(page->BorderStyle());
        // A form without children is not shown, yet its ModalResult is still checked.
        if (form->ChildrenCount() > 0) {
            if (OnRunDialog.Assigned())
                OnRunDialog(page);
            else
                page->ShowModal();
        }
        // The first cancelled dialog ends the run; later dialog pages are not shown.
        if (page->ModalResult() == mrCancel) return false;
    }
    return true;
}

void TqorEngine::RunReportPages() {
    // Cleared after RunPageList passes its first page, whether or not that page ran.
    FFirstReportPage = true;
    TqorDataSet* dataSet = Report()->DataSet();
    if (!dataSet) {
        RunPageList();
        return;
    }
    dataSet->First();
    // The whole page list runs once per record: 3 records give 3 runs, an empty dataset none.
    while (!dataSet->Eof()) {
        if (Report()->Terminated()) break;
        RunPageList();
        dataSet->Next();
    }
}

void TqorEngine::RunPageList() {
    TqorReport* report = Report();
    for (int i = 0; i < report->PagesCount(); ++i) {
        auto* page = ObjectAs<TqorReportPage>(report->Pages(i));
        if (!page) continue;
        FPage = page;
        // Subreport pages run only through their subreports.
        if (!page->IsSubReport() && page->Visible()) RunPage(page);
        if (report->Terminated()) break;
        FFirstReportPage = false;
    }
}

void TqorEngine::RunPage(TqorReportPage* page) {
    // A subreport page prints its bands at the current position, with no page events or instances
    // of its own.
    if (page->IsSubReport()) {
        ShowBandTree(page->SubBands);
        return;
    }
    TqorReport* report = Report();
    FIsFirstBand = true;
    // The events use FPage, so the caller must already have set FPage to page.
    report->DoNotifyEvent(FPage, FPage->OnBeforePrint);
    // One page instance per record; an empty dataset gives none, though both events still fire.
    if (TqorDataSet* dataSet = FPage->DataSet()) {
        dataSet->First();
        while (!dataSet->Eof()) {
            if (report->Terminated()) break;
            ShowPageInstance();
            dataSet->Next();
        }
    } else {
        CheckPageLimit(FPage->PageCount());
        for (int i = 0; i < FPage->PageCount(); ++i) {
            if (report->Terminated()) break;
            ShowPageInstance();
        }
    }
    report->DoNotifyEvent(FPage, FPage->OnAfterPrint);
}

void TqorEngine::ShowPageInstance() {
    TqorReport* report = Report();
    // When CanShow refuses, no page is started for this instance.
    if (!CanShow(FPage, report->EngineOptions()->PrintIfEmpty())) return;
    InitPage();
    ShowPageObjects();

    // The host callback comes first, then the page's script handler; only without both is the band
    // tree shown.
    if (report->OnManualBuild.Assigned())
        report->OnManualBuild(FPage);
    else if (!FPage->OnManualBuild.trimmed().isEmpty())
        report->DoNotifyEvent(FPage, FPage->OnManualBuild);
    else
        ShowBandTree(FPage->SubBands);

    // FIsLastPage is true only while EndPage runs.
    FIsLastPage = true;
    // An endless dimension takes the content's size plus both margins: with CurY 500 and footers
    // of 60, height is 560 plus the margins in pixels.
    if (FPage->EndlessHeight || FPage->EndlessWidth) {
        const long double width = FPage->EndlessWidth ? MarginPixels(FPage->LeftMargin()) + PageWidth +
                                                            MarginPixels(FPage->RightMargin())
                                                      : MarginPixels(FPage->PaperWidth());
        const long double height = FPage->EndlessHeight ? GetPageHeight() + MarginPixels(FPage->TopMargin()) +
                                                              MarginPixels(FPage->BottomMargin())
                                                        : MarginPixels(FPage->PaperHeight());
        if (auto* store = ObjectAs<TqorPreviewPages>(PreviewPages))
            store->UpdatePageDimensions(FPage, width, height);
    }
    EndPage();
    FIsLastPage = false;
}

void TqorEngine::ShowPageObjects() {
    // The page's own objects go onto a band of no kind at (0, 0) for the time of their output,
    // so they print at their page positions; afterwards they return to their places.
    struct TLoan {
        TqorComponent* Object;
        int Index;
    };
    std::vector<TLoan> loans;
    const QList<TqorComponent*>& objects = FPage->Objects();
    // Only direct objects that are not bands are loaned, each with its index on the page.
    for (int i = 0; i < objects.size(); ++i)
        if (!ObjectAs<TqorBand>(objects[i])) loans.push_back({objects[i], i});
    if (loans.empty()) return;

    TObjectPtr<TqorNullBand> band(Construct<TqorNullBand>(FPage));
    band->SetWidth(PageWidth);
    band->SetHeight(GetPageHeight());
    for (const TLoan& loan : loans)
        loan.Object->SetParent(band.get());
    // Restoring CurY afterwards keeps the loaned objects from using up vertical space.
    const long double savedY = CurY;
    // Declared after the band, so the objects are back on the page before the band is destroyed,
    // also on an exception.
    TOnExit giveBack{[&] {
        CurY = savedY;
        for (const TLoan& loan : loans) {
            loan.Object->SetParent(FPage);
            // Ascending order puts each earlier object back first: loans at 1 and 3 around bands
            // at 0 and 2 return to 1 and 3.
            FPage->MoveChild(loan.Object, loan.Index);
        }
    }};
    band->AlignChildren();
    ShowBand(band.get());
}

void TqorEngine::InitPage() {
    // Rebuilt for every page instance.
    FHeaderList.Clear();
    auto* title = FindBand<TqorReportTitle>();
    auto* header = FindBand<TqorPageHeader>();
    if (FPage->TitleBeforeHeader) {
        FHeaderList.AddItem(title, 0, false);
        FHeaderList.AddItem(header, 0, false);
    } else {
        FHeaderList.AddItem(header, 0, false);
        FHeaderList.AddItem(title, 0, false);
    }

    // Printable size in pixels: paper size minus both margins.
    PageHeight = MarginPixels(FPage->PaperHeight()) - MarginPixels(FPage->TopMargin()) -
                 MarginPixels(FPage->BottomMargin());
    PageWidth = MarginPixels(FPage->PaperWidth()) - MarginPixels(FPage->LeftMargin()) -
                MarginPixels(FPage->RightMargin());
    CurX = 0;
    CurY = 0;
    CurColumn = 1;
    FPageCurX = 0;
    FVMasterBand = nullptr;
    FIsFirstPage = true;
    FIsLastPage = false;
    OutlineRoot();
    if (FPage->ResetPageNumbers) PreviewPages->ResetLogicalPageNumber();

    // A new sheet is added unless the page prints on the previous one and one exists.
    if (PreviewPages->Count() == 0 || !FPage->PrintOnPreviousPage) {
        AddPage();
    } else {
        // Continues below the last object of the last prepared page; that page keeps its own
        // header, so only the title is shown here.
        PreviewPages->CurPage = PreviewPages->Count() - 1;
        CurY = PreviewPages->GetLastY(0);
        FHeaderList.RemoveItem(title);
        ShowBand(TqorReportTitle::StaticClass());
    }
    // Every instance of the first report page sets FirstPage, so the last such instance wins.
    if (FFirstReportPage) PreviewPages->FirstPage = PreviewPages->CurPage;
    FFirstColumnY = CurY;

    ShowBand(TqorColumnHeader::StaticClass());
    FHeaderList.AddItem(FindBand<TqorColumnHeader>(), 0, false);
    // In the previous-page branch the title is already gone, and this removal does nothing.
    FHeaderList.RemoveItem(title);
    AddPageOutline();
}

TqorBand* TqorEngine::FindBand(const TClass* bandClass) const {
    return FPage ? FPage->FindBand(bandClass) : nullptr;
}

long double TqorEngine::MarginPixels(long double millimetres) const {
    return millimetres * qo01cm;
}

void TqorEngine::ProcessPendingMessages() {
    // Thread-safe mode never pumps messages.
    if (Report()->EngineOptions()->EnableThreadSafe()) return;
    // Asking the platform costs more than showing a short band: it is asked every few
    // milliseconds, which keeps windows as responsive and a stop request as quick.
    if (FMessagesPumped.isValid() && FMessagesPumped.elapsed() < MessagePumpIntervalMs) return;
    ProcessMessages();
    FMessagesPumped.start();
}

// ---- page geometry

long double TqorEngine::GetPageHeight() {
    // An endless page is as tall as its content plus footers: CurY 400 and footers 50 give 450.
    if (FPage && FPage->EndlessHeight) return FooterHeight() + CurY;
    return PageHeight;
}

long double TqorEngine::HeaderHeight() {
    long double height = 0;
    // Each band counts with its Child chain; a missing band adds nothing.
    for (TqorBand* band :
         {FindBand(TqorColumnHeader::StaticClass()), FindBand(TqorPageHeader::StaticClass())})
        for (TqorBand* b = band; b; b = b->Child())
            height += b->Height();
    return height;
}

long double TqorEngine::FooterHeight() {
    // Only the two bands count, not their Child bands.
    long double height = 0;
    if (TqorBand* band = FindBand(TqorColumnFooter::StaticClass())) height += band->Height();
    if (TqorBand* band = FindBand(TqorPageFooter::StaticClass())) height += band->Height();
    return height;
}

long double TqorEngine::FreeSpace() {
    if (FPage && FPage->EndlessHeight) return 1000000;
    // Example: page height 1000, footers 80 and CurY 700 leave 220; a non-zero FPrevFooterHeight
    // replaces the 80.
    if (FPrevFooterHeight != 0) return GetPageHeight() - FPrevFooterHeight - CurY;
    return GetPageHeight() - FooterHeight() - CurY;
}

Variant TqorEngine::GetAggregateValue(const QString& name, const QString& expression, TqorBand* band,
                                      int flags) {
    return FAggregates->GetValue(FCurBand, CurVColumn, name, expression, band, flags);
}

// ---- start-up

void qorEngineClassInitialize() {
    // Registers the class and installs a factory building a TqorEngine for a report.
    RegisterClass(TqorEngine::StaticClass());
    qorEngineFactory = [](TqorReport* report) -> TqorCustomEngine* { return Construct<TqorEngine>(report); };
}
