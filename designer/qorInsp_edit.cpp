// The object inspector's editing: selecting rows, committing typed values, running editors,
// the drop-down lists, the object combo box and the keys of the edit box.
#include "designer/qorInsp.h"

#include "designer/qorPopupForm.h"
#include "foundation/qorUtils.h"
#include "report/qorClass.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

// Clears both the key code and its character; `Edit1KeyDown` reaches it only for the keys it acted
// on, since every other key returns first.
void Consume(uint16_t& key, QChar& keyChar) {
    key = 0;
    keyChar = QChar();
}

} // namespace

// ---- rows and values

void TqorObjectInspector::SetItemIndex(int value) {
    PropL->SetText(QString());
    DescrL->SetText(QString());
    // Clamps the row: with 5 rows, 9 becomes 4 and -3 becomes -1; the Next key relies on this.
    if (value > Count() - 1) value = Count() - 1;
    if (value < 0) value = -1;
    Edit1->SetVisible(Count() > 0);
    // With no rows the edit box is hidden and nothing is committed, because there is no row to
    // write to.
    if (Count() == 0) {
        FItemIndex = -1;
        AdjustControls();
        return;
    }
    // Commits while `FItemIndex` still names the row being left, so the typed text goes to that
    // row and not to the new one.
    CommitEdit();
    FItemIndex = value;
    if (TqorPropertyItem* item = GetItem(value)) {
        const QString name = item->Editor()->GetName();
        FLastPosition = name;
        PropL->SetText(name);
        auto* list = static_cast<TqorPropertyList*>(item->Collection());
        // The description is filled only when the row's list has a component and the inspected
        // objects are still alive.
        if (list && list->Component() && TargetsAlive())
            DescrL->SetText(HintText(name, list->Component()->ClassName()));
    }
    AdjustControls();
}

void TqorObjectInspector::CommitEdit() {
    // The flag is cleared before writing, so a nested call made while `SetValue` runs finds
    // nothing left to commit.
    if (!FEditModified) return;
    FEditModified = false;
    if (GetItem(FItemIndex)) SetValue(FItemIndex, Edit1->Text());
}

void TqorObjectInspector::SetValue(int index, const QString& text) {
    TqorPropertyItem* item = GetItem(index);
    // The objects went without the designer saying so: there is nothing left to write to.
    if (!item || !TargetsAlive()) return;
    try {
        item->Editor()->SetValue(text);
    } catch (const std::exception& e) {
        ShowError(e);
        // A rejected value is replaced in the edit box by the editor's current value, but only if
        // the row is still the selected one; nothing is marked modified.
        if (index == FItemIndex) FillEdit(item->Editor()->GetValue());
        return;
    }
    DoModify();
    PB->Repaint();
}

void TqorObjectInspector::RunEditor() {
    TqorPropertyItem* item = GetItem(FItemIndex);
    if (!item || !TargetsAlive()) return;
    bool changed = false;
    try {
        // `Edit` returns whether the value changed; when it did not, neither the labels nor the
        // modified state are touched.
        changed = item->Editor()->Edit();
    } catch (const std::exception& e) {
        // A dialog editor's failure is reported like a rejected value.
        ShowError(e);
        // Refills the edit box only if the same item is still at the selected index after the
        // editor ran.
        if (GetItem(FItemIndex) == item) FillEdit(item->Editor()->GetValue());
        return;
    }
    if (!changed) return;
    // Selecting the same row again refreshes the labels and the controls after a dialog editor
    // changed the value.
    SetItemIndex(FItemIndex);
    DoModify();
}

void TqorObjectInspector::ShowError(const std::exception& error) {
    const auto* exception = dynamic_cast<const Exception*>(&error);
    // Prefers the framework exception's message; any other exception's text is decoded with the
    // local 8-bit codec.
    qorErrorMsg(exception ? exception->Message() : QString::fromLocal8Bit(error.what()));
}

