// TqorPreview: the parts, the seam, navigation, zoom and layout.
#include "engine/qorPreview_control.h"

#include "engine/qorPreview_host.h"
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "platform/MessagePump.h"
#include "report/qorClass.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"

#include <QCursor>
#include <QSize>
#include <algorithm>
#include <vector>

namespace {

// Room the layout leaves for the scroll bar and the margins, in pixels.
constexpr int LayoutMargin = 26;
// MinZoom is the floor for SetZoom, MinWheelZoom is the floor for wheel zooming, and ThumbnailZoom
// is the usual zoom of the thumbnail pane.
constexpr long double MinZoom = 0.25L;
constexpr long double MinWheelZoom = 0.3L;
constexpr long double ThumbnailZoom = 0.1L;
// A window or pane squeezed to nothing must not give a zoom of zero or below.
constexpr long double MinLayoutZoom = 0.01L;
// Pages added one by one while the report is built; the rest come with the final layout.
constexpr int PagesShownWhileBuilding = 50;

} // namespace

// An outline entry: the page (1-based, as Tag) and the position on it.
class TqorOutlineTreeItem : public TPublished<TqorOutlineTreeItem, TqorTreeViewItem> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TqorOutlineTreeItem"); }
    // The position on the page. OnOutlineClick reads it back as an int.
    long double TagFloat = 0;
};

void TqorPreview::DeclareClass(TDeclare& c) {
    using P = TqorPreview;
    c.Name("TqorPreview");
    // Each colour property reads and writes the workspace's field.
    c.Property("ActiveFrameColor", &P::ActiveFrameColor, &P::SetActiveFrameColor)
        .Type(AlphaColorTypeInfo())
        .Default(TAlphaColor(0x00804020));
    c.Property("BackColor", &P::BackColor, &P::SetBackColor)
        .Type(AlphaColorTypeInfo())
        .Default(TAlphaColor(0xFF808080));
    c.Property("FrameColor", &P::FrameColor, &P::SetFrameColor)
        .Type(AlphaColorTypeInfo())
        .Default(TAlphaColor(0xFF000000));
    // OutlineColor uses the public field both as getter and as setter.
    c.Property("OutlineColor", &P::OutlineColor, &P::OutlineColor)
        .Type(AlphaColorTypeInfo())
        .Default(TAlphaColor(0xFFFFFFFF));
    c.Property("OutlineVisible", &P::OutlineVisible, &P::SetOutlineVisible);
    c.Property("OutlineWidth", &P::OutlineWidth, &P::SetOutlineWidth);
    c.Property("ThumbnailVisible", &P::ThumbnailVisible, &P::SetThumbnailVisible);
    // The default matches the value the constructor sets.
    c.Property("UseReportHints", &P::UseReportHints, &P::UseReportHints).Default(true);
}

// The popup holds Collapse and Expand items built from the resource strings with keys 601 and 600.
// The outline and the thumbnail pane share the left side and are shown one at a time.
TqorPreview::TqorPreview(TComponent* owner) : TPublished(owner) {
    UseReportHints = true;

    FOutlinePopup = Construct<TPopupMenu>(this);
    FOutlinePopup->SetParent(this);
    for (auto [key, handler] :
         {std::pair{601, &TqorPreview::OnCollapseClick}, {600, &TqorPreview::OnExpandClick}}) {
        auto* item = Construct<TMenuItem>(FOutlinePopup);
        item->SetText(qorGet(key));
        item->OnClick = TNotifyEvent(this, handler);
        FOutlinePopup->AddObject(item);
    }

    FOutline = Construct<TqorTreeView>(this);
    FOutline->SetParent(this);
    FOutline->SetAlign(alLeft);
    FOutline->OnClick = TNotifyEvent(this, &TqorPreview::OnOutlineClick);
    FOutline->SetPopupMenu(FOutlinePopup);

    FThumbnail = Construct<TqorPreviewWorkspace>(this);
    FThumbnail->SetParent(this);
    FThumbnail->SetAlign(alLeft);
    FThumbnail->SetVisible(false);
    // The thumbnail starts at the usual zoom; UpdatePages lowers it when wide pages would not fit.
    FThumbnail->SetZoom(ThumbnailZoom);
    FThumbnail->IsThumbnail = true;
    FThumbnail->Preview = this;

    FSplitter = Construct<TqorSplitter>(this);
    FSplitter->SetParent(this);
    FSplitter->SetAlign(alLeft);
    FSplitter->SetWidth(4);
    FSplitter->OnMove = TNotifyEvent(this, &TqorPreview::OnMoved);

    FWorkspace = Construct<TqorPreviewWorkspace>(this);
    FWorkspace->SetParent(this);
    FWorkspace->SetAlign(alClient);
    FWorkspace->Preview = this;
    // Both a splitter move and a workspace resize lay the pages out again.
    FWorkspace->OnResize = TNotifyEvent(this, &TqorPreview::OnMoved);

    // The panel starts hidden and empty; ShowMessage sizes and centres it each time it is shown.
    FMessagePanel = Construct<TPanel>(this);
    FMessagePanel->SetParent(this);
    FMessagePanel->SetVisible(false);
    FMessagePanel->SetBounds(0, 0, 0, 0);
    FMessageLabel = Construct<TLabel>(this);
    FMessageLabel->SetParent(FMessagePanel);
    FMessageLabel->SetAutoSize(false);
    FMessageLabel->SetTextAlign(TTextAlign::taCenter);
    FMessageLabel->SetBounds(4, 20, 255, 20);
    FCancelButton = Construct<TButton>(this);
    FCancelButton->SetParent(FMessagePanel);
    FCancelButton->SetBounds(92, 44, 75, 25);
    FCancelButton->SetText(qorResources()->Get(QStringLiteral("clCancel")));
    FCancelButton->SetVisible(false);
    FCancelButton->OnClick = TNotifyEvent(this, &TqorPreview::OnCancel);

    // This also sets the thumbnail pane to the same width outside design time.
    SetOutlineWidth(120);
    SetBounds(0, 0, 100, 100);
}

