// The designer's workspace control: its drawing extras, the tools applied to the view, the
// field drop-down pop-up, and drags from rulers and the data tree.
#include "designer/qorDesgnWorkspace1.h"

#include "designer/qorDataTree.h"
#include "designer/qorDesgn.h"
#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgn_options.h"
#include "designer/qorDesgn_sample.h"
#include "designer/qorPopupForm.h"
#include "foundation/qorUtils.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/ControlsTree.h"
#include "platform/Exceptions.h"
#include "platform/Strings.h"
#include "report/qorClass.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// The page's guides and the alignment lines of a gesture share this colour.
constexpr TAlphaColor GuideColor = 0xFFFFCC00;
// Colour of the column lines that DrawColumns draws on pages with more than one column.
constexpr TAlphaColor ColumnColor = 0xFFC0C0C0;
// Room kept around a rectangle zoomed to fit.
constexpr long double FitMargin = 16;
// Upper bound used only when no designer window sets the scale. In SetDesignerScale, 0 or a
// negative value becomes 1, 35 becomes 20, and 1.5 stays 1.5.
constexpr long double MaxScale = 20;

// A magnifier and a brush, for the zoom tool and the format painter.
QCursor ToolCursor(TCursor cursor) {
    // A transparent 24 by 24 image, so only the strokes drawn below show on screen.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    // The zoom cursor is a lens from 2 to 15 with a handle down to the right. Its hot spot (8, 8)
    // sits at the lens's centre.
    if (cursor == crZoom) {
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 13, 13));
        p.drawLine(QPointF(13, 13), QPointF(21, 21));
        return QCursor(pixmap, 8, 8);
    }
    // Any other cursor gets the brush: a head from x 9 to 21 and a stem bent down to (5, 22). That
    // tip is the hot spot.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 2, 12, 7));
    p.drawLine(QPointF(15, 9), QPointF(15, 13));
    p.drawLine(QPointF(15, 13), QPointF(5, 13));
    p.drawLine(QPointF(5, 13), QPointF(5, 22));
    return QCursor(pixmap, 5, 22);
}

} // namespace

// Qt's drag events on the control, turned into the workspace's drag calls.
class TDesignerWorkspace::TDropFilter : public QObject {
public:
    explicit TDropFilter(TDesignerWorkspace* workspace) : FWorkspace(workspace) {}

protected:
    // Each drag event is consumed here (true), so Qt's default drag handling never sees it. Other
    // events go to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Enter and move events share one path, since a drag-enter event is a kind of
            // drag-move event.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Starts false, so the drag is refused unless DragOver runs and returns true.
            bool accepted = false;
            SafeCall(FWorkspace, [&] {
                const QPointF at = drag->position();
                accepted = FWorkspace->DragOver(SourceOf(drag), float(at.x()), float(at.y()));
            });
            // Accepting the proposed action lets Qt show the drop as allowed. Ignoring it shows
            // the spot as refused.
            if (accepted)
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::DragLeave:
            SafeCall(FWorkspace, [&] { FWorkspace->DragLeave(); });
            return true;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            SafeCall(FWorkspace, [&] {
                const QPointF at = drop->position();
                FWorkspace->DragDrop(SourceOf(drop), float(at.x()), float(at.y()));
            });
            // The drop is accepted whatever DragDrop did with the source.
            drop->acceptProposedAction();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // A ruler wins. Otherwise the source is the one recorded in the mime data for a drag object.
    static TObject* SourceOf(const QDropEvent* event) {
        if (TqorRuler* ruler = qorRulerOf(event->mimeData())) return ruler;
        return DragObjectOf(event->mimeData()).Source;
    }

    TDesignerWorkspace* FWorkspace;
};

