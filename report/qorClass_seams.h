#pragma once
// The seams of the report: abstract classes through which a report works with the services
// other layers implement. The engine library implements the engine, the prepared-pages store,
// its outline and the preview control; the designer implements `TqorCustomDesigner`; export
// filters derive from `TqorCustomExportFilter`. Wizards, compressors and crypters have no
// implementation in this system; an application may add them.
//
// A report creates its engine and store through the factories the engine library installs at
// start-up (`qorEngineFactory`, `qorPreviewPagesFactory`), and its designer through
// `qorDesignerClass`. Without them a report has no engine, no store and no designer; tests
// install doubles of their own.
//
//     class TqorEngine : public TPublished<TqorEngine, TqorCustomEngine> { ... };
//     qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TqorEngine>(r); };
#include "platform/Component.h"
#include "platform/ControlsTypes.h"
#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/Geometry.h"
#include "platform/Strings.h"
#include "platform/Variant.h"

#include <QList>
#include <QString>
#include <memory>

class TCanvas;
class TStream;
class TqorBand;
class TqorComponent;
class TqorCustomOutline;
class TqorDialogPage;
class TqorPictureView;
class TqorReport;
class TqorReportPage;
class TqorXMLItem;
class TqorPage;

// The engine of a report: lays bands out into prepared pages.
class TqorCustomEngine : public TPublished<TqorCustomEngine, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomEngine(TqorReport* report);
    ~TqorCustomEngine() override;

    virtual long double GetPageHeight() { return PageHeight; }
    virtual void EndPage() = 0;
    virtual void BreakAllKeep() {}
    virtual void NewColumn() = 0;
    virtual void NewPage() = 0;
    virtual void ShowBand(TqorBand* band) = 0;
    virtual void ShowBand(const TClass* bandClass) = 0;
    virtual long double HeaderHeight() = 0;
    virtual long double FooterHeight() = 0;
    virtual long double FreeSpace() = 0;
    // The value of the aggregate function `name` ("SUM", "AVG", "MIN", "MAX" or "COUNT").
    virtual Variant GetAggregateValue(const QString& name, const QString& expression, TqorBand* band,
                                      int flags) = 0;
    // Builds every report page into the store. False when the engine could not start or the
    // dialog pages were cancelled; True also after a stop through the report's Terminated.
    virtual bool Run() = 0;

    // Shows the report's band of that name (nullptr when there is none).
    void ShowBandByName(const QString& bandName);
    // Sets the report's Terminated.
    void StopReport();
    // The report's EngineOptions.DoublePass.
    bool DoublePass() const;
    TqorReport* Report() const { return FReport; }
    // Objects to notify during the run; emptied when the report prepares its script.
    QList<TObject*>& NotifyList() { return FNotifyList; }

    int CurColumn = 0;
    int CurVColumn = 0;
    int CurLine = 0;
    int CurLineThrough = 0;
    long double CurX = 0;
    long double CurY = 0;
    bool FinalPass = false;
    long double PageHeight = 0;
    long double PageWidth = 0;
    class TqorCustomPreviewPages* PreviewPages = nullptr;
    bool Running = false;
    double StartDate = 0;
    double StartTime = 0;
    int TotalPages = 0;
    TEvent<TqorDialogPage* /*Page*/> OnRunDialog;
    bool SecondScriptCall = false;

private:
    TqorReport* FReport;
    QList<TObject*> FNotifyList;
};

enum TqorAddPageAction { apWriteOver, apAdd };

