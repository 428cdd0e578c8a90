// TqorReport: what it owns, its defaults, clearing, destruction and its properties.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "platform/Files.h"
#include "platform/IniFiles.h"
#include "platform/TypeInfo.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_pages.h"
#include "report/qorClass_report_show.h"
#include "report/qorPrinter.h"
#include "report/qorQuietInserts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Template properties register here with their getter and setter. `Default` marks the value a
// property starts with. OnRunDialogs, OnStartReport and OnStopReport use the same member for
// reading and writing, because a template stores them as the name of a script procedure.
void TqorReport::DeclareClass(TDeclare& c) {
    c.Name("TqorReport");
    c.Property("Version", &TqorReport::Version, &TqorReport::SetVersion);
    c.Property("ParentReport", &TqorReport::ParentReport, &TqorReport::SetParentReport);
    c.Property("DataSet", &TqorReport::DataSet, &TqorReport::SetDataSet);
    c.Property("DataSetName", &TqorReport::DataSetName, &TqorReport::SetDataSetName);
    c.Property("DotMatrixReport", &TqorReport::DotMatrixReport, &TqorReport::SetDotMatrixReport)
        .Default(false);
    c.Property("EngineOptions", &TqorReport::EngineOptions, &TqorReport::SetEngineOptions);
    c.Property("IniFile", &TqorReport::IniFile, &TqorReport::SetIniFile);
    c.Property("OldStyleProgress", &TqorReport::OldStyleProgress, &TqorReport::SetOldStyleProgress)
        .Default(false);
    c.Property("Preview", &TqorReport::Preview, &TqorReport::SetPreview);
    c.Property("PreviewOptions", &TqorReport::PreviewOptions, &TqorReport::SetPreviewOptions);
    c.Property("PrintOptions", &TqorReport::PrintOptions, &TqorReport::SetPrintOptions);
    c.Property("ReportOptions", &TqorReport::ReportOptions, &TqorReport::SetReportOptions);
    c.Property("ScriptLanguage", &TqorReport::ScriptLanguage, &TqorReport::SetScriptLanguage);
    c.Property("ScriptText", &TqorReport::ScriptText, &TqorReport::SetScriptText);
    c.Property("ShowProgress", &TqorReport::ShowProgress, &TqorReport::SetShowProgress).Default(true);
    c.Property("StoreInDFM", &TqorReport::StoreInDFM, &TqorReport::SetStoreInDFM).Default(true);
    c.Property("OnRunDialogs", &TqorReport::OnRunDialogs, &TqorReport::OnRunDialogs);
    c.Property("OnStartReport", &TqorReport::OnStartReport, &TqorReport::OnStartReport);
    c.Property("OnStopReport", &TqorReport::OnStopReport, &TqorReport::OnStopReport);
    c.Property("OnReportPrint", &TqorReport::OnReportPrint, &TqorReport::OnReportPrint);
}

// FExpressionCache takes FScript.get(). This works only because FScript is declared, and so built,
// before FExpressionCache. The engine and the prepared-pages store come from factories that may be
// unset, leaving Engine or PreviewPages nullptr. When both exist, each is pointed at the other.
TqorReport::TqorReport(TComponent* owner)
    : TPublished(owner), FIniFile(QStringLiteral("\\Software\\Qorbis Labs")),
      FDataSets(Construct<TqorReportDataSets>(this)), FEnabledDataSets(Construct<TqorReportDataSets>(this)),
      FVariables(Construct<TqorVariables>()), FScript(Construct<TvukScript>()),
      FEngineOptions(Construct<TqorEngineOptions>()), FPreviewOptions(Construct<TqorPreviewOptions>()),
      FPrintOptions(Construct<TqorPrintOptions>()), FReportOptions(Construct<TqorReportOptions>(this)),
      FScriptText(Construct<TStringList>()), FEmptyScriptText(Construct<TStringList>()),
      FExpressionCache(std::make_unique<TqorExpressionCache>(FScript.get())),
      FErrors(Construct<TStringList>()), FStyles(Construct<TqorStyles>(this)),
      FDrillState(Construct<TStringList>()) {
    FScript->SetExtendedCharset(true);
    FScript->AddRTTI();
    // Sorted with dupIgnore means a message repeated by many objects is kept once.
    FErrors->SetSorted(true);
    FErrors->SetDuplicates(dupIgnore);
    if (qorEngineFactory) FEngine.reset(qorEngineFactory(this));
    if (qorPreviewPagesFactory) FPreviewPages.reset(qorPreviewPagesFactory(this));
    if (FEngine) FEngine->PreviewPages = FPreviewPages.get();
    if (FPreviewPages) FPreviewPages->Engine = FEngine.get();
    // Qualified so the report's own reset runs here, giving a new report its empty pages, default
    // script and options.
    TqorReport::Clear();
}