TqorPreview::~TqorPreview() = default;

void TqorPreview::BeforeDestruction() {
    // The report lets go of its preview, and hears no more of this one.
    if (Report && Report->Preview() == this) Report->SetPreview(nullptr);
    inherited::BeforeDestruction();
}

// The store pointers are dropped before Clear, so Clear does not touch a store that goes with the
// report. Running is reset because Clear returns at once while a build runs.
void TqorPreview::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    if (operation == opRemove && Report && component == Report) {
        // The store goes with the report: only the control's own lists are cleared.
        Report = nullptr;
        PreviewPages = nullptr;
        FWorkspace->PreviewPages = nullptr;
        FThumbnail->PreviewPages = nullptr;
        FRunning = false;
        Clear();
    }
}

TqorPreviewHost* TqorPreview::Host() const {
    return dynamic_cast<TqorPreviewHost*>(Owner());
}

// ---- the seam

void TqorPreview::Init() {
    // FreeNotification makes Notification hear when the report is removed.
    if (Report) Report->FreeNotification(this);
    FWorkspace->PreviewPages = PreviewPages;
    FThumbnail->PreviewPages = PreviewPages;
    if (Report) {
        const TqorPreviewOptions* options = Report->PreviewOptions();
        SetOutlineWidth(options->OutlineWidth);
        SetOutlineVisible(options->OutlineVisible);
        SetThumbnailVisible(options->ThumbnailVisible);
        // Zoom and mode are set directly rather than through SetZoom, so the stored zoom is not
        // raised to 0.25 and the mode is not reset. UpdatePages then applies both.
        FZoomMode = options->ZoomMode;
        FZoom = options->Zoom;
    }
    UpdatePages();
    UpdateOutline();
    First();
}

// The lock flags on the control and both panes stop UpdatePages from running. Unlock clears them,
// then lays out and repaints.
void TqorPreview::Lock() {
    FLocked = true;
    FWorkspace->Locked = true;
    FThumbnail->Locked = true;
}

void TqorPreview::Unlock() {
    HideMessage();
    FLocked = false;
    FWorkspace->Locked = false;
    FThumbnail->Locked = false;
    UpdatePages();
    FWorkspace->Repaint();
    FThumbnail->Repaint();
}

void TqorPreview::WithLock(const std::function<void()>& body) {
    Lock();
    try {
        body();
    } catch (...) {
        Unlock();
        throw;
    }
    Unlock();
}

// Without an engine every pass counts as the final one. In earlier passes no pages are added to
// the view.
bool TqorPreview::FinalPass() const {
    TqorCustomEngine* engine = Report ? Report->Engine() : nullptr;
    return !engine || engine->FinalPass;
}

void TqorPreview::InternalOnProgressStart(TqorReport*, TqorProgressType, int) {
    // During a refresh the view is kept as it is, so RefreshReport can restore the page and scroll
    // position.
    if (FRefreshing) return;
    Clear();
    if (Report) Report->DrillState()->Clear();
    FRunning = true;
    FLoadedFromFile = false;
    if (TqorPreviewHost* host = Host()) host->UpdateControls();
}