void TqorObjectInspector::DoModify() {
    const QList<TPersistent*> objects = Selection();
    // With exactly one object selected, its combo box entry is refreshed. Only components get new
    // text, since their name may have changed.
    if (objects.size() == 1 && TargetsAlive()) {
        // `ObjectsCBClick` returns at once while this flag is up, so reselecting the entry here
        // does not change the selection.
        FUpdatingObjectsCB = true;
        TStrings* items = ObjectsCB->Items();
        const int index = items->IndexOfObject(objects.front());
        if (index >= 0) {
            if (ObjectAs<TComponent>(objects.front())) items->Put(index, EntryText(objects.front()));
            ObjectsCB->SetItemIndex(index);
        }
        FUpdatingObjectsCB = false;
    }
    OnModify(this);
}

void TqorObjectInspector::FillEdit(const QString& text) {
    // The filled text counts as unmodified, so `CommitEdit` will not write it back.
    FFillingEdit = true;
    Edit1->SetText(text);
    FFillingEdit = false;
    FEditModified = false;
}

// ---- the edit box

void TqorObjectInspector::Edit1KeyDown(TObject*, uint16_t& key, QChar& keyChar, TShiftState) {
    if (Count() == 0) return;
    switch (key) {
    case vk::Return: {
        TqorPropertyItem* item = GetItem(FItemIndex);
        // Return opens the dialog of a dialog property and otherwise commits the typed text;
        // either way the text is selected afterwards.
        if (item && item->Editor()->GetAttributes().Contains(paDialog))
            RunEditor();
        else
            CommitEdit();
        Edit1->SelectAll();
        break;
    }
    case vk::Up:
        if (FItemIndex > 0) SetItemIndex(FItemIndex - 1);
        break;
    case vk::Down:
        if (FItemIndex < Count() - 1) SetItemIndex(FItemIndex + 1);
        break;
    case vk::Prior:
        // Prior moves up by a page but stops at row 0. Next relies on `SetItemIndex`'s clamp: with
        // 20 rows, row 15 and 10 visible rows, 25 becomes 19.
        SetItemIndex(std::max(0, FItemIndex - VisibleRows()));
        break;
    case vk::Next:
        SetItemIndex(FItemIndex + VisibleRows());
        break;
    default:
        return;
    }
    Consume(key, keyChar);
}

void TqorObjectInspector::Edit1MouseDown(TObject*, TMouseButton button, TShiftState, float, float) {
    if (button == mbLeft) RunEditor();
}

void TqorObjectInspector::Edit1Exit(TObject*) {
    // Skips the commit while the inspector is being destroyed.
    if (ComponentState().Contains(csDestroying)) return;
    CommitEdit();
}

void TqorObjectInspector::EditBtnClick(TObject*) {
    RunEditor();
}

void TqorObjectInspector::FormDeactivate(TObject*) {
    // `ComboBtnClick` raises `FDisableUpdate` only around showing the pop-up, so a deactivation
    // during that call leaves the row alone.
    if (!FDisableUpdate) SetItemIndex(FItemIndex);
}

void TqorObjectInspector::FormKeyDown(TObject*, uint16_t& key, QChar& keyChar, TShiftState shift) {
    if (FDesigner && FDesigner->OnKeyDown.Assigned()) FDesigner->OnKeyDown(this, key, keyChar, shift);
}

// ---- drop-down lists

TListBox* TqorObjectInspector::PopupList() const {
    return FPopupLB;
}

void TqorObjectInspector::ComboBtnMouseDown(TObject*, TMouseButton, TShiftState, float, float) {
    const double closedAt = qorPopupFormClosedAt();
    // True when a pop-up closed less than 0.1 s ago. The press that closed the list is then
    // followed by this button's click, which must not reopen the list. A zero time means no pop-up
    // has ever closed.
    FPopupLBVisible = closedAt > 0 && qorPopupClockNow() - closedAt < 0.1;
}