TqorReport::~TqorReport() = default;

void TqorReport::BeforeDestruction() {
    // The windows that show this report let go of it before anything of it goes.
    if (Designer) Designer->Report = nullptr;
    Designer = nullptr;
    // PreviewForm is emptied before Close is called, so a notification coming back from the
    // closing window finds nothing to close again.
    if (TCommonCustomForm* form = std::exchange(PreviewForm, nullptr)) form->Close();
    // Removes the free notification and clears the preview's Report and PreviewPages, so the
    // preview keeps no pointer into this report.
    SetPreview(nullptr);
    inherited::BeforeDestruction();
}

void TqorReport::Clear() {
    // Checked before anything is emptied, so a refused Clear during preparation leaves the
    // template whole.
    CheckNotPreparing();
    inherited::Clear();
    FDataSets->Clear();
    SetDataSet(nullptr);
    FVariables->Clear();
    FEngineOptions->Clear();
    FPreviewOptions->Clear();
    FPrintOptions->Clear();
    FReportOptions->Clear();
    FStyles->Clear();
    FDotMatrixReport = false;
    SetParentReport(QString());
    SetScriptLanguage(QStringLiteral("ZidadoZurivo"));
    FScriptText->SetText(QStringLiteral("begin\r\n\r\nend."));
    // Names the engine answers itself; the '#' forms sit beside the plain ones.
    FSystemVariables = {QStringLiteral("Date"),  QStringLiteral("Time"),       QStringLiteral("Page"),
                        QStringLiteral("Page#"), QStringLiteral("TotalPages"), QStringLiteral("TotalPages#"),
                        QStringLiteral("Line"),  QStringLiteral("Line#"),      QStringLiteral("CopyName#")};
    // Only the stored script-event names are emptied here; the host events stay set.
    OnRunDialogs.clear();
    OnStartReport.clear();
    OnStopReport.clear();
}

QString TqorReport::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obReport"));
}

TqorPage* TqorReport::Pages(int index) const {
    return ObjectAs<TqorPage>(Objects().at(index));
}

// Assign copies the given set, so the caller keeps ownership of `value`; Apply then gives the
// report's objects the copied looks.
void TqorReport::SetStyles(TqorStyles* value) {
    if (!value) {
        FStyles->Clear();
        return;
    }
    FStyles->Assign(value);
    FStyles->Apply();
}

void TqorReport::SetScriptLanguage(const QString& value) {
    FScriptLanguage = value;
    // Keeps expression compilation in the same language as the script.
    FExpressionCache->SetScriptLanguage(value);
}

TStrings* TqorReport::ScriptText() const {
    // While the report is written into a component stream with StoreInDFM off, an empty list is
    // returned so the script is not written there.
    return HasState(csWriting) && !FStoreInDFM ? FEmptyScriptText.get() : FScriptText.get();
}

void TqorReport::SetScriptText(TStrings* value) {
    FScriptText->Assign(value);
}

// Only a change to nullptr detaches the old preview's Report and PreviewPages and forgets
// PreviewForm. Setting the same preview again skips the detach but runs attach and Init once more.
void TqorReport::SetPreview(TqorCustomPreview* value) {
    if (FPreview && FPreview != value) {
        FPreview->RemoveFreeNotification(this);
        if (!value) {
            FPreview->Report = nullptr;
            FPreview->PreviewPages = nullptr;
            PreviewForm = nullptr;
        }
    }
    FPreview = value;
    if (!value) return;
    value->FreeNotification(this);
    value->Report = this;
    value->PreviewPages = FPreviewPages.get();
    value->Init();
}

