// TqorDesignerForm: the code page (language, script files, running the report from it) and
// finding and replacing text on the code page or in the text objects of the current page.
#include "designer/qorDesgn.h"

#include "designer/qorCodeUtils.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_docks.h"
#include "designer/qorSearchDialog.h"
#include "designer/vuk_synmemo.h"
#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorModalForm.h"
#include "script/vuk_iinterpreter.h"

#include <utility>

namespace {

// Maps a script language name to the open/save dialog filter index and default extension. Names
// are matched case-insensitively.
struct TLanguageFilter {
    const char* Language;
    int FilterIndex;
    const char* Ext;
};

const TLanguageFilter LanguageFilters[] = {
    {"ZidadoZurivo", 1, "pas"}, {"Z++Ozerer", 2, "cpp"}, {"JScript", 3, "js"}, {"DirazOzirez", 4, "vb"}};

} // namespace

void TqorDesignerForm::ShowScriptPosition(int line, int column) {
    // Leaving the page shows the code page. SetPos takes the column before the line.
    if (Page()) SetPage(nullptr);
    FCodeWindow->UpdateView();
    FCodeWindow->SetPos(column, line);
    if (FCodeWindow->Widget()->isVisible()) FCodeWindow->SetFocus();
}

void TqorDesignerForm::LangCBClick(TObject*) {
    if (!Report || LangCB->ItemIndex() < 0) return;
    const QString language = LangCB->Items()->Get(LangCB->ItemIndex());
    // Showing the report's own language is no change.
    if (language.compare(Report->ScriptLanguage(), Qt::CaseInsensitive) == 0) return;
    // Changing the language clears the code. If the user refuses, the combo box goes back to the
    // report's current language.
    if (qorConfirmMsg(qorResources()->Get(QStringLiteral("dsClearScript")), mbYesNo) != mrYes) {
        LangCB->SetItemIndex(LangCB->Items()->IndexOf(Report->ScriptLanguage()));
        return;
    }
    Report->SetScriptLanguage(language);
    // The code is replaced with the new language's empty code, and the dialogs get its filter.
    qorEmptyCode(FCodeWindow->Lines(), language);
    FCodeWindow->UpdateView();
    UpdateSyntaxType();
    SetModified(true);
    if (FCodeWindow->Widget()->isVisible()) FCodeWindow->SetFocus();
}

void TqorDesignerForm::UpdateSyntaxType() {
    if (!Report) return;
    // A language that is not in the table gets filter index 5 and no default extension.
    int filter = 5;
    QString ext;
    for (const TLanguageFilter& f : LanguageFilters)
        if (Report->ScriptLanguage().compare(QLatin1String(f.Language), Qt::CaseInsensitive) == 0) {
            filter = f.FilterIndex;
            ext = QString::fromLatin1(f.Ext);
        }
    for (TOpenDialog* dialog :
         {static_cast<TOpenDialog*>(OpenScriptDialog), static_cast<TOpenDialog*>(SaveScriptDialog)}) {
        dialog->FilterIndex = filter;
        dialog->DefaultExt = ext;
    }
}

void TqorDesignerForm::OpenScriptBClick(TObject*) {
    if (!OpenScriptDialog->Execute()) return;
    // Loading replaces the code and marks the report modified. Saving a script below leaves the
    // modified state alone.
    FCodeWindow->Lines()->LoadFromFile(OpenScriptDialog->FileName);
    FCodeWindow->UpdateView();
    SetModified(true);
}

void TqorDesignerForm::SaveScriptBClick(TObject*) {
    if (!SaveScriptDialog->Execute()) return;
    FCodeWindow->Lines()->SaveToFile(SaveScriptDialog->FileName);
}

void TqorDesignerForm::RunScriptBClick(TObject* sender) {
    if (!Report) return;
    // While a run is in progress, pressing Run or Step only chooses step mode and clears the
    // stopped flag. The run that is already going carries on.
    if (FScriptRunning) {
        FScriptStep = sender == StepScriptB;
        FScriptStopped = false;
        return;
    }
    FScriptStep = sender == StepScriptB;
    TvukScript* script = Report->Script();
    script->SetOnRunLine(TvukRunLineEvent(this, &TqorDesignerForm::OnRunLine));
    FScriptRunning = true;
    FScriptFirstTime = true;
    // The destructor ends the run on every way out of PreviewCmdExecute, exceptions included. It
    // checks Report again because Report may be gone by then.
    struct TEndRun {
        TqorDesignerForm& Form;
        ~TEndRun() {
            Form.FScriptRunning = false;
            if (Form.Report) Form.Report->Script()->SetOnRunLine({});
        }
    } endRun{*this};
    PreviewCmdExecute(this);
}

void TqorDesignerForm::RunToCursorBClick(TObject*) {
    // A null sender means step mode is off for this run.
    RunScriptBClick(nullptr);
}

