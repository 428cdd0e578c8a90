// The variables editor.
#include "designer/qorEditVar.h"

#include "designer/qorDataTree.h"
#include "designer/qorDataTreeDrop.h"
#include "designer/qorEditDialog.h"
#include "designer/qorEditStrings.h"
#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Dialogs.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_report.h"
#include "report/qorModalForm.h"
#include "report/qorVariables.h"

#include <QPoint>

namespace {

// Where the data tree was when an editor last closed, for the run.
QPoint& KeptTreePosition() {
    // One position is shared by every editor for the program's run. It starts as a default QPoint
    // until an editor is first hidden.
    static QPoint position;
    return position;
}

// The longest variable name a line of the list gives.
constexpr int MaxNameLength = 255;

} // namespace

void TqorVarEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorVarEditorForm");
}

TqorVarEditorForm::TqorVarEditorForm(TComponent* owner)
    : TPublished(owner), ToolBar(qorNewControl<TToolBar>(this, this, u"ToolBar")),
      NewCategoryB(qorNewControl<TSpeedButton>(this, ToolBar, u"NewCategoryB", 2, 2, 64, 26)),
      NewVarB(qorNewControl<TSpeedButton>(this, ToolBar, u"NewVarB", 68, 2, 64, 26)),
      EditB(qorNewControl<TSpeedButton>(this, ToolBar, u"EditB", 134, 2, 50, 26)),
      DeleteB(qorNewControl<TSpeedButton>(this, ToolBar, u"DeleteB", 186, 2, 50, 26)),
      EditListB(qorNewControl<TSpeedButton>(this, ToolBar, u"EditListB", 244, 2, 50, 26)),
      LoadB(qorNewControl<TSpeedButton>(this, ToolBar, u"LoadB", 302, 2, 50, 26)),
      SaveB(qorNewControl<TSpeedButton>(this, ToolBar, u"SaveB", 354, 2, 50, 26)),
      CancelB(qorNewControl<TSpeedButton>(this, ToolBar, u"CancelB", 412, 2, 56, 26)),
      OkB(qorNewControl<TSpeedButton>(this, ToolBar, u"OkB", 470, 2, 56, 26)),
      VarTree(Construct<TqorTreeView>(this)), ExprPanel(qorNewControl<TPanel>(this, this, u"ExprPanel")),
      ExprL(qorNewControl<TLabel>(this, ExprPanel, u"ExprL")),
      ExprMemo(qorNewControl<TMemo>(this, ExprPanel, u"ExprMemo")),
      Panel(qorNewControl<TPanel>(this, this, u"Panel")),
      Splitter1(qorNewControl<TSplitter>(this, this, u"Splitter1")),
      Splitter2(qorNewControl<TSplitter>(this, this, u"Splitter2")), FVariables(Construct<TqorVariables>()) {
    SetFitsTexts(true);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 620, 440);
    ToolBar->SetHeight(30);
    ToolBar->SetAlign(alTop);
    ExprPanel->SetHeight(90);
    ExprPanel->SetAlign(alBottom);
    ExprL->SetHeight(18);
    ExprL->SetAlign(alTop);
    ExprMemo->SetAlign(alClient);
    // Aligned first: a splitter starts on the left, where its height is not its own.
    Splitter1->SetAlign(alBottom);
    Splitter1->SetHeight(4);
    Panel->SetWidth(220);
    Panel->SetAlign(alRight);
    Splitter2->SetWidth(4);
    Splitter2->SetAlign(alRight);
    VarTree->SetName(QStringLiteral("VarTree"));
    VarTree->SetParent(this);
    VarTree->SetAlign(alClient);
    VarTree->SetEditable(true);

    CancelB->SetModalResult(mrCancel);
    OkB->SetModalResult(mrOk);
    // Each toolbar button is bound to its handler through a member function pointer. Cancel and OK
    // are left out because their modal results close the form.
    const std::pair<TSpeedButton*, void (TqorVarEditorForm::*)(TObject*)> actions[] = {
        {NewCategoryB, &TqorVarEditorForm::NewCategoryBClick},
        {NewVarB, &TqorVarEditorForm::NewVarBClick},
        {EditB, &TqorVarEditorForm::EditBClick},
        {DeleteB, &TqorVarEditorForm::DeleteBClick},
        {EditListB, &TqorVarEditorForm::EditListBClick},
        {LoadB, &TqorVarEditorForm::LoadBClick},
        {SaveB, &TqorVarEditorForm::SaveBClick}};
    for (const auto& [button, action] : actions)
        button->OnClick =
            TNotifyEvent([this, action = action](TObject* sender) { (this->*action)(sender); }, this);
    VarTree->OnChange = TNotifyEvent([this](TObject*) { SelectionChanged(); }, this);
    VarTree->OnEdited =
        TqorOnEditedEvent([this](TObject*, TTreeViewItem* item, QString& text) { Edited(item, text); }, this);
    VarTree->OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { VarTreeKeyDown(key, shift); }, this);
    ExprMemo->OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    // At form level only F1 and Ctrl+Enter go to qorDialogKey; other keys stay with the focused
    // control.
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) {
            if (key == vk::F1 || (key == vk::Return && shift.Contains(ssCtrl)))
                qorDialogKey(this, key, shift);
        },
        this);
    OnClose = TCloseEvent([this](TObject* sender, TCloseAction& action) { FormClose(sender, action); }, this);
    // The data tree's position is saved on hide, and FormCreate restores it for the next editor.
    OnHide = TNotifyEvent([this](TObject*) { KeptTreePosition() = FDataTree->GetLastPosition(); }, this);
    OnResize = TNotifyEvent([this](TObject*) { FDataTree->UpdateSize(); }, this);
    FormCreate(this);
}

