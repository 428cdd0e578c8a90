// Cutting a cross-tab's header memos into strips that fit the page: column strips across the
// page width, row strips down the space left on the current page and then whole pages.
#include "objects/qorCross.h"

#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorDMPClass.h"

#include <algorithm>

namespace {

// A memo ending at most this far past a strip's limit is not cut.
constexpr long double kCutTolerance = 5;

void SetupOriginalComponent(TqorComponent* obj, const TqorComponent* source) {
    obj->SetOriginalComponent(source->OriginalComponent());
    obj->SetAliasName(source->AliasName());
}

TqorReport* ReportOf(TqorCustomCrossView* cross) {
    return ObjectAs<TqorReport>(cross->Report());
}

// One memo per item of `header` that has a template, made in `work`, each seen by the axis's
// print event and its own before-print events; the lowest bottom.
long double MakeHeaderMemos(TqorCustomCrossView* cross, TqorCrossHeader* header, bool skipRoot, bool columns,
                            TqorBand* work) {
    long double maxBottom = 0;
    bool first = true;
    for (TqorCrossHeader* item : header->AllItems()) {
        const bool root = first;
        first = false;
        if (root && skipRoot) continue;
        TqorCustomMemoView* source = item->Memo();
        if (!source) continue;
        TqorCustomMemoView* memo = cross->CreateMemo(work);
        memo->AssignAll(source);
        SetupOriginalComponent(memo, source);
        memo->SetText(memo->FormatData(item->Value()));
        memo->Highlight()->SetCondition(QString());
        const TqorRect& b = item->Bounds();
        memo->SetBounds(b.Left, b.Top, b.Right, b.Bottom);
        cross->CorrectDMPBounds(memo);
        memo->SetVisible(b.Right != 0 && b.Bottom != 0);
        if (columns)
            cross->DoOnColumnHeader(memo, item);
        else
            cross->DoOnRowHeader(memo, item);
        maxBottom = std::max(maxBottom, b.Top + b.Bottom);
        cross->DoMemoBeforePrint(memo, item->Value());
    }
    return maxBottom;
}

// Along one axis: the position and size the strips cut, the frame sides opened at a cut and
// the dot-matrix cell that a cut piece loses.
struct TAxis {
    bool Across;
    long double Pos(const TqorComponent* c) const { return Across ? c->Left() : c->Top(); }
    long double Size(const TqorComponent* c) const { return Across ? c->Width() : c->Height(); }
    void SetPos(TqorComponent* c, long double v) const { Across ? c->SetLeft(v) : c->SetTop(v); }
    void SetSize(TqorComponent* c, long double v) const { Across ? c->SetWidth(v) : c->SetHeight(v); }
    TqorFrameType End() const { return Across ? ftRight : ftBottom; }
    TqorFrameType Start() const { return Across ? ftLeft : ftTop; }
    long double CharCell() const { return Across ? qo1CharX : qo1CharY; }
};

// A strip band owned by the report holding the work band's memos that start before `limit`;
// a memo reaching further is split and its rest stays for the next strip.
TqorBand* CutStrip(TqorCustomCrossView* cross, TqorBand* work, const TAxis& axis, long double start,
                   long double limit, long double offset) {
    TqorBand* band = Construct<TqorNullBand>(ReportOf(cross));
    if (axis.Across)
        band->SetLeft(offset);
    else
        band->SetTop(offset);
    const QList<TqorComponent*> memos = work->Objects();
    for (TqorComponent* obj : memos) {
        auto* memo = ObjectAs<TqorCustomMemoView>(obj);
        if (!memo || axis.Pos(memo) >= limit) continue;
        TqorCustomMemoView* placed = memo;
        if (axis.Pos(memo) + axis.Size(memo) <= limit + kCutTolerance) {
            memo->SetParent(band);
            if (axis.Across) memo->SetVisible(memo->Width() > 0);
        } else {
            const long double rest = limit - axis.Pos(memo);
            placed = cross->CreateMemo(band);
            placed->AssignAll(memo);
            axis.SetSize(placed, rest);
            SetupOriginalComponent(placed, memo);
            axis.SetSize(memo, axis.Size(memo) - rest);
            axis.SetPos(memo, axis.Pos(memo) + rest);
            if (ObjectAs<TqorDMPMemoView>(memo)) {
                axis.SetPos(memo, axis.Pos(memo) + axis.CharCell());
                axis.SetSize(memo, axis.Size(memo) - axis.CharCell());
            }
            placed->Frame()->SetTyp(placed->Frame()->Typ().Exclude(axis.End()));
            memo->Frame()->SetTyp(memo->Frame()->Typ().Exclude(axis.Start()));
        }
        axis.SetPos(placed, axis.Pos(placed) - start);
    }
    return band;
}

} // namespace

