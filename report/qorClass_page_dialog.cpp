// TqorDialogPage: the page shown as a modal window while a report is prepared.
#include "report/qorClass_page_dialog.h"

#include "foundation/qorRes.h"
#include "platform/CanvasBrush.h"
#include "platform/TypeInfo.h"
#include "report/qorDialogForm.h"
#include "report/qorModalForm.h"

#include <cmath>

namespace {

// The types of the page's script events that are not notifications.
const TTypeInfo* KeyEventTypeInfo() {
    // Static locals give each event type one object that lives for the whole program, so the
    // pointer that DeclareClass stores stays valid.
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorKeyEvent"), tkUString);
    return &info;
}
const TTypeInfo* KeyPressEventTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorKeyPressEvent"), tkUString);
    return &info;
}
const TTypeInfo* CloseQueryEventTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorCloseQueryEvent"), tkUString);
    return &info;
}

// Whole window pixels; absurd values from a file are clamped.
int Pixels(long double value) {
    return qorRoundPixel(value);
}

} // namespace

// Left, Top, Width and Height read through TqorComponent but write through the page's own setters,
// so a value loaded from a template reaches the window as well. OnCloseQuery and the key events
// use the plain string types above, not qorNotifyEventTypeInfo.
void TqorDialogPage::DeclareClass(TDeclare& c) {
    using D = TqorDialogPage;
    c.Name("TqorDialogPage");
    c.Property("BorderStyle", &D::BorderStyle, &D::SetBorderStyle).Default(bsSizeable);
    c.Property("Caption", &D::Caption, &D::SetCaption);
    // This default is the same as the initial value of FColor in the header.
    c.Property("Color", &D::Color, &D::SetColor).Type(AlphaColorTypeInfo()).Default(0xFFC0C0C0);
    c.Property("Height", &TqorComponent::Height, &D::SetHeight);
    c.Property("ClientHeight", &D::ClientHeight, &D::SetClientHeight);
    c.Property("Left", &TqorComponent::Left, &D::SetLeft);
    c.Property("Position", &D::Position, &D::SetPosition).Default(poScreenCenter);
    c.Property("Top", &TqorComponent::Top, &D::SetTop);
    c.Property("Width", &TqorComponent::Width, &D::SetWidth);
    c.Property("ClientWidth", &D::ClientWidth, &D::SetClientWidth);
    c.Property("WindowState", &D::WindowState, &D::SetWindowState).Default(wsNormal);
    c.Property("OnActivate", &D::OnActivate, &D::OnActivate).Type(qorNotifyEventTypeInfo());
    c.Property("OnClick", &D::OnClick, &D::OnClick).Type(qorNotifyEventTypeInfo());
    c.Property("OnCloseQuery", &D::OnCloseQuery, &D::OnCloseQuery).Type(CloseQueryEventTypeInfo());
    c.Property("OnDeactivate", &D::OnDeactivate, &D::OnDeactivate).Type(qorNotifyEventTypeInfo());
    c.Property("OnHide", &D::OnHide, &D::OnHide).Type(qorNotifyEventTypeInfo());
    c.Property("OnKeyDown", &D::OnKeyDown, &D::OnKeyDown).Type(KeyEventTypeInfo());
    c.Property("OnKeyPress", &D::OnKeyPress, &D::OnKeyPress).Type(KeyPressEventTypeInfo());
    c.Property("OnKeyUp", &D::OnKeyUp, &D::OnKeyUp).Type(KeyEventTypeInfo());
    c.Property("OnShow", &D::OnShow, &D::OnShow).Type(qorNotifyEventTypeInfo());
    c.Property("OnResize", &D::OnResize, &D::OnResize).Type(qorNotifyEventTypeInfo());
}