// The store of prepared pages of a report. It owns its outline, which the implementing class
// gives it with SetOutline.
class TqorCustomPreviewPages : public TPublished<TqorCustomPreviewPages, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomPreviewPages(TqorReport* report);
    ~TqorCustomPreviewPages() override;

    virtual int GetCount() = 0;
    virtual TqorReportPage* GetPage(int index) = 0;
    virtual TPointF GetPageSize(int index) = 0;
    virtual void Clear() = 0;
    virtual void Initialize() = 0;
    virtual void AddObject(TqorComponent* obj) = 0;
    virtual void AddPage(TqorReportPage* page) = 0;
    virtual void AddSourcePage(TqorReportPage* page) = 0;
    virtual void AddToSourcePage(TqorComponent* obj) = 0;
    virtual void BeginPass() = 0;
    virtual void ClearFirstPassPages() = 0;
    virtual void CutObjects(int position) = 0;
    virtual void Finish() = 0;
    virtual void IncLogicalPageNumber() = 0;
    virtual void ResetLogicalPageNumber() = 0;
    virtual void PasteObjects(long double x, long double y) = 0;
    virtual void ShiftAnchors(int from, int newTop) = 0;
    virtual void AddPicture(TqorPictureView* picture) = 0;
    virtual bool BandExists(TqorBand* band) = 0;
    virtual int GetCurPosition() = 0;
    virtual int GetAnchorCurPosition() = 0;
    virtual long double GetLastY(long double columnPosition) = 0;
    virtual int GetLogicalPageNo() = 0;
    virtual int GetLogicalTotalPages() = 0;
    virtual void AddEmptyPage(int index) = 0;
    virtual void DeletePage(int index) = 0;
    virtual void ModifyPage(int index, TqorReportPage* page) = 0;
    virtual void DrawPage(int index, TCanvas* canvas, long double scaleX, long double scaleY,
                          long double offsetX, long double offsetY) = 0;
    virtual void ObjectOver(int index, int x, int y, TMouseButton button, TShiftState shift,
                            long double scale, long double offsetX, long double offsetY, bool click,
                            TCursor& cursor, bool dblClick) = 0;
    virtual void AddFrom(TqorReport* report) = 0;
    virtual void LoadFromStream(TStream& stream, bool allowPartialLoading = false) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    virtual bool LoadFromFile(const QString& fileName, bool exceptionIfNotFound = false) = 0;
    virtual void SaveToFile(const QString& fileName) = 0;
    virtual bool Print() = 0;
    virtual bool Export(class TqorCustomExportFilter* filter) = 0;
    // Anchors scripts place in the prepared report: one with the text at the current position,
    // and the page (from 1) of the last anchor with a text, 1 when none has it. A store that
    // keeps no anchors takes none.
    virtual void AddAnchor(const QString&) {}
    virtual int GetAnchorPage(const QString&) { return 1; }

    int Count() { return GetCount(); }
    TqorReportPage* Page(int index) { return GetPage(index); }
    TPointF PageSize(int index) { return GetPageSize(index); }
    TqorReport* Report() const { return FReport; }
    TqorCustomOutline* Outline() const { return FOutline.get(); }

    TqorAddPageAction AddPageAction = apWriteOver;
    int CurPage = 0;
    int CurPreviewPage = 0;
    TqorCustomEngine* Engine = nullptr;
    int FirstPage = 0;

protected:
    // Takes the outline over; the implementing class makes it with the store as argument.
    void SetOutline(TqorCustomOutline* outline);

private:
    TqorReport* FReport;
    TObjectPtr<TqorCustomOutline> FOutline;
};

// The outline of the prepared pages, a tree of captions with their page and position.
class TqorCustomOutline : public TPublished<TqorCustomOutline, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomOutline(TqorCustomPreviewPages* previewPages);

    virtual int GetCount() = 0;
    virtual void AddItem(const QString& text, int top) = 0;
    virtual void LevelDown(int index) = 0;
    virtual void LevelRoot() = 0;
    virtual void LevelUp() = 0;
    virtual void GetItem(int index, QString& text, int& page, int& top) = 0;
    virtual void ShiftItems(TqorXMLItem* from, int newTop) = 0;
    virtual TqorXMLItem* GetCurPosition() = 0;

    int Count() { return GetCount(); }
    TqorCustomPreviewPages* PreviewPages() const { return FPreviewPages; }
    TqorCustomEngine* Engine() const { return FPreviewPages ? FPreviewPages->Engine : nullptr; }

    TqorXMLItem* CurItem = nullptr;

