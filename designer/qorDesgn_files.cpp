// TqorDesignerForm: new, open, save, recent files and the template list.
#include "designer/qorDesgn.h"

#include "designer/qorCodeUtils.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/vuk_synmemo.h"
#include "foundation/qorRes.h"
#include "platform/DateTime.h"
#include "report/qorClass.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Holds the report's messages on screen while the designer loads, whatever the host chose.
class TSilentModeScope {
public:
    // Reads the report's NewSilentMode value and turns SilentMode off for as long as the scope
    // lives. The destructor writes the saved value back through SetNewSilentMode, so a throw out
    // of the loading code restores it too.
    explicit TSilentModeScope(TqorReport* report)
        : FReport(report), FOld(report->EngineOptions()->NewSilentMode()) {
        report->EngineOptions()->SetSilentMode(false);
    }
    ~TSilentModeScope() { FReport->EngineOptions()->SetNewSilentMode(FOld); }
    // Copying is deleted so that the saved value is written back exactly once, by the one scope
    // that saved it.
    TSilentModeScope(const TSilentModeScope&) = delete;
    TSilentModeScope& operator=(const TSilentModeScope&) = delete;

private:
    TqorReport* FReport;
    TqorSilentMode FOld;
};

// Builds an object of type T for the parent's report, hangs it under the parent and names it. The
// name is read as Latin-1, so callers pass plain ASCII literals.
template <class T>
T* AddNamed(TqorComponent* parent, const char* name) {
    auto* object = Construct<T>(parent->Report());
    object->SetParent(parent);
    object->SetName(QString::fromLatin1(name));
    return object;
}

} // namespace

// The band sizes are read while the old template still exists. The three bands are stacked with a
// header and gaps between them. With gap 20 and header 10, the title spans 10 to 30, the master
// data 60 to 80 and the page footer 110 to 130.
void TqorDesignerForm::NewReportCmdExecute(TObject*) {
    // Proceeds only when CheckOp passes for drDontCreateReport and a report is attached.
    if (!CheckOp(drDontCreateReport) || !Report) return;
    // A cancelled save question stops here, before anything is cleared.
    if (!MayLeaveTemplate(true)) return;
    const long double gap = BandSize();
    const long double bandHeader = FWorkspace->Logic().BandHeader();
    SelectToolBClick(nullptr);
    Lock();
    Report->Clear();
    Report->FileName.clear();
    // The data page is added first so that Page1 becomes Pages(1). SetReportDefaults looks for
    // that page, so it must run after both pages exist.
    AddNamed<TqorDataPage>(Report, "Data");
    auto* page = AddNamed<TqorReportPage>(Report, "Page1");
    SetReportDefaults();
    auto* title = AddNamed<TqorReportTitle>(page, "ReportTitle1");
    title->SetTop(bandHeader);
    title->SetHeight(gap);
    auto* master = AddNamed<TqorMasterData>(page, "MasterData1");
    master->SetHeight(gap);
    master->SetTop(2 * bandHeader + 2 * gap);
    auto* footer = AddNamed<TqorPageFooter>(page, "PageFooter1");
    footer->SetHeight(gap);
    footer->SetTop(3 * bandHeader + 4 * gap);
    auto* memo = AddNamed<TqorMemoView>(footer, "Memo1");
    // The page-number memo sits 20 units short of the printable width. With paper 210 and margins
    // of 10 and 10, its left edge is (210 - 10 - 10 - 20) * qo01cm = 170 * qo01cm.
    memo->SetBounds((page->PaperWidth() - page->LeftMargin() - page->RightMargin() - 20) * qo01cm, 0,
                    2 * qo1cm, 5 * qo01cm);
    memo->SetHAlign(haRight);
    memo->SetText(QStringLiteral("[Page#]"));
    ReloadPages(-2);
    UpdateCaption();
    // The fresh template counts as unmodified, so leaving it straight away asks no save question.
    SetModified(false);
}

// Language, code window and combo box are set first. The script text is copied into the report
// last, so the report holds the empty code just written for that language.
void TqorDesignerForm::SetReportDefaults() {
    TqorDesigner* options = qorDesignerComp();
    // Without a designer component, the fixed language name below is used.
    const QString language = options ? options->DefaultScriptLanguage : QStringLiteral("ZidadoZurivo");
    Report->SetScriptLanguage(language);
    qorEmptyCode(FCodeWindow->Lines(), language);
    FCodeWindow->UpdateView();
    UpdateSyntaxType();
    LangCB->SetItemIndex(LangCB->Items()->IndexOf(language));
    // Index 1 is the second page; in a template built by NewReportCmdExecute, the first page is
    // the data page.
    if (Report->PagesCount() > 1) {
        if (auto* page = ObjectAs<TqorReportPage>(Report->Pages(1))) {
            if (options) {
                page->SetLeftMargin(options->DefaultLeftMargin);
                page->SetBottomMargin(options->DefaultBottomMargin);
                page->SetRightMargin(options->DefaultRightMargin);
                page->SetTopMargin(options->DefaultTopMargin);
                page->SetPaperSize(options->DefaultPaperSize);
                page->SetOrientation(options->DefaultOrientation);
            } else {
                page->SetDefaults();
            }
        }
    }
    Report->SetScriptText(FCodeWindow->Lines());
}

