#pragma once
// The four option objects of a report: how the engine runs (`TqorEngineOptions`), how the
// preview looks (`TqorPreviewOptions`), how printing goes (`TqorPrintOptions`) and what the
// template says about itself (`TqorReportOptions`, with its password).
//
// Each has its defaults from its constructor, a `Clear` that resets only what a new template
// resets, and an `Assign` that copies only what travels between reports: the options an
// application sets for its own process (thread safety, the global dataset list, the password it
// knows) stay where they are. Templates store the published ones as "EngineOptions.DoublePass"
// and the like.
#include "platform/Bitmap.h"
#include "platform/DateTime.h"
#include "platform/Persistent.h"
#include "platform/Strings.h"
#include "platform/TypeInfoSet.h"

#include "foundation/qorUtils.h"

#include <QString>

class TqorReport;

template <>
const TTypeInfo* TypeInfoOf<TqorSilentMode>();

class TqorEngineOptions : public TPublished<TqorEngineOptions, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    TqorEngineOptions();

    // ConvertNulls True, IgnoreDevByZero and DoublePass False; nothing else.
    void Clear();
    // Copies what a template decides; not DestroyForms, ReportThread, EnableThreadSafe or
    // UseGlobalDataSetList, which belong to the application.
    void Assign(TPersistent* source) override;

    bool ConvertNulls() const { return FConvertNulls; }
    void SetConvertNulls(bool value) { FConvertNulls = value; }
    bool DestroyForms() const { return FDestroyForms; }
    void SetDestroyForms(bool value) { FDestroyForms = value; }
    bool DoublePass() const { return FDoublePass; }
    void SetDoublePass(bool value) { FDoublePass = value; }
    int MaxMemSize() const { return FMaxMemSize; }
    void SetMaxMemSize(int value) { FMaxMemSize = value; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool value) { FPrintIfEmpty = value; }
    TObject* ReportThread() const { return FReportThread; }
    void SetReportThread(TObject* value) { FReportThread = value; }
    bool EnableThreadSafe() const { return FEnableThreadSafe; }
    void SetEnableThreadSafe(bool value) { FEnableThreadSafe = value; }
    TqorSilentMode NewSilentMode() const { return FNewSilentMode; }
    void SetNewSilentMode(TqorSilentMode value) { FNewSilentMode = value; }
    // A view of NewSilentMode: True exactly for simSilent; writing False gives simMessageBoxes.
    bool SilentMode() const { return FNewSilentMode == simSilent; }
    void SetSilentMode(bool value) { FNewSilentMode = value ? simSilent : simMessageBoxes; }
    const QString& TempDir() const { return FTempDir; }
    void SetTempDir(const QString& value) { FTempDir = value; }
    bool UseFileCache() const { return FUseFileCache; }
    void SetUseFileCache(bool value) { FUseFileCache = value; }
    bool UseGlobalDataSetList() const { return FUseGlobalDataSetList; }
    void SetUseGlobalDataSetList(bool value) { FUseGlobalDataSetList = value; }
    bool IgnoreDevByZero() const { return FIgnoreDevByZero; }
    void SetIgnoreDevByZero(bool value) { FIgnoreDevByZero = value; }

private:
    bool FConvertNulls = true;
    bool FDestroyForms = true;
    bool FDoublePass = false;
    int FMaxMemSize = 10;
    bool FPrintIfEmpty = true;
    TObject* FReportThread = nullptr;
    bool FEnableThreadSafe = false;
    TqorSilentMode FNewSilentMode = simMessageBoxes;
    QString FTempDir;
    bool FUseFileCache = false;
    bool FUseGlobalDataSetList = true;
    bool FIgnoreDevByZero = false;
};

enum TqorPreviewButton {
    pbPrint,
    pbLoad,
    pbSave,
    pbExport,
    pbZoom,
    pbFind,
    pbOutline,
    pbPageSetup,
    pbTools,
    pbEdit,
    pbNavigator,
    pbExportQuick,
    pbNoClose,
    pbNoFullScreen,
    pbNoEmail
};
using TqorPreviewButtons = TSet<TqorPreviewButton>;
enum TqorZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
template <>
const TTypeInfo* TypeInfoOf<TqorPreviewButton>();
template <>
const TTypeInfo* TypeInfoOf<TqorPreviewButtons>();
template <>
const TTypeInfo* TypeInfoOf<TqorZoomMode>();

