// TqorDesignerForm: the workspace's context menu, with the commands of the selected object's
// component editor below the standard ones.
#include "designer/qorDesgn.h"

#include "report/qorClass.h"
#include "report/qorDsgnIntf.h"

#include <memory>

namespace {

// The editor's items carry this name, so that the next opening replaces them.
const QString EditorItemName = QStringLiteral("ComponentEditorMI");

// Returns null when nothing is selected; otherwise it asks for the editor of the first selected
// object only. The unique_ptr takes the returned editor, so each call gets an editor that is
// destroyed when the caller returns.
std::unique_ptr<TqorComponentEditor> EditorOf(TqorDesignerForm* form, TPopupMenu* menu) {
    if (form->SelectedObjects().isEmpty()) return nullptr;
    return std::unique_ptr<TqorComponentEditor>(
        qorComponentEditors()->GetComponentEditor(form->SelectedObjects().first(), form, menu));
}

} // namespace

void TqorDesignerForm::PagePopupPopup() {
    // The items are walked from the end because freeing an item shrinks the list; only items whose
    // names carry the editor prefix are removed.
    for (int i = PagePopup->ItemsCount() - 1; i >= 0; --i)
        if (TMenuItem* item = PagePopup->Items(i); item->Name().startsWith(EditorItemName)) FreeObject(item);
    TqorComponent* first = SelectedObjects().isEmpty() ? nullptr : SelectedObjects().first();
    // Add Child is offered only for bands, and not for column footers or overlays. With nothing
    // selected it is hidden.
    Find<TMenuItem>("AddChildMI")
        ->SetVisible(ObjectAs<TqorBand>(first) && !ObjectAs<TqorColumnFooter>(first) &&
                     !ObjectAs<TqorOverlay>(first));
    // The editor puts its commands into this separate menu; copies of them are then added to the
    // popup.
    TObjectPtr<TPopupMenu> scratch(Construct<TPopupMenu>(nullptr));
    const std::unique_ptr<TqorComponentEditor> editor = EditorOf(this, scratch.get());
    TMenuItem* editMI = Find<TMenuItem>("EditMI1");
    // Edit is enabled only when the selected object has an editor and that editor reports
    // HasEditor.
    editMI->SetEnabled(editor && editor->HasEditor());
    if (!editor) return;
    editor->GetMenuItems();
    for (int i = 0; i < scratch->ItemsCount(); ++i) {
        const TMenuItem* command = scratch->Items(i);
        auto* item = Construct<TMenuItem>(this);
        // The numbered names all start with the prefix, so the next opening finds and removes
        // them.
        item->SetName(EditorItemName + QString::number(i));
        item->SetText(command->Text());
        // The tag carries the editor's command number, and OnComponentMenuClick passes it to
        // Execute.
        item->SetTag(command->Tag());
        item->SetIsChecked(command->IsChecked());
        item->OnClick = TNotifyEvent(this, &TqorDesignerForm::OnComponentMenuClick);
        PagePopup->AddObject(item);
    }
}

void TqorDesignerForm::OnComponentMenuClick(TObject* sender) {
    auto* item = ObjectAs<TMenuItem>(sender);
    // A new editor is made for the click, because the one built when the menu opened was destroyed
    // when PagePopupPopup returned. No menu is needed to run a command.
    const std::unique_ptr<TqorComponentEditor> editor = EditorOf(this, nullptr);
    if (!item || !editor) return;
    // The command receives the opposite of the item's checked state, so a checked item is run as
    // unchecking. A true result marks the template modified.
    if (editor->Execute(item->Tag(), !item->IsChecked())) SetModified(true);
}
