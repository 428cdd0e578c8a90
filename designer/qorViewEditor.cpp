// The view and text object component editors.
#include "designer/qorViewEditor.h"

#include "designer/qorEditFormat.h"
#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_seams.h"
#include "report/qorDMPClass.h"
#include "report/qorModalForm.h"

namespace {

void AddKeyItem(TqorComponentEditor& editor, const char* key, int tag, bool checked) {
    editor.AddItem(qorResources()->Get(QString::fromLatin1(key)), tag, checked);
}

void AddSeparator(TqorComponentEditor& editor) {
    editor.AddItem(QStringLiteral("-"), -1);
}

// The user's format for tag 1; false when the dialog was cancelled.
bool AskFormat(TqorComponentEditor& editor, const TqorCustomMemoView* memo, TqorFormat& format) {
    TObjectPtr<TqorFormatEditorForm> dialog(Construct<TqorFormatEditorForm>(editor.Designer()));
    if (memo) dialog->Format()->Assign(memo->DisplayFormat());
    dialog->FormShow();
    if (qorShowModal(*dialog) != mrOk) return false;
    format.Assign(dialog->Format());
    return true;
}

} // namespace

// ---- views

void TqorViewEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorViewEditor");
}

QString TqorViewEditor::Caption(const char* key) {
    return qorResources()->Get(QString::fromLatin1(key));
}

bool TqorViewEditor::ForEachModifiableOf(const TClass* cls,
                                         const std::function<void(TqorComponent*)>& action) {
    bool met = false;
    for (TqorComponent* object : Designer()->SelectedObjects())
        if (object->InheritsFrom(cls) && !object->Restrictions().Contains(rfDontModify)) {
            action(object);
            met = true;
        }
    return met;
}

void TqorViewEditor::GetMenuItems() {
    auto* view = ObjectAs<TqorView>(Component());
    if (!view) return;
    AddKeyItem(*this, "mvShift", 50, view->ShiftMode() == smAlways);
    AddKeyItem(*this, "mvShiftOver", 51, view->ShiftMode() == smWhenOverlapped);
    AddKeyItem(*this, "mvVisible", 52, view->Visible());
    AddKeyItem(*this, "mvPrintable", 53, view->Printable());
}

bool TqorViewEditor::Execute(int tag, bool checked) {
    if (tag < 50 || tag > 53) return false;
    return ForEachModifiable<TqorView>([&](TqorView* view) {
        switch (tag) {
        case 50:
            view->SetShiftMode(checked ? smAlways : smDontShift);
            break;
        case 51:
            view->SetShiftMode(checked ? smWhenOverlapped : smDontShift);
            break;
        case 52:
            view->SetVisible(checked);
            break;
        default:
            view->SetPrintable(checked);
            break;
        }
    });
}

// ---- text objects

void TqorCustomMemoEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomMemoEditor");
}

void TqorCustomMemoEditor::GetMenuItems() {
    auto* memo = ObjectAs<TqorCustomMemoView>(Component());
    if (memo) {
        AddKeyItem(*this, "mvFormat", 1, false);
        AddKeyItem(*this, "mvClear", 2, false);
        AddSeparator(*this);
        AddKeyItem(*this, "mvAutoWidth", 3, memo->AutoWidth());
        AddKeyItem(*this, "mvWWrap", 4, memo->WordWrap());
        AddKeyItem(*this, "mvSuppress", 5, memo->SuppressRepeated());
        AddKeyItem(*this, "mvHideZ", 6, memo->HideZeros());
        AddKeyItem(*this, "mvExpr", 7, memo->AllowExpressions());
        // Dot-matrix printers print no tags.
        if (!ObjectAs<TqorDMPMemoView>(memo)) AddKeyItem(*this, "mvHTML", 8, memo->AllowHTMLTags());
        AddSeparator(*this);
        AddKeyItem(*this, "mvStretch", 40, memo->StretchMode() == smActualHeight);
        AddKeyItem(*this, "mvStretchToMax", 41, memo->StretchMode() == smMaxHeight);
    }
    TqorViewEditor::GetMenuItems();
}

bool TqorCustomMemoEditor::Execute(int tag, bool checked) {
    bool result = TqorViewEditor::Execute(tag, checked);
    TObjectPtr<TqorFormat> format(Construct<TqorFormat>());
    if (tag == 1 && !AskFormat(*this, ObjectAs<TqorCustomMemoView>(Component()), *format)) return result;
    const bool met = ForEachModifiable<TqorCustomMemoView>([&](TqorCustomMemoView* memo) {
        switch (tag) {
        case 1:
            memo->SetDisplayFormat(format.get());
            break;
        case 2:
            memo->Memo()->Clear();
            break;
        case 3:
            memo->SetAutoWidth(checked);
            break;
        case 4:
            memo->SetWordWrap(checked);
            break;
        case 5:
            memo->SetSuppressRepeated(checked);
            break;
        case 6:
            memo->SetHideZeros(checked);
            break;
        case 7:
            memo->SetAllowExpressions(checked);
            break;
        case 8:
            memo->SetAllowHTMLTags(checked);
            break;
        case 40:
            memo->SetStretchMode(checked ? smActualHeight : smDontStretch);
            break;
        case 41:
            memo->SetStretchMode(checked ? smMaxHeight : smDontStretch);
            break;
        default:
            break;
        }
    });
    return met || result;
}