TqorVarEditorForm::~TqorVarEditorForm() = default;

// The editor works on a copy of the report's variables. Without a designer owner FReport is null,
// the copy stays empty, and FormClose gives nothing back.
void TqorVarEditorForm::FormCreate(TObject*) {
    SetCaption(qorGet(2900));
    qorSetTexts({{NewCategoryB, 2901},
                 {NewVarB, 2902},
                 {EditB, 2903},
                 {DeleteB, 2904},
                 {EditListB, 2905},
                 {LoadB, 2906},
                 {SaveB, 2907},
                 {CancelB, 2},
                 {OkB, 1}},
                true);
    ExprL->SetText(qorGet(2908));

    auto* designer = ObjectAs<TqorCustomDesigner>(Owner());
    FReport = designer ? designer->Report : nullptr;
    if (FReport) FVariables->Assign(FReport->Variables());

    // The data tree is built inside Panel and inserts into ExprMemo.
    FDataTree = qorExpressionDataTree(FReport, Panel, ExprMemo);
    FDataTree->SetLastPosition(KeptTreePosition());
    FillVariables();
}

TqorVariable* TqorVarEditorForm::ItemVariable(TTreeViewItem* item) {
    auto* treeItem = ObjectAs<TqorTreeViewItem>(item);
    return treeItem ? ObjectAs<TqorVariable>(treeItem->Data()) : nullptr;
}

// Rebuilds the tree from the flat list. A category's stored name carries a leading character that
// mid(1) drops, and each variable hangs under the nearest category before it, or under the root if
// none precedes it. For example, [" Totals", "Grand"] gives the item Totals with child Grand.
// FUpdating keeps SelectionChanged from firing while the tree is rebuilt, and FShown is cleared so
// no stale variable is written to.
void TqorVarEditorForm::FillVariables() {
    FUpdating = true;
    FShown = nullptr;
    ExprMemo->SetText(QString());
    VarTree->Clear();
    FRoot = VarTree->AddItem(VarTree, QString());
    TqorTreeViewItem* category = nullptr;
    for (int i = 0; i < FVariables->Count(); ++i) {
        TqorVariable* variable = FVariables->Items(i);
        TqorTreeViewItem* item;
        if (variable->IsCategory()) {
            item = category = VarTree->AddItem(FRoot, variable->Name().mid(1));
        } else {
            item = VarTree->AddItem(category ? category : FRoot, variable->Name());
        }
        item->SetData(variable);
    }
    UpdateRootCaption();
    VarTree->ExpandAll();
    FUpdating = false;
}

// The caption is chosen by whether the root has any child items.
void TqorVarEditorForm::UpdateRootCaption() {
    FRoot->SetText(
        qorResources()->Get(FRoot->Count() > 0 ? QStringLiteral("vaVar") : QStringLiteral("vaNoVar")));
}

// Searches two levels only, the root's children and their children, and returns nullptr when
// nothing matches.
TqorTreeViewItem* TqorVarEditorForm::ItemOf(const TqorVariable* variable) const {
    for (int i = 0; i < FRoot->Count(); ++i) {
        TTreeViewItem* item = FRoot->Items(i);
        if (ItemVariable(item) == variable) return ObjectAs<TqorTreeViewItem>(item);
        for (int j = 0; j < item->Count(); ++j)
            if (ItemVariable(item->Items(j)) == variable) return ObjectAs<TqorTreeViewItem>(item->Items(j));
    }
    return nullptr;
}

QString TqorVarEditorForm::Expression() const {
    return qorMemoText(ExprMemo);
}

