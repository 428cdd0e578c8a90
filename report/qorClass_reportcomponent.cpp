// TqorReportComponent: the printable report object and its print cycle.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "report/ConverterQO3toQOFMX.h"
#include "report/qorClassRTTI.h"
#include "report/qorDMPClass.h"
#include "report/qorDsgnIntf_editors.h"

void TqorReportComponent::DeclareClass(TDeclare& c) {
    c.Name("TqorReportComponent");
    c.Property("Description", &TqorComponent::Description, &TqorComponent::SetDescription);
}

TqorReportComponent::TqorReportComponent(TComponent* owner)
    : TPublished(owner), FShiftChildren(std::make_unique<QList<TqorReportComponent*>>()) {}

TqorReportComponent::~TqorReportComponent() = default;

void TqorReportComponent::BeforePrint() {
    SetOriginalRect(qorRect(Left(), Top(), Width(), Height()));
}

void TqorReportComponent::AfterPrint() {
    const TqorRect& saved = OriginalRect();
    SetBounds(saved.Left, saved.Top, saved.Right, saved.Bottom);
}

TqorRect TqorReportComponent::GetRealBounds() {
    return qorRect(AbsLeft(), AbsTop(), AbsLeft() + Width(), AbsTop() + Height());
}

// The engine compares the areas objects cover to find those beside or below each other.
TqorRectArea::TqorRectArea(const TqorComponent& component)
    : TqorRectArea(component.AbsLeft(), component.AbsTop(), component.AbsLeft() + component.Width(),
                   component.AbsTop() + component.Height()) {}

void qorReportComponentInitialize() {
    RegisterClasses({TqorComponent::StaticClass(), TqorReportComponent::StaticClass()});
    qorViewClassesInitialize();
    qorReportInitialize();
    qorConverterInitialize();
    qorRegisterStandardPropertyEditors();
    qorDMPClassInitialize();
    qorClassRTTIInitialize();
    // The script engine's messages follow the string tables loaded before the report layer.
    qorResources()->UpdateVUKResources();
}