void TqorObjectInspector::ComboBtnClick(TObject*) {
    if (FPopupLBVisible) {
        // The press closed the list; it does not open it again.
        FPopupLBVisible = false;
        Edit1->SetFocus();
        return;
    }
    TqorPropertyItem* item = GetItem(FItemIndex);
    if (!item || !TargetsAlive()) return;
    CommitEdit();
    TqorPropertyEditor* editor = item->Editor();
    try {
        // `GetValues` fills the editor's `Values`; when the list is empty nothing is shown.
        editor->GetValues();
    } catch (const std::exception& e) {
        ShowError(e);
        return;
    }
    TStrings* values = editor->Values();
    if (values->Count() == 0) return;

    if (FPopupForm) FPopupForm->Close();
    // The pop-up frees itself when closed, and the free notification lets the inspector learn of
    // it.
    FPopupForm = Construct<TqorPopupForm>(this);
    FPopupForm->FreeNotification(this);
    FPopupLB = Construct<TListBox>(FPopupForm);
    FPopupLB->SetName(QStringLiteral("PopupLB"));
    FPopupLB->SetParent(FPopupForm);
    FPopupLB->SetAlign(alClient);
    FPopupLB->Items()->Assign(values);
    FPopupLB->OnClick = TNotifyEvent(this, &TqorObjectInspector::LBClick);
    // Preselects the entry equal to the edit text, or none when `IndexOf` finds nothing.
    FPopupLB->SetItemIndex(values->IndexOf(Edit1->Text()));

    const QFontMetricsF metrics(FPopupLB->Widget()->font());
    float w = 0;
    for (int i = 0; i < values->Count(); ++i)
        w = std::max(w, float(metrics.horizontalAdvance(values->Get(i))));
    w += 8;
    if (editor->GetAttributes().Contains(paOwnerDraw)) w += float(editor->GetExtraLBSize());
    // At most 8 rows are shown; a longer list gets 8 more pixels of width.
    const int shown = std::min(values->Count(), 8);
    if (values->Count() > 8) w += 8;

    const QPoint anchor = Edit1->Widget()->mapToGlobal(QPoint(0, Edit1->Widget()->height()));
    const float column = GridWidth() - FSplitterPos;
    float left;
    float width;
    // A list narrower than the value column starts at the edit box's left edge and takes the
    // column's width. A wider one keeps its right edge at the column's: column 100 and w 150 give
    // left = x - 52, width 150.
    if (w < column) {
        left = float(anchor.x()) - 3;
        width = column + 1;
    } else {
        left = float(anchor.x()) + std::round(column - w) - 2;
        width = w;
    }
    float top = float(anchor.y());
    const float height = shown * FRowHeight + 2;
    if (left < 0) left = 0;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const float bottom = float(screen->geometry().bottom());
        // Lifts the list so that its bottom stays on the primary screen.
        if (top + height > bottom) top = bottom - height;
    }
    FPopupForm->SetBounds(int(left), int(top), int(width), int(height));
    FDisableUpdate = true;
    FPopupForm->Show();
    FDisableUpdate = false;
}

void TqorObjectInspector::LBClick(TObject*) {
    if (!FPopupLB) return;
    const int selected = FPopupLB->ItemIndex();
    // With no entry picked, the current edit text is written again.
    const QString text = selected >= 0 ? FPopupLB->Items()->Get(selected) : Edit1->Text();
    if (FPopupForm) FPopupForm->Close();
    // Fills the edit box as unmodified and then writes the value directly, so `CommitEdit` has
    // nothing left to write.
    FillEdit(text);
    Edit1->SetFocus();
    Edit1->SelectAll();
    SetValue(FItemIndex, text);
}

// ---- the object combo box

void TqorObjectInspector::ObjectsCBClick(TObject*) {
    if (FUpdatingObjectsCB) return;
    const int index = ObjectsCB->ItemIndex();
    TPersistent* object = EntryObject(index);
    // What is typed belongs to the object being left.
    CommitEdit();
    // With a temporary list only the inspector's rows change. Otherwise the designer's selection
    // is replaced, and it stays empty if the object is not a `TqorComponent`.
    if (FUsesTempList) {
        FTempList.clear();
        if (object) FTempList.append(object);
        BuildRows();
    } else if (FSelectedObjects) {
        FSelectedObjects->clear();
        if (auto* component = ObjectAs<TqorComponent>(object)) FSelectedObjects->append(component);
        SetSelectedObjects(FSelectedObjects);
    }
    Edit1->SetFocus();
    OnSelectionChanged(this);
}
