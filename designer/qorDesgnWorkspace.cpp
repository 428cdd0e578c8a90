// The design surface: placement over the margins panel, and input handed to the logic.
#include "designer/qorDesgnWorkspace.h"

#include "designer/qorDesgnInplaceMemo.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"

#include <QFrame>
#include <QPainter>

namespace {

// The panel and the workspace bounds both round through this, so their edges come out on the same
// pixels.
int RoundPixels(long double value) {
    return RoundToInt(value);
}

} // namespace

// ---- margins panel

TMarginsPanel::TMarginsPanel(TComponent* owner) : TPublished(owner) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::NoFrame);
}

void TMarginsPanel::DeclareClass(TDeclare& c) {
    c.Name("TMarginsPanel");
}

void TMarginsPanel::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    // With no workspace, every input event on the panel is dropped.
    if (!FWorkspace) return;
    const TPointF at = FWorkspace->Position()->Point();
    const TPointF mine = Position()->Point();
    // Moves the point into workspace coordinates. With the panel at (10,10) and the workspace at
    // (48,48), a press at (5,5) arrives as (-33,-33), inside the left and top margins.
    FWorkspace->MouseDown(button, shift, x - (at.X - mine.X), y - (at.Y - mine.Y));
}

void TMarginsPanel::MouseMove(TShiftState shift, float x, float y) {
    if (!FWorkspace) return;
    // The panel shows whatever cursor the workspace has.
    SetCursor(FWorkspace->Cursor());
    // Outside the printable area an insertion or a drop is not under the pointer.
    if (FWorkspace->Logic().DesignMode() != dmSelect && !FWorkspace->Logic().IsMouseDown()) {
        FWorkspace->MouseLeave();
        return;
    }
    // In select mode, or while the button is held, moves over the margins reach the workspace, so
    // a drag continues across them.
    const TPointF at = FWorkspace->Position()->Point();
    const TPointF mine = Position()->Point();
    FWorkspace->MouseMove(shift, x - (at.X - mine.X), y - (at.Y - mine.Y));
}

void TMarginsPanel::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    if (!FWorkspace) return;
    const TPointF at = FWorkspace->Position()->Point();
    const TPointF mine = Position()->Point();
    FWorkspace->MouseUp(button, shift, x - (at.X - mine.X), y - (at.Y - mine.Y));
}

// ---- workspace

TqorDesignerWorkspace::TqorDesignerWorkspace(TComponent* owner)
    : TqorDesignerWorkspace(owner, std::make_unique<TqorWorkspaceLogic>()) {}

// The panel is owned by the workspace's owner, so it sits beside the workspace rather than inside
// it. The in-place memo is owned by the workspace.
TqorDesignerWorkspace::TqorDesignerWorkspace(TComponent* owner, std::unique_ptr<TqorWorkspaceLogic> logic)
    : TPublished(owner), FLogic(std::move(logic)), FMarginsPanel(Construct<TMarginsPanel>(owner)),
      FInplaceMemo(Construct<TInplaceMemo>(this)) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::NoFrame);
    Widget()->setMouseTracking(true);
    SetCanFocus(true);
    FMarginsPanel->Widget()->setMouseTracking(true);
    FMarginsPanel->SetWorkspace(this);
    FInplaceMemo->SetParent(this);
    FLogic->SetControl(this);
    FLogic->OnRepaint = [this] { Repaint(); };
    FLogic->OnInplaceEdit = [this](TqorCustomMemoView* c) { FInplaceMemo->Edit(c); };
    // This closes the memo only while it is visible. A second request, made while EditDone runs,
    // therefore does nothing.
    FLogic->OnInplaceDone = [this] {
        if (FInplaceMemo->Visible()) FInplaceMemo->EditDone();
    };
}

TqorDesignerWorkspace::~TqorDesignerWorkspace() {
    // Clears the panel's back pointer so that later input on the panel does not reach a destroyed
    // workspace.
    if (FMarginsPanel) FMarginsPanel->SetWorkspace(nullptr);
}

void TqorDesignerWorkspace::DeclareClass(TDeclare& c) {
    c.Name("TqorDesignerWorkspace");
}

