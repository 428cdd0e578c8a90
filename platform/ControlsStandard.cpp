/*
 * Implements the standard controls on Qt widgets: each constructor passes its widget and default
 * size to the base, and the Apply overrides copy the control's text, alignment and font onto that
 * widget. Button and check box clicks arrive through Qt's clicked signal and go through Click,
 * which runs the base handling and then each control's own rules: the modal result passed to the
 * form, one pressed speed button per group, one checked radio button per group name. Panels and
 * bars set a frame style on the base's widget, and the bars also an alignment. The image control
 * repaints and fires OnChange whenever its bitmap changes.
 */
#include "platform/ControlsStandard.h"

#include "platform/Forms.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// --- TLabel --------------------------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TPublished(owner, new QLabel, 120, 17) {
    // Plain text shows characters such as '<' literally instead of reading the caption as rich
    // text.
    Label()->setTextFormat(Qt::PlainText);
    SetWordWrap(true);
    ApplyAlignment();
}

void TLabel::DeclareClass(TDeclare& c) {
    c.Name("TLabel");
    c.Property("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(false);
    c.Property("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap).Default(true);
}

QLabel* TLabel::Label() const {
    return static_cast<QLabel*>(Widget());
}

void TLabel::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    FitText();
}

void TLabel::ApplyText() {
    Label()->setText(Text());
    FitText();
}

void TLabel::ApplyAlignment() {
    Label()->setAlignment(AlignmentOf(TextAlign(), VertTextAlign()));
    Label()->setWordWrap(WordWrap());
    FitText();
}

void TLabel::FitText() {
    // Labels without AutoSize keep the bounds code gave them.
    if (!FAutoSize) return;
    // Wrapped text keeps the width and grows downwards; a single line takes its width.
    const QSize needed =
        WordWrap() ? QSize(int(Width()), Label()->heightForWidth(int(Width()))) : Label()->sizeHint();
    // The position stays; heightForWidth returns -1 when the label has no height for a width,
    // which the max turns into 0. A wrapped label 120 wide whose text needs three lines of 15
    // pixels becomes 120 by 45.
    SetBounds(Position()->X(), Position()->Y(), float(needed.width()), float(std::max(needed.height(), 0)));
}

// --- Buttons --------------------------------------------------------------------------------

TCustomButton::TCustomButton(TComponent* owner, QAbstractButton* button, float width, float height)
    : TPublished(owner, button, width, height, true) {
    // User clicks go through Click, so the modal result and speed button groups apply to them as
    // to code calling Click.
    OnSignal(button, &QAbstractButton::clicked, [this](bool) { Click(); });
    // Matches the declared default taCenter.
    SetTextAlign(TTextAlign::taCenter);
}

TCustomButton::~TCustomButton() = default;

void TCustomButton::DeclareClass(TDeclare& c) {
    c.Name("TCustomButton");
    c.Property("Cancel", &TCustomButton::Cancel, &TCustomButton::SetCancel).Default(false);
    c.Property("Default", &TCustomButton::Default, &TCustomButton::SetDefault).Default(false);
    c.Property("IsPressed", &TCustomButton::IsPressed, &TCustomButton::SetIsPressed).Default(false);
    c.Property("ModalResult", &TCustomButton::ModalResult, &TCustomButton::SetModalResult)
        .Type(ModalResultTypeInfo())
        .Default(mrNone);
    c.Property("StaysPressed", &TCustomButton::StaysPressed, &TCustomButton::SetStaysPressed).Default(false);
    c.Property("TextAlign", &TCustomButton::TextAlign, &TCustomButton::SetTextAlign)
        .Default(TTextAlign::taCenter);
}

QAbstractButton* TCustomButton::Button() const {
    return static_cast<QAbstractButton*>(Widget());
}

void TCustomButton::Click() {
    // The handle is taken before the handlers run, because a handler may free the button; looking
    // the handle up again afterwards avoids touching a freed object.
    const int handle = ObjectHandle();
    inherited::Click();
    if (ObjectFromHandle(handle) != this) return; // the handler freed the button
    // mrNone passes nothing on, and a button on no form does nothing more.
    if (FModalResult != mrNone)
        if (TCommonCustomForm* form = ParentForm()) form->SetModalResult(FModalResult);
}

void TCustomButton::ApplyText() {
    Button()->setText(Text());
}

bool TCustomButton::StaysPressed() const {
    // The pressed-state mode is the widget's checkable flag itself; there is no separate field.
    return Button()->isCheckable();
}

void TCustomButton::SetStaysPressed(bool stays) {
    Button()->setCheckable(stays);
}

bool TCustomButton::IsPressed() const {
    return Button()->isChecked();
}

void TCustomButton::SetIsPressed(bool pressed) {
    // Qt ignores setChecked on a button that is not checkable, so pressing makes it checkable
    // first; releasing leaves the flag as it is.
    if (pressed && !Button()->isCheckable()) Button()->setCheckable(true);
    Button()->setChecked(pressed);
}

TButton::TButton(TComponent* owner) : TPublished(owner, new QPushButton, 80, 22) {}

void TButton::DeclareClass(TDeclare& c) {
    c.Name("TButton");
}

TSpeedButton::TSpeedButton(TComponent* owner) : TPublished(owner, new QToolButton, 23, 22) {
    SetCanFocus(false);
}

void TSpeedButton::DeclareClass(TDeclare& c) {
    c.Name("TSpeedButton");
    c.Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
}

void TSpeedButton::Click() {
    // Group index 0 means no group, and without a parent there are no siblings to release.
    if (FGroupIndex != 0 && Parent()) {
        // The pressed button of a group stays down; the others of its group come up.
        SetIsPressed(true);
        // Only siblings on the same parent count: of three group-1 buttons on one panel, clicking
        // the second presses it and releases the first and third, while a group-1 button on
        // another panel stays as it is.
        for (TFmxObject* sibling : Parent()->ChildList())
            if (auto* button = ObjectAs<TSpeedButton>(sibling);
                button && button != this && button->FGroupIndex == FGroupIndex)
                button->SetIsPressed(false);
    }
    // The group state is set before OnClick runs, so handlers see the new pressed states.
    inherited::Click();
}

// --- Check boxes and radio buttons ----------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TCheckBox(owner, new QCheckBox) {}

TCheckBox::TCheckBox(TComponent* owner, QAbstractButton* button) : TPublished(owner, button, 120, 19, true) {
    // clicked comes only from the user; toggled also comes from SetIsChecked, so OnChange follows
    // code changes too.
    OnSignal(button, &QAbstractButton::clicked, [this](bool) { Click(); });
    OnSignal(button, &QAbstractButton::toggled, [this](bool checked) { CheckedChanged(checked); });
}

void TCheckBox::DeclareClass(TDeclare& c) {
    c.Name("TCheckBox");
    c.Property("IsChecked", &TCheckBox::IsChecked, &TCheckBox::SetIsChecked).Default(false);
    c.Property("OnChange", &TCheckBox::OnChange, &TCheckBox::OnChange);
}

QAbstractButton* TCheckBox::Button() const {
    return static_cast<QAbstractButton*>(Widget());
}

bool TCheckBox::IsChecked() const {
    return Button()->isChecked();
}

void TCheckBox::SetIsChecked(bool checked) {
    // Qt emits toggled only when the state actually changes, so setting the current state fires no
    // OnChange.
    Button()->setChecked(checked);
}

void TCheckBox::ApplyText() {
    Button()->setText(Text());
}

void TCheckBox::CheckedChanged(bool) {
    OnChange(this);
}

TRadioButton::TRadioButton(TComponent* owner) : TPublished(owner, new QRadioButton) {
    // Groups follow the group name, not Qt's siblings.
    Button()->setAutoExclusive(false);
}

void TRadioButton::DeclareClass(TDeclare& c) {
    c.Name("TRadioButton");
    c.Property("GroupName", &TRadioButton::GroupName, &TRadioButton::SetGroupName);
}

void TRadioButton::CheckedChanged(bool checked) {
    if (checked) {
        // The group reaches across the whole form, or across the parent's controls when there is
        // no form.
        const TFmxObject* root = ParentForm();
        if (!root) root = Parent();
        if (root)
            ForEachControl<TRadioButton>(root, [this](TRadioButton* other) {
                // Buttons with an empty group name form one group together. Each unchecked button
                // fires its own OnChange through its toggled signal.
                if (other != this && other->FGroupName == FGroupName) other->SetIsChecked(false);
            });
    }
    // OnChange of this button fires after the others of its group were unchecked.
    inherited::CheckedChanged(checked);
}

// --- Containers -----------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* owner) : TPublished(owner, new QGroupBox, 120, 100) {}

void TGroupBox::DeclareClass(TDeclare& c) {
    c.Name("TGroupBox");
}

void TGroupBox::ApplyText() {
    static_cast<QGroupBox*>(Widget())->setTitle(Text());
}

QRectF TGroupBox::ClientArea() const {
    return CaptionedClientArea(*this);
}

QRectF CaptionedClientArea(const TControl& control) {
    // Below the caption, inside the frame.
    const qreal caption = control.Widget()->fontMetrics().height();
    // Example: a 15-pixel font in a 120 by 100 box gives (2, 15, 116, 83); the max keeps very
    // small boxes at zero size instead of negative.
    return QRectF(2, caption, std::max<qreal>(control.Width() - 4, 0),
                  std::max<qreal>(control.Height() - caption - 2, 0));
}

TPanel::TPanel(TComponent* owner) : TPublished(owner, nullptr, 120, 100) {
    // No widget is passed, and the base's widget is used as a QFrame.
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
}

void TPanel::DeclareClass(TDeclare& c) {
    c.Name("TPanel");
}

void TCalloutPanel::DeclareClass(TDeclare& c) {
    c.Name("TCalloutPanel");
}

TToolBar::TToolBar(TComponent* owner) : TPublished(owner, nullptr, 120, 40) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Matches the declared default alTop, and the status bar below does the same with alBottom.
    SetAlign(alTop);
}

