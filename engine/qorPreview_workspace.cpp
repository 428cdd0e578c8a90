// TqorPageList and TqorPreviewWorkspace: page layout, painting, scrolling and the mouse.
#include "engine/qorPreview_workspace.h"

#include "engine/qorPreview_control.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_page.h"
#include "report/qorClass_page_units.h"

#include <QCursor>
#include <algorithm>

namespace {

// Gap between pages and rows, and the margin above the first row, in pixels.
constexpr int Gap = 10;
// The placeholder page while there are none: A4 at 96 pixels per inch.
constexpr long double PlaceholderWidth = 794;
constexpr long double PlaceholderHeight = 1123;

// Rounds the long double results of zoom and layout arithmetic to whole pixels.
int RoundInt(long double value) {
    return RoundToInt(value);
}

} // namespace

// --- TqorPageList -----------------------------------------------------------------------------

void TqorPageList::AddPage(int width, int height, long double zoom) {
    // Stores the page scaled by the zoom, height first; at zoom 2, 794 × 1123 becomes 1588 wide
    // and 2246 high. The offsets stay 0 until CalcBounds runs.
    FItems.push_back({RoundInt(height * zoom), RoundInt(width * zoom), 0, 0});
}

void TqorPageList::Clear() {
    FItems.clear();
    FMaxWidth = 0;
}

// Rows are filled left to right. A page starts a new row when it would cross clientWidth, except
// that the first page of a row is always placed, however wide. Each row is then centred. With
// clientWidth 1000 and two 400-wide pages, x ends at 820, shift = (1000 - 820 + 10) / 2 + 10 =
// 105, so the pages sit at 105 and 515. FMaxWidth takes the unshifted x, trailing gap included.
void TqorPageList::CalcBounds(int clientWidth) {
    FMaxWidth = 0;
    int rowTop = Gap;
    size_t first = 0;
    while (first < FItems.size()) {
        int x = 0;
        int rowHeight = 0;
        size_t next = first;
        for (; next < FItems.size(); ++next) {
            TqorPageItem& item = FItems[next];
            if (x > 0 && x + item.Width > clientWidth) break;
            item.OffsetX = x;
            item.OffsetY = rowTop;
            x += item.Width + Gap;
            rowHeight = std::max(rowHeight, item.Height);
        }
        FMaxWidth = std::max(FMaxWidth, x);
        // Integer division truncates toward zero, as the layout rule asks.
        const int shift = std::max((clientWidth - x + Gap) / 2, 0) + Gap;
        for (size_t i = first; i < next; ++i)
            FItems[i].OffsetX += shift;
        rowTop += rowHeight + Gap;
        first = next;
    }
}

// A binary search that needs OffsetY non-decreasing by index, as CalcBounds leaves it. With
// offsetX 0, a page already counts once its top is within a fifth of its height below offsetY:
// with offsetY 0 and a first page at top 10 and 1123 high, the slack is 225, so index 0 is
// returned. An empty list, or a point above the first row, gives -1.
int TqorPageList::FindPage(int offsetY, int offsetX) const {
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const TqorPageItem& item = FItems[mid];
        const int slack = offsetX != 0 ? 0 : RoundInt(item.Height / 5.0L);
        if (item.OffsetY > offsetY + slack)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (offsetX == 0) return hi;
    // An x of exactly 0 took the row-only path above. Otherwise the 20 pages on each side of the
    // row result are searched for one containing the point, falling back to that result.
    for (int i = std::max(hi - 20, 0); i <= std::min(hi + 20, Count() - 1); ++i) {
        const TqorPageItem& item = FItems[i];
        if (offsetX >= item.OffsetX && offsetX < item.OffsetX + item.Width && offsetY >= item.OffsetY &&
            offsetY < item.OffsetY + item.Height)
            return i;
    }
    return hi;
}