private:
    TqorCustomPreviewPages* FPreviewPages;
};

enum TqorProgressType { ptRunning, ptExporting, ptPrinting };
template <>
const TTypeInfo* TypeInfoOf<TqorProgressType>();

// A preview control an application places; it shows the store of its report.
class TqorCustomPreview : public TPublished<TqorCustomPreview, TControl> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    virtual void Init() = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void RefreshReport() = 0;
    virtual void InternalOnProgressStart(TqorReport* sender, TqorProgressType progressType, int progress) = 0;
    virtual void InternalOnProgress(TqorReport* sender, TqorProgressType progressType, int progress) = 0;
    virtual void InternalOnProgressStop(TqorReport* sender, TqorProgressType progressType, int progress) = 0;

    // Where the store's hyperlinks take the reader (1-based pages, pixels from the page's
    // top); the preview control implements them, a bare control stays where it is.
    virtual int PageNo() const { return 0; }
    virtual void SetPageNo(int) {}
    virtual void SetPosition(int /*pageN*/, int /*top*/) {}

    TqorCustomPreviewPages* PreviewPages = nullptr;
    TqorReport* Report = nullptr;
    bool UseReportHints = false;
};

// The designer window of a report.
class TqorCustomDesigner : public TPublished<TqorCustomDesigner, TForm> {
public:
    static void DeclareClass(TDeclare& c);
    // The platform's CreateDesigner.
    TqorCustomDesigner(TComponent* owner, TqorReport* report, bool previewDesigner);
    ~TqorCustomDesigner() override;

    // True also marks the report as modified.
    virtual void SetModified(bool value);
    virtual void SetPage(TqorPage* value) { FPage = value; }
    // The script text being edited.
    virtual TStrings* GetCode() = 0;
    virtual QString InsertExpression(const QString& expr) = 0;
    virtual void Lock() = 0;
    virtual void ReloadPages(int index) = 0;
    virtual void ReloadReport() = 0;
    // Called when a dataset of the report goes while the designer is open.
    virtual void UpdateDataTree() = 0;
    virtual void UpdatePage() = 0;

    bool Modified() const { return FModified; }
    TqorPage* Page() const { return FPage; }
    TStrings* Code() { return GetCode(); }
    QList<TqorComponent*>& Objects() { return FObjects; }
    QList<TqorComponent*>& SelectedObjects() { return FSelectedObjects; }

    // Cleared when the report goes first.
    TqorReport* Report;
    bool IsPreviewDesigner;
    QString MemoFontName;
    int MemoFontSize = 0;
    bool UseObjectFont = false;
    TCommonCustomForm* ParentForm = nullptr;

private:
    bool FModified = false;
    TqorPage* FPage = nullptr;
    QList<TqorComponent*> FObjects;
    QList<TqorComponent*> FSelectedObjects;
};

// The base of every export filter. A filter made with Create lists itself in qorExportFilters
// until it is destroyed; one made with CreateNoRegister is never listed.
class TqorCustomExportFilter : public TPublished<TqorCustomExportFilter, TComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomExportFilter(TComponent* owner = nullptr);
    ~TqorCustomExportFilter() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;
    // A filter of `cls` (a descendant of this class) without owner, never registered.
    static TqorCustomExportFilter* CreateNoRegister(const TClass* cls);

    virtual QString GetDescription() { return QString(); }
    virtual TModalResult ShowModal() { return mrOk; }
    virtual bool Start() { return true; }
    virtual void ExportObject(TqorComponent* obj) = 0;
    virtual void Finish() {}
    virtual void FinishPage(TqorReportPage*, int) {}
    virtual void StartPage(TqorReportPage*, int) {}

    bool NoRegister() const { return FNoRegister; }
    // The files the filter wrote; it owns the list it is given.
    TStrings* Files() const { return FFiles.get(); }
    void SetFiles(TStrings* files) { FFiles.reset(files); }

    bool CurPage = false;
    bool ExportNotPrintable = false;
    QString FileName;
    QString PageNumbers;
    TqorReport* Report = nullptr;
    bool ShowDialog = true;
    TStream* Stream = nullptr;
    bool UseFileCache = true;
    QString DefaultPath;
    bool SlaveExport = false;
    bool ShowProgress = true;
    QString DefaultExt;
    QString FilterDesc;
    QString ExportTitle;
    bool SuppressPageHeadersFooters = false;
    bool OverwritePrompt = false;
    TNotifyEvent OnBeginExport;
    double CreationTime = 0;
    bool DataOnly = false;