void TqorDesignerForm::LoadFile(const QString& fileName, bool useOnLoadEvent) {
    if (!Report) return;
    // The scope covers every return below, including the event-handler paths.
    TSilentModeScope silent(Report);
    TqorDesigner* options = qorDesignerComp();
    // Named file and open dialog share this helper; the event-handler paths bypass it.
    auto loadOrEmpty = [this](const QString& name) {
        bool found = false;
        try {
            // A false result and a std::exception both count as not found. Any other exception
            // leaves this method with the report half loaded.
            found = Report->LoadFromFile(name);
        } catch (const std::exception&) {
            found = false;
        }
        // A file that is there but no template has had its errors shown by the report.
        if (!found) qorErrorMsg(qorResources()->Get(QStringLiteral("dsCantLoad")));
        // Only a load that found the file and did not fail keeps it; every other outcome ends in
        // the empty template.
        if (found && !Report->LoadFailed()) return;
        EmptyReport();
        // The empty template is not that file: a save asks for a name instead of writing
        // over it, and the file goes into neither the caption nor the recent list.
        Report->FileName.clear();
    };

    if (!fileName.isEmpty()) {
        // The save question comes before loading. The event flag doubles as the save-event flag
        // for that question.
        if (!MayLeaveTemplate(useOnLoadEvent)) return;
        Lock();
        // The handler replaces the load itself. Its true result reloads the whole report; false
        // only reloads the pages.
        if (useOnLoadEvent && options && options->OnLoadRecentReport) {
            if (options->OnLoadRecentReport(Report, fileName))
                ReloadReport();
            else
                ReloadPages(-2);
            return;
        }
        loadOrEmpty(fileName);
        // ReloadReport runs whether the file or the empty template ended up loaded.
        ReloadReport();
        return;
    }
    if (useOnLoadEvent && options && options->OnLoadReport) {
        Lock();
        if (options->OnLoadReport(Report))
            ReloadReport();
        else
            ReloadPages(-2);
        return;
    }
    // The dialog starts in the designer's OpenDir, or an empty folder without a designer
    // component.
    OpenDialog->InitialDir = options ? options->OpenDir : QString();
    OpenDialog->FileName.clear();
    // The save question comes after the dialog, so cancelling the dialog asks nothing.
    if (!OpenDialog->Execute() || !MayLeaveTemplate(useOnLoadEvent)) return;
    Lock();
    loadOrEmpty(OpenDialog->FileName);
    ReloadReport();
}

bool TqorDesignerForm::SaveFile(bool saveAs, bool useOnSaveEvent) {
    if (!Report) return false;
    // The code window's text and the change time go into the report before any save path runs.
    Report->SetScriptText(FCodeWindow->Lines());
    Report->ReportOptions()->LastChange = Now();
    TqorDesigner* options = qorDesignerComp();
    if (useOnSaveEvent && options && options->OnSaveReport) {
        // Only the handler's true result updates the recent list, caption and modified flag. The
        // method returns true whichever it answers.
        if (options->OnSaveReport(Report, saveAs)) {
            UpdateRecentFiles(Report->FileName);
            UpdateCaption();
            SetModified(false);
        }
        return true;
    }
    bool saved = false;
    // The dialog opens for Save As and for a template that has never had a name.
    if (saveAs || Report->FileName.isEmpty()) {
        const bool compressor = qorCompressorClass != nullptr;
        SaveDialog->DefaultExt = FTemplateExt;
        SaveDialog->Filter = qorResources()->Get(QStringLiteral("dsRepFilter"));
        if (compressor) SaveDialog->Filter += u'|' + qorResources()->Get(QStringLiteral("dsComprRepFilter"));
        // Filter 2 is preselected only when the report is compressed and a compressor exists. A
        // compressed report with no compressor starts on filter 1.
        SaveDialog->FilterIndex = Report->ReportOptions()->Compressed && compressor ? 2 : 1;
        SaveDialog->InitialDir = options ? options->SaveDir : QString();
        SaveDialog->FileName = Report->FileName;
        if (SaveDialog->Execute()) {
            const QString oldName = Report->FileName;
            const bool oldCompressed = Report->ReportOptions()->Compressed;
            // The chosen filter decides compression: index 2 compresses, any other uncompresses.
            Report->ReportOptions()->Compressed = SaveDialog->FilterIndex == 2;
            Report->FileName = SaveDialog->FileName;
            try {
                Report->SaveToFile(Report->FileName);
            } catch (...) {
                // The template keeps the name it has on disk; a later Save must not write elsewhere.
                Report->FileName = oldName;
                Report->ReportOptions()->Compressed = oldCompressed;
                throw;
            }
            saved = true;
        }
    } else {
        Report->SaveToFile(Report->FileName);
        saved = true;
    }
    // This also runs when the dialog was cancelled. With an empty name, UpdateRecentFiles only
    // rebuilds the menu.
    UpdateRecentFiles(Report->FileName);
    UpdateCaption();
    if (saved) SetModified(false);
    return saved;
}