TqorPageRect TqorPageList::GetPageBounds(int index, float clientWidth, long double scale, bool rtl) const {
    if (index >= 0 && index < Count()) {
        const TqorPageItem& item = FItems[index];
        // In right-to-left layout the row is mirrored: a 400-wide page at offset 105 in a 1000
        // width starts at 495.
        const int left = rtl ? RoundInt(clientWidth) - item.Width - item.OffsetX : item.OffsetX;
        return {left, item.OffsetY, left + item.Width, item.OffsetY + item.Height};
    }
    // Without a page at the index, an A4 placeholder scaled by the zoom is centred: width 794 in a
    // 974 client gives left 90, and it sits at Gap when wider than the client.
    const long double width = PlaceholderWidth * scale;
    const long double height = PlaceholderHeight * scale;
    const int left = width > clientWidth ? Gap : RoundInt((clientWidth - width) / 2);
    const int top = RoundInt(Gap * scale);
    return {left, top, left + RoundInt(width), top + RoundInt(height)};
}

TPointF TqorPageList::GetMaxBounds() const {
    if (FItems.empty()) return {0, 0};
    const TqorPageItem& last = FItems.back();
    // The height is the bottom of the last page, which lies in the last row.
    return {float(FMaxWidth), float(last.OffsetY + last.Height)};
}

// --- TqorPreviewWorkspace ---------------------------------------------------------------------

TqorPreviewWorkspace::TqorPreviewWorkspace(TComponent* owner) : TPublished(owner) {
    OnDblClick = TNotifyEvent(this, &TqorPreviewWorkspace::PrevDblClick);
    ApplyCursor(DefaultCursor);
}

TqorPreviewWorkspace::~TqorPreviewWorkspace() = default;

void TqorPreviewWorkspace::DeclareClass(TDeclare& c) {
    c.Name("TqorPreviewWorkspace");
}

// Pages are laid out in the workspace width less 26.
int TqorPreviewWorkspace::LayoutWidth() const {
    return RoundInt(Width() - 26.0L);
}

TqorPageRect TqorPreviewWorkspace::PageRect(int index) const {
    return FPageList.GetPageBounds(index, float(LayoutWidth()), FZoom, RTLLanguage);
}

void TqorPreviewWorkspace::UpdateScrollBars() {
    const TPointF max = FPageList.GetMaxBounds();
    // Both ranges reach one Gap beyond the content.
    SetHorzRange(max.X + Gap);
    SetVertRange(max.Y + Gap);
    // A hidden bar keeps its position: once the pages fit the width (a wider workspace, a
    // smaller zoom) they would stay shifted sideways with no bar to bring them back.
    if (!HorzBar().Visible) SetHorzPosition(0);
}

void TqorPreviewWorkspace::SetToPageNo(int pageN) {
    // Skipped while OnVScrollChange or MouseUp sets the page number, so choosing a page from the
    // view does not scroll the view back to it.
    if (DisableUpdate) return;
    SetVertPosition(float(PageRect(pageN - 1).Top - Gap));
}

void TqorPreviewWorkspace::SetPosition(int pageN, int top) {
    if (!PreviewPages) return;
    TqorReportPage* page = PreviewPages->GetPage(pageN - 1);
    if (!page) return;
    // A top of 0 puts the page's own top at the view top. Otherwise the view top is placed top
    // units below the page's top margin, scaled by the zoom and measured from the page's top.
    const int y = top == 0 ? 0 : RoundInt((page->TopMargin() * qo01cm + top) * FZoom);
    SetVertPosition(float(PageRect(pageN - 1).Top - Gap + y));
}

int TqorPreviewWorkspace::GetTopPosition() {
    if (!PreviewPages || !Preview) return 0;
    const int pageNo = Preview->PageNo();
    TqorReportPage* page = PreviewPages->GetPage(pageNo - 1);
    if (!page) return 0;
    // Undoes SetPosition for the current page: the view offset inside the page, unscaled and
    // measured from the top margin.
    const long double y = (VertPosition() - PageRect(pageNo - 1).Top + Gap) / FZoom;
    return RoundInt(y - page->TopMargin() * qo01cm);
}

void TqorPreviewWorkspace::OnHScrollChange(TObject*) {
    FOffset.setX(RoundInt(HorzPosition()));
    Repaint();
}

