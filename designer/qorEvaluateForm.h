#pragma once
// The evaluate dialog of the designer's code page: the user types an expression, Enter
// evaluates it in the context of the report's script (the running program's variables and
// routines, when a run is paused) and the value shows below. In watch mode the same dialog
// only asks for a watch expression: no result, OK and Cancel.
//
//     TObjectPtr<TqorEvaluateForm> dialog(Construct<TqorEvaluateForm>(designer));
//     dialog->SetScript(report->Script());
//     dialog->ExpressionE->SetText(selectedText);
//     qorShowModal(*dialog);
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"

class TvukScript;

class TqorEvaluateForm : public TPublished<TqorEvaluateForm, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorEvaluateForm(TComponent* owner = nullptr);

    TLabel* Label1;
    TEdit* ExpressionE;
    TLabel* Label2;
    TMemo* ResultM;
    TButton* OkB;
    TButton* CancelB;

    // The script expressions are evaluated in (not owned); nullptr once it is freed.
    TvukScript* Script() const;
    void SetScript(TvukScript* script);
    bool IsWatch() const { return FIsWatch; }
    void SetIsWatch(bool isWatch) { FIsWatch = isWatch; }

    // Evaluates `ExpressionE` and shows the value in `ResultM`.
    void Evaluate();

    void FormCreate(TObject* sender);
    // Each time the form shows: the expression selected, no result; the watch-mode look.
    void FormShow(TObject* sender);
    // Outside watch mode: Enter evaluates, Escape closes; F1 asks for help.
    void FormKeyDown(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift);

private:
    int FScriptHandle = 0;
    bool FIsWatch = false;
};

// The value of `expression` in `script` as the watch and evaluate windows show it: True or
// False, a string in single quotes, Null, or the value's text. A compile error shows as its
// message (a string, so in quotes); an error while running or converting shows its message.
QString qorEvaluateToText(TvukScript* script, const QString& expression);