bool TqorDesignerForm::TrySave(bool useOnSaveEvent) {
    // Returns false without saving when CheckOp refuses drDontSaveReport.
    if (!CheckOp(drDontSaveReport)) return false;
    CommitPendingEdits();
    bool saved = false;
    // A save that fails is shown; the caller keeps the changes.
    SafeCall(this, [&] { saved = SaveFile(false, useOnSaveEvent); });
    return saved;
}

bool TqorDesignerForm::MayLeaveTemplate(bool useOnSaveEvent) {
    // Pending edits and code are committed first so that they count toward Modified().
    CommitPendingEdits();
    CommitCode();
    if (!Modified()) return true;
    // No leaves without saving, Yes leaves only after a successful save, and any other answer
    // stays.
    switch (AskSave()) {
    case mrNo:
        return true;
    case mrYes:
        // "Yes" with a cancelled or failed save leaves nothing behind unsaved.
        return TrySave(useOnSaveEvent);
    default:
        return false;
    }
}

void TqorDesignerForm::UpdateRecentFiles(const QString& fileName) {
    // The name moves to the end of the list, and the oldest entries at the front are dropped down
    // to MaxRecentFiles. For [a, b, c], opening a again gives [b, c, a].
    if (!fileName.isEmpty()) {
        const int at = FRecentFiles->IndexOf(fileName);
        if (at >= 0) FRecentFiles->Delete(at);
        FRecentFiles->Add(fileName);
        while (FRecentFiles->Count() > MaxRecentFiles)
            FRecentFiles->Delete(0);
    }
    // The commands of the last call go: the menu holds one command per entry, never more.
    for (TMenuItem* item : FRecentItems)
        FreeObject(item);
    FRecentItems.clear();
    // The list is kept even when CheckOp refuses drDontShowRecentFiles; only the menu items are
    // left out.
    if (CheckOp(drDontShowRecentFiles)) {
        const int at = RecentSeparatorMI->Index();
        // Walking the list backwards while inserting at rising positions puts the newest entry
        // right below the separator. For [b, c, a], a goes to separator+1, c to separator+2 and b
        // to separator+3.
        for (int i = FRecentFiles->Count() - 1; i >= 0; --i) {
            auto* item = Construct<TMenuItem>(this);
            item->SetText(FRecentFiles->Get(i));
            item->SetTag(100);
            item->OnClick = TNotifyEvent(this, &TqorDesignerForm::OpenRecentFile);
            FileMenu->InsertObject(at + int(FRecentItems.size()) + 1, item);
            FRecentItems.append(item);
        }
    }
    MainMenu->Rebuild();
}

void TqorDesignerForm::GetTemplateList(TStrings* list) {
    list->Clear();
    TqorDesigner* options = qorDesignerComp();
    // A template-list handler replaces the folder listing completely.
    if (options && options->OnGetTemplateList) {
        options->OnGetTemplateList(list);
        return;
    }
    QString folder = FTemplatePath;
    if (folder.trimmed().isEmpty() || folder == u".")
        folder = Report ? Report->GetApplicationFolder() : QDir::currentPath();
    // A folder listing by pattern: the extension is matched exactly as the file system spells it.
    const QDir dir(folder);
    // The listing holds files only, hidden and system ones included, sorted by name. Each is given
    // as a full path inside the folder.
    const QStringList names = dir.entryList({QStringLiteral("*.") + FTemplateExt},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        list->Add(dir.filePath(name));
}

void TqorDesignerForm::OpenCmdExecute(TObject* sender) {
    if (!CheckOp(drDontLoadReport)) return;
    // The load and save events are used only when the form itself is the sender.
    LoadFile(QString(), sender == this);
}

void TqorDesignerForm::SaveCmdExecute(TObject* sender) {
    if (!CheckOp(drDontSaveReport)) return;
    CommitPendingEdits();
    // Unlike TrySave, no SafeCall wraps this, so a failing save throws to the caller.
    SaveFile(false, sender == this);
}

void TqorDesignerForm::SaveAsCmdExecute(TObject* sender) {
    if (!CheckOp(drDontSaveReport)) return;
    CommitPendingEdits();
    SaveFile(true, sender == this);
}

void TqorDesignerForm::OpenRecentFile(TObject* sender) {
    if (!CheckOp(drDontLoadReport)) return;
    // The item's text is the full file name that UpdateRecentFiles put there. Recent files always
    // use the load event.
    if (auto* item = ObjectAs<TMenuItem>(sender)) LoadFile(item->Text(), true);
}

void TqorDesignerForm::ExitCmdExecute(TObject*) {
    Close();
}
