#pragma once
// Test doubles of the services a report works with: an engine, a prepared-pages store with
// its outline, a preview control and a designer, each recording what the report asks of it.
// `ReportObjectTest` installs the engine and store factories and the script engine, and adds
// the resource texts the tests read.
#include "report/qorClass.h"

#include <gtest/gtest.h>

class TFakeEngine : public TPublished<TFakeEngine, TqorCustomEngine> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void EndPage() override {}
    void NewColumn() override {}
    void NewPage() override {}
    void ShowBand(TqorBand*) override {}
    void ShowBand(const TClass*) override {}
    long double HeaderHeight() override { return 0; }
    long double FooterHeight() override { return 0; }
    long double FreeSpace() override { return 0; }
    Variant GetAggregateValue(const QString&, const QString&, TqorBand*, int) override { return Null(); }
    bool Run() override { return true; }
};

class TFakeOutline : public TPublished<TFakeOutline, TqorCustomOutline> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    int GetCount() override { return 0; }
    void AddItem(const QString&, int) override {}
    void LevelDown(int) override {}
    void LevelRoot() override {}
    void LevelUp() override {}
    void GetItem(int, QString&, int&, int&) override {}
    void ShiftItems(TqorXMLItem*, int) override {}
    TqorXMLItem* GetCurPosition() override { return nullptr; }
};

class TFakePreviewPages : public TPublished<TFakePreviewPages, TqorCustomPreviewPages> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TFakePreviewPages(TqorReport* report);
    int GetCount() override { return 0; }
    TqorReportPage* GetPage(int) override { return nullptr; }
    TPointF GetPageSize(int) override { return {}; }
    void Clear() override { ++Clears; }
    void Initialize() override {}
    void AddObject(TqorComponent*) override {}
    void AddPage(TqorReportPage*) override {}
    void AddSourcePage(TqorReportPage*) override {}
    void AddToSourcePage(TqorComponent*) override {}
    void BeginPass() override {}
    void ClearFirstPassPages() override {}
    void CutObjects(int) override {}
    void Finish() override {}
    void IncLogicalPageNumber() override {}
    void ResetLogicalPageNumber() override {}
    void PasteObjects(long double, long double) override {}
    void ShiftAnchors(int, int) override {}
    void AddPicture(TqorPictureView*) override {}
    bool BandExists(TqorBand*) override { return false; }
    int GetCurPosition() override { return 0; }
    int GetAnchorCurPosition() override { return 0; }
    long double GetLastY(long double) override { return 0; }
    int GetLogicalPageNo() override { return LogicalPageNo; }
    int GetLogicalTotalPages() override { return LogicalTotalPages; }
    void AddEmptyPage(int) override {}
    void DeletePage(int) override {}
    void ModifyPage(int, TqorReportPage*) override {}
    void DrawPage(int, TCanvas*, long double, long double, long double, long double) override {}
    void ObjectOver(int, int, int, TMouseButton, TShiftState, long double, long double, long double, bool,
                    TCursor&, bool) override {}
    void AddFrom(TqorReport*) override {}
    void LoadFromStream(TStream&, bool) override {}
    void SaveToStream(TStream&) override {}
    bool LoadFromFile(const QString&, bool) override { return false; }
    void SaveToFile(const QString&) override {}
    bool Print() override { return true; }
    bool Export(TqorCustomExportFilter*) override { return true; }

    int Clears = 0;
    int LogicalPageNo = 0;
    int LogicalTotalPages = 0;
};

class TFakePreview : public TPublished<TFakePreview, TqorCustomPreview> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    void Init() override { ++Inits; }
    void Lock() override {}
    void Unlock() override {}
    void RefreshReport() override {}
    void InternalOnProgressStart(TqorReport*, TqorProgressType, int) override {}
    void InternalOnProgress(TqorReport*, TqorProgressType, int) override {}
    void InternalOnProgressStop(TqorReport*, TqorProgressType, int) override {}
    int Inits = 0;
};

class TFakeDesigner : public TPublished<TFakeDesigner, TqorCustomDesigner> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    TStrings* GetCode() override { return nullptr; }
    QString InsertExpression(const QString& expr) override { return expr; }
    void Lock() override {}
    void ReloadPages(int) override {}
    void ReloadReport() override {}
    void UpdateDataTree() override {}
    void UpdatePage() override {}
};

class ReportObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    TObjectPtr<TqorReport> report;
};
