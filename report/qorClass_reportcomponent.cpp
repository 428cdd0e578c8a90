// TqorReportComponent: the printable report object and its print cycle.
#include "report/qorClass.h"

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

void qorReportComponentInitialize() {
    RegisterClasses({TqorComponent::StaticClass(), TqorReportComponent::StaticClass()});
}