void TqorPreviewWorkspace::OnVScrollChange(TObject*) {
    FOffset.setY(RoundInt(VertPosition()));
    Repaint();
    if (IsThumbnail || !Preview) return;
    // The page at the top of the view becomes the current one, without scrolling back to it.
    DisableUpdate = true;
    // DisableUpdate is reset even when SetPageNo throws; left set, it would make every later
    // SetToPageNo a no-op.
    try {
        Preview->SetPageNo(FPageList.FindPage(FOffset.y(), 0) + 1);
    } catch (...) {
        DisableUpdate = false;
        throw;
    }
    DisableUpdate = false;
}

void TqorPreviewWorkspace::DoContentPaint(TObject* sender, TCanvas* canvas, const TRectF& rect) {
    inherited::DoContentPaint(sender, canvas, rect);
    if (!Visible() || !canvas) return;
    const TCanvasStateGuard guard(*canvas);
    canvas->IntersectClipRect(rect);
    canvas->Fill()->SetKind(bkSolid);
    canvas->Fill()->SetColor(BackColor);
    canvas->FillRect(TRectF(0, 0, rect.Width(), rect.Height()), 0, 0, AllCorners, 1);
    // The background is always filled; pages are not drawn while locked or when there are none.
    if (Locked || !HasPages()) return;

    const int top = FPageList.FindPage(FOffset.y(), 0);
    const int dx = -FOffset.x();
    const int dy = -FOffset.y();

    TqorPageRect current = PageRect(PageNo - 1);
    const float l = float(current.Left + dx), t = float(current.Top + dy);
    const float r = float(current.Right + dx), b = float(current.Bottom + dy);
    canvas->Stroke()->SetKind(bkSolid);
    canvas->Stroke()->SetColor(ActiveFrameColor);
    canvas->SetStrokeThickness(2);
    canvas->SetStrokeDash(sdSolid);
    // The current page gets a 2-thick frame one pixel outside its edges. The path ends at t - 2 to
    // close over the first corner.
    canvas->DrawPolygon({{l - 1, t - 1}, {r + 1, t - 1}, {r + 1, b + 1}, {l - 1, b + 1}, {l - 1, t - 2}}, 1);

    const int height = RoundInt(Height());
    // Only the 40 pages either side of the top visible page are examined, and any wholly above or
    // below the view is skipped.
    for (int i = std::max(top - 40, 0); i <= top + 40 && i < FPageList.Count(); ++i) {
        TqorPageRect page = PageRect(i);
        page = {page.Left + dx, page.Top + dy, page.Right + dx, page.Bottom + dy};
        if (page.Top >= height || page.Bottom + 1 < 0) continue;
        DrawPage(*canvas, i, page);
    }
}

void TqorPreviewWorkspace::DrawPage(TCanvas& canvas, int index, const TqorPageRect& rect) {
    const TRectF area(float(rect.Left), float(rect.Top), float(rect.Right), float(rect.Bottom));
    canvas.Stroke()->SetColor(FrameColor);
    canvas.SetStrokeThickness(1);
    canvas.Fill()->SetColor(claWhite);
    canvas.FillRect(area, 0, 0, AllCorners, 1);
    canvas.DrawRect(area, 0, 0, AllCorners, 1);
    {
        // What lies beyond the paper's edge is not printed, so it is not shown either.
        const TCanvasStateGuard guard(canvas);
        canvas.IntersectClipRect(area);
        // The page content is drawn at the zoom for both axes, with the page's on-screen top-left
        // as its origin.
        PreviewPages->DrawPage(index, &canvas, FZoom, FZoom, rect.Left, rect.Top);
    }
    // Thumbnails also show the page number, 1-based, in the page's top-left corner.
    if (!IsThumbnail) return;
    canvas.Font()->SetFamily(QStringLiteral("Arial"));
    canvas.Font()->SetSize(8);
    canvas.Font()->SetStyle({});
    canvas.Fill()->SetColor(claWhite);
    canvas.FillText(TRectF(area.Left + 1, area.Top + 1, area.Left + 10, area.Top + 10),
                    QStringLiteral(" %1 ").arg(index + 1), false, 1, {}, TTextAlign::taLeading,
                    TTextAlign::taLeading);
}