// In the final pass, the first 50 pages are added to the workspace one at a time as they are
// built. The rest wait for the full layout at the stop. At progress 0 the view shows page 1 and
// the host's button reads Cancel. At progress 7 only the page-changed event fires and the scroll
// bars update. ProcessMessages lets the view repaint and a Cancel click get through during the
// build.
void TqorPreview::InternalOnProgress(TqorReport*, TqorProgressType, int progress) {
    if (FRefreshing) {
        FirePageChanged();
        return;
    }
    const bool finalPass = FinalPass();
    if (finalPass && progress >= 0 && progress < PagesShownWhileBuilding && PreviewPages) {
        const TPointF size = PreviewPages->GetPageSize(progress);
        FWorkspace->AddPage(RoundToInt(size.X), RoundToInt(size.Y));
        FWorkspace->CalcPageBounds(LayoutWidth(FWorkspace));
    }
    if (progress == 0 || progress == 1) {
        SetPageNo(1);
        // UpdatePages does not fill the thumbnails while a build is running; they are filled at
        // the stop.
        if (finalPass) UpdatePages();
        if (progress == 0)
            if (TqorPreviewHost* host = Host())
                host->SetCancelCaption(qorResources()->Get(QStringLiteral("clCancel")));
    } else {
        FirePageChanged();
        if (finalPass) FWorkspace->UpdateScrollBars();
    }
    ProcessMessages();
}

// Running is cleared first, so the UpdatePages call below also fills and lays out the thumbnails.
void TqorPreview::InternalOnProgressStop(TqorReport*, TqorProgressType, int) {
    if (FRefreshing) return;
    FRunning = false;
    // A build that told of no page (or a store filled otherwise) still starts at page 1.
    if (FPageNo < 1 && PageCount() > 0) FPageNo = 1;
    FirePageChanged();
    FWorkspace->UpdateScrollBars();
    FThumbnail->UpdateScrollBars();
    UpdatePages();
    UpdateOutline();
    if (TqorPreviewHost* host = Host()) {
        host->SetCancelCaption(qorResources()->Get(QStringLiteral("clClose")));
        host->SetProgressText(QString());
        host->UpdateControls();
    }
}

// ---- navigation and view

int TqorPreview::PageCount() const {
    return PreviewPages ? PreviewPages->Count() : 0;
}

// SetToPageNo can call back into SetPageNo; the guard makes those calls return at once.
void TqorPreview::SetPageNo(int value) {
    // Scrolling to the page makes the workspace report the page at the top of the view, which
    // near the end of the report is an earlier one; the page asked for stays the current one.
    if (FScrollingToPage) return;
    // With 10 pages, 12 becomes 10 and 0 becomes 1. With no pages the result is 0.
    value = std::min(std::max(value, 1), PageCount());
    FPageNo = value;
    FWorkspace->PageNo = value;
    FThumbnail->PageNo = value;
    FScrollingToPage = true;
    try {
        FWorkspace->SetToPageNo(value);
        FThumbnail->SetToPageNo(value);
    } catch (...) {
        FScrollingToPage = false;
        throw;
    }
    FScrollingToPage = false;
    FWorkspace->Repaint();
    FThumbnail->Repaint();
    FirePageChanged();
}

void TqorPreview::FirePageChanged() {
    OnPageChanged(this, FPageNo);
}

void TqorPreview::SetPosition(int pageN, int top) {
    // Here the upper clamp comes first, so with no pages the page is 1, not 0.
    pageN = std::max(std::min(pageN, PageCount()), 1);
    FWorkspace->SetPosition(pageN, top);
}

void TqorPreview::SetZoom(long double value) {
    // Setting a zoom by hand leaves the automatic fitting modes.
    FZoom = std::max(value, MinZoom);
    FZoomMode = zmDefault;
    UpdatePages();
}

void TqorPreview::SetZoomMode(TqorZoomMode value) {
    FZoomMode = value;
    UpdatePages();
}

bool TqorPreview::OutlineVisible() const {
    return FOutline->Visible();
}

void TqorPreview::SetOutlineVisible(bool value) {
    // The change is checked before anything is set. The splitter shows while either pane is
    // visible, and showing the outline hides the thumbnails.
    const bool changed = FOutline->Visible() != value;
    FSplitter->SetVisible(value || FThumbnail->Visible());
    FOutline->SetVisible(value);
    if (value) FThumbnail->SetVisible(false);
    if (TqorPreviewHost* host = Host()) host->SetOutlineDown(value);
    if (changed) UpdatePages();
}

bool TqorPreview::ThumbnailVisible() const {
    return FThumbnail->Visible();
}