// The variable is looked up by name, so a variable no longer in the list gets no value.
void TqorVarEditorForm::CommitExpression() {
    if (FShown && FVariables->IndexOf(FShown->Name()) >= 0) FShown->SetValue(Variant(Expression()));
}

// Before the selection moves, the typed expression is stored into the variable shown so far.
// Categories and the root show an empty box, and FUpdating covers the SetText.
void TqorVarEditorForm::SelectionChanged() {
    if (FUpdating) return;
    CommitExpression();
    TqorVariable* variable = ItemVariable(VarTree->Selected());
    FShown = variable && !variable->IsCategory() ? variable : nullptr;
    FUpdating = true;
    ExprMemo->SetText(FShown ? VarToStr(FShown->Value()) : QString());
    FUpdating = false;
}

// Tries stem1, stem2 and so on, so the bare stem is never returned. If "New Variable1" is taken,
// the result is "New Variable2".
QString TqorVarEditorForm::FreeName(const QString& stem) const {
    for (int n = 1;; ++n) {
        const QString name = stem + QString::number(n);
        if (FVariables->IndexOf(name) < 0) return name;
    }
}

// The stem's leading space marks the name as a category, so " New Category1" is stored and the
// tree shows "New Category1". The category is appended at the end of the list.
void TqorVarEditorForm::NewCategoryBClick(TObject*) {
    const QString name = FreeName(QStringLiteral(" New Category"));
    TqorVariable* category = FVariables->Add();
    category->SetName(name);
    VarTree->AddItem(FRoot, name.mid(1))->SetData(category);
    UpdateRootCaption();
}

void TqorVarEditorForm::NewVarBClick(TObject*) {
    // With an empty list no variable is added, so a category has to come first (Insert in the tree
    // does that).
    if (FVariables->Count() == 0) return;
    // The selected category, the category of the selected variable, else the last category.
    TTreeViewItem* selected = VarTree->Selected();
    TTreeViewItem* target = nullptr;
    if (selected && selected != FRoot)
        target = selected->ParentItem() == FRoot ? selected : selected->ParentItem();
    if (target && !ItemVariable(target)->IsCategory()) target = nullptr; // a variable with no category
    if (!target)
        for (int i = FRoot->Count() - 1; i >= 0 && !target; --i)
            if (TqorVariable* v = ItemVariable(FRoot->Items(i)); v && v->IsCategory())
                target = FRoot->Items(i);

    const QString name = FreeName(QStringLiteral("New Variable"));
    if (target) {
        // The category is passed without its leading space. The else branch is reached only when
        // no category exists, so appending at the end leaves the variable outside every category,
        // as FillVariables would place it.
        FVariables->AddVariable(ItemVariable(target)->Name().mid(1), name, Variant(QString()));
    } else {
        FVariables->Add()->SetName(name);
        FVariables->Items(FVariables->Count() - 1)->SetValue(Variant(QString()));
    }
    // The new variable is found again by its name.
    TqorVariable* variable = FVariables->Items(FVariables->IndexOf(name));
    TqorTreeViewItem* item = VarTree->AddItem(target ? target : FRoot, name);
    item->SetData(variable);
    if (target) target->SetIsExpanded(true);
    // Selecting the new item runs SelectionChanged, which commits the previous expression and
    // shows the new empty value.
    VarTree->SetSelected(item);
    UpdateRootCaption();
}

void TqorVarEditorForm::EditBClick(TObject*) {
    if (VarTree->Selected() && VarTree->Selected() != FRoot) VarTree->DoEdit();
}

// `text` is both input and output: whatever it holds on return becomes the item's label. The root
// has no variable and keeps its text.
void TqorVarEditorForm::Edited(TTreeViewItem* item, QString& text) {
    TqorVariable* variable = ItemVariable(item);
    if (!variable) {
        text = item->Text();
        return;
    }
    const bool category = variable->IsCategory();
    const QString oldName = variable->Name();
    // Category names are compared and stored with the leading space, so renaming the category
    // Totals to Sums stores " Sums".
    const QString newName = category ? QStringLiteral(" ") + text : text;
    if (newName == oldName) return;
    // On a duplicate name the label reverts to the old name and the name in the list is unchanged.
    if (FVariables->IndexOf(newName) >= 0) {
        text = category ? oldName.mid(1) : oldName;
        qorErrorMsg(qorResources()->Get(QStringLiteral("vaDupName")));
        return;
    }
    variable->SetName(newName);
}