// What the workspace asks of the designer window it works for.
class TDesignerWorkspace::TDesignerSide : public TDesignerWorkspaceHost {
public:
    // Answers the logic's host questions from the designer window given at construction. The
    // window must outlive this object.
    explicit TDesignerSide(TqorDesignerForm* designer) : FDesigner(designer) {}
    bool DropFields() const override { return FDesigner->DropFields(); }
    bool AllowsEditing() const override { return FDesigner->CheckOp(drDontInsertObject); }
    // Only the height of the window's default object size is used.
    long double DefaultObjectHeight() const override { return FDesigner->GetDefaultObjectSize().Y; }
    void ApplySampleFormat(TqorCustomMemoView* memo) override {
        // Without a sample format the memo is left as it is.
        if (TSampleFormat* sample = FDesigner->SampleFormat()) sample->ApplySample(memo);
    }
    void ObjectInserted(TqorComponent* object) override {
        // Fires only when the options component exists and its handler is assigned.
        if (TqorDesigner* options = qorDesignerComp(); options && options->OnInsertObject.Assigned())
            options->OnInsertObject(object);
    }
    void ReloadPages(int index) override { FDesigner->ReloadPages(index); }

private:
    TqorDesignerForm* FDesigner;
};

// Hands the base its own logic through the protected constructor. FDesigner is null when the owner
// is not a designer window.
TDesignerWorkspace::TDesignerWorkspace(TComponent* owner)
    : TPublished(owner, std::make_unique<TDesignerWorkspaceLogic>()),
      FDesigner(ObjectAs<TqorDesignerForm>(owner)), FDropFilter(std::make_unique<TDropFilter>(this)) {
    // Without a designer window no host is set here.
    if (FDesigner) {
        FDesignerSide = std::make_unique<TDesignerSide>(FDesigner);
        Logic().SetHost(FDesignerSide.get());
    }
    // Drops reach the workspace only through the filter installed on the widget.
    Widget()->setAcceptDrops(true);
    Widget()->installEventFilter(FDropFilter.get());
    // The logic does not touch the view itself. Through these callbacks it asks the control to
    // scroll, zoom and open the field pop-up.
    Logic().OnHandScroll = [this](long double dx, long double dy) { return HandScroll(dx, dy); };
    Logic().OnZoom = [this](const TqorZoomRequest& request) { Zoom(request); };
    Logic().OnDropDown = [this](TqorMemoView* memo) { OpenDropDown(memo); };
}

TDesignerWorkspace::~TDesignerWorkspace() {
    // The filter is removed before FDropFilter is destroyed with the members. An open pop-up is
    // freed.
    Widget()->removeEventFilter(FDropFilter.get());
    CloseDropDown();
}

void TDesignerWorkspace::DeclareClass(TDeclare& c) {
    c.Name("TDesignerWorkspace");
}

void TDesignerWorkspace::SetTool(TqorDesignTool value) {
    // Repaint right away, since the tool changes what is drawn, such as the selection or the
    // insertion.
    Logic().SetTool(value);
    Repaint();
}

// ---- input

void TDesignerWorkspace::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    // A right click with the zoom tool goes straight to the logic. It skips the base handling and
    // the cursor refresh.
    if (button == mbRight && Logic().Tool() == dtZoom) {
        // Zooms out; the context menu stays shut.
        Logic().MouseDown(button, shift, x, y);
        return;
    }
    // A gesture step can change Logic().Cursor(), so the cursor is refreshed after every input
    // call.
    inherited::MouseDown(button, shift, x, y);
    ShowToolCursor();
}

void TDesignerWorkspace::MouseMove(TShiftState shift, float x, float y) {
    inherited::MouseMove(shift, x, y);
    ShowToolCursor();
}

void TDesignerWorkspace::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    inherited::MouseUp(button, shift, x, y);
    ShowToolCursor();
}

void TDesignerWorkspace::DblClick() {
    // Double-clicks are dropped for every tool but selection, so the zoom or hand tool opens no
    // editor.
    if (Logic().Tool() == dtSelect) inherited::DblClick();
}

