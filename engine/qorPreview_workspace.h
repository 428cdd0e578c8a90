#pragma once
// The scrolling area in which the preview shows prepared pages: `TqorPreviewWorkspace`, with its
// page list `TqorPageList`.
//
// The page list holds one rectangle per prepared page at the workspace's zoom and lays them out
// in rows: as many pages as fit the width side by side, each row centred, 10 pixels between
// pages and rows. The workspace paints the pages near the view through the prepared-pages store,
// frames the current one, follows the hand when the page is dragged, and passes mouse moves and
// clicks over a page to the store's hit test, which fires the report's click events.
//
//     workspace->ClearPageList();
//     for (int i = 0; i < store->Count(); ++i) {
//         TPointF size = store->PageSize(i);            // pixels at 96 per inch, zoom 1
//         workspace->AddPage(int(size.X), int(size.Y));
//     }
//     workspace->CalcPageBounds(width - 26);
//     workspace->UpdateScrollBars();
//
// Every coordinate is an integer pixel of the workspace at its zoom. The preview control
// (engine/qorPreview_control.h) owns two workspaces: the page area and the thumbnail pane.
#include "foundation/qorCtrls.h"
#include "report/qorClass.h"

#include <QPoint>
#include <vector>

class TqorPreview;

// The report pack's hand cursor, the workspace's cursor over pages.
constexpr TCursor crHand = 150;

// A page rectangle in layout coordinates; Right and Bottom lie just outside the page.
struct TqorPageRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TqorPageRect&) const = default;
};

// A page of the list: its size at the workspace zoom and its place in the laid-out area.
struct TqorPageItem {
    int Height = 0;
    int Width = 0;
    int OffsetX = 0;
    int OffsetY = 0;
};

class TqorPageList {
public:
    // Appends a page of AWidth × AHeight pixels (zoom 1) at `zoom`, rounded halves to even.
    void AddPage(int width, int height, long double zoom);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    const TqorPageItem& Items(int index) const { return FItems.at(index); }
    // Lays the pages out in centred rows within `clientWidth`; a page wider than that gets a row
    // of its own.
    void CalcBounds(int clientWidth);
    // The page at a layout position. By height alone (offsetX 0): the last page whose top, less
    // a fifth of its height, is not below offsetY; -1 above the first page. With offsetX, the
    // page near that one whose rectangle holds the point, when there is one.
    int FindPage(int offsetY, int offsetX) const;
    // The page's rectangle; mirrored within `clientWidth` for right-to-left layouts. An index
    // outside the list gives an A4 placeholder at `scale`, centred.
    TqorPageRect GetPageBounds(int index, float clientWidth, long double scale, bool rtl) const;
    // The widest row (with its trailing gap) and the bottom of the last page; (0, 0) when empty.
    TPointF GetMaxBounds() const;
    int MaxWidth() const { return FMaxWidth; }

private:
    std::vector<TqorPageItem> FItems;
    int FMaxWidth = 0;
};

class TqorPreviewWorkspace : public TPublished<TqorPreviewWorkspace, TqorScrollWin> {
public:
    explicit TqorPreviewWorkspace(TComponent* owner = nullptr);
    ~TqorPreviewWorkspace() override;
    static void DeclareClass(TDeclare& c);

    // ---- the page list
    void AddPage(int width, int height) { FPageList.AddPage(width, height, FZoom); }
    void ClearPageList() { FPageList.Clear(); }
    void CalcPageBounds(int clientWidth) { FPageList.CalcBounds(clientWidth); }
    const TqorPageList& PageList() const { return FPageList; }
    // The ranges: the laid-out area plus 10 pixels each way; pages that fit the width are not
    // left scrolled sideways.
    void UpdateScrollBars();
    // Scrolls so that page PageN (1-based) starts 10 pixels below the top of the view; not while
    // the workspace itself changes the preview's page.
    void SetToPageNo(int pageN);
    // Scrolls so that the point `top` pixels (zoom 1) below the top margin of page PageN
    // (1-based) is at the top of the view; nothing for a page the store does not give.
    void SetPosition(int pageN, int top);
    // The inverse of SetPosition for the current page; 0 when the store has no such page.
    int GetTopPosition();
    // The rectangle of a page (0-based) in layout coordinates at the current width and zoom.
    TqorPageRect PageRect(int index) const;
    void DrawBorder() {}

    // ---- settings
    TAlphaColor ActiveFrameColor = 0x00804020;
    TAlphaColor BackColor = 0xFF808080;
    TAlphaColor FrameColor = 0xFF000000;
    TCursor DefaultCursor = crHand;
    bool IsThumbnail = false;
    bool Locked = false;
    // Current page, 1-based; set by the preview.
    int PageNo = 0;
    TqorPreview* Preview = nullptr;
    TqorCustomPreviewPages* PreviewPages = nullptr;
    long double Zoom() const { return FZoom; }
    void SetZoom(long double zoom) { FZoom = zoom; }
    bool RTLLanguage = false;
    // Set while the workspace changes the preview's page itself, so the view does not jump.
    bool DisableUpdate = false;
    // The scroll offset: the bars' positions, rounded.
    QPoint Offset() const { return FOffset; }

    // ---- what the scroll window and the input do
    void OnHScrollChange(TObject* sender) override;
    void OnVScrollChange(TObject* sender) override;
    void DoContentPaint(TObject* sender, TCanvas* canvas, const TRectF& rect) override;
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseWheel(TShiftState shift, int wheelDelta, bool& handled) override;
    // The workspace's double click: the main workspace passes it to the preview.
    void PrevDblClick(TObject* sender);

private:
    bool HasPages() const { return FPageList.Count() > 0 && PreviewPages; }
    int LayoutWidth() const;
    void DrawPage(TCanvas& canvas, int index, const TqorPageRect& rect);
    void ApplyCursor(TCursor cursor);

    TqorPageList FPageList;
    long double FZoom = 1.0L;
    bool FDown = false;
    TPointF FLastPoint;
    QPoint FOffset;
};
