// The component editors of lines and pictures.
#include "designer/qorDesgnEditors.h"

#include "designer/qorDesgnEditors_values.h"
#include "designer/qorEditPicture.h"
#include "foundation/qorRes.h"
#include "platform/Bitmap.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_line.h"
#include "report/qorClass_picture.h"
#include "report/qorModalForm.h"

namespace {

// A ticked picture command: its caption key, its tag and the property it shows and sets.
struct TPictureCommand {
    // Key is the caption key looked up through Caption for the menu text. Tag is the menu tag that
    // Execute gets back, so each row's tag must differ from the others. Get and Set are member
    // pointers that read and write the ticked state.
    const char* Key;
    int Tag;
    bool (TqorPictureView::*Get)() const;
    void (TqorPictureView::*Set)(bool);
};

// GetMenuItems reads this table for each item's caption and tick, and Execute reads it for the
// setter. A new row adds both the menu item and its action.
constexpr TPictureCommand PictureCommands[] = {
    {"pvAutoSize", 0, &TqorPictureView::AutoSize, &TqorPictureView::SetAutoSize},
    {"mvStretch", 1, &TqorPictureView::Stretched, &TqorPictureView::SetStretched},
    {"pvCenter", 2, &TqorPictureView::Center, &TqorPictureView::SetCenter},
    {"pvAspect", 3, &TqorPictureView::KeepAspectRatio, &TqorPictureView::SetKeepAspectRatio},
};

} // namespace

// ---- lines

void TqorLineEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorLineEditor");
}

void TqorLineEditor::GetMenuItems() {
    // The line items are added only when the component is a line view; otherwise only the base
    // items appear.
    if (auto* line = ObjectAs<TqorCustomLineView>(Component())) {
        // The dot-matrix line is never diagonal.
        if (ObjectAs<TqorLineView>(line)) AddItem(Caption("lvDiagonal"), 0, line->Diagonal());
        // The item is ticked only for smMaxHeight. Unticking writes smDontStretch, so any other
        // stretch mode is replaced by smDontStretch.
        AddItem(Caption("mvStretch"), 1, line->StretchMode() == smMaxHeight);
    }
    TqorViewEditor::GetMenuItems();
}

bool TqorLineEditor::Execute(int tag, bool checked) {
    // The base editor runs first with the same tag. The tag is then applied to every modifiable
    // line, and the result is true if either one reports it.
    const bool base = TqorViewEditor::Execute(tag, checked);
    const bool met = ForEachModifiable<TqorCustomLineView>([&](TqorCustomLineView* line) {
        if (tag == 0) line->SetDiagonal(checked);
        if (tag == 1) line->SetStretchMode(checked ? smMaxHeight : smDontStretch);
    });
    return met || base;
}

// ---- pictures

void TqorPictureEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorPictureEditor");
}

bool TqorPictureEditor::Edit() {
    auto* view = ObjectAs<TqorPictureView>(Component());
    if (!view) return false;
    // TObjectPtr frees the dialog when Edit returns. The dialog is built with the designer as its
    // owner.
    TObjectPtr<TqorPictureEditorForm> dialog(Construct<TqorPictureEditorForm>(Designer()));
    dialog->Image->SetBitmap(view->Picture());
    // Cancel leaves both the picture and the picture cache untouched and reports no change.
    if (qorShowModal(*dialog) != mrOk) return false;
    view->SetPicture(dialog->Image->Bitmap());
    // This must come after SetPicture, so the cache receives the new picture and the undo buffer
    // and clipboard can refer to it by index.
    qorCacheDesignedPicture(Designer(), view);
    return true;
}

void TqorPictureEditor::GetMenuItems() {
    if (auto* view = ObjectAs<TqorPictureView>(Component())) {
        // The ticks show only the component's own view, not the rest of the selection.
        for (const TPictureCommand& command : PictureCommands)
            AddItem(Caption(command.Key), command.Tag, (view->*command.Get)());
        // The separator's tag is -1, which matches no row of the table, so Execute ignores it
        // here.
        AddItem(QStringLiteral("-"), -1);
    }
    TqorViewEditor::GetMenuItems();
}

bool TqorPictureEditor::Execute(int tag, bool checked) {
    const bool base = TqorViewEditor::Execute(tag, checked);
    // Each modifiable picture view gets the setter of the row whose tag matches. A tag that
    // matches no row changes nothing at this level.
    const bool met = ForEachModifiable<TqorPictureView>([&](TqorPictureView* view) {
        for (const TPictureCommand& command : PictureCommands)
            if (command.Tag == tag) (view->*command.Set)(checked);
    });
    return met || base;
}
