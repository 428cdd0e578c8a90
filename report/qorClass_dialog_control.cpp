// TqorDialogControl: a report object wrapping one platform control of a dialog page.
#include "report/qorClass_dialog.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Formatting.h"

#include <QImage>
#include <QWidget>

// Keeps a report object of a dialog page and its on-screen platform control in step. The class
// table publishes layout, font and state properties. Each setter stores the value through the
// inherited setter, then pushes it to the control through MoveControl, SizeControl, ApplyFont or
// SetVisible. InitControl must be called once the control exists: it takes the control, routes its
// click, key and mouse events to the script through the report, and applies the current position,
// size, visibility, font and parent. Draw paints the widget onto a report canvas as a bitmap.
void TqorDialogControl::DeclareClass(TDeclare& c) {
    c.Name("TqorDialogControl");
    c.Property("Left", &TqorComponent::Left, &TqorDialogControl::SetLeft);
    c.Property("Top", &TqorComponent::Top, &TqorDialogControl::SetTop);
    c.Property("Width", &TqorComponent::Width, &TqorDialogControl::SetWidth);
    c.Property("Height", &TqorComponent::Height, &TqorDialogControl::SetHeight);
    c.Property("Font", &TqorComponent::Font, &TqorComponent::SetFont).Stored(&TqorComponent::IsFontStored);
    c.Property("GroupIndex", &TqorComponent::GroupIndex, &TqorComponent::SetGroupIndex).Default(0);
    c.Property("ParentFont", &TqorComponent::ParentFont, &TqorComponent::SetParentFont).Default(true);
    c.Property("Enabled", &TqorDialogControl::Enabled, &TqorDialogControl::SetEnabled).Default(true);
    c.Property("Hint", &TqorDialogControl::Hint, &TqorDialogControl::SetHint);
    c.Property("ShowHint", &TqorDialogControl::ShowHint, &TqorDialogControl::SetShowHint).Default(false);
    c.Property("Visible", &TqorComponent::Visible, &TqorDialogControl::SetVisible).Default(true);
}

TqorDialogControl::TqorDialogControl(TComponent* owner) : TPublished(owner) {}

void TqorDialogControl::AfterConstruction() {
    inherited::AfterConstruction();
    // A TqorButtonControl is a Button.
    QString base = ClassName();
    // Example: "TqorButtonControl" loses "Tqor" and then "Control", giving "Button"; each word is
    // removed only at its first occurrence.
    if (const qsizetype at = base.indexOf(QLatin1String("Tqor")); at >= 0) base.remove(at, 4);
    if (const qsizetype at = base.indexOf(QLatin1String("Control")); at >= 0) base.remove(at, 7);
    SetBaseName(base);
}

TqorDialogControl::~TqorDialogControl() {
    FreeAndNil(FControl);
}

void TqorDialogControl::BeforeDestruction() {
    // The children and their controls go first; this control goes after them.
    inherited::BeforeDestruction();
    FreeAndNil(FControl);
}

void TqorDialogControl::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Clears the pointer when something else frees the control, so the destructor and the
    // forwarders never touch a freed control; the FreeNotification registered in InitControl is
    // what makes this notice arrive.
    if (operation == opRemove && component && component == FControl) FControl = nullptr;
}

// A null control leaves the object without one; every forwarder below then falls back to its
// no-control result.
void TqorDialogControl::InitControl(TControl* control) {
    FControl = control;
    if (!FControl) return;
    // Freed with this object; should anything else free it first, this object lets go of it.
    FControl->FreeNotification(this);
    // Each handler captures this and replaces whatever handler the control had. The object's own
    // OnClick, OnEnter and similar texts name the script handlers, and an empty name is skipped by
    // the bridge functions.
    FControl->OnClick = TNotifyEvent([this](TObject*) { NotifyScript(OnClick); }, this);
    FControl->OnDblClick = TNotifyEvent([this](TObject*) { NotifyScript(OnDblClick); }, this);
    FControl->OnEnter = TNotifyEvent([this](TObject*) { NotifyScript(OnEnter); }, this);
    FControl->OnExit = TNotifyEvent([this](TObject*) { NotifyScript(OnExit); }, this);
    FControl->OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { KeyToScript(OnKeyDown, key, shift); },
        this);
    FControl->OnKeyUp = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { KeyToScript(OnKeyUp, key, shift); },
        this);
    FControl->OnMouseDown = TMouseEvent(
        [this](TObject*, TMouseButton button, TShiftState shift, float x, float y) {
            // Mouse parameters are this object's handle, the button as an integer, the shift state
            // as a byte, and then x and y; moves leave out the button.
            MouseToScript(OnMouseDown,
                          VarArrayOf({HandleOf(this), int(button), int(ShiftToByte(shift)), x, y}));
        },
        this);
    FControl->OnMouseUp = TMouseEvent(
        [this](TObject*, TMouseButton button, TShiftState shift, float x, float y) {
            MouseToScript(OnMouseUp,
                          VarArrayOf({HandleOf(this), int(button), int(ShiftToByte(shift)), x, y}));
        },
        this);
    FControl->OnMouseMove = TMouseMoveEvent(
        [this](TObject*, TShiftState shift, float x, float y) {
            MouseToScript(OnMouseMove, VarArrayOf({HandleOf(this), int(ShiftToByte(shift)), x, y}));
        },
        this);
    // Move runs before Size because SizeControl reads back the position that MoveControl has just
    // set.
    MoveControl();
    SizeControl();
    FControl->SetVisible(Visible());
    ApplyFont();
    // Calling SetParent again attaches the new control to the parent's widget, now that the
    // control exists.
    SetParent(Parent());
}