void TqorReport::Notification(TComponent* component, TOperation operation) {
    // While a TqorQuietInserts scope is active for this report, insert notifications stop here,
    // before even the inherited handler.
    if (operation == opInsert && TqorQuietInserts::Active(this)) return;
    inherited::Notification(component, operation);
    // A removal is passed to all three checks: the preview, the datasets and the designer or
    // preview windows.
    if (operation == opRemove && component && component == FPreview) SetPreview(nullptr);
    if (operation == opRemove) DataSetRemoved(component);
    if (operation == opRemove) WindowFreed(component);
}

void TqorReport::SetTerminated(bool value) {
    FTerminated = value;
    // Only True reaches the script; False clears the flag without restarting anything.
    if (value) FScript->Terminate();
}

void TqorReport::GetChildren(const TGetChildProc& proc, TComponent* root) {
    // With StoreInDFM off, no pages or objects are enumerated for streaming, matching the empty
    // ScriptText.
    if (FStoreInDFM) inherited::GetChildren(proc, root);
}

TCustomIniFile* TqorReport::GetIniFile() const {
    const QString path = qorIniFilePath(FIniFile);
    // The folder is created first, so a later write of the settings file has somewhere to go.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return Construct<TMemIniFile>(path);
}

QString TqorReport::GetApplicationFolder() const {
    // The current-folder form ends with '/' so callers can append a file name directly.
    return HasState(csDesigning) ? QDir::currentPath() + u'/' : GetAppPath();
}

void TqorReport::SelectPrinter() {
    TqorCustomPrinters* printers = qorPrinters();
    // An unknown printer name (-1) leaves the current printer selected.
    if (const int index = printers->IndexOf(FPrintOptions->Printer); index != -1)
        printers->SetPrinterIndex(index);
}

QString qorIniFilePath(const QString& iniFile) {
    // A path containing a backslash is always treated as a key, even when absolute. For example,
    // "\Software\Qorbis Labs" becomes the parts "Software" and "Qorbis Labs". These give
    // "Software/Qorbis Labs", which has no suffix, so the result is "Software/Qorbis Labs.ini" in
    // the config folder.
    if (!iniFile.contains(u'\\') && QDir::isAbsolutePath(iniFile)) return iniFile;
    // A settings key: its parts become folders below the user's configuration folder.
    QStringList parts = NormalizePath(iniFile).split(u'/', Qt::SkipEmptyParts);
    // Dropping "." and ".." keeps the file below the configuration folder. If nothing is left, the
    // name becomes "qor.ini".
    parts.removeAll(QStringLiteral("."));
    parts.removeAll(QStringLiteral(".."));
    QString relative = parts.join(u'/');
    if (relative.isEmpty()) relative = QStringLiteral("qor");
    if (QFileInfo(relative).suffix().isEmpty()) relative += QStringLiteral(".ini");
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), relative);
}

void qorCommonErrorHandler(TqorReport* report, const QString& text) {
    // With no report there are no options to read, so message boxes are used.
    qorCommonErrorHandler(report ? report->EngineOptions()->NewSilentMode() : simMessageBoxes, text);
}

QString EncodePwd(const QString& s) {
    QString result(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        result[i] = QChar(static_cast<char16_t>(s[i].unicode() - 10));
    return result;
}

QString DecodePwd(const QString& s) {
    QString result(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        result[i] = QChar(static_cast<char16_t>(s[i].unicode() + 10));
    return result;
}

TqorConverterEvents& qorConverterEvents() {
    static TqorConverterEvents events;
    return events;
}

void qorReportInitialize() {
    qorLoadLock();
    // The call only makes the function-local static exist during start-up.
    qorConverterEvents();
    qorDataSetsInitialize();
    qorGlobalVariables();
    RegisterClasses({TqorReport::StaticClass(), TqorDataPage::StaticClass()});
    qorPageClassesInitialize();
    // A report may only be a root, and pages may only be placed on a report.
    TqorComponent::SetClassPlacement(TqorReport::StaticClass(), TqorComponent::TPlacement::RootOnly);
    TqorComponent::SetClassPlacement(TqorPage::StaticClass(), TqorComponent::TPlacement::OnReport);
}