private:
    bool FNoRegister;
    TObjectPtr<TStrings> FFiles;
};

// Raised inside an export run to end it early when a stop is requested.
using EExportTerminated = ExceptionClass<Exception, "EExportTerminated">;
// The dot-matrix export filter printing uses for dot-matrix reports; nullptr while there is none.
extern TqorCustomExportFilter* qorDotMatrixExportFilter;

// A wizard of the designer; made with the designer as owner.
class TqorCustomWizard : public TPublished<TqorCustomWizard, TComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomWizard(TComponent* owner = nullptr);

    virtual QString GetDescription() { return QString(); }
    virtual bool Execute() = 0;

    TqorCustomDesigner* Designer;
    TqorReport* Report;
};

// Optional stages around the XML of a template: a compressor and a crypter an application
// registers in qorCompressorClass and qorCrypterClass.
class TqorCustomCompressor : public TPublished<TqorCustomCompressor, TComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomCompressor(TComponent* owner = nullptr);
    ~TqorCustomCompressor() override;

    // False when `source` is not compressed (it is then read as it is).
    virtual bool Decompress(TStream& source) = 0;
    virtual void Compress(TStream& dest) = 0;
    // The working stream: in memory when ForceMemory is set or the report keeps no file cache,
    // else a temporary file in the report's EngineOptions.TempDir, removed with the compressor.
    void CreateStream();
    TStream* Stream() const { return FStream.get(); }
    const QString& TempFile() const { return FTempFile; }

    bool ForceMemory = false;
    TqorReport* Report = nullptr;

private:
    TObjectPtr<TStream> FStream;
    QString FTempFile;
};

class TqorCustomCrypter : public TPublished<TqorCustomCrypter, TComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomCrypter(TComponent* owner = nullptr);
    ~TqorCustomCrypter() override;

    // False when `source` is not enciphered with `key`.
    virtual bool Decrypt(TStream& source, const QByteArray& key) = 0;
    virtual void Encrypt(TStream& dest, const QByteArray& key) = 0;
    // The working stream, in memory.
    void CreateStream();
    TStream* Stream() const { return FStream.get(); }

private:
    TObjectPtr<TStream> FStream;
};

// Installed at start-up by the engine library; nullptr while it is not linked.
using TqorEngineFactory = TqorCustomEngine* (*)(TqorReport* report);
using TqorPreviewPagesFactory = TqorCustomPreviewPages* (*)(TqorReport* report);
extern TqorEngineFactory qorEngineFactory;
extern TqorPreviewPagesFactory qorPreviewPagesFactory;
// Installed at start-up by the designer; nullptr while no designer is linked, and then the
// report's design operations do nothing.
using TqorDesignerFactory = TqorCustomDesigner* (*)(TComponent* owner, TqorReport* report,
                                                    bool previewDesigner);
extern TqorDesignerFactory qorDesignerClass;
// Classes of TqorCustomCompressor and TqorCustomCrypter; nothing in this system sets them.
extern const TClass* qorCompressorClass;
extern const TClass* qorCrypterClass;
