#pragma once
// `TqorReport`: the root of a template and the one object an application handles. It owns its
// pages (its direct children) and every object on them, its variables, styles, option
// objects, script, expression cache, engine and prepared-pages store, and it is where a
// template is loaded and saved.
//
//     TObjectPtr<TqorReport> report(Construct<TqorReport>());
//     report->LoadFromFile(QStringLiteral("sales.qo3"));   // errors go through the handler
//     Variant total = report->Calc(QStringLiteral("2*[Rate]"));
//     report->SaveToFile(QStringLiteral("copy.qo3"));
//
// A new report is already cleared: no pages, the script "begin", "", "end." in ZidadoZurivo,
// the default options. Failures met while loading (and, later, preparing) are collected in
// `Errors`, sorted and each once, and reported together through the common error handler in
// the way `EngineOptions.NewSilentMode` chooses.
#include "report/qorClass_report_cache.h"
#include "report/qorClass_reportoptions.h"
#include "report/qorClass_seams.h"
#include "report/qorClass_style.h"
#include "report/qorVariables.h"

#include <QSet>
#include <QStringList>

class TCustomIniFile;
class TqorCustomPreviewForm;
class TqorProgress;
class TqorDataSet;
class TqorReportComponent;
class TqorReportDataSets;
class TqorView;

// Host events of a report (the application sets them; templates do not store them).
using TqorGetValueEvent = TEvent<const QString& /*VarName*/, Variant& /*Value*/>;
using TqorNewGetValueEvent = TEvent<TObject* /*Sender*/, const QString& /*VarName*/, Variant& /*Value*/>;
using TqorBeforePrintEvent = TEvent<TqorReportComponent* /*Sender*/>;
using TqorProgressEvent = TEvent<TqorReport* /*Sender*/, TqorProgressType, int /*Progress*/>;
using TqorPrintPageEvent = TEvent<TqorReportPage* /*Page*/, int /*CopyNo*/>;
using TqorManualBuildEvent = TEvent<TqorPage* /*Page*/>;
using TqorMouseOverObjectEvent = TEvent<TqorView* /*Sender*/>;
using TqorClickObjectEvent = TEvent<TqorView* /*Sender*/, TMouseButton, TShiftState, bool& /*Modified*/>;
using TqorUserFunctionEvent = std::function<Variant(const QString& methodName, Variant& params)>;
using TqorLoadTemplateEvent = TEvent<TqorReport* /*Report*/, const QString& /*TemplateName*/>;
using TqorEditConnectionEvent = std::function<QString(const QString& connString)>;
using TqorSetConnectionEvent = TEvent<const QString& /*ConnString*/>;
// Script events stored in templates: the name of a script procedure.
using TqorRunDialogsEvent = QString;
// What InheritFromTemplate does with objects named like one of the parent's: ask, drop them,
// rename them.
enum TqorInheriteMode { imDefault, imDelete, imRename };