void TqorDesignerForm::StopScriptBClick(TObject*) {
    if (!Report) return;
    TvukScript* script = Report->Script();
    // The line hook is detached before Terminate.
    script->SetOnRunLine({});
    script->Terminate();
    Report->SetTerminated(true);
    FScriptStopped = false;
}

void TqorDesignerForm::OnRunLine(TvukScript*, const QString&, const QString&) {}

void TqorDesignerForm::EvaluateBClick(TObject*) {
    TqorDesignerDocks::Evaluate(*this, FCodeWindow->SelText());
}

void TqorDesignerForm::UpdateWatches() {
    if (!Report) return;
    const int errors = Report->Errors()->Count();
    TqorDesignerDocks::UpdateWatches(*this);
    // Watch evaluation may add errors to the report. They are removed, trimming the list back to
    // its earlier count.
    while (Report->Errors()->Count() > errors)
        Report->Errors()->Delete(Report->Errors()->Count() - 1);
}

void TqorDesignerForm::SetSearch(const QString& text, const QString& replaceText, bool matchCase,
                                 bool replace) {
    FSearchText = text;
    FSearchReplaceText = replaceText;
    FSearchCase = matchCase;
    FSearchReplace = replace;
    // A new search restarts the page scan at the first object.
    FSearchIndex = 0;
    FindNextMI->SetEnabled(true);
}

void TqorDesignerForm::FindOrReplace(bool replace) {
    TObjectPtr<TqorSearchDialog> dialog(Construct<TqorSearchDialog>(this));
    dialog->ReplacePanel->SetVisible(replace);
    // On a page the search always starts from the first object, so the from-top option only
    // applies to the code.
    if (Page()) dialog->TopCB->SetEnabled(false);
    // An empty text would match everywhere: the search before it stays as it was.
    if (qorShowModal(*dialog) != mrOk || dialog->TextE->Text().isEmpty()) return;
    SetSearch(dialog->TextE->Text(), dialog->ReplaceE->Text(), dialog->CaseCB->IsChecked(), replace);
    if (!Page() && dialog->TopCB->IsChecked()) FCodeWindow->SetPos(1, 1);
    FindText();
}

bool TqorDesignerForm::AskReplace(bool& replaceAll) {
    // Once All has been chosen, every later match is replaced without asking. No and Cancel both
    // return false.
    if (replaceAll) return true;
    const TModalResult answer =
        qorConfirmMsg(Format(qorResources()->Get(QStringLiteral("dsReplace")), {FSearchText}),
                      TMsgDlgButtons{mbYes, mbNo, mbCancel, mbAll});
    if (answer == mrAll) replaceAll = true;
    return answer == mrYes || answer == mrAll;
}

bool TqorDesignerForm::FindOnPage(bool& replaceAll) {
    const Qt::CaseSensitivity cs = FSearchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = FSearchIndex; i < Objects().size(); ++i) {
        auto* memo = ObjectAs<TqorCustomMemoView>(Objects()[i]);
        if (!memo || !memo->Text().contains(FSearchText, cs)) continue;
        // The next call resumes after this memo. Replacing changes every occurrence in the memo's
        // text at once.
        FSearchIndex = i + 1;
        SelectedObjects() = {memo};
        OnSelectionChanged(this);
        if (FSearchReplace && AskReplace(replaceAll)) {
            QString text = memo->Text();
            text.replace(FSearchText, FSearchReplaceText, cs);
            memo->SetText(text);
            SetModified(true);
        }
        return true;
    }
    // Once past the last object, further calls find nothing until SetSearch resets the index.
    FSearchIndex = int(Objects().size());
    return false;
}

bool TqorDesignerForm::FindInCode(bool& replaceAll) {
    // The editor finds regardless of case; with match case on, matches of other case are passed.
    bool found = false;
    // Each Find moves on from the current selection, so matches of the wrong case are stepped
    // over.
    while (FCodeWindow->Find(FSearchText))
        if (!FSearchCase || FCodeWindow->SelText() == FSearchText) {
            found = true;
            break;
        }
    if (!found) return false;
    FCodeWindow->UpdateView();
    // The editor's find selects the match, so replacing the selection replaces the match.
    if (FSearchReplace && AskReplace(replaceAll)) {
        FCodeWindow->SetSelText(FSearchReplaceText);
        FCodeWindow->UpdateView();
        SetModified(true);
    }
    return true;
}

void TqorDesignerForm::FindText() {
    // An empty search would match everywhere and replace endlessly.
    if (FSearchText.isEmpty()) return;
    bool replaceAll = false;
    bool foundAny = false;
    // Only Replace All loops through every match. Otherwise one match is found, and a No or Cancel
    // answer ends the loop like any single step.
    for (;;) {
        const bool found = Page() ? FindOnPage(replaceAll) : FindInCode(replaceAll);
        foundAny = foundAny || found;
        if (!(replaceAll && found)) break;
    }
    // The message appears only when this call found nothing at all.
    if (!foundAny) qorInfoMsg(Format(qorResources()->Get(QStringLiteral("dsTextNotFound")), {FSearchText}));
}
