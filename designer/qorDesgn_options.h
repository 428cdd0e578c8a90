#pragma once
// The designer's options component `TqorDesigner`: a non-visual component a host drops beside
// its report to set the designer's defaults for new reports, its folders, the commands it
// restricts and the events through which the host loads, saves and lists templates itself.
// The most recently created one is current (`qorDesignerComp`); the designer window reads it
// on every command and treats none as all defaults with nothing restricted.
//
//     TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>());
//     options->SetRestrictions(TqorDesignerRestrictions{drDontCreateReport});
//     options->OnSaveReport = [](TqorReport* r, bool saveAs) { return MySave(r, saveAs); };
//     report->DesignReport();
#include "foundation/qorFMX.h"
#include "platform/Component.h"
#include "platform/ObjectsEvents.h"
#include "platform/TypeInfoSet.h"
#include "report/qorPrinter.h"

#include <functional>

class TqorReport;
class TStrings;

enum TqorDesignerRestriction {
    drDontInsertObject,
    drDontDeletePage,
    drDontCreatePage,
    drDontChangePageOptions,
    drDontCreateReport,
    drDontLoadReport,
    drDontSaveReport,
    drDontPreviewReport,
    drDontEditVariables,
    drDontChangeReportOptions,
    drDontEditReportData,
    drDontShowRecentFiles,
    drDontEditReportScript,
    drDontEditInternalDatasets
};
using TqorDesignerRestrictions = TSet<TqorDesignerRestriction>;
template <>
const TTypeInfo* TypeInfoOf<TqorDesignerRestriction>();
template <>
const TTypeInfo* TypeInfoOf<TqorDesignerRestrictions>();

// Host events: true means the host did the job.
using TqorLoadReportEvent = std::function<bool(TqorReport* report)>;
using TqorLoadRecentReportEvent = std::function<bool(TqorReport* report, const QString& fileName)>;
using TqorSaveReportEvent = std::function<bool(TqorReport* report, bool saveAs)>;
using TqorGetTemplateListEvent = std::function<void(TStrings* list)>;

class TqorDesigner : public TPublished<TqorDesigner, TComponent> {
public:
    static void DeclareClass(TDeclare& c);
    // Becomes the current options.
    explicit TqorDesigner(TComponent* owner = nullptr);
    // Clears the current options when they are this component.
    ~TqorDesigner() override;

    bool CloseQuery = true;
    QString DefaultScriptLanguage = QStringLiteral("ZidadoZurivo");
    TqorFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(TqorFont* value) { FDefaultFont->Assign(value); }
    long double DefaultLeftMargin = 10;
    long double DefaultBottomMargin = 10;
    long double DefaultRightMargin = 10;
    long double DefaultTopMargin = 10;
    int DefaultPaperSize = 9;
    TPrinterOrientation DefaultOrientation = poPortrait;
    bool Gradient = false;
    TAlphaColor GradientEnd = 0xB6D6DA;
    TAlphaColor GradientStart = 0xFFFFFFFF;
    QString OpenDir;
    QString SaveDir;
    QString TemplatesExt = QStringLiteral("qo3");
    QString TemplateDir;
    bool Standalone = false;
    TqorDesignerRestrictions Restrictions() const { return FRestrictions; }
    void SetRestrictions(TqorDesignerRestrictions value) { FRestrictions = value; }
    bool RTLLanguage = false;
    bool MemoParentFont = false;

    TqorLoadReportEvent OnLoadReport;
    TqorLoadRecentReportEvent OnLoadRecentReport;
    TqorSaveReportEvent OnSaveReport;
    TNotifyEvent OnShow;
    TNotifyEvent OnInsertObject;
    TqorGetTemplateListEvent OnGetTemplateList;
    TNotifyEvent OnShowStartupScreen;

private:
    TObjectPtr<TqorFont> FDefaultFont;
    TqorDesignerRestrictions FRestrictions;
};

// The current options component, or nullptr.
TqorDesigner* qorDesignerComp();
void SetQorDesignerComp(TqorDesigner* value);
