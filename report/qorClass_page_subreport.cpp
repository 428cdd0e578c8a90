// TqorSubreport: the object that prints a report page in its place.
#include "report/qorClass.h"

#include "foundation/qorRes.h"

void TqorSubreport::DeclareClass(TDeclare& c) {
    c.Name("TqorSubreport");
    c.Property("Page", &TqorSubreport::Page, &TqorSubreport::SetPage);
    c.Property("PrintOnParent", &TqorSubreport::PrintOnParent, &TqorSubreport::SetPrintOnParent)
        .Default(false);
}

TqorSubreport::TqorSubreport(TComponent* owner) : TPublished(owner) {
    SetqoComponentStyle(qoComponentStyle() - TqorComponentStyle{csPreviewVisible});
    Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    SetColor(0xFFC0C0C0);
}

TqorSubreport::~TqorSubreport() = default;

void TqorSubreport::AfterConstruction() {
    inherited::AfterConstruction();
    // After the parent is known: the object's own font, not the band's.
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);
}

// The link to the page is cut while this object is still whole. That clears the page's back-link
// and the free notification before the inherited destruction.
void TqorSubreport::BeforeDestruction() {
    SetPage(nullptr);
    inherited::BeforeDestruction();
}

QString TqorSubreport::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obSubRep"));
}

// The page's back-link is cleared only if it still points here, because another subreport may have
// claimed the page. The last step runs even when the value is unchanged, so setting the same page
// again takes it back from any other subreport.
void TqorSubreport::SetPage(TqorReportPage* value) {
    if (value != FPage) {
        if (FPage) {
            FPage->RemoveFreeNotification(this);
            if (FPage->SubReport() == this) FPage->SetSubReport(nullptr);
        }
        FPage = value;
        if (FPage) FPage->FreeNotification(this);
    }
    if (FPage) FPage->SetSubReport(this);
}

void TqorSubreport::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // When the linked page is freed, only the pointer is dropped. The page is going away, so its
    // back-link is not touched.
    if (operation == opRemove && component && component == FPage) FPage = nullptr;
}