void TToolBar::DeclareClass(TDeclare& c) {
    c.Name("TToolBar");
    c.Property("Align", &TToolBar::Align, &TToolBar::SetAlign).Default(alTop);
}

TStatusBar::TStatusBar(TComponent* owner) : TPublished(owner, nullptr, 120, 22) {
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SetAlign(alBottom);
}

void TStatusBar::DeclareClass(TDeclare& c) {
    c.Name("TStatusBar");
    c.Property("Align", &TStatusBar::Align, &TStatusBar::SetAlign).Default(alBottom);
}

// --- TImageControl --------------------------------------------------------------------------

TImageControl::TImageControl(TComponent* owner)
    : TPublished(owner, nullptr, 100, 100), FBitmap(Construct<TBitmap>()) {
    // Every bitmap change, SetBitmap's Assign included, repaints the control and fires OnChange.
    FBitmap->OnChange = TNotifyEvent(
        [this](TObject*) {
            Repaint();
            OnChange(this);
        },
        this);
}

TImageControl::~TImageControl() = default;

void TImageControl::DeclareClass(TDeclare& c) {
    c.Name("TImageControl");
    c.Property("Bitmap", &TImageControl::Bitmap, &TImageControl::SetBitmap);
    c.Property("OnChange", &TImageControl::OnChange, &TImageControl::OnChange);
}

void TImageControl::Paint(QPainter& painter, const QRectF& rect) {
    if (!FBitmap->IsEmpty()) {
        const QImage& picture = FBitmap->Image();
        // k is the smaller fit ratio capped at 1, so pictures are shrunk to fit but never
        // enlarged: 400 by 200 in a 100 by 100 rect gives k = min(0.25, 0.5, 1) = 0.25, a 100 by
        // 50 picture 25 pixels below the top.
        const qreal k =
            std::min({rect.width() / picture.width(), rect.height() / picture.height(), qreal(1)});
        const QSizeF size(picture.width() * k, picture.height() * k);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The top-left corner is the rect's centre minus half the scaled size.
        painter.drawImage(QRectF(rect.center() - QPointF(size.width(), size.height()) / 2, size), picture);
    }
    inherited::Paint(painter, rect);
}