TqorDialogPage::TqorDialogPage(TComponent* owner) : TPublished(owner) {
    // The window reads the page's tag as its thread-safe mark while it is made.
    auto* report = ObjectAs<TqorReport>(Owner());
    // The page's own tag is restored on both paths, so it is unchanged whether making the window
    // succeeds or throws.
    const int savedTag = Tag();
    // The tag is the thread-safe mark only when the owner is a report whose engine options enable
    // it. In every other case, including a page with no report owner, it is 0.
    SetTag(report && report->EngineOptions()->EnableThreadSafe() ? TqorDialogForm::ThreadSafeTag : 0);
    try {
        FForm = Construct<TqorDialogForm>(this);
    } catch (...) {
        SetTag(savedTag);
        throw;
    }
    SetTag(savedTag);
    // The window did not exist when FColor got its initial value, so the window's fill is set only
    // now.
    SetColor(FColor);
    // The page has the size of its window from the start, so a page read without a size saves
    // the size it shows.
    TqorComponent::SetWidth(FForm->Width());
    TqorComponent::SetHeight(FForm->Height());
}

TqorDialogPage::~TqorDialogPage() = default;

void TqorDialogPage::AfterConstruction() {
    // The font is set after the inherited step, so the inherited step cannot overwrite it.
    inherited::AfterConstruction();
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);
}

void TqorDialogPage::BeforeDestruction() {
    // The lock is held until the end of the method, so both the inherited destruction and freeing
    // the window run inside qorLoadLock.
    std::lock_guard lock(qorLoadLock());
    inherited::BeforeDestruction();
    // The controls live on the window: it goes after them.
    FreeObject(std::exchange(FForm, nullptr));
}

QString TqorDialogPage::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obDlgPage"));
}

// This is nullptr when Report() is not a TqorReport. The window handlers below then skip the
// script call.
TqorReport* TqorDialogPage::OwnerReport() {
    return ObjectAs<TqorReport>(Report());
}

// Dialog controls are placed on the window, not on the page.
TFmxObject* TqorDialogPage::DialogControlParent() {
    return FForm;
}

// ---- geometry and looks

void TqorDialogPage::SetLeft(long double value) {
    // The page keeps the exact value, and the window gets it rounded to whole pixels.
    inherited::SetLeft(value);
    if (FForm) FForm->SetLeft(Pixels(value));
}

void TqorDialogPage::SetTop(long double value) {
    inherited::SetTop(value);
    if (FForm) FForm->SetTop(Pixels(value));
}

// While a template is loading and a client width has already been read, only the page's own width
// is set and the window keeps its size. Outside loading, every width goes to the window.
void TqorDialogPage::SetWidth(long double value) {
    inherited::SetWidth(value);
    // While loading, a stored client size decides the window's size.
    if (FForm && !(IsLoading() && FClientWidth != 0)) FForm->SetWidth(Pixels(value));
}

void TqorDialogPage::SetHeight(long double value) {
    inherited::SetHeight(value);
    if (FForm && !(IsLoading() && FClientHeight != 0)) FForm->SetHeight(Pixels(value));
}

// While the window exists, this reports the window's real client area, which may differ from
// FClientWidth.
long double TqorDialogPage::ClientWidth() const {
    return FForm ? FForm->ClientWidth() : FClientWidth;
}

// FClientWidth is stored even without a window, because SetWidth's loading check tests it. The
// page then takes the window's outer width, which includes the border.
void TqorDialogPage::SetClientWidth(long double value) {
    FClientWidth = value;
    if (!FForm) return;
    FForm->SetClientWidth(Pixels(value));
    TqorComponent::SetWidth(FForm->Width());
}

long double TqorDialogPage::ClientHeight() const {
    return FForm ? FForm->ClientHeight() : FClientHeight;
}

// This works like SetClientWidth, for the vertical size.
void TqorDialogPage::SetClientHeight(long double value) {
    FClientHeight = value;
    if (!FForm) return;
    FForm->SetClientHeight(Pixels(value));
    TqorComponent::SetHeight(FForm->Height());
}

