#pragma once
// A report with pages of report objects, laid out as prepared pages are, and a driver that
// hands them to an export filter in the export run's order.
#include "foundation/qorFMX.h"
#include "report/qorClass.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// A prepared-pages store that knows only the sizes of its pages (in pixels).
class TPageSizesStore : public TPublished<TPageSizesStore, TqorCustomPreviewPages> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    int GetCount() override { return static_cast<int>(Sizes.size()); }
    TqorReportPage* GetPage(int) override { return nullptr; }
    TPointF GetPageSize(int index) override { return Sizes.at(index); }
    void Clear() override {}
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
    int GetLogicalPageNo() override { return 0; }
    int GetLogicalTotalPages() override { return 0; }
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

    std::vector<TPointF> Sizes;
};

// What the store's export run does: Start, then for each of `count` pages StartPage, the page
// background object, each direct child of the page and its children, FinishPage; Finish.
bool ExportPages(TqorCustomExportFilter& filter, TqorReport* report, int count,
                 const std::function<TqorReportPage*(int)>& pageAt);

class ExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Replaces the report by one whose store holds pages of these sizes.
    TPageSizesStore* UseStoreOfPages(const std::vector<TPointF>& sizes);
    // A page of the report, paper in millimetres, no margins.
    TqorReportPage* AddPage(long double widthMm = 210, long double heightMm = 297);
    template <class T>
    static T* Make(TqorComponent* parent, long double left, long double top, long double width,
                   long double height) {
        auto* obj = Construct<T>(parent);
        obj->SetBounds(left, top, width, height);
        return obj;
    }
    static TqorMemoView* Text(TqorComponent* parent, long double left, long double top, long double width,
                              long double height, const QString& text);

    // The report's pages through ExportPages.
    bool Run(TqorCustomExportFilter& filter);

    static QByteArray ReadFile(const QString& path);
    // A golden file below tests/data/engine/. With QOR_WRITE_GOLDEN set in the environment,
    // `actual` is written there first, to renew the golden files after a deliberate change.
    static QByteArray Golden(const QString& name, const QByteArray& actual);
    static void ExpectGolden(const QByteArray& actual, const QString& name) {
        EXPECT_EQ(actual, Golden(name, actual)) << name.toStdString();
    }

    TObjectPtr<TqorReport> report;
    TqorReportPage* page = nullptr;
};