void TqorVarEditorForm::DeleteBClick(TObject*) {
    TTreeViewItem* selected = VarTree->Selected();
    TqorVariable* variable = ItemVariable(selected);
    // The root has no variable, so deleting it does nothing.
    if (!variable) return;
    // A category takes its variables with it, the one shown perhaps among them.
    CommitExpression();
    FShown = nullptr;
    if (variable->IsCategory())
        FVariables->DeleteCategory(variable->Name().mid(1));
    else
        FVariables->DeleteVariable(variable->Name());
    // FUpdating stops the selection change during removal from committing or showing anything. The
    // explicit SelectionChanged call then shows whatever is selected afterwards.
    FUpdating = true;
    FreeObject(selected);
    FUpdating = false;
    SelectionChanged();
    UpdateRootCaption();
}

void TqorVarEditorForm::VarTreeKeyDown(uint16_t& key, TShiftState) {
    // While a label is being edited, the keys belong to the in-place editor.
    if (VarTree->IsEditing()) return;
    if (key == vk::Insert) {
        if (FRoot->Count() == 0)
            NewCategoryBClick(this);
        else
            NewVarBClick(this);
    } else if (key == vk::Delete) {
        DeleteBClick(this);
    } else if (key == vk::F1 + 1) { // F2
        EditBClick(this);
    } else {
        return;
    }
    // Setting key to 0 marks a handled key; unhandled keys return earlier with key untouched.
    key = 0;
}

// The list is shown as text in the reverse of how it is stored: categories as bare names,
// variables with a leading space. For example, [" Totals", "Sum"] becomes the lines "Totals" and "
// Sum". The expression is committed first so its value carries over.
void TqorVarEditorForm::EditListBClick(TObject*) {
    CommitExpression();
    TObjectPtr<TqorStringsEditorForm> dialog(Construct<TqorStringsEditorForm>(this));
    TStrings* lines = dialog->Memo->Lines();
    for (int i = 0; i < FVariables->Count(); ++i) {
        const QString& name = FVariables->Items(i)->Name();
        lines->Add(FVariables->Items(i)->IsCategory() ? name.mid(1) : QStringLiteral(" ") + name);
    }
    if (qorShowModal(*dialog) != mrOk) return;

    TObjectPtr<TqorVariables> list(Construct<TqorVariables>());
    for (int i = 0; i < lines->Count(); ++i) {
        const QString line = lines->Strings(i);
        if (line.trimmed().isEmpty()) continue;
        TqorVariable* item = list->Add();
        // Indented lines are variables, cut to MaxNameLength characters, and keep the old value
        // when the name existed before. Every other non-blank line becomes a category.
        if (line.startsWith(u' ')) {
            const QString name = line.mid(1).left(MaxNameLength);
            item->SetName(name);
            const int old = FVariables->IndexOf(name);
            item->SetValue(old >= 0 ? FVariables->Items(old)->Value() : Variant(QString()));
        } else {
            item->SetName(QStringLiteral(" ") + line);
        }
    }
    FVariables->Assign(list.get());
    FillVariables();
    VarTree->SetSelected(FRoot);
}

void TqorVarEditorForm::LoadBClick(TObject*) {
    TObjectPtr<TOpenDialog> dialog(Construct<TOpenDialog>(nullptr));
    dialog->Filter = qorGet(2909);
    dialog->DefaultExt = QStringLiteral(".qd3");
    if (!dialog->Execute()) return;
    // A file that does not read leaves the list and the items showing it as they were.
    TObjectPtr<TqorVariables> loaded(Construct<TqorVariables>());
    loaded->LoadFromFile(dialog->FileName);
    // The expression being typed is dropped, not committed.
    FShown = nullptr;
    FVariables->Assign(loaded.get());
    FillVariables();
}

void TqorVarEditorForm::SaveBClick(TObject*) {
    // Selecting the root moves the shown value into the copy, and the explicit commit follows, so
    // the saved file includes the expression being typed.
    VarTree->SetSelected(FRoot);
    CommitExpression();
    TObjectPtr<TSaveDialog> dialog(Construct<TSaveDialog>(nullptr));
    dialog->Filter = qorGet(2910);
    dialog->DefaultExt = QStringLiteral(".qd3");
    if (!dialog->Execute()) return;
    FVariables->SaveToFile(dialog->FileName);
}

// Thin forwarder for the data tree's insert into the expression box.
void TqorVarEditorForm::InsertText(const QString& text) {
    qorInsertIntoExpression(ExprMemo, text);
}

void TqorVarEditorForm::FormClose(TObject*, TCloseAction&) {
    // On cancel, or with no report, the report's variables are left unchanged.
    if (ModalResult() != mrOk || !FReport) return;
    // The expression being typed is kept too.
    CommitExpression();
    FReport->Variables()->Assign(FVariables.get());
}
