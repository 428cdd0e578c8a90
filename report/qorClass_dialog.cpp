// TqorDialogComponent: the non-visual components of data and dialog pages.
#include "report/qorClass_dialog.h"

#include "platform/Formatting.h"
#include "platform/PropertyStream.h"

void TqorDialogComponent::DeclareClass(TDeclare& c) {
    c.Name("TqorDialogComponent");
}

TqorDialogComponent::TqorDialogComponent(TComponent* owner) : TPublished(owner) {
    TqorComponentStyle style = qoComponentStyle();
    // csPreviewVisible is removed from the style.
    style.Exclude(csPreviewVisible);
    SetqoComponentStyle(style);
    SetWidth(28);
    SetHeight(28);
}

TqorDialogComponent::~TqorDialogComponent() = default;

void TqorDialogComponent::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    // Only objects of a report keep their place in a template.
    const bool onReport = Report() != nullptr;
    // Left and Top are long double but are written rounded to whole numbers, so a component at
    // 12.6 is read back at 13.
    filer->DefineProperty(
        QStringLiteral("pLeft"), [this](TReader& reader) { SetLeft(reader.ReadInteger()); },
        [this](TWriter& writer) { writer.WriteInteger(RoundToInt(Left())); }, onReport);
    filer->DefineProperty(
        QStringLiteral("pTop"), [this](TReader& reader) { SetTop(reader.ReadInteger()); },
        [this](TWriter& writer) { writer.WriteInteger(RoundToInt(Top())); }, onReport);
}