void TqorPreviewWorkspace::ApplyCursor(TCursor cursor) {
    // The report pack's own cursors are not the platform's; the hand is Qt's open hand. The
    // pages lie on the child container: the cursor it shows is the one the mouse sees.
    SetCursor(cursor);
    if (cursor == crHand)
        ChildContainer()->setCursor(Qt::OpenHandCursor);
    else if (cursor == crDefault)
        ChildContainer()->unsetCursor();
    else
        ChildContainer()->setCursor(CursorShapeOf(cursor));
}

void TqorPreviewWorkspace::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    const TAlive alive(this);
    inherited::MouseDown(button, shift, x, y);
    // The inherited handler may destroy the workspace; a drag starts only for the left button on
    // unlocked pages.
    if (!alive) return;
    if (HasPages() && !Locked && button == mbLeft) {
        FDown = true;
        FLastPoint = {x, y};
    }
}

void TqorPreviewWorkspace::MouseMove(TShiftState shift, float x, float y) {
    if (!HasPages() || Locked || IsThumbnail) return;
    if (FDown) {
        // The view follows the mouse: dragging 30 units right lowers the horizontal position by
        // 30.
        SetHorzPosition(HorzPosition() - (x - FLastPoint.X));
        SetVertPosition(VertPosition() - (y - FLastPoint.Y));
        FLastPoint = {x, y};
        return;
    }
    // Hovering hands the page under the pointer, and its origin in view coordinates, to
    // ObjectOver, which may replace the cursor.
    const int n = FPageList.FindPage(RoundInt(y) + FOffset.y(), RoundInt(x) + FOffset.x());
    const TqorPageRect r = PageRect(n);
    TCursor cursor = DefaultCursor;
    // The status it shows lets messages through, which may close the window.
    const TAlive alive(this);
    PreviewPages->ObjectOver(n, RoundInt(x), RoundInt(y), mbLeft, {}, FZoom, r.Left - FOffset.x(),
                             r.Top - FOffset.y(), false, cursor, false);
    (void)shift;
    if (alive) ApplyCursor(cursor);
}

void TqorPreviewWorkspace::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    const TAlive alive(this);
    if (!IsThumbnail && Preview) {
        // The preview's OnClick runs first for every release, with or without pages, and may
        // destroy the workspace.
        Preview->OnClick(Preview);
        if (!alive) return;
    }
    if (!HasPages() || Locked) return;
    FDown = false;
    // In right-to-left layout the x is mirrored against the width before the page is looked up.
    const int layoutX = RTLLanguage ? RoundInt(Width() - (FOffset.x() + x)) : RoundInt(x) + FOffset.x();
    const int n = FPageList.FindPage(RoundInt(y) + FOffset.y(), layoutX);
    if (Preview) {
        DisableUpdate = true;
        try {
            Preview->SetPageNo(n + 1);
        } catch (...) {
            if (alive) DisableUpdate = false;
            throw;
        }
        if (!alive) return;
        DisableUpdate = false;
    }
    // Right-button releases and thumbnail clicks stop after choosing the page; only other clicks
    // reach the objects on the page.
    if (IsThumbnail || button == mbRight) return;
    const TqorPageRect r = PageRect(n);
    TCursor cursor = DefaultCursor;
    PreviewPages->ObjectOver(n, RoundInt(x), RoundInt(y), button, shift, FZoom, r.Left - FOffset.x(),
                             r.Top - FOffset.y(), true, cursor, shift.Contains(ssDouble));
}

void TqorPreviewWorkspace::MouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
    if (!Preview) {
        inherited::MouseWheel(shift, wheelDelta, handled);
        return;
    }
    // The owner's wheel handler runs before the preview scrolls; Shift and Ctrl are passed on to
    // choose how it scrolls.
    OnMouseWheel(this, shift, wheelDelta, handled);
    Preview->MouseWheelScroll(wheelDelta, shift.Contains(ssShift), shift.Contains(ssCtrl));
    handled = true;
}

void TqorPreviewWorkspace::PrevDblClick(TObject* sender) {
    if (!IsThumbnail && Preview) Preview->OnDblClick(sender);
}