void TDesignerWorkspace::ShowToolCursor() {
    const TCursor cursor = Logic().Cursor();
    // Only the hand, zoom and format cursors are set here. The hand closes while the button is
    // down. Any other cursor is left as it is.
    if (cursor == crHand)
        Widget()->setCursor(Logic().IsMouseDown() ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    else if (cursor == crZoom || cursor == crFormat)
        Widget()->setCursor(ToolCursor(cursor));
}

TScrollBox* TDesignerWorkspace::ScrollBoxOf() const {
    // Null when the control's parent is not a scroll box. Hand scrolling and zoom scrolling then
    // do nothing.
    return ObjectAs<TScrollBox>(Parent());
}

// Moves the viewport against the drag and reports per axis whether it really moved. Example: at
// (0, 40), dx = 10 and dy = 10 ask for (-10, 30). If the box keeps x at 0, the result is {false,
// true}.
std::pair<bool, bool> TDesignerWorkspace::HandScroll(long double dx, long double dy) {
    TScrollBox* box = ScrollBoxOf();
    if (!box) return {false, false};
    const TPointF before = box->ViewportPosition();
    box->SetViewportPosition(TPointF(float(before.X - dx), float(before.Y - dy)));
    const TPointF after = box->ViewportPosition();
    return {after.X != before.X, after.Y != before.Y};
}

// The window's scale setter wins. Without a window the workspace bounds the value itself.
void TDesignerWorkspace::SetDesignerScale(long double scale) {
    if (FDesigner)
        FDesigner->SetScale(scale);
    else // bounded as the window bounds it
        SetScale(scale <= 0 ? 1 : std::min(scale, MaxScale));
}

void TDesignerWorkspace::Zoom(const TqorZoomRequest& request) {
    // Read before the scale changes, so the scroll values can map the spot from the old scale to
    // the new one.
    const long double old = Scale();
    const TqorRect& r = request.Rect;
    long double scale;
    if (request.Click) {
        scale = qorZoomClickScale(old, request.Button);
    } else {
        // Fits to the parent's size, or to the control's own size when it has no control parent.
        // FitMargin is kept free.
        auto* parent = ObjectAs<TControl>(Parent());
        const long double width = (parent ? parent->Width() : Width()) - FitMargin;
        const long double height = (parent ? parent->Height() : Height()) - FitMargin;
        scale = qorZoomFitScale(old, r.Right - r.Left, r.Bottom - r.Top, width, height);
    }
    SetDesignerScale(scale);
    TScrollBox* box = ScrollBoxOf();
    // Without a scroll box the scale still changes, but nothing scrolls.
    if (!box) return;
    const auto* page = ObjectAs<TqorReportPage>(Logic().Page());
    // Margins of a report page feed the scroll computation. Any other page counts as 0.
    const long double left = page ? page->LeftMargin() : 0, top = page ? page->TopMargin() : 0;
    const long double now = Scale();
    // A click centres its spot; a rectangle comes to the view's top-left corner.
    const long double viewWidth = request.Click ? box->Width() : 0;
    const long double viewHeight = request.Click ? box->Height() : 0;
    box->SetViewportPosition(TPointF(float(qorZoomScrollValue(r.Left, old, left, now, viewWidth)),
                                     float(qorZoomScrollValue(r.Top, old, top, now, viewHeight))));
}

// ---- drags from other controls

TqorDataTreeForm* TDesignerWorkspace::DataTree() const {
    // A tree set with SetDataTree takes precedence over the designer window's.
    if (FDataTree) return FDataTree;
    return FDesigner ? FDesigner->DataTree() : nullptr;
}

void TDesignerWorkspace::SetDataTree(TqorDataTreeForm* value) {
    // The free notification lets Notification clear FDataTree when the tree is destroyed.
    if (FDataTree) FDataTree->RemoveFreeNotification(this);
    FDataTree = value;
    if (FDataTree) FDataTree->FreeNotification(this);
}

// The dragged item is the tree's selected one, whose text the tree gives.
bool TDesignerWorkspace::FieldDropOf(TObject* source, TqorFieldDrop& drop) const {
    auto* item = ObjectAs<TTreeViewItem>(source);
    TqorDataTreeForm* tree = DataTree();
    // Only an item the tree itself reports as being dragged counts.
    if (!tree || !item || !tree->IsDragSource(item)) return false;
    const int tab = tree->GetActivePage();
    if (tab != 0 && tab != 1) return false; // functions and classes are no fields
    // The field text comes from the tree, while the name is the item's caption. An empty field
    // text refuses the drop.
    drop.Text = tree->GetFieldName();
    if (drop.Text.isEmpty()) return false;
    drop.Name = item->Text();
    drop.IsDataField = tree->IsDataField();
    drop.InsField = tree->InsFieldCB->IsChecked();
    drop.InsCaption = tree->InsCaptionCB->IsChecked();
    return true;
}

bool TDesignerWorkspace::DragOver(TObject* source, float x, float y) {
    // A ruler is checked first. Any source that is neither a ruler nor a tree field is refused.
    if (auto* ruler = ObjectAs<TqorRuler>(source)) return Logic().DragOverRuler(ruler->IsVertical(), x, y);
    TqorFieldDrop drop;
    if (FieldDropOf(source, drop)) return Logic().DragOverField(drop, x, y);
    return false;
}

void TDesignerWorkspace::DragDrop(TObject* source, float x, float y) {
    if (auto* ruler = ObjectAs<TqorRuler>(source)) {
        Logic().DropRuler(ruler->IsVertical(), x, y);
        return;
    }
    TqorFieldDrop drop;
    // Sources that offer no field are dropped silently.
    if (FieldDropOf(source, drop)) Logic().DropField(drop, x, y);
}

void TDesignerWorkspace::DragLeave() {
    Logic().DragLeave();
}

// ---- the field drop-down

void TDesignerWorkspace::OpenDropDown(TqorMemoView* memo) {
    // Closed first, so only one pop-up exists at a time.
    CloseDropDown();
    // Made without an owner. CloseDropDown frees it, and the free notification covers it being
    // freed elsewhere.
    FPopupForm = Construct<TqorPopupForm>(nullptr);
    FPopupForm->FreeNotification(this);
    FListBox = Construct<TListBox>(FPopupForm);
    FListBox->SetParent(FPopupForm);
    FListBox->SetAlign(alClient);
    for (const QString& field : Logic().DropDownFields())
        FListBox->Items()->Add(field);
    // A choice in the list is applied as soon as the selection changes.
    FListBox->OnChange = TNotifyEvent([this](TObject* sender) { DoLBClick(sender); }, this);
    // The rectangle is scaled to control pixels. It is then mapped to screen coordinates, since
    // the pop-up is placed as a window of its own.
    const TqorRect r = qorDropDownListRect(memo, Scale());
    const QPoint at = Widget()->mapToGlobal(QPoint(RoundToInt(r.Left), RoundToInt(r.Top)));
    FPopupForm->SetBounds(at.x(), at.y(), RoundToInt(r.Right - r.Left), RoundToInt(r.Bottom - r.Top));
    FPopupForm->Show();
}

void TDesignerWorkspace::CloseDropDown() {
    if (!FPopupForm) return;
    // The fields are cleared and the notification removed before the free. Notification then never
    // handles this pop-up again, and the logic is told only once.
    TqorPopupForm* popup = std::exchange(FPopupForm, nullptr);
    FListBox = nullptr;
    popup->RemoveFreeNotification(this);
    FreeObject(popup);
    Logic().DoPopupHide();
}

void TDesignerWorkspace::DoLBClick(TObject*) {
    // No selected row means nothing is applied.
    if (!FListBox || FListBox->ItemIndex() < 0) return;
    const QString field = FListBox->Items()->Strings(FListBox->ItemIndex());
    Logic().DoLBClick(field);
    // The pop-up is closed only after the logic has taken the field.
    if (FPopupForm) FPopupForm->Close();
}

void TDesignerWorkspace::DoPopupHide(TObject*) {
    Logic().DoPopupHide();
}

void TDesignerWorkspace::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Clears pointers to components being destroyed. A pop-up freed elsewhere still tells the
    // logic that it is gone.
    if (operation == opRemove && component == FDataTree) FDataTree = nullptr;
    if (operation == opRemove && component == FPopupForm) {
        FPopupForm = nullptr;
        FListBox = nullptr;
        DoPopupHide(this);
    }
}

