// The tab order dialog.
#include "designer/qorEditTabOrder.h"

#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorModalForm.h"

// Registers the form's class name with the declaring system.
void TqorTabOrderEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorTabOrderEditorForm");
}

// The controls get fixed bounds here, and FormCreate runs last. Because FormShow is called from
// FormCreate and not from an OnShow handler, the list is filled once, at construction, from the
// designer's page and selection at that moment.
TqorTabOrderEditorForm::TqorTabOrderEditorForm(TComponent* owner)
    : TPublished(owner), Label1(qorNewControl<TLabel>(this, this, u"Label1", 8, 8, 260, 18)),
      ControlsLB(qorNewControl<TListBox>(this, this, u"ControlsLB", 8, 28, 190, 200)),
      OkB(qorNewControl<TButton>(this, this, u"OkB")),
      CancelB(qorNewControl<TButton>(this, this, u"CancelB")),
      UpB(qorNewControl<TButton>(this, this, u"UpB", 206, 28, 80, 25)),
      DownB(qorNewControl<TButton>(this, this, u"DownB", 206, 58, 80, 25)) {
    SetFitsTexts(true);
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 296, 272);
    qorPlaceOkCancel(this, OkB, CancelB, 286, 238);
    UpB->OnClick = TNotifyEvent([this](TObject* sender) { UpBClick(sender); }, this);
    DownB->OnClick = TNotifyEvent([this](TObject* sender) { DownBClick(sender); }, this);
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    qorHelpOnF1(this);
    FormCreate(this);
}

// Null when the owner is not a designer; FormShow then leaves the list empty and FParent null.
TqorCustomDesigner* TqorTabOrderEditorForm::Designer() const {
    return ObjectAs<TqorCustomDesigner>(Owner());
}

void TqorTabOrderEditorForm::FormCreate(TObject* sender) {
    SetCaption(qorGet(5400));
    Label1->SetText(qorGet(5401));
    UpB->SetText(qorGet(5402));
    DownB->SetText(qorGet(5403));
    FormShow(sender);
}

void TqorTabOrderEditorForm::FormShow(TObject*) {
    TqorCustomDesigner* designer = Designer();
    if (!designer) return;
    // With nothing selected the page is the parent; otherwise the first selected object is.
    if (designer->SelectedObjects().isEmpty())
        FParent = designer->Page();
    else
        FParent = designer->SelectedObjects().first();
    if (!FParent) return;
    for (TqorComponent* object : FParent->Objects()) {
        // Every child is remembered, not only listed controls, so FormClose can restore the whole
        // object list.
        FOldOrder.append(object);
        auto* control = ObjectAs<TqorDialogControl>(object);
        // Only dialog controls with a live control get a row, so list rows and object list
        // positions need not match.
        if (control && control->Control()) {
            ControlsLB->Items()->AddObject(control->Name() + QStringLiteral(": ") + control->GetDescription(),
                                           control);
        }
    }
}

// Swaps two list rows and their objects' places in the parent's object list. For example, with
// objects [A, X, B], ia = 0 and ib = 2: MoveChild(B, 0) gives [B, A, X], then MoveChild(A, 2)
// gives [B, X, A].
void TqorTabOrderEditorForm::Exchange(int first, int second) {
    TStrings* items = ControlsLB->Items();
    auto* a = ObjectAs<TqorComponent>(items->Objects(first));
    auto* b = ObjectAs<TqorComponent>(items->Objects(second));
    int ia = int(FParent->Objects().indexOf(a));
    int ib = int(FParent->Objects().indexOf(b));
    if (ia >= 0 && ib >= 0) {
        if (ia > ib) {
            std::swap(a, b);
            std::swap(ia, ib);
        }
        // The later object takes the earlier one's place, which moves the earlier one a step
        // along; it then takes the later one's place. Objects between them stay.
        FParent->MoveChild(b, ia);
        FParent->MoveChild(a, ib);
    }
    // The rows are swapped even when either object has left the parent.
    items->Exchange(first, second);
}

void TqorTabOrderEditorForm::UpBClick(TObject*) {
    const int k = ControlsLB->ItemIndex();
    // Nothing happens on the first row or with no selection.
    if (k <= 0) return;
    Exchange(k - 1, k);
    ControlsLB->SetItemIndex(k - 1);
    UpdateOrder();
}

void TqorTabOrderEditorForm::DownBClick(TObject*) {
    const int k = ControlsLB->ItemIndex();
    // Nothing happens on the last row or with no selection.
    if (k < 0 || k >= ControlsLB->Items()->Count() - 1) return;
    Exchange(k, k + 1);
    ControlsLB->SetItemIndex(k + 1);
    UpdateOrder();
}

// Tab orders follow the rows. With three rows the first pass gives 1000, 1001, 1002 and the second
// gives 0, 1, 2.
void TqorTabOrderEditorForm::UpdateOrder() {
    TStrings* items = ControlsLB->Items();
    // Through 1000 and up first, so no two controls ever share a number on the way.
    for (int pass : {1000, 0})
        for (int i = 0; i < items->Count(); ++i)
            if (TControl* control = ObjectAs<TqorDialogControl>(items->Objects(i))->Control())
                control->SetTabOrder(i + pass);
}

// On OK the new order stays. Otherwise each remembered object still in the parent is moved back to
// its old index, in old order, which rebuilds the original sequence.
void TqorTabOrderEditorForm::FormClose(TObject*, TCloseAction&) {
    if (ModalResult() == mrOk || !FParent) return;
    for (int i = 0; i < FOldOrder.size(); ++i)
        if (FParent->Objects().contains(FOldOrder[i])) FParent->MoveChild(FOldOrder[i], i);
}
