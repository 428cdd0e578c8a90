#pragma once
// What the tests of the prepared-pages store share: a fixture with a report whose store is the
// real one (and whose engine is the double), template builders and a small stand-in for the
// engine's writing of bands.
#include "engine/qorPreviewPages.h"
#include "platform/Streams.h"
#include "report/qorClass.h"
#include "test_previewpages_engine.h"

#include <gtest/gtest.h>
#include <initializer_list>

class PreviewPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    TqorPreviewPages* Pages() const { return static_cast<TqorPreviewPages*>(report->PreviewPages()); }
    TTestEngine* Engine() const { return static_cast<TTestEngine*>(report->Engine()); }

    // Template builders: objects on `report`.
    TqorReportPage* AddReportPage();
    template <typename TBand = TqorMasterData>
    TBand* AddBand(TqorReportPage* page, long double top, long double height) {
        auto* band = Construct<TBand>(page);
        band->CreateUniqueName();
        band->SetBounds(0, top, 700, height);
        return band;
    }
    TqorMemoView* AddMemo(TqorComponent* parent, long double left, const QString& text);
    TqorPictureView* AddPicture(TqorComponent* parent, long double left);

    // Clear, Initialize, a source page per report page, BeginPass, as a preparation begins.
    void BeginPreparation();
    // The engine's writing of one band: placed at `top`, its text objects showing `texts` in order.
    void PlaceBand(TqorBand* band, long double top, std::initializer_list<QString> texts = {});
    // A report of `pageCount` pages of `rows` rows each, prepared into the store.
    void PrepareRows(int pageCount, int rows);

    // The store's file, and the store loaded from bytes (kept: partially loaded pages are read
    // from them later).
    QByteArray Saved();
    void Load(const QByteArray& bytes, bool partial = false);

    TObjectPtr<TBytesStream> source; // outlives the report
    TObjectPtr<TqorReport> report;
};

// The texts of the text objects of a rebuilt page, in tree order.
QStringList TextsOf(TqorComponent* page);
// A page rebuilt by the store as one line per object: class, name, and position.
QString Outline(TqorComponent* page);
