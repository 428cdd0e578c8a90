// The page base and the data page.
#include "report/qorClass_report_pages.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"

// Font is written only when IsFontStored says so, and Visible declares true as its default.
void TqorPage::DeclareClass(TDeclare& c) {
    c.Name("TqorPage");
    c.Property("Font", &TqorComponent::Font, &TqorComponent::SetFont).Stored(&TqorComponent::IsFontStored);
    c.Property("Visible", &TqorComponent::Visible, &TqorComponent::SetVisible).Default(true);
}

// A data page exposes only its position and size.
void TqorDataPage::DeclareClass(TDeclare& c) {
    c.Name("TqorDataPage");
    c.Property("Left", &TqorComponent::Left, &TqorComponent::SetLeft);
    c.Property("Top", &TqorComponent::Top, &TqorComponent::SetTop);
    c.Property("Width", &TqorComponent::Width, &TqorComponent::SetWidth);
    c.Property("Height", &TqorComponent::Height, &TqorComponent::SetHeight);
}

// A new data page starts 1000 by 1000.
TqorDataPage::TqorDataPage(TComponent* owner) : TPublished(owner) {
    SetWidth(1000);
    SetHeight(1000);
}

QString TqorDataPage::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obDataPage"));
}