class TqorReport : public TPublished<TqorReport, TqorComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorReport(TComponent* owner = nullptr);
    ~TqorReport() override;
    void BeforeDestruction() override;

    // Back to a new report: pages and objects go, variables, styles and options are reset,
    // the script is "begin", "", "end." in ZidadoZurivo.
    void Clear() override;
    QString GetDescription() const override;

    // ---- pages: the report's direct children
    TqorPage* Pages(int index) const;
    int PagesCount() const { return static_cast<int>(Objects().size()); }

    // ---- published properties
    // Always "4.12"; writing changes nothing.
    QString Version() const { return QStringLiteral("4.12"); }
    void SetVersion(const QString&) {}
    const QString& ParentReport() const { return FParentReport; }
    void SetParentReport(const QString& value);
    bool DotMatrixReport() const { return FDotMatrixReport; }
    void SetDotMatrixReport(bool value) { FDotMatrixReport = value; }
    TqorEngineOptions* EngineOptions() const { return FEngineOptions.get(); }
    void SetEngineOptions(TqorEngineOptions* value) { FEngineOptions->Assign(value); }
    const QString& IniFile() const { return FIniFile; }
    void SetIniFile(const QString& value) { FIniFile = value; }
    bool OldStyleProgress() const { return FOldStyleProgress; }
    void SetOldStyleProgress(bool value) { FOldStyleProgress = value; }
    TqorCustomPreview* Preview() const { return FPreview; }
    // Detaches the old preview and attaches the new one to this report and its store.
    void SetPreview(TqorCustomPreview* value);
    TqorPreviewOptions* PreviewOptions() const { return FPreviewOptions.get(); }
    void SetPreviewOptions(TqorPreviewOptions* value) { FPreviewOptions->Assign(value); }
    TqorPrintOptions* PrintOptions() const { return FPrintOptions.get(); }
    void SetPrintOptions(TqorPrintOptions* value) { FPrintOptions->Assign(value); }
    TqorReportOptions* ReportOptions() const { return FReportOptions.get(); }
    void SetReportOptions(TqorReportOptions* value) { FReportOptions->Assign(value); }
    const QString& ScriptLanguage() const { return FScriptLanguage; }
    // Also the language in which expressions are compiled.
    void SetScriptLanguage(const QString& value);
    // The script text; an empty list while the report is written into an application's
    // component stream with StoreInDFM off.
    TStrings* ScriptText() const;
    void SetScriptText(TStrings* value);
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool value) { FShowProgress = value; }
    bool StoreInDFM() const { return FStoreInDFM; }
    void SetStoreInDFM(bool value) { FStoreInDFM = value; }
    // The main dataset of a report without data bands; the name binds it through FindDataSet.
    TqorDataSet* DataSet() const;
    void SetDataSet(TqorDataSet* value);
    QString DataSetName() const;
    void SetDataSetName(const QString& value);
    TqorRunDialogsEvent OnRunDialogs;
    TqorNotifyEvent OnStartReport;
    TqorNotifyEvent OnStopReport;
    TqorNotifyEvent OnReportPrint;

    // ---- what the report owns
    // The datasets the template uses, and those it may use by name without the process-wide
    // list (report/qorClass_dataset.h).
    TqorReportDataSets* DataSets() const { return FDataSets.get(); }
    TqorReportDataSets* EnabledDataSets() const { return FEnabledDataSets.get(); }
    TqorVariables* Variables() const { return FVariables.get(); }
    TqorStyles* Styles() const { return FStyles.get(); }
    // Copies the set and gives the report's text objects its looks; nullptr empties the set.
    void SetStyles(TqorStyles* value);
    TvukScript* Script() const { return FScript.get(); }
    // The error list of the last load or preparation: sorted, each message once.
    TStringList* Errors() const { return FErrors.get(); }
    // Nullptr while no engine library is linked.
    TqorCustomEngine* Engine() const { return FEngine.get(); }
    TqorCustomPreviewPages* PreviewPages() const { return FPreviewPages.get(); }
    TqorExpressionCache* ExpressionCache() const { return FExpressionCache.get(); }
    // "Date", "Time", "Page", "Page#", "TotalPages", "TotalPages#", "Line", "Line#", "CopyName#".
    const QStringList& SystemVariables() const { return FSystemVariables; }
    // Public and unused by the report itself.
    TStringList* DrillState() const { return FDrillState.get(); }

    // ---- preparation (report/qorClass_report_prepare.cpp)
    // Turns the template into prepared pages: checks the datasets, keeps a copy of the
    // template, compiles the script and runs its main block, runs the engine, and puts the
    // template back from the copy, so nothing the script or the engine changed outlives the
    // run. True when the engine ran and no error was collected; the errors are reported once,
    // at the end, through the common error handler. Refused (False) while the report is
    // already being prepared.
    bool PrepareReport(bool clearLastReport = true);
    // Registers the report's objects and functions in its script and compiles it; on failure
    // "Script error at line:column: message" is in Errors.
    bool PrepareScript();
    // While PrepareReport runs the script and the engine. Clear, loading and a second
    // preparation are refused then, and freeing the report waits until the run is over.
    bool Preparing() const { return FPreparing; }

    // ---- showing, designing, printing, exporting (report/qorClass_report_show.cpp)
    // Prepares and shows: with OldStyleProgress the preview opens after a successful
    // preparation; otherwise it opens at once, empty, and the report prepares 50 ms later.
    void ShowReport(bool clearLastReport = true);
    // Shows what the store holds: in the Preview control when one is set, else in a new
    // preview window (modal unless PreviewOptions.Modal is off).
    void ShowPreparedReport();
    // Opens the designer; nothing when one is open or none is linked. `mdiChild` has no effect.
    void DesignReport(bool modal = true, bool mdiChild = false);
    // The entry of a development environment's component editor: `ideDesigner` is its
    // designer, `editor` the component editor (of class "TqorReportEditor").
    void DesignReport(const void* ideDesigner, TObject* editor);
    // Opens the designer on the prepared pages; the report's Modified afterwards.
    bool DesignPreviewPage();
    // The store prints or exports the prepared pages with its own dialogs.
    bool Print();
    bool Export(TqorCustomExportFilter* filter);
    // Progress of the engine (ptRunning, the page being built), printing and export: the host
    // events, the progress window, the preview control; nothing with EnableThreadSafe.
    virtual void InternalOnProgressStart(TqorProgressType progressType);
    virtual void InternalOnProgress(TqorProgressType progressType, int progress);
    virtual void InternalOnProgressStop(TqorProgressType progressType);
    // Shows a message during preparation, in the progress window and the preview window.
    void SetProgressMessage(const QString& value, bool isHint = false);
    // The progress window while one is open.
    TqorProgress* ProgressWindow() const;

    // ---- expressions
    // The value of `expr`: a plain name first (DoGetValue), else the expression compiled
    // through the cache in `script` (the report's script when nullptr). An error is added to
    // Errors, prefixed with CurObject, and raised; a floating-point division by zero with
    // IgnoreDevByZero gives the value computed.
    Variant Calc(const QString& expr, TvukScript* script = nullptr);
    // The silent form: raises "clErrorInExp" followed by the message and adds nothing to
    // Errors.
    Variant CalcSilent(const QString& expr, TvukScript* script = nullptr);
    // Resolves a plain name without compiling anything; False when nothing answers to it.
    bool DoGetValue(const QString& name, Variant& value);
    bool CaseSensitiveExpressions() const { return FExpressionCache->CaseSensitive(); }
    void SetCaseSensitiveExpressions(bool value) { FExpressionCache->SetCaseSensitive(value); }
    // The script variables "Value" and "Self" (registered when the script is prepared);
    // reading gives Null and writing does nothing while they are not there.
    Variant LocalValue();
    void SetLocalValue(const Variant& value);
    TqorView* SelfValue();
    void SetSelfValue(TqorView* value);

    // ---- script events
    // Runs the script procedure `eventName` with the object (as its handle) when the engine
    // runs or `runAlways`; nothing for an empty name.
    void DoNotifyEvent(TObject* obj, const QString& eventName, bool runAlways = false);
    // The same with a variant array the procedure may change.
    void DoParamEvent(const QString& eventName, Variant& params, bool runAlways = false);
    // A preview click (or double click) on `v`: the object's OnPreviewClick (OnPreviewDblClick)
    // script procedure gets (object, button, shift as bits, Modified) and may change Modified;
    // then the host's OnClickObject (OnDblClickObject).
    void DoPreviewClick(TqorView* v, TMouseButton button, TShiftState shift, bool& modified, bool dblClick);
    // The host's OnBeforePrint / OnAfterPrint, then the object's script event of that name.
    void DoBeforePrint(TqorReportComponent* c);
    void DoAfterPrint(TqorReportComponent* c);
    // A host function for scripts, declared in the script engine's method syntax
    // ("function F(X: Integer): String"); calls reach OnUserFunction.
    void AddFunction(const QString& funcName, const QString& category = QString(),
                     const QString& description = QString());

    // ---- datasets by alias
    // The user name of a dataset of DataSets, "(dataset is not included in Report.DataSets)"
    // for another, "" for none.
    QString GetAlias(TqorDataSet* dataSet) const;
    TqorDataSet* GetDataset(const QString& alias) const;
    // Splits `Alias."Field"` into the dataset of that alias and the field; nullptr and "" else.
    void GetDatasetAndField(const QString& complexName, TqorDataSet*& dataSet, QString& field) const;
    // The same without copies: the dataset (nullptr when the alias names none) and the field's
    // text inside `complexName`.
    TqorDataSet* FindDatasetAndField(QStringView complexName, QStringView& field) const;
    // The datasets of DataSets (without the user datasets when `onlyDB`), names with objects.
    void GetDataSetList(TStrings* list, bool onlyDB = false) const;
    // Every dataset the report may use: the process-wide list's or EnabledDataSets.
    void GetActiveDataSetList(TStrings* list) const;

    // ---- templates
    void SaveToStream(TStream& stream, bool saveChildren = true, bool saveDefaultValues = false,
                      bool streaming = false) override;
    // Written through a QSaveFile. An absolute ParentReport becomes relative to the folder of
    // `fileName` first.
    void SaveToFile(const QString& fileName);
    // Reads a template; failures end in Errors and the common error handler, never as
    // exceptions (unless the handler rethrows).
    void LoadFromStream(TStream& stream) override;
    // False for a missing file (which raises when `exceptionIfNotFound`).
    bool LoadFromFile(const QString& fileName, bool exceptionIfNotFound = false);
    // True when the last load read no template: a missing file, data that is no template (or
    // a damaged one), a stage that could not unpack it, or a refused password. The report is
    // empty then; whoever loaded it must not take it for the file's content.
    bool LoadFailed() const { return FLoadFailed; }
    // Gives a report without a data page one, named "Data", as its first page, and moves the
    // dialog components found elsewhere onto it.
    void CheckDataPage();
    void DefineProperties(TFiler* filer) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) override;

    // ---- inheritance (report/qorClass_inherit.cpp)
    // Makes this report a child of the template `templName`: the parent's objects, marked
    // inherited, with this report's objects merged in, and the parent's script appended as a
    // comment. False, with nothing changed, for the report's own file or a cancelled question.
    bool InheritFromTemplate(const QString& templName, TqorInheriteMode inheriteMode = imDefault);
    // The copy of the parent template the report is written against; nullptr without a parent.
    TqorReport* ParentReportObject() const { return FParentReportObject.get(); }

    // ---- settings and files
    // The settings file IniFile names, in memory; the caller frees it.
    TCustomIniFile* GetIniFile() const;
    // The program's folder (the current folder while the report is being designed).
    QString GetApplicationFolder() const;
    // Makes the printer PrintOptions.Printer names the current one, when the printer list has it.
    void SelectPrinter();

    // ---- state
    QString FileName;
    bool Modified = false;
    bool Reloading = false;
    // Name of the object being processed; prefixes expression errors.
    QString CurObject;
    bool Terminated() const { return FTerminated; }
    // True also stops the running script.
    void SetTerminated(bool value);
    // Both are let go of when the window they name is freed.
    TqorCustomDesigner* Designer = nullptr;
    TqorCustomPreviewForm* PreviewForm = nullptr;

    // ---- host events
    TqorBeforePrintEvent OnAfterPrint;
    TqorBeforePrintEvent OnBeforePrint;
    TNotifyEvent OnBeginDoc;
    TNotifyEvent OnEndDoc;
    TNotifyEvent OnAfterScriptCompile;
    TqorClickObjectEvent OnClickObject;
    TqorClickObjectEvent OnDblClickObject;
    TqorGetValueEvent OnGetValue;
    TqorNewGetValueEvent OnNewGetValue;
    TqorManualBuildEvent OnManualBuild;
    TqorMouseOverObjectEvent OnMouseOverObject;
    TNotifyEvent OnPreview;
    TqorPrintPageEvent OnPrintPage;
    TNotifyEvent OnPrintReport;
    TNotifyEvent OnAfterPrintReport;
    TqorProgressEvent OnProgressStart;
    TqorProgressEvent OnProgress;
    TqorProgressEvent OnProgressStop;
    TqorUserFunctionEvent OnUserFunction;
    TqorLoadTemplateEvent OnLoadTemplate;
    TNotifyEvent OnClosePreview;
    TqorEditConnectionEvent OnEditConnection;
    TqorSetConnectionEvent OnSetConnection;

    // ---- TqorSerializable
    TqorXMLSerializer* ActiveSerializer() const override { return FXMLSerializer; }
    void SetActiveSerializer(TqorXMLSerializer* value) override { FXMLSerializer = value; }

    // Freeing the report while it is being prepared or shown modally waits until that is over.
    bool DeferDestruction() override;

