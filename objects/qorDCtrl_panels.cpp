// The containers and pictures of dialog pages: panel, group box, bevel and image.
#include "objects/qorDCtrl.h"

#include "objects/qorDCtrl_parts.h"
#include "platform/Bitmap.h"
#include "platform/ControlsStandard.h"

namespace {

// Click, double click, Enter/Exit and the mouse events; the containers and pictures have no key
// events.
constexpr uint16_t ContainerEvents = ceClick | ceDblClick | ceFocus | ceMouse;

} // namespace

void TqorPanelControl::DeclareClass(TDeclare& c) {
    using P = TqorPanelControl;
    c.Name("TqorPanelControl");
    c.Property("Alignment", &P::Alignment, &P::Alignment).Default(taCenter);
    c.Property("BevelWidth", &P::BevelWidth, &P::BevelWidth).Default(1);
    // The panel's Caption is its own stored PanelCaption, not the base caption the other classes
    // publish.
    c.Property("Caption", &P::PanelCaption, &P::PanelCaption);
    qorDeclareControlEvents(c, ContainerEvents);
}

TqorPanelControl::TqorPanelControl(TComponent* owner) : TPublished(owner), FPanel(Construct<TPanel>()) {
    qorInitDialogControl(this, FPanel);
    SetWidth(185);
    // A new panel starts at 185 by 41.
    SetHeight(41);
}

QString TqorPanelControl::GetDescription() const {
    return qorControlDescription("obPanel");
}

void TqorGroupBoxControl::DeclareClass(TDeclare& c) {
    // The group box publishes only the base caption and the container events, with no TabStop.
    c.Name("TqorGroupBoxControl");
    qorDeclareCaption(c);
    qorDeclareControlEvents(c, ContainerEvents);
}

TqorGroupBoxControl::TqorGroupBoxControl(TComponent* owner)
    : TPublished(owner), FGroupBox(Construct<TGroupBox>()) {
    qorInitDialogControl(this, FGroupBox);
    SetWidth(185);
    SetHeight(105);
}

QString TqorGroupBoxControl::GetDescription() const {
    return qorControlDescription("obGrBox");
}

void TqorBevelControl::DeclareClass(TDeclare& c) {
    // The bevel publishes no properties or events of its own.
    c.Name("TqorBevelControl");
}

// The bevel is drawn by a platform panel and starts at 50 by 50.
TqorBevelControl::TqorBevelControl(TComponent* owner) : TPublished(owner), FBevel(Construct<TPanel>()) {
    qorInitDialogControl(this, FBevel);
    SetWidth(50);
    SetHeight(50);
}

QString TqorBevelControl::GetDescription() const {
    return qorControlDescription("obBevel");
}

void TqorImageControl::DeclareClass(TDeclare& c) {
    using I = TqorImageControl;
    c.Name("TqorImageControl");
    // AutoSize, Center and Stretch are stored values, each false by default.
    c.Property("AutoSize", &I::AutoSize, &I::AutoSize).Default(false);
    c.Property("Center", &I::Center, &I::Center).Default(false);
    c.Property("Picture", &I::Picture, &I::SetPicture);
    c.Property("Stretch", &I::Stretch, &I::Stretch).Default(false);
    qorDeclareControlEvents(c, ceClick | ceDblClick | ceMouse);
}

TqorImageControl::TqorImageControl(TComponent* owner)
    : TPublished(owner), FImage(Construct<TImageControl>()) {
    qorInitDialogControl(this, FImage);
    SetWidth(100);
    SetHeight(100);
}

QString TqorImageControl::GetDescription() const {
    return qorControlDescription("obImageC");
}

TBitmap* TqorImageControl::Picture() const {
    // Picture is the image control's own bitmap, returned without copying.
    return FImage->Bitmap();
}
void TqorImageControl::SetPicture(TBitmap* value) {
    FImage->SetBitmap(value);
}