// Calling SetScale at the current scale recomputes both sets of bounds for the new page. The logic
// then refits the bands to them.
void TqorDesignerWorkspace::SetPageDimensions(int width, int height, const QMargins& margins) {
    FPageWidth = width;
    FPageHeight = height;
    FMargins = margins;
    SetScale(Scale());
    FLogic->AdjustBands();
}

void TqorDesignerWorkspace::SetScale(long double value) {
    FLogic->SetScale(value);
    // The panel is moved under the workspace's parent once one exists. The workspace is raised so
    // it stays above the panel.
    if (Parent() && FMarginsPanel->Parent() != Parent()) {
        FMarginsPanel->SetParent(Parent());
        Widget()->raise();
    }
    const TPointF panelAt = FMarginsPanel->Position()->Point();
    const float panelWidth = RoundPixels(FPageWidth * value);
    const float panelHeight = RoundPixels(FPageHeight * value);
    FMarginsPanel->SetBounds(panelAt.X, panelAt.Y, panelWidth, panelHeight);
    // The workspace is inset by the margins and shrinks by (left + right - 1) × scale. For
    // example, a 210-wide page with 10 and 10 margins at scale 1 gives a workspace 10 in from the
    // panel and 191 wide.
    SetBounds(panelAt.X + RoundPixels(FMargins.left() * value),
              panelAt.Y + RoundPixels(FMargins.top() * value),
              panelWidth - RoundPixels((FMargins.left() + FMargins.right() - 1) * value),
              panelHeight - RoundPixels((FMargins.top() + FMargins.bottom() - 1) * value));
    // The logic receives the size only after SetBounds has applied it.
    FLogic->SetViewSize(Width(), Height());
    FMarginsPanel->Repaint();
    Repaint();
}

void TqorDesignerWorkspace::SetShowGrid(bool value) {
    FShowGrid = value;
    Repaint();
}

QPoint TqorDesignerWorkspace::Origin() const {
    return QPoint(RoundPixels(Position()->X()), RoundPixels(Position()->Y()));
}

// OnNotifyPosition receives the selection bounds, or an empty rectangle when nothing is selected.
void TqorDesignerWorkspace::UpdateView() {
    Repaint();
    if (FLogic->OnNotifyPosition)
        FLogic->OnNotifyPosition(FLogic->SelectedCount() ? FLogic->GetSelectionBounds() : TqorRect{});
}

void TqorDesignerWorkspace::FollowLogic() {
    // The logic decides the cursor after each event; the cursor is set only when it differs.
    if (Cursor() != FLogic->Cursor()) SetCursor(FLogic->Cursor());
}

// Each pointer event reaches the logic before the base handler.
void TqorDesignerWorkspace::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    FLogic->MouseDown(button, shift, x, y);
    FollowLogic();
    inherited::MouseDown(button, shift, x, y);
}

void TqorDesignerWorkspace::MouseMove(TShiftState shift, float x, float y) {
    FLogic->MouseMove(shift, x, y);
    FollowLogic();
    inherited::MouseMove(shift, x, y);
}

void TqorDesignerWorkspace::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    FLogic->MouseUp(button, shift, x, y);
    FollowLogic();
    inherited::MouseUp(button, shift, x, y);
}

void TqorDesignerWorkspace::MouseLeave() {
    FLogic->MouseLeave();
    FollowLogic();
    inherited::MouseLeave();
}

void TqorDesignerWorkspace::DblClick() {
    FLogic->DblClick();
    inherited::DblClick();
}

void TqorDesignerWorkspace::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    // The base handler still receives the key before it is cleared.
    const bool used = FLogic->KeyDown(key, shift);
    FollowLogic();
    inherited::KeyDown(key, keyChar, shift);
    // Tab would move the focus away and arrows would scroll the box around the workspace.
    if (used) key = 0;
}

void TqorDesignerWorkspace::KeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) {
    // The logic's KeyUp takes no key or shift.
    FLogic->KeyUp();
    inherited::KeyUp(key, keyChar, shift);
}