protected:
    bool IsReportObject() const override { return true; }
    TStrings* LoadErrors() override { return FErrors.get(); }
    bool LoadsThreadSafe() const override { return FEngineOptions->EnableThreadSafe(); }
    TqorGetAncestorEvent AncestorLookup() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Preparation, step by step.
    struct TSavedTemplate;
    struct TShowState;
    struct TShowStateDeleter {
        void operator()(TShowState* state) const;
    };
    // Keeps the report alive while it runs something that may free it; the last one out frees
    // a report whose destruction was put off.
    class TBusyScope {
    public:
        explicit TBusyScope(TqorReport& report);
        ~TBusyScope();
        TBusyScope(const TBusyScope&) = delete;
        TBusyScope& operator=(const TBusyScope&) = delete;

    private:
        TqorReport& FReport;
    };
    void CheckDataSets();
    void SaveTemplate(TSavedTemplate& saved);
    void RestoreTemplate(TSavedTemplate& saved);
    bool RunPreparation();
    void RegisterScriptNames();
    Variant ScriptGet(const QString& name);
    Variant ScriptMacro(const QString& methodName, const Variant& params);
    // Refuses what would pull the template from under a running preparation.
    void CheckNotPreparing() const;
    TShowState& ShowState();
    void PrepareTimerFired();
    enum class TProgressStep : int;
    void ProgressCall(TqorProgressType progressType, int progress, TProgressStep step);
    void WindowFreed(TComponent* component);
    Variant Evaluate(const QString& expr, TvukScript* script, bool silent);
    // Raises an expression's error: silently as "error in expression", else entered in Errors.
    [[noreturn]] void ExpressionFailed(QString message, bool silent);
    // The script variable of that name while the script holds it.
    TvukCustomVariable* ScriptVariable(const QString& name, TvukCustomVariable*& cached, uint64_t& version);
    bool SystemValue(int index, Variant& value);
    bool RunsScriptEvent(const QString& eventName, bool runAlways) const;
    void ReportLoadErrors();
    // A dataset goes: its DataSets item goes too, and nothing else keeps it.
    void DataSetRemoved(TComponent* component);
    // Loading, step by step.
    struct TLoadState;
    // False when the template could not be read; the reason is in Errors.
    bool ReadTemplate(TStream& source, TLoadState& state);
    void RestoreApplicationOptions(const TLoadState& state);
    // Inheritance, step by step (report/qorClass_inherit.cpp).
    class TInheritance;
    void LoadParentTemplate(const QString& value);
    void SetAncestorMarks(bool value);

    QString FParentReport;
    bool FDotMatrixReport = false;
    QString FIniFile;
    bool FOldStyleProgress = false;
    TqorCustomPreview* FPreview = nullptr;
    QString FScriptLanguage;
    bool FShowProgress = true;
    bool FStoreInDFM = true;
    bool FTerminated = false;

    TObjectPtr<TqorReportDataSets> FDataSets;
    TObjectPtr<TqorReportDataSets> FEnabledDataSets;
    TqorDataSet* FDataSet = nullptr;
    QString FDataSetName;
    TObjectPtr<TqorVariables> FVariables;
    TObjectPtr<TvukScript> FScript;
    TObjectPtr<TqorEngineOptions> FEngineOptions;
    TObjectPtr<TqorPreviewOptions> FPreviewOptions;
    TObjectPtr<TqorPrintOptions> FPrintOptions;
    TObjectPtr<TqorReportOptions> FReportOptions;
    TObjectPtr<TStringList> FScriptText;
    TObjectPtr<TStringList> FEmptyScriptText;
    std::unique_ptr<TqorExpressionCache> FExpressionCache;
    TObjectPtr<TStringList> FErrors;
    TObjectPtr<TqorStyles> FStyles;
    QStringList FSystemVariables;
    TObjectPtr<TqorCustomEngine> FEngine;
    TObjectPtr<TqorCustomPreviewPages> FPreviewPages;
    TObjectPtr<TStringList> FDrillState;
    TqorXMLSerializer* FXMLSerializer = nullptr;
    TObjectPtr<TqorReport> FParentReportObject;

    // Variables whose text is being evaluated (lower case): met again, they are not expanded,
    // so a circular definition ends in an error instead of an endless recursion.
    QSet<QString> FExpandingVariables;
    bool FPreparing = false;
    bool FLoadFailed = false;
    int FBusy = 0;
    bool FDestroyPending = false;
    std::unique_ptr<TShowState, TShowStateDeleter> FShowState;
    TvukCustomVariable* FLocalValue = nullptr;
    uint64_t FLocalValueVersion = ~uint64_t(0);
    TvukCustomVariable* FSelfValue = nullptr;
    uint64_t FSelfValueVersion = ~uint64_t(0);
};

