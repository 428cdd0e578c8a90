// The component and property editors that open the designer's object dialogs.
#include "designer/qorDesgnEditors_dialogs.h"

#include "designer/qorEditBand.h"
#include "designer/qorEditFormat.h"
#include "designer/qorEditGroup.h"
#include "designer/qorEditMemo.h"
#include "designer/qorEditPage.h"
#include "designer/qorEditSysMemo.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

// ---- component editors

void TqorPageEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorPageEditor");
}

bool TqorPageEditor::Edit() {
    auto* page = ObjectAs<TqorReportPage>(Component());
    // A subreport's page takes its paper from the page it prints on.
    if (!page || page->SubReport()) return false;
    // TObjectPtr owns the dialog and releases it on every return path.
    TObjectPtr<TqorPageEditorForm> dialog(Construct<TqorPageEditorForm>(Designer()));
    // The page itself is not passed to the dialog here; the result is simply whether it closed
    // with OK.
    return qorShowModal(*dialog) == mrOk;
}

void TqorMemoEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorMemoEditor");
}

bool TqorMemoEditor::Edit() {
    auto* memo = ObjectAs<TqorCustomMemoView>(Component());
    if (!memo) return false;
    TObjectPtr<TqorMemoEditorForm> dialog(Construct<TqorMemoEditorForm>(Designer()));
    dialog->SetMemoView(memo);
    // FormShow runs after the memo is set, so the dialog fills itself from that object before it
    // is shown.
    dialog->FormShow();
    if (qorShowModal(*dialog) != mrOk) return false;
    memo->SetText(dialog->Text());
    // The text typed in the dialog replaces whatever the data field supplied.
    memo->SetDataField(QString());
    return true;
}

void TqorSysMemoEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorSysMemoEditor");
}

bool TqorSysMemoEditor::Edit() {
    auto* memo = ObjectAs<TqorCustomMemoView>(Component());
    if (!memo) return false;
    TObjectPtr<TqorSysMemoEditorForm> dialog(Construct<TqorSysMemoEditorForm>(Designer()));
    // Only the text goes in and out; the data field is left untouched, and no FormShow call is
    // made.
    dialog->SetText(memo->Text());
    if (qorShowModal(*dialog) != mrOk) return false;
    memo->SetText(dialog->Text());
    return true;
}

bool qorEditDataBand(TqorCustomDesigner* designer, TqorDataBand* band) {
    if (!band) return false;
    TObjectPtr<TqorDataBandEditorForm> dialog(Construct<TqorDataBandEditorForm>(designer));
    // The band is set before FormShow so that the dialog loads its settings.
    dialog->DataBand = band;
    dialog->FormShow();
    return qorShowModal(*dialog) == mrOk;
}

bool qorEditGroupHeader(TqorCustomDesigner* designer, TqorGroupHeader* band) {
    if (!band) return false;
    TObjectPtr<TqorGroupEditorForm> dialog(Construct<TqorGroupEditorForm>(designer));
    dialog->SetGroupHeader(band);
    dialog->FormShow();
    return qorShowModal(*dialog) == mrOk;
}

// ---- property editors

void TqorMemoProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorMemoProperty");
}

bool TqorMemoProperty::Edit() {
    // With no edited objects or a first object that is not a text object, no dialog opens and
    // false is returned.
    auto* memo = ComponentCount() > 0 ? ObjectAs<TqorCustomMemoView>(GetComponent(0)) : nullptr;
    if (!memo) return false;
    TObjectPtr<TqorMemoEditorForm> dialog(Construct<TqorMemoEditorForm>(Designer()));
    dialog->SetMemoView(memo);
    dialog->FormShow();
    if (qorShowModal(*dialog) != mrOk) return false;
    // The text is read from the dialog's Memo, unlike TqorMemoEditor, which reads the dialog's
    // Text.
    memo->SetText(dialog->Memo->Text());
    return true;
}

void TqorDisplayFormatProperty::DeclareClass(TDeclare& c) {
    c.Name("TqorDisplayFormatProperty");
}

bool TqorDisplayFormatProperty::Edit() {
    auto* memo = ComponentCount() > 0 ? ObjectAs<TqorCustomMemoView>(GetComponent(0)) : nullptr;
    if (!memo) return false;
    TObjectPtr<TqorFormatEditorForm> dialog(Construct<TqorFormatEditorForm>(Designer()));
    // The dialog starts from a copy of the first object's format, and nothing is written until OK.
    dialog->Format()->Assign(memo->DisplayFormat());
    dialog->FormShow();
    if (qorShowModal(*dialog) != mrOk) return false;
    // The inspector edits the selection; without a designer, the objects it was given.
    QList<TqorComponent*> targets;
    if (Designer())
        targets = Designer()->SelectedObjects();
    else
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* object = ObjectAs<TqorComponent>(GetComponent(i))) targets << object;
    // Each target is checked on its own: objects that are not text objects, or that carry
    // rfDontModify, are skipped. True is still returned when none changed.
    for (TqorComponent* object : targets)
        if (auto* target = ObjectAs<TqorCustomMemoView>(object);
            target && !target->Restrictions().Contains(rfDontModify))
            target->SetDisplayFormat(dialog->Format());
    return true;
}