class TqorPreviewOptions : public TPublished<TqorPreviewOptions, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    TqorPreviewOptions() = default;

    // Resets the outline, thumbnail and page-cache options only.
    void Clear();
    // Copies every option.
    void Assign(TPersistent* source) override;

    // Every button but the three "no" buttons.
    static TqorPreviewButtons DefaultButtons();

    bool AllowEdit = true;
    TqorPreviewButtons Buttons = DefaultButtons();
    bool DoubleBuffered = true;
    bool Maximized = true;
    bool MDIChild = false;
    bool Modal = true;
    bool OutlineExpand = true;
    bool OutlineVisible = false;
    int OutlineWidth = 120;
    int PagesInCache = 50;
    bool ShowCaptions = false;
    bool ThumbnailVisible = false;
    long double Zoom = 1.0L;
    TqorZoomMode ZoomMode = zmDefault;
    bool PictureCacheInFile = false;
    bool RTLPreview = false;
};

enum TqorPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum TqorPrintPages { ppAll, ppOdd, ppEven };
enum TqorDuplexMode { dmNone, dmVertical, dmHorizontal, dmSimplex };
template <>
const TTypeInfo* TypeInfoOf<TqorPrintMode>();
template <>
const TTypeInfo* TypeInfoOf<TqorPrintPages>();
template <>
const TTypeInfo* TypeInfoOf<TqorDuplexMode>();

class TqorPrintOptions : public TPublished<TqorPrintOptions, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    TqorPrintOptions();

    // The defaults of a new report; SwapPageSize and PrnOutFileName stay.
    void Clear();
    // Not PagesOnSheet, SwapPageSize, PrnOutFileName or Duplex.
    void Assign(TPersistent* source) override;

    int Copies = 1;
    bool Collate = true;
    QString PageNumbers;
    int PagesOnSheet = 0;
    QString Printer;
    TqorPrintMode PrintMode = pmDefault;
    int PrintOnSheet = 0;
    TqorPrintPages PrintPages = ppAll;
    bool Reverse = false;
    bool ShowDialog = true;
    bool SwapPageSize = false;
    QString PrnOutFileName;
    TqorDuplexMode Duplex = dmNone;
    int SplicingLine = 3;
};

class TqorReportOptions : public TPublished<TqorReportOptions, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorReportOptions(TqorReport* report = nullptr);
    ~TqorReportOptions() override;

    // Empties the options; with Info set the descriptive ones (author, dates, description,
    // picture, versions, compression) survive.
    void Clear();
    // Not ConnectionName, PrevPassword, HiddenPassword, Info or IsFMXReport.
    void Assign(TPersistent* source) override;
    // True when there is no password, or it is the one accepted before or the one the
    // application knows; otherwise the user is asked for it. A refusal is reported through the
    // report's errors and the common error handler.
    bool CheckPassword();

    TqorReport* Report() const { return FReport; }
    void SetReport(TqorReport* report) { FReport = report; }
    // Published as a plain string list, the type the inspector's strings editor is registered for.
    TStrings* Description() const { return FDescription.get(); }
    void SetDescription(TStrings* value) { FDescription->Assign(value); }
    TBitmap* Picture() const { return FPicture.get(); }
    void SetPicture(TBitmap* value) { FPicture->Assign(value); }

    QString Author;
    bool Compressed = false;
    QString ConnectionName;
    TDateTime CreateDate = 0;
    QString InitString;
    QString Name;
    TDateTime LastChange = 0;
    QString Password;
    QString VersionBuild;
    QString VersionMajor;
    QString VersionMinor;
    QString VersionRelease;
    // The password last accepted or last saved.
    QString PrevPassword;
    // A password the application knows: accepted without asking, and the crypter's key.
    QString HiddenPassword;
    // Loading reads only the description of a template.
    bool Info = false;
    bool IsFMXReport = true;

private:
    TObjectPtr<TStringList> FDescription;
    TObjectPtr<TBitmap> FPicture;
    TqorReport* FReport;
};