// ---- drawing

void TDesignerWorkspace::DrawObjects(QPainter& painter) {
    // Columns and guides are drawn under the objects. The drop-down button, the alignment lines
    // and the ruler preview are drawn over them.
    DrawColumns(painter);
    if (Logic().ShowGuides()) DrawGuides(painter);
    inherited::DrawObjects(painter);
    DrawDropDownButton(painter);
    DrawVirtualGuides(painter);
    DrawRulerPreview(painter);
}

void TDesignerWorkspace::DrawColumns(QPainter& painter) {
    auto* page = ObjectAs<TqorReportPage>(Logic().Page());
    // Pages with one column or fewer draw no lines.
    if (!page || page->Columns() <= 1) return;
    const double s = double(Scale());
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(ColumnColor), 1));
    for (long double mm : qorReadGuides(page->ColumnPositions())) {
        // NaN entries read from the guide list are skipped.
        if (std::isnan(mm)) continue;
        // Positions are converted with qo01cm, then zoomed.
        const double x = double(mm * qo01cm) * s;
        painter.drawLine(QPointF(x, 0), QPointF(x, Height()));
    }
    painter.restore();
}

void TDesignerWorkspace::DrawGuides(QPainter& painter) {
    const double s = double(Scale());
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(GuideColor), 1));
    // Guide values are page units, multiplied by the zoom. NaN entries are skipped.
    for (long double y : qorReadGuides(Logic().GetHGuides()))
        if (!std::isnan(y)) painter.drawLine(QPointF(0, double(y) * s), QPointF(Width(), double(y) * s));
    for (long double x : qorReadGuides(Logic().GetVGuides()))
        if (!std::isnan(x)) painter.drawLine(QPointF(double(x) * s, 0), QPointF(double(x) * s, Height()));
    painter.restore();
}