void TqorPreview::SetThumbnailVisible(bool value) {
    const bool changed = FThumbnail->Visible() != value;
    FSplitter->SetVisible(value || FOutline->Visible());
    FThumbnail->SetVisible(value);
    if (value) {
        FOutline->SetVisible(false);
        // The thumbnail's scroll position is applied again once the pane is visible.
        FThumbnail->SetHorzPosition(FThumbnail->HorzPosition());
        FThumbnail->SetVertPosition(FThumbnail->VertPosition());
    }
    if (TqorPreviewHost* host = Host()) host->SetThumbDown(value);
    if (changed) UpdatePages();
}

int TqorPreview::OutlineWidth() const {
    return RoundToInt(FOutline->Width());
}

void TqorPreview::SetOutlineWidth(int value) {
    FOutline->SetWidth(float(value));
    // At design time only the outline's width changes.
    if (!HasState(csDesigning)) FThumbnail->SetWidth(float(value));
}

void TqorPreview::MouseWheelScroll(int delta, bool horz, bool zoom) {
    if (delta == 0) return;
    if (zoom) {
        // Each wheel event moves the zoom by one tenth, whatever the size of delta, and never
        // below 0.3. From 0.35, one step down gives 0.25, which is raised to 0.3. SetZoom then
        // switches to zmDefault.
        FZoom += delta > 0 ? 0.1L : -0.1L;
        if (FZoom < MinWheelZoom) FZoom = MinWheelZoom;
        SetZoom(FZoom);
        return;
    }
    // A positive delta scrolls up or left by 20 pixels.
    const float step = delta > 0 ? -20.0f : 20.0f;
    if (horz)
        FWorkspace->SetHorzPosition(FWorkspace->HorzPosition() + step);
    else
        FWorkspace->SetVertPosition(FWorkspace->VertPosition() + step);
}

void TqorPreview::ShowMessage(const QString& s) {
    // The panel is 260 by 75 pixels, centred across and placed a third of the way down. In an 800
    // by 600 control it goes at 270, 175.
    FMessagePanel->SetBounds((Width() - 260) / 2, (Height() - 75) / 3, 260, 75);
    FMessageLabel->SetText(s);
    FMessagePanel->SetVisible(true);
    FMessagePanel->BringToFront();
    FMessagePanel->Repaint();
}

void TqorPreview::HideMessage() {
    FMessagePanel->SetVisible(false);
    FCancelButton->SetVisible(false);
}

void TqorPreview::Cancel() {
    if (FRunning) OnCancel(this);
}

void TqorPreview::OnCancel(TObject*) {
    if (Report) Report->SetTerminated(true);
}

void TqorPreview::OnMoved(TObject*) {
    UpdatePages();
}

// ---- layout

int TqorPreview::LayoutWidth(const TqorPreviewWorkspace* workspace) const {
    // The width left for pages once the margin is taken off the pane's width.
    return RoundToInt(workspace->Width() - LayoutMargin);
}

long double TqorPreview::ThumbnailZoomFor(int widestPage) const {
    // Wide pages (landscape) would be cut at the pane's edge at the usual zoom: they shrink
    // until the widest fits the pane; the zoom never grows past the usual one.
    if (widestPage <= 0) return ThumbnailZoom;
    // A 120-wide pane leaves 94. A widest page of 1123 gives about 0.084, which is used. A widest
    // page of 794 gives about 0.118, which is capped at 0.1.
    const long double fitting = static_cast<long double>(LayoutWidth(FThumbnail)) / widestPage;
    return std::clamp(fitting, MinLayoutZoom, ThumbnailZoom);
}

