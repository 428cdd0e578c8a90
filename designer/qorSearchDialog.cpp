// The find and replace dialog.
#include "designer/qorSearchDialog.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorModalForm.h"

namespace {

// One value for the whole run, shared by every dialog instance.
QString& LastSearchText() {
    static QString text;
    return text;
}

// Creates the control with `owner`, then names it and places it in `parent`.
template <class T>
T* Make(TComponent* owner, TFmxObject* parent, const char16_t* name) {
    T* control = Construct<T>(owner);
    control->SetName(QString::fromUtf16(name));
    control->SetParent(parent);
    return control;
}

constexpr float FormWidth = 330;

} // namespace

void TqorSearchDialog::DeclareClass(TDeclare& c) {
    c.Name("TqorSearchDialog");
}

TqorSearchDialog::TqorSearchDialog(TComponent* owner)
    : TPublished(owner), Panel2(Make<TPanel>(this, this, u"Panel2")),
      TextL(Make<TLabel>(this, Panel2, u"TextL")), TextE(Make<TEdit>(this, Panel2, u"TextE")),
      ReplacePanel(Make<TPanel>(this, this, u"ReplacePanel")),
      ReplaceL(Make<TLabel>(this, ReplacePanel, u"ReplaceL")),
      ReplaceE(Make<TEdit>(this, ReplacePanel, u"ReplaceE")), Panel3(Make<TPanel>(this, this, u"Panel3")),
      SearchL(Make<TGroupBox>(this, Panel3, u"SearchL")), TopCB(Make<TCheckBox>(this, SearchL, u"TopCB")),
      CaseCB(Make<TCheckBox>(this, SearchL, u"CaseCB")), OkB(Make<TButton>(this, Panel3, u"OkB")),
      CancelB(Make<TButton>(this, Panel3, u"CancelB")) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    // The height is a placeholder; `FitHeight` sets the real one on each show.
    SetBounds(0, 0, int(FormWidth), 200);

    Panel2->SetBounds(0, 0, FormWidth, 56);
    TextL->SetBounds(8, 6, 314, 18);
    TextE->SetBounds(8, 26, 314, 22);
    ReplacePanel->SetBounds(0, 56, FormWidth, 52);
    ReplaceL->SetBounds(8, 4, 314, 18);
    ReplaceE->SetBounds(8, 24, 314, 22);
    // The replace row starts hidden; a caller that replaces shows it before showing the dialog.
    ReplacePanel->SetVisible(false);
    Panel3->SetBounds(0, 108, FormWidth, 110);
    SearchL->SetBounds(8, 4, 314, 64);
    TopCB->SetBounds(10, 20, 290, 19);
    CaseCB->SetBounds(10, 40, 290, 19);
    qorPlaceOkCancel(Panel3, OkB, CancelB, 322, 76);
    // The panels are stacked from the top in this order.
    for (TPanel* panel : {Panel2, ReplacePanel, Panel3})
        panel->SetAlign(alTop);

    OnActivate = TNotifyEvent([this](TObject* sender) { FormActivate(sender); }, this);
    OnKeyDown = TKeyEvent([this](TObject* sender, uint16_t& key, QChar& keyChar,
                                 TShiftState shift) { FormKeyDown(sender, key, keyChar, shift); },
                          this);
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    // The caller decides whether the replace row shows only after construction.
    OnShow = TNotifyEvent([this](TObject*) { FitHeight(); }, this);
    FormCreate(this);
}

void TqorSearchDialog::FormCreate(TObject*) {
    SetCaption(qorGet(300));
    TextL->SetText(qorGet(301));
    SearchL->SetText(qorGet(302));
    ReplaceL->SetText(qorGet(303));
    TopCB->SetText(qorGet(304));
    CaseCB->SetText(qorGet(305));
    // Each dialog starts with the last text confirmed with OK.
    TextE->SetText(LastSearchText());
}

void TqorSearchDialog::FormActivate(TObject*) {
    TextE->SetFocus();
    TextE->SelectAll();
}

void TqorSearchDialog::FormKeyDown(TObject*, uint16_t& key, QChar&, TShiftState) {
    if (key == vk::F1) qorResources()->Help(this);
}

void TqorSearchDialog::FormClose(TObject*, TCloseAction&) {
    // Only OK remembers the text; Cancel leaves the last one as it was.
    if (ModalResult() == mrOk) LastSearchText() = TextE->Text();
}

// Client height is the sum of the visible panels: 56 + 110 = 166 with the replace row hidden, 218
// with it shown.
void TqorSearchDialog::FitHeight() {
    float height = 0;
    for (TPanel* panel : {Panel2, ReplacePanel, Panel3})
        if (panel->Visible()) height += panel->Height();
    SetClientHeight(int(height));
}

const QString& qorLastSearchText() {
    return LastSearchText();
}