// The report's thread-safe loading lock and the process-wide start-up state.
// Reports `text` through the common error handler in the report's EngineOptions.NewSilentMode
// (message boxes without a report).
void qorCommonErrorHandler(TqorReport* report, const QString& text);

// The password scramble of templates without a crypter: each code unit minus 10 (EncodePwd)
// or plus 10 (DecodePwd), modulo 65536. It keeps files readable by other producers of the
// format; it is no protection.
QString EncodePwd(const QString& s);
QString DecodePwd(const QString& s);

// The settings file a report's IniFile names: a key such as "\Software\Qorbis Labs" is a file
// "Software/Qorbis Labs.ini" below the user's configuration folder; so is any other relative
// name. An absolute path stays as it is.
QString qorIniFilePath(const QString& iniFile);

// Hooks of the converter of older templates (installed by it; all empty otherwise).
class TqorConverterEvents {
public:
    TqorGetValueEvent OnGetValue;
    TNotifyEvent OnPrepareScript;
    // Reads the stream into the report instead of the normal load; False to let it run.
    std::function<bool(TqorReport* sender, TStream& stream)> OnLoad;
    TEvent<TqorReport* /*Sender*/> OnAfterLoad;
    TqorGetValueEvent OnGetScriptValue;
    QString Filter;
};
TqorConverterEvents& qorConverterEvents();

// Registers the report classes of this part; part of the report layer's start-up.
void qorReportInitialize();
