// TqorEngine: subreports. A subreport runs its report page in its own place after its band
// (side by side with the others of the band, output continuing below the longest), or, with
// PrintOnParent, prints that page's objects into its band.
#include "engine/qorEngine.h"
#include "engine/qorEngine_part.h"

void TqorEngine::RunSubReportPage(TqorReportPage* page) {
    if (!page || FRunningSubPages.contains(page)) return;
    FRunningSubPages.append(page);
    TOnExit done{[&] { FRunningSubPages.removeLast(); }};
    RunPage(page);
}

void TqorEngine::CheckSubReports(TqorBand* band) {
    struct TPoint {
        int Page;
        int Column;
        long double Y;
    };
    const int savedPage = PreviewPages->CurPage;
    const int savedColumn = CurColumn;
    const long double savedX = CurX;
    const long double savedY = CurY;
    const long double savedPageCurX = FPageCurX;
    TPoint furthest{savedPage, savedColumn, savedY};
    bool ran = false;
    // A copy: a subreport's run never changes the band, but the list is the band's.
    const QList<TqorComponent*> objects = band->Objects();
    for (TqorComponent* c : objects) {
        auto* sub = ObjectAs<TqorSubreport>(c);
        if (!sub || !sub->Visible() || sub->PrintOnParent()) continue;
        PreviewPages->CurPage = savedPage;
        CurColumn = savedColumn;
        FPageCurX = savedPageCurX + sub->Left();
        CurX = savedX + sub->Left();
        CurY = savedY - band->StretchedHeight + sub->Top();
        RunSubReportPage(sub->Page());
        ran = true;
        const TPoint reached{PreviewPages->CurPage, CurColumn, CurY};
        if (reached.Page > furthest.Page ||
            (reached.Page == furthest.Page && reached.Column > furthest.Column) ||
            (reached.Page == furthest.Page && reached.Column == furthest.Column && reached.Y > furthest.Y))
            furthest = reached;
    }
    if (!ran) return;
    PreviewPages->CurPage = furthest.Page;
    CurColumn = furthest.Column;
    CurX = savedPageCurX + (furthest.Column > 1 ? FPage->ColumnPosition(furthest.Column - 1) * qo01cm : 0);
    CurY = furthest.Y;
    FPageCurX = savedPageCurX;
}

void TqorEngine::PrintSubReportsOnParent(TqorBand* band) {
    // Subreports of a subreport printed on its parent are not run.
    if (FOutputTo) return;
    band->OriginalObjectsCount = static_cast<int>(band->Objects().size());
    TObjectPtr<TqorNullBand> output(Construct<TqorNullBand>());
    FOutputTo = output.get();
    const long double savedX = CurX;
    const long double savedY = CurY;
    const long double savedPageCurX = FPageCurX;
    TOnExit release{[&] {
        FOutputTo = nullptr;
        CurX = savedX;
        CurY = savedY;
        FPageCurX = savedPageCurX;
    }};

    const QList<TqorComponent*> objects = band->Objects();
    for (TqorComponent* c : objects) {
        auto* sub = ObjectAs<TqorSubreport>(c);
        if (!sub || !sub->Visible() || !sub->PrintOnParent()) continue;
        FPageCurX = savedPageCurX + sub->Left();
        CurX = sub->Left();
        CurY = sub->Top();
        RunSubReportPage(sub->Page());
    }

    // The bands' objects move onto the band at their places; they go with the band's clean-up.
    QList<TqorView*> views;
    for (TqorComponent* c : output->AllObjects())
        if (auto* view = ObjectAs<TqorView>(c); view && !ObjectAs<TqorSubreport>(view)) views.append(view);
    for (TqorView* view : std::as_const(views)) {
        const long double left = view->AbsLeft();
        const long double top = view->AbsTop();
        view->SetParentFont(false);
        // The band copy that owns it goes now; the band frees it after its output.
        if (TComponent* owner = view->Owner()) owner->RemoveComponent(view);
        view->SetParent(band);
        view->SetLeft(left);
        view->SetTop(top);
        if (auto* s = ObjectAs<TqorStretcheable>(view)) s->SetStretchMode(smDontStretch);
    }
}
