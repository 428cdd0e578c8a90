// The expression editor.
#include "designer/qorEditExpr.h"

#include "designer/qorDataTree.h"
#include "designer/qorEditDialog.h"
#include "foundation/qorRes.h"
#include "platform/ControlsTree.h"
#include "platform/TypeInfo.h"
#include "report/qorClass_seams.h"
#include "report/qorModalForm.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QPoint>

namespace {

// Where the data tree was when the editor last closed, for the run.
QPoint& KeptTreePosition() {
    static QPoint position;
    return position;
}

} // namespace

// Qt's drags over the expression, turned into the editor's drag calls.
class TqorExprEditorForm::TDropFilter : public QObject {
public:
    explicit TDropFilter(TqorExprEditorForm* form) : FForm(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            bool accepted = false;
            SafeCall(FForm,
                     [&] { accepted = FForm->ExprMemoDragOver(DragObjectOf(drag->mimeData()).Source); });
            if (accepted) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            SafeCall(FForm, [&] { FForm->ExprMemoDragDrop(DragObjectOf(drop->mimeData()).Source); });
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default:
            return false;
        }
    }

private:
    TqorExprEditorForm* FForm;
};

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
      CancelB(qorNewControl<TButton>(this, Panel1, u"CancelB")),
      FDropFilter(std::make_unique<TDropFilter>(this)) {
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 460);
    Panel1->SetHeight(36);
    Panel1->SetAlign(alBottom);
    qorPlaceOkCancel(Panel1, OkB, CancelB, 412, 6);
    OkB->SetDefault(false); // Enter breaks the expression's line
    ExprMemo->SetHeight(90);
    ExprMemo->SetAlign(alBottom);
    Panel2->SetHeight(20);
    Panel2->SetAlign(alBottom);
    ExprL->SetAlign(alClient);
    Splitter1->SetHeight(4);
    Splitter1->SetAlign(alBottom);
    Panel->SetAlign(alClient);
    ExprMemo->SetWordWrap(true);

    if (auto* editor = qobject_cast<QAbstractScrollArea*>(ExprMemo->Widget())) {
        editor->setAcceptDrops(true);
        editor->viewport()->installEventFilter(FDropFilter.get());
    }
    ExprMemo->OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    OnKeyDown = TKeyEvent(
        [this](TObject*, uint16_t& key, QChar&, TShiftState shift) { qorDialogKey(this, key, shift); }, this);
    OnShow = TNotifyEvent(
        [this](TObject*) {
            FDataTree->SetLastPosition(KeptTreePosition());
            ExprMemo->SetFocus();
        },
        this);
    OnHide = TNotifyEvent([this](TObject*) { KeptTreePosition() = FDataTree->GetLastPosition(); }, this);
    OnResize = TNotifyEvent([this](TObject*) { FDataTree->UpdateSize(); }, this);

    SetCaption(qorGet(4400));
    ExprL->SetText(qorGet(4401));
    auto* designer = ObjectAs<TqorCustomDesigner>(owner);
    FReport = designer ? designer->Report : nullptr;
    FDataTree.reset(Construct<TqorDataTreeForm>(nullptr));
    FDataTree->SetReport(FReport);
    FDataTree->MainDataPanel->SetParent(Panel);
    FDataTree->MainDataPanel->SetAlign(alClient);
    FDataTree->MainDataPanel->OnDblClick = TNotifyEvent([this](TObject*) { InsertFromTree(); }, this);
    FDataTree->UpdateItems();
}

TqorExprEditorForm::~TqorExprEditorForm() {
    if (auto* editor = qobject_cast<QAbstractScrollArea*>(ExprMemo->Widget()))
        editor->viewport()->removeEventFilter(FDropFilter.get());
}

QString TqorExprEditorForm::Expression() const {
    return qorMemoText(ExprMemo);
}

void TqorExprEditorForm::InsertFromTree() {
    const QString text = FDataTree->GetFieldName();
    if (text.isEmpty()) return;
    qorInsertIntoMemo(ExprMemo, text);
    ExprMemo->SetFocus();
}

bool TqorExprEditorForm::ExprMemoDragOver(TObject* source) const {
    return FDataTree->IsDragSource(source) && !FDataTree->GetFieldName().isEmpty();
}

void TqorExprEditorForm::ExprMemoDragDrop(TObject* source) {
    if (ExprMemoDragOver(source)) InsertFromTree();
}

QString qorEditExpression(TqorCustomDesigner* designer, const QString& expr) {
    TObjectPtr<TqorExprEditorForm> dialog(Construct<TqorExprEditorForm>(designer));
    dialog->ExprMemo->SetText(expr);
    return qorShowModal(*dialog) == mrOk ? dialog->Expression() : QString();
}
