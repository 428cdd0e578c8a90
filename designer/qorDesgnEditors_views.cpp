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

bool Modifiable(const TqorComponent* object) {
    return !object->Restrictions().Contains(rfDontModify);
}

// Runs `command` on every selected object of class T that may be modified; True when there was
// one, whatever the tag.
template <class T, class F>
bool ForEachSelected(const TqorComponentEditor& editor, F command) {
    bool result = false;
    for (TqorComponent* object : editor.Designer()->SelectedObjects())
        if (auto* view = ObjectAs<T>(object); view && Modifiable(view)) {
            command(view);
            result = true;
        }
    return result;
}

QString Caption(const char* key) {
    return qorResources()->Get(QString::fromLatin1(key));
}

// A ticked picture command: its caption key, its tag and the property it shows and sets.
struct TPictureCommand {
    const char* Key;
    int Tag;
    bool (TqorPictureView::*Get)() const;
    void (TqorPictureView::*Set)(bool);
};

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
    auto* line = ObjectAs<TqorCustomLineView>(Component());
    if (!line) return;
    // The dot-matrix line is never diagonal.
    if (ObjectAs<TqorLineView>(line)) AddItem(Caption("lvDiagonal"), 0, line->Diagonal());
    AddItem(Caption("mvStretch"), 1, line->StretchMode() == smMaxHeight);
}

bool TqorLineEditor::Execute(int tag, bool checked) {
    const bool base = TqorComponentEditor::Execute(tag, checked);
    const bool met = ForEachSelected<TqorCustomLineView>(*this, [&](TqorCustomLineView* line) {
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
    TObjectPtr<TqorPictureEditorForm> dialog(Construct<TqorPictureEditorForm>(Designer()));
    dialog->Image->SetBitmap(view->Picture());
    if (qorShowModal(*dialog) != mrOk) return false;
    view->SetPicture(dialog->Image->Bitmap());
    qorCacheDesignedPicture(Designer(), view);
    return true;
}

void TqorPictureEditor::GetMenuItems() {
    auto* view = ObjectAs<TqorPictureView>(Component());
    if (!view) return;
    for (const TPictureCommand& command : PictureCommands)
        AddItem(Caption(command.Key), command.Tag, (view->*command.Get)());
    AddItem(QStringLiteral("-"), -1);
}

bool TqorPictureEditor::Execute(int tag, bool checked) {
    const bool base = TqorComponentEditor::Execute(tag, checked);
    const bool met = ForEachSelected<TqorPictureView>(*this, [&](TqorPictureView* view) {
        for (const TPictureCommand& command : PictureCommands)
            if (command.Tag == tag) (view->*command.Set)(checked);
    });
    return met || base;
}
