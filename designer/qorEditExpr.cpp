// The expression editor.
#include "designer/qorEditExpr.h"

#include "designer/qorDataTree.h"
#include "designer/qorDataTreeDrop.h"
#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/ControlsTree.h"
#include "platform/TypeInfo.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

#include <QPoint>

namespace {

// Where the data tree was when the editor last closed, for the run.
QPoint& KeptTreePosition() {
    // A function-local static, created on the first call and shared by every expression editor
    // shown during the run; until an editor has closed once, it holds QPoint's default of (0, 0).
    static QPoint position;
    return position;
}

} // namespace

void TqorExprEditorForm::DeclareClass(TDeclare& c) {
    c.Name("TqorExprEditorForm");
}

TqorExprEditorForm::TqorExprEditorForm(TComponent* owner)
    : TPublished(owner), Panel(qorNewControl<TPanel>(this, this, u"Panel")),
      Splitter1(qorNewControl<TSplitter>(this, this, u"Splitter1")),
      Panel2(qorNewControl<TPanel>(this, this, u"Panel2")),
      ExprL(qorNewControl<TLabel>(this, Panel2, u"ExprL")),
      ExprMemo(qorNewControl<TMemo>(this, this, u"ExprMemo")),
      Panel1(qorNewControl<TPanel>(this, this, u"Panel1")), OkB(qorNewControl<TButton>(this, Panel1, u"OkB")),
      CancelB(qorNewControl<TButton>(this, Panel1, u"CancelB")) {
    SetFitsTexts(true);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 460);
    // Panel1, ExprMemo, Panel2 and Splitter1 all take alBottom, and Panel takes whatever client
    // area is left, which is where the data tree is hosted.
    Panel1->SetHeight(36);
    Panel1->SetAlign(alBottom);
    qorPlaceOkCancel(Panel1, OkB, CancelB, 412, 6);
    OkB->SetDefault(false); // Enter breaks the expression's line
    ExprMemo->SetHeight(90);
    ExprMemo->SetAlign(alBottom);
    Panel2->SetHeight(20);
    Panel2->SetAlign(alBottom);
    ExprL->SetAlign(alClient);
    // Aligned first: a splitter starts on the left, where its height is not its own.
    Splitter1->SetAlign(alBottom);
    Splitter1->SetHeight(4);
    Panel->SetAlign(alClient);
    ExprMemo->SetWordWrap(true);

    // The same dialog key handling is hooked on the memo, which holds the focus once the form
    // shows, and on the form itself.
    ExprMemo->OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    OnShow = TNotifyEvent(
        [this](TObject*) {
            // FDataTree is created only at the end of the constructor, so these handlers depend on
            // it existing before the form is shown, hidden or resized.
            FDataTree->SetLastPosition(KeptTreePosition());
            ExprMemo->SetFocus();
        },
        this);
    // Saved on every hide, so the next editor opened during the run puts its tree back at this
    // position.
    OnHide = TNotifyEvent([this](TObject*) { KeptTreePosition() = FDataTree->GetLastPosition(); }, this);
    OnResize = TNotifyEvent([this](TObject*) { FDataTree->UpdateSize(); }, this);

    SetCaption(qorGet(4400));
    ExprL->SetText(qorGet(4401));
    // If the owner is not a designer, FReport stays null and the data tree is built for a null
    // report.
    auto* designer = ObjectAs<TqorCustomDesigner>(owner);
    FReport = designer ? designer->Report : nullptr;
    // Created last because the tree needs Panel as its host and ExprMemo as its insertion target,
    // and both must already exist.
    FDataTree = qorExpressionDataTree(FReport, Panel, ExprMemo);
}

TqorExprEditorForm::~TqorExprEditorForm() = default;

QString TqorExprEditorForm::Expression() const {
    return qorMemoText(ExprMemo);
}

void TqorExprEditorForm::InsertFromTree() {
    // Replaces the memo's current selection with the field name of the tree's picked item.
    qorInsertIntoExpression(ExprMemo, FDataTree->GetFieldName());
}

bool TqorExprEditorForm::ExprMemoDragOver(TObject* source) const {
    // Empty drop text, whether from a source other than the tree or from an item with nothing to
    // insert, refuses the drag.
    return !qorDataTreeDropText(FDataTree.get(), source).isEmpty();
}

void TqorExprEditorForm::ExprMemoDragDrop(TObject* source) {
    qorInsertIntoExpression(ExprMemo, qorDataTreeDropText(FDataTree.get(), source));
}

QString qorEditExpression(TqorCustomDesigner* designer, const QString& expr) {
    // TObjectPtr owns the dialog, so it is destroyed when this function returns, after its text
    // has been read.
    TObjectPtr<TqorExprEditorForm> dialog(Construct<TqorExprEditorForm>(designer));
    dialog->ExprMemo->SetText(expr);
    // Any result other than mrOk gives an empty string, so the caller sees Cancel and an emptied
    // expression the same way.
    return qorShowModal(*dialog) == mrOk ? dialog->Expression() : QString();
}
