/*
 * Evaluates a typed expression against a script and shows its value as text, in a dialog that also
 * serves as the prompt for a watch expression. qorEvaluateToText turns the script's variant result
 * into display text. The constructor builds and places the controls, then calls FormCreate, which
 * sets the texts and runs FormShow once. FormShow runs again on each show: it resets the edit and
 * the result, and in watch mode it swaps the result area for OK and Cancel and shrinks the form.
 * The script is held by handle, so Evaluate shows empty text once the script is freed.
 */
#include "designer/qorEvaluateForm.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorModalForm.h"
#include "script/vuk_iinterpreter.h"

namespace {

// Every control is inset 8 px on both sides (FormWidth - 16), and OK and Cancel are aligned to
// FormWidth - 8.
constexpr float FormWidth = 360;

} // namespace

QString qorEvaluateToText(TvukScript* script, const QString& expression) {
    try {
        const Variant value = script->Evaluate(expression);
        // Booleans are tested before the generic conversion so they always read True or False.
        if (VarType(value) == varBoolean)
            return value.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
        // Quoting tells text from numbers, e.g. the string 42 shows as '42' while the number shows
        // as 42.
        if (VarIsStr(value)) return u'\'' + VarToStr(value) + u'\'';
        if (VarIsNull(value)) return QStringLiteral("Null");
        return VarToStr(value);
    } catch (const Exception& e) {
        // A run-time error of the expression is its answer, not a failure of the window.
        return e.Message();
    }
}

void TqorEvaluateForm::DeclareClass(TDeclare& c) {
    c.Name("TqorEvaluateForm");
}

TqorEvaluateForm::TqorEvaluateForm(TComponent* owner)
    : TPublished(owner), Label1(Construct<TLabel>(this)), ExpressionE(Construct<TEdit>(this)),
      Label2(Construct<TLabel>(this)), ResultM(Construct<TMemo>(this)), OkB(Construct<TButton>(this)),
      CancelB(Construct<TButton>(this)) {
    SetFitsTexts(true);
    const std::pair<TControl*, const char*> names[] = {{Label1, "Label1"}, {ExpressionE, "ExpressionE"},
                                                       {Label2, "Label2"}, {ResultM, "ResultM"},
                                                       {OkB, "OkB"},       {CancelB, "CancelB"}};
    for (const auto& [control, name] : names)
        control->SetName(QString::fromLatin1(name));
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    // A height of 210 leaves 8 px under the result memo, which ends at 74 + 128 = 202.
    SetBounds(0, 0, int(FormWidth), 210);
    qorPlaceControl(Label1, this, 8, 8, FormWidth - 16, 17);
    qorPlaceControl(ExpressionE, this, 8, 26, FormWidth - 16, 22);
    qorPlaceControl(Label2, this, 8, 56, FormWidth - 16, 17);
    qorPlaceControl(ResultM, this, 8, 74, FormWidth - 16, 128);
    ResultM->SetReadOnly(true);
    qorPlaceOkCancel(this, OkB, CancelB, FormWidth - 8, 56);
    // The buttons stay hidden unless FormShow finds watch mode on, so SetIsWatch must be called
    // before the form is shown.
    OkB->SetVisible(false);
    CancelB->SetVisible(false);
    OnShow = TNotifyEvent(this, &TqorEvaluateForm::FormShow);
    OnKeyDown = TKeyEvent(this, &TqorEvaluateForm::FormKeyDown);
    // FormCreate runs last because it sets control texts and calls FormShow, which need every
    // control built.
    FormCreate(this);
}

TvukScript* TqorEvaluateForm::Script() const {
    return ObjectFromHandle<TvukScript>(FScriptHandle);
}

void TqorEvaluateForm::SetScript(TvukScript* script) {
    FScriptHandle = HandleOf(script);
}

void TqorEvaluateForm::FormCreate(TObject*) {
    SetCaption(qorGet(5500));
    Label1->SetText(qorGet(5501));
    Label2->SetText(qorGet(5502));
    FormShow(this);
}

void TqorEvaluateForm::FormShow(TObject*) {
    ExpressionE->SelectAll();
    ResultM->Lines()->Clear();
    if (!FIsWatch) return;
    OkB->SetVisible(true);
    CancelB->SetVisible(true);
    ResultM->SetVisible(false);
    Label2->SetVisible(false);
    // The client area ends 4 px under the OK button, which cuts off the space of the hidden label
    // and memo.
    SetClientHeight(int(OkB->Position()->Y() + OkB->Height() + 4));
}

void TqorEvaluateForm::Evaluate() {
    TvukScript* script = Script();
    // Without a live script the result is empty rather than an error.
    ResultM->SetText(script ? qorEvaluateToText(script, ExpressionE->Text()) : QString());
}

void TqorEvaluateForm::FormKeyDown(TObject*, uint16_t& key, QChar&, TShiftState) {
    if (key == vk::F1) {
        qorResources()->Help(this);
        return;
    }
    // In watch mode this handler acts only on F1.
    if (FIsWatch) return;
    if (key == vk::Return) {
        Evaluate();
        // Reselecting the expression lets the next typing replace it.
        ExpressionE->SelectAll();
    } else if (key == vk::Escape) {
        Close();
    }
}