void TqorCustomCrossView::BuildColumnBands() {
    FColumnBands->Clear();
    TqorCrossColumnHeader* header = ColumnHeader();
    TqorCustomEngine* engine = ReportOf(this)->Engine();
    TObjectPtr<TqorBand> work(Construct<TqorNullBand>());
    MakeHeaderMemos(this, header, !ShowTitle, true, work.get());

    const std::vector<TqorCrossHeader*> terminals = header->TerminalItems();
    const int last = static_cast<int>(terminals.size()) - 1;
    long double rhw = RowHeaderWidth();
    long double avail = engine->PageWidth - rhw;
    long double startX = -Left();
    long double limit = startX + avail;
    int from = 0;
    const TAxis axis{true};
    auto* page = ObjectAs<TqorReportPage>(Page());
    if (!page || !page->EndlessWidth) {
        for (int i = 0; i <= last; ++i) {
            const TqorRect& h = terminals[static_cast<size_t>(i)]->Bounds();
            if (i == from && i > 0) continue; // a column wider than a page gets its own strip
            if (h.Left + h.Right - startX <= avail) continue;
            limit = h.Left;
            FColumnBands->Add(CutStrip(this, work.get(), axis, startX, limit, rhw), from, i - 1);
            startX = limit;
            rhw = RepeatHeaders ? RowHeaderWidth() : 0;
            avail = engine->PageWidth - rhw;
            limit = startX + avail;
            from = i;
        }
    } else if (last >= 0) {
        const TqorRect& h = terminals.back()->Bounds();
        const long double width = h.Left + h.Right - startX + rhw;
        if (engine->PageWidth < width) engine->PageWidth = width;
        limit = 1000000;
    }
    FColumnBands->Add(CutStrip(this, work.get(), axis, startX, limit, rhw), from, last);
}

void TqorCustomCrossView::BuildRowBands() {
    FRowBands->Clear();
    TqorCrossRowHeader* header = RowHeader();
    TqorCustomEngine* engine = ReportOf(this)->Engine();
    TObjectPtr<TqorBand> work(Construct<TqorNullBand>());
    const long double maxBottom = MakeHeaderMemos(this, header, false, false, work.get());

    long double chh = ColumnHeaderHeight();
    long double avail = engine->FreeSpace() - chh;
    if (maxBottom > avail && KeepTogether) {
        engine->NewPage();
        chh = ColumnHeaderHeight();
        avail = engine->FreeSpace() - chh;
    }
    // Later strips fill a page each, from CurY when the data band's header reprints there.
    auto* dataBand = ObjectAs<TqorDataBand>(Parent());
    auto* bandHeader = dataBand ? ObjectAs<TqorHeader>(dataBand->Header) : nullptr;
    const bool fromCurY = bandHeader && bandHeader->ReprintOnNewPage;

    const std::vector<TqorCrossHeader*> terminals = header->TerminalItems();
    const int last = static_cast<int>(terminals.size()) - 1;
    long double startY = 0;
    long double limit = avail;
    int from = 0;
    const TAxis axis{false};
    for (int i = 0; i <= last; ++i) {
        TqorCrossHeader* item = terminals[static_cast<size_t>(i)];
        TqorCrossHeader* group = nullptr;
        if (KeepRowsTogether && item->Parent()) {
            group = item->Parent();
            while (group->Parent() && group->Parent()->Parent())
                group = group->Parent();
            if (!group->Parent()) group = item->Parent();
        }
        const TqorRect& h = item->Bounds();
        const bool groupMoves = group && group->Bounds().Bottom < avail &&
                                group->Bounds().Top + group->Bounds().Bottom - startY > avail;
        if (!groupMoves && h.Top + h.Bottom - startY <= avail) continue;
        limit = h.Top;
        FRowBands->Add(CutStrip(this, work.get(), axis, startY, limit, chh), from, i - 1);
        startY = limit;
        chh = RepeatHeaders ? ColumnHeaderHeight() : 0;
        from = i;
        avail = fromCurY ? engine->GetPageHeight() - engine->CurY - engine->FooterHeight() - chh
                         : engine->GetPageHeight() - engine->HeaderHeight() - engine->FooterHeight() - chh;
        limit = startY + avail;
    }
    FRowBands->Add(CutStrip(this, work.get(), axis, startY, limit, chh), from, last);
}