void TqorPreview::UpdatePages() {
    // The zoom is fitted to the current page's size, or the first page's size when FPageNo is 0.
    if (FLocked || PageCount() == 0) return;
    const TPointF size = PreviewPages->GetPageSize(std::max(FPageNo, 1) - 1);
    const long double pageWidth = size.X, pageHeight = size.Y;
    if (pageHeight == 0) return;

    switch (FZoomMode) {
    case zmWholePage:
        // The page's proportions are compared with the control's height and width to choose the
        // side that must fit. The zoom itself comes from the workspace's size less the margin. A
        // 794 by 1123 page in an 800 by 600 control gives 1.87 against 0.99, so the height
        // decides.
        if (pageHeight / Height() >= pageWidth / Width())
            FZoom = (FWorkspace->Height() - LayoutMargin) / pageHeight;
        else
            FZoom = (FWorkspace->Width() - LayoutMargin) / pageWidth;
        // In the whole-page mode, the view snaps to the top of the current page.
        SetPosition(FPageNo, 0);
        break;
    case zmPageWidth:
        FZoom = (FWorkspace->Width() - LayoutMargin) / pageWidth;
        break;
    case zmDefault:
    case zmManyPages:
        break;
    }
    // A pane squeezed to nothing can yield a zoom of 0 or less; the zoom never falls below 0.01.
    FZoom = std::max(FZoom, MinLayoutZoom);

    const int count = PageCount();
    std::vector<QSize> sizes;
    sizes.reserve(count);
    int widest = 0;
    // All sizes are read first, so the widest page sets the thumbnail zoom before any page is
    // added.
    for (int i = 0; i < count; ++i) {
        const TPointF pageSize = PreviewPages->GetPageSize(i);
        sizes.emplace_back(RoundToInt(pageSize.X), RoundToInt(pageSize.Y));
        widest = std::max(widest, sizes.back().width());
    }
    FWorkspace->SetZoom(FZoom);
    FThumbnail->SetZoom(ThumbnailZoomFor(widest));
    FWorkspace->ClearPageList();
    FThumbnail->ClearPageList();
    for (const QSize& size : sizes) {
        FWorkspace->AddPage(size.width(), size.height());
        // Thumbnails are added only outside a build, so the thumbnail pane is not rebuilt for
        // every page while the report is built.
        if (!FRunning) FThumbnail->AddPage(size.width(), size.height());
    }
    FWorkspace->CalcPageBounds(LayoutWidth(FWorkspace));
    if (!FRunning) FThumbnail->CalcPageBounds(LayoutWidth(FThumbnail));
    FWorkspace->UpdateScrollBars();
    FThumbnail->UpdateScrollBars();
    // The positions are applied again after the page bounds and ranges change.
    FWorkspace->SetHorzPosition(FWorkspace->HorzPosition());
    FWorkspace->SetVertPosition(FWorkspace->VertPosition());
    // While refreshing, RefreshReport repaints once at the end instead.
    if (!FRefreshing) {
        FWorkspace->Repaint();
        FThumbnail->Repaint();
    }
    // The host's zoom display follows the newly computed zoom.
    if (TqorPreviewHost* host = Host()) host->UpdateZoom();
}

void TqorPreview::UpdateOutline() {
    FOutline->Clear();
    TqorCustomOutline* outline = PreviewPages ? PreviewPages->Outline() : nullptr;
    if (!outline) return;
    // The outline's cursor starts from the root, and it is put back at the root afterwards.
    outline->LevelRoot();
    // Depth-first, as the outline's cursor walks: enter an item, add its children, come back.
    const std::function<void(TFmxObject*)> addLevel = [&](TFmxObject* parent) {
        const int count = outline->Count();
        for (int i = 0; i < count; ++i) {
            QString text;
            int page = 0, top = 0;
            outline->GetItem(i, text, page, top);
            auto* item = Construct<TqorOutlineTreeItem>(parent);
            item->SetText(text);
            // The tag holds the outline's 0-based page plus one, so SetPosition receives a 1-based
            // page number.
            item->SetTag(page + 1);
            item->TagFloat = top;
            item->SetParent(parent);
            outline->LevelDown(i);
            addLevel(item);
            outline->LevelUp();
        }
    };
    addLevel(FOutline);
    outline->LevelRoot();
    if (Report && Report->PreviewOptions()->OutlineExpand) FOutline->ExpandAll();
}

// A click goes to the stored page and position and then takes focus.
void TqorPreview::OnOutlineClick(TObject*) {
    auto* item = ObjectAs<TqorOutlineTreeItem>(FOutline->Selected());
    if (!item) return;
    SetPosition(item->Tag(), int(item->TagFloat));
    SetFocus();
}

void TqorPreview::OnCollapseClick(TObject*) {
    FOutline->CollapseAll();
    FWorkspace->SetFocus();
}

void TqorPreview::OnExpandClick(TObject*) {
    FOutline->ExpandAll();
    FWorkspace->SetFocus();
}

void TqorPreview::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    // TAlive detects whether the inherited handler destroyed the control, so nothing here touches
    // a freed object.
    const TAlive alive(this);
    inherited::KeyDown(key, keyChar, shift);
    if (!alive || !shift.Contains(ssCtrl) || !Report) return;
    const TqorPreviewButtons buttons = Report->PreviewOptions()->Buttons;
    // Ctrl+P, Ctrl+S and Ctrl+O act only when the report's preview options show the matching
    // button.
    if (key == 'P' && buttons.Contains(pbPrint))
        Print();
    else if (key == 'S' && buttons.Contains(pbSave))
        SaveToFile();
    else if (key == 'O' && buttons.Contains(pbLoad))
        LoadFromFile();
}