// A framed square with a small triangle pointing down.
void TDesignerWorkspace::DrawDropDownButton(QPainter& painter) {
    // Drawn only while the logic has a memo offering a drop-down.
    TqorMemoView* memo = Logic().DropDownMemo();
    if (!memo) return;
    const double s = double(Scale());
    const TqorRect r = qorDropDownButtonRect(memo);
    const QRectF box(QPointF(double(r.Left) * s, double(r.Top) * s),
                     QPointF(double(r.Right) * s, double(r.Bottom) * s));
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    const QPointF c = box.center();
    // The triangle is two fifths of the box wide and one fifth tall. Example: a 20 pixel box gives
    // h = 4, so the triangle is 8 wide and 4 tall.
    const double h = box.width() / 5;
    QPainterPath triangle;
    triangle.moveTo(c.x() - h, c.y() - h / 2);
    triangle.lineTo(c.x() + h, c.y() - h / 2);
    triangle.lineTo(c.x(), c.y() + h / 2);
    triangle.closeSubpath();
    painter.fillPath(triangle, Qt::black);
    painter.restore();
}

// The lines of one gesture step are drawn once.
void TDesignerWorkspace::DrawVirtualGuides(QPainter& painter) {
    TqorVirtualGuides& guides = Logic().VirtualGuides();
    const double s = double(Scale());
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(GuideColor), 1));
    for (int i = 0; i < guides.Count(); ++i) {
        const TqorGuideItem& g = guides.Guides(i);
        painter.drawLine(QPointF(double(g.Left) * s, double(g.Top) * s),
                         QPointF(double(g.Right) * s, double(g.Bottom) * s));
    }
    painter.restore();
    // Cleared after painting, so a paint shows only the lines added since the previous one.
    guides.Clear();
}

void TDesignerWorkspace::DrawRulerPreview(QPainter& painter) {
    if (!Logic().RulerPreviewShown()) return;
    // The position is in page units. A vertical preview is a full-height line at that x, a
    // horizontal one a full-width line at that y.
    const double at = double(Logic().RulerPreviewPosition() * Scale());
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    if (Logic().RulerPreviewVertical())
        painter.drawLine(QPointF(at, 0), QPointF(at, Height()));
    else
        painter.drawLine(QPointF(0, at), QPointF(Width(), at));
    painter.restore();
}
