#include "designer/qorWatchForm.h"

#include "designer/qorEvaluateForm.h"
#include "foundation/qorRes.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorModalForm.h"
#include "script/vuk_iinterpreter.h"

#include <QIcon>
#include <QToolButton>

namespace {

// A tool button with the theme's icon, or with a short text where the theme has none.
TSpeedButton* MakeButton(TqorWatchForm* form, TFmxObject* parent, const char* name, float left,
                         const char* iconName, const QString& fallback) {
    auto* button = Construct<TSpeedButton>(form);
    button->SetName(QString::fromLatin1(name));
    qorPlaceControl(button, parent, left, 2, 23, 22);
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(iconName));
    if (icon.isNull())
        button->SetText(fallback);
    else
        static_cast<QToolButton*>(button->Widget())->setIcon(icon);
    button->SetShowHint(true);
    return button;
}

} // namespace

void TqorWatchForm::DeclareClass(TDeclare& c) {
    c.Name("TqorWatchForm");
}

TqorWatchForm::TqorWatchForm(TComponent* owner) : TPublished(owner), ToolBar1(Construct<TToolBar>(this)) {
    SetFitsTexts(true);
    SetBorderStyle(bsSizeToolWin);
    SetBounds(0, 0, 300, 200);
    ToolBar1->SetName(QStringLiteral("ToolBar1"));
    ToolBar1->SetHeight(26);
    ToolBar1->SetParent(this);
    AddB = MakeButton(this, ToolBar1, "AddB", 2, "list-add", QStringLiteral("+"));
    DeleteB = MakeButton(this, ToolBar1, "DeleteB", 26, "list-remove", QStringLiteral("-"));
    EditB = MakeButton(this, ToolBar1, "EditB", 50, "document-edit", QStringLiteral("..."));
    WatchLB = Construct<TListBox>(this);
    WatchLB->SetName(QStringLiteral("WatchLB"));
    WatchLB->SetParent(this);
    WatchLB->SetAlign(alClient);

    AddB->OnClick = TNotifyEvent(this, &TqorWatchForm::AddBClick);
    DeleteB->OnClick = TNotifyEvent(this, &TqorWatchForm::DeleteBClick);
    EditB->OnClick = TNotifyEvent(this, &TqorWatchForm::EditBClick);
    WatchLB->OnDblClick = TNotifyEvent(this, &TqorWatchForm::EditBClick);
    OnCloseQuery = TCloseQueryEvent(this, &TqorWatchForm::FormCloseQuery);
    OnKeyDown = TKeyEvent(this, &TqorWatchForm::FormKeyDown);
    FormCreate(this);
}

void TqorWatchForm::FormCreate(TObject*) {
    SetCaption(qorGet(5900));
    AddB->SetHint(qorGet(5901));
    DeleteB->SetHint(qorGet(5902));
    EditB->SetHint(qorGet(5903));
    FWatches.clear();
}

TvukScript* TqorWatchForm::Script() const {
    return ObjectFromHandle<TvukScript>(FScriptHandle);
}

void TqorWatchForm::SetScript(TvukScript* script) {
    FScriptHandle = HandleOf(script);
}

QString TqorWatchForm::CalcWatch(const QString& expression) const {
    TvukScript* script = Script();
    if (!script || !FScriptRunning) return QStringLiteral("not accessible");
    return qorEvaluateToText(script, expression);
}

void TqorWatchForm::UpdateWatches() {
    QStringList lines;
    for (const TqorWatch& watch : FWatches)
        lines.append(watch.Enabled ? watch.Expression + QStringLiteral(": ") + CalcWatch(watch.Expression)
                                   : watch.Expression + QStringLiteral(": disabled"));
    const int selected = WatchLB->ItemIndex();
    // One change of the items: the list box refills once.
    TObjectPtr<TStringList> items(Construct<TStringList>());
    items->AddStrings(lines);
    WatchLB->SetItems(items.get());
    if (selected < WatchLB->Count()) WatchLB->SetItemIndex(selected);
}

void TqorWatchForm::AddWatch(const QString& expression) {
    FWatches.push_back({expression, true});
    UpdateWatches();
}

bool TqorWatchForm::AskExpression(QString& expression) {
    TObjectPtr<TqorEvaluateForm> dialog(Construct<TqorEvaluateForm>(Owner()));
    dialog->SetIsWatch(true);
    dialog->ExpressionE->SetText(expression);
    if (qorShowModal(*dialog) != mrOk) return false;
    expression = dialog->ExpressionE->Text();
    return true;
}

void TqorWatchForm::AddBClick(TObject*) {
    QString expression;
    if (AskExpression(expression)) AddWatch(expression);
}

void TqorWatchForm::EditBClick(TObject*) {
    const int index = WatchLB->ItemIndex();
    if (index < 0 || index >= int(FWatches.size())) return;
    QString expression = FWatches[size_t(index)].Expression;
    if (!AskExpression(expression)) return;
    FWatches[size_t(index)].Expression = expression;
    UpdateWatches();
}

void TqorWatchForm::DeleteBClick(TObject*) {
    const int index = WatchLB->ItemIndex();
    if (index < 0 || index >= int(FWatches.size())) return;
    FWatches.erase(FWatches.begin() + index);
    UpdateWatches();
}

void TqorWatchForm::FormCloseQuery(TObject*, bool& canClose) {
    canClose = false;
}

void TqorWatchForm::FormKeyDown(TObject*, uint16_t& key, QChar&, TShiftState) {
    if (key == vk::F1) qorResources()->Help(this);
}