void TqorDialogPage::SetCaption(const QString& value) {
    FCaption = value;
    if (FForm) FForm->SetCaption(value);
}

// The fill is made solid on every call, so the colour shows whatever kind of fill the window had
// before.
void TqorDialogPage::SetColor(TAlphaColor value) {
    FColor = value;
    if (!FForm) return;
    FForm->Fill()->SetKind(bkSolid);
    FForm->Fill()->SetColor(value);
}

// ---- showing

TModalResult TqorDialogPage::ModalResult() const {
    // A page with no window reports mrNone, and SetModalResult below then does nothing.
    return FForm ? FForm->ModalResult() : mrNone;
}

void TqorDialogPage::SetModalResult(TModalResult value) {
    if (FForm) FForm->SetModalResult(value);
}

// This uses FForm without a check, so it must only run while the window exists, that is, between
// construction and BeforeDestruction. The handlers are assigned again on every call and replace
// the window's earlier ones.
void TqorDialogPage::Initialize() {
    if (FForm->Visible()) FForm->Hide();
    FForm->SetPosition(FPosition);
    FForm->SetWindowState(FWindowState);
    FForm->OnActivate = TNotifyEvent(this, &TqorDialogPage::FormActivate);
    FForm->OnCloseQuery = TCloseQueryEvent(this, &TqorDialogPage::FormCloseQuery);
    FForm->OnDeactivate = TNotifyEvent(this, &TqorDialogPage::FormDeactivate);
    FForm->OnResize = TNotifyEvent(this, &TqorDialogPage::FormResize);
}

TModalResult TqorDialogPage::ShowModal() {
    Initialize();
    FForm->SetBorderStyle(FBorderStyle);
    // Each move or resize the window reports goes back into the page's Left, Top, Width and Height
    // through UpdateGeometry.
    FForm->OnModify = TNotifyEvent(this, &TqorDialogPage::UpdateGeometry);
    return qorShowModal(*FForm);
}

// This goes through the page's setters, which write the rounded values back to the window. Because
// these values come from the window, they are already whole pixels.
void TqorDialogPage::UpdateGeometry(TObject*) {
    SetLeft(FForm->Left());
    SetTop(FForm->Top());
    SetWidth(FForm->Width());
    SetHeight(FForm->Height());
}

void TqorDialogPage::FormActivate(TObject* sender) {
    // The geometry is copied first, so the script sees where the window is now. Then the page's
    // OnActivate runs, and after it the OnActivate of each dialog control that has one, with the
    // page as sender.
    UpdateGeometry(sender);
    if (TqorReport* report = OwnerReport()) report->DoNotifyEvent(sender, OnActivate, true);
    // A copy: a control's activation may change the page.
    const QList<TqorComponent*> objects = AllObjects();
    for (TqorComponent* c : objects)
        if (auto* control = ObjectAs<TqorDialogControl>(c); control && control->OnActivate.Assigned())
            control->OnActivate(this);
}

// Without a report, canClose stays as the window set it. The script gets the array [sender's
// handle, canClose], and element 1 is read back after the call. For example, a script that sets
// CanClose to false keeps the window open.
void TqorDialogPage::FormCloseQuery(TObject* sender, bool& canClose) {
    TqorReport* report = OwnerReport();
    if (!report) return;
    Variant params = VarArrayOf({Variant(HandleOf(sender)), Variant(canClose)});
    report->DoParamEvent(OnCloseQuery, params, true);
    canClose = VarArrayGet(params, {1}).AsBoolean();
}

void TqorDialogPage::FormDeactivate(TObject* sender) {
    if (TqorReport* report = OwnerReport()) report->DoNotifyEvent(sender, OnDeactivate, true);
}

void TqorDialogPage::FormResize(TObject* sender) {
    if (TqorReport* report = OwnerReport()) report->DoNotifyEvent(sender, OnResize, true);
}