// ---- the event bridge: a dialog may be shown by the script's main block, before the engine
// runs, so its input reaches the script whether or not the engine is running.

void TqorDialogControl::NotifyScript(const QString& eventName) {
    auto* report = ObjectAs<TqorReport>(Report());
    // With no report or no handler name the event is dropped; every bridged event passes true to
    // the report.
    if (report && !eventName.isEmpty()) report->DoNotifyEvent(this, eventName, true);
}

void TqorDialogControl::KeyToScript(const QString& eventName, uint16_t& key, TShiftState shift) {
    auto* report = ObjectAs<TqorReport>(Report());
    if (!report || eventName.isEmpty()) return;
    // Slot 0 is the handle, slot 1 the key code and slot 2 the shift byte, which is why slot 1 is
    // read back after the call.
    Variant params = VarArrayOf({HandleOf(this), int(key), int(ShiftToByte(shift))});
    report->DoParamEvent(eventName, params, true);
    // The script may change the key or swallow it (0).
    key = uint16_t(VarArrayGet(params, {1}).AsInteger());
}

void TqorDialogControl::MouseToScript(const QString& eventName, Variant params) {
    auto* report = ObjectAs<TqorReport>(Report());
    if (report && !eventName.isEmpty()) report->DoParamEvent(eventName, params, true);
}

// ---- the platform control follows the object

void TqorDialogControl::SetParent(TqorComponent* parent) {
    inherited::SetParent(parent);
    PlaceControl();
}

void TqorDialogControl::PlaceControl() {
    if (!FControl) return;
    // A dialog-control parent is used only once its own control exists, otherwise the control
    // stays where it is; a parent of any other type leaves the control's parent unchanged.
    if (auto* container = ObjectAs<TqorDialogControl>(Parent())) {
        if (container->Control()) FControl->SetParent(container->Control());
    } else if (auto* host = dynamic_cast<TqorDialogControlHost*>(Parent())) {
        FControl->SetParent(host->DialogControlParent());
    }
}

void TqorDialogControl::MoveControl() {
    // Only the position changes and the control keeps its current size; for example, a Left of
    // 10.6 rounds to 11.
    if (FControl)
        FControl->SetBounds(RoundToInt(Left()), RoundToInt(Top()), FControl->Width(), FControl->Height());
}

void TqorDialogControl::SizeControl() {
    if (FControl) {
        // Keeps the control's current position and changes only its size.
        const TPointF position = FControl->Position()->Point();
        FControl->SetBounds(position.X, position.Y, RoundToInt(Width()), RoundToInt(Height()));
    }
}

void TqorDialogControl::SetLeft(long double value) {
    inherited::SetLeft(value);
    MoveControl();
}

void TqorDialogControl::SetTop(long double value) {
    inherited::SetTop(value);
    MoveControl();
}

void TqorDialogControl::SetWidth(long double value) {
    inherited::SetWidth(value);
    SizeControl();
}

void TqorDialogControl::SetHeight(long double value) {
    inherited::SetHeight(value);
    SizeControl();
}

void TqorDialogControl::SetVisible(bool value) {
    inherited::SetVisible(value);
    if (FControl) FControl->SetVisible(value);
}

void TqorDialogControl::FontChanged(TObject* sender) {
    inherited::FontChanged(sender);
    ApplyFont();
}

void TqorDialogControl::ApplyFont() {
    if (!FControl) return;
    // Text controls carry their own font, so the object's font is copied into it and the widget is
    // left alone.
    if (auto* text = ObjectAs<TTextControl>(FControl)) {
        Font()->AssignToFont(text->Font());
        return;
    }
    // Lists, combo boxes and date edits keep no font of their own: their widget takes the
    // control's font, so that they read as large as the labels beside them.
    TObjectPtr<TFont> font(Construct<TFont>());
    Font()->AssignToFont(font.get());
    FControl->Widget()->setFont(font->ToQFont());
}

// ---- properties forwarded to the control

QString TqorDialogControl::Caption() const {
    auto* text = ObjectAs<TTextControl>(FControl);
    // Without a text control the caption is empty and SetCaption does nothing.
    return text ? text->Text() : QString();
}

void TqorDialogControl::SetCaption(const QString& value) {
    if (auto* text = ObjectAs<TTextControl>(FControl)) text->SetText(value);
}

bool TqorDialogControl::Enabled() const {
    // With no control the object reads as enabled, matching the property's default of true, while
    // TabStop reads as false.
    return !FControl || FControl->Enabled();
}

void TqorDialogControl::SetEnabled(bool value) {
    if (FControl) FControl->SetEnabled(value);
}

bool TqorDialogControl::TabStop() const {
    return FControl && FControl->CanFocus();
}

void TqorDialogControl::SetTabStop(bool value) {
    if (FControl) FControl->SetCanFocus(value);
}

// The four position arguments are ignored; the bitmap is placed at the object's absolute position
// at its own size.
void TqorDialogControl::Draw(TCanvas* canvas, long double, long double, long double, long double) {
    // A width or height below 1 would give an empty image, so nothing is drawn.
    if (!FControl || !FControl->Widget() || Width() < 1 || Height() < 1) return;
    // The widget renders into a transparent, premultiplied ARGB image of the object's rounded
    // size, so any area it leaves unpainted stays see-through.
    QImage image(RoundToInt(Width()), RoundToInt(Height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    FControl->Widget()->render(&image);
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>());
    bitmap->SetImage(image);
    const TRectF source(0, 0, image.width(), image.height());
    const TRectF target(AbsLeft(), AbsTop(), AbsLeft() + image.width(), AbsTop() + image.height());
    // Source and target have the same size, so the bitmap is copied at 1:1 with full opacity.
    canvas->DrawBitmap(*bitmap, source, target, 1);
}
