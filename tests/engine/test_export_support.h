#pragma once
// A report with pages of report objects, laid out as prepared pages are, and a driver that
// hands them to an export filter in the export run's order.
#include "foundation/qorFMX.h"
#include "report/qorClass.h"
#include "tests/common/NullPreviewPages.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// A prepared-pages store that knows only the sizes of its pages (in pixels).
class TPageSizesStore : public TPublished<TPageSizesStore, TNullPreviewPages> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    int GetCount() override { return static_cast<int>(Sizes.size()); }
    TPointF GetPageSize(int index) override { return Sizes.at(index); }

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
