#pragma once
// What the undo and clipboard tests share: the report layer started once, a designer window
// stand-in, and a report with a page, a data band, a text object and a picture.
#include "engine/qorPictureCache.h"
#include "foundation/qorFMX.h"
#include "platform/Bitmap.h"
#include "platform/Interaction.h"
#include "report/qorClass.h"
#include "script/vuk_init.h"
#include "tests/common/NullDesigner.h"

#include <gtest/gtest.h>

class DesignerReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool initialized = [] {
            vukInitialize();
            qorFMXInitialize();
            qorReportComponentInitialize();
            return true;
        }();
        (void)initialized;
    }

    // A report page with a master data band at Top 40 holding Memo1 and Picture1.
    static TqorReportPage* BuildReport(TqorReport* report) {
        auto* page = Construct<TqorReportPage>(report);
        page->SetName(QStringLiteral("Page1"));
        auto* band = Construct<TqorMasterData>(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetBounds(0, 40, 700, 60);
        auto* memo = Construct<TqorMemoView>(band);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(100, 10, 200, 20);
        memo->SetText(QStringLiteral("Hello"));
        auto* picture = Construct<TqorPictureView>(band);
        picture->SetName(QStringLiteral("Picture1"));
        picture->SetBounds(320, 5, 40, 40);
        SetColor(picture, 0xFFFF0000);
        return page;
    }

    static void SetColor(TqorPictureView* picture, TAlphaColor color) {
        TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(8, 6));
        bitmap->Clear(color);
        picture->SetPicture(bitmap.get());
    }
    static TAlphaColor ColorOf(TqorComponent* object) {
        auto* picture = ObjectAs<TqorPictureView>(object);
        if (!picture || picture->Picture()->IsEmpty()) return 0;
        return picture->Picture()->Pixel(1, 1);
    }

    // The designer fills its cache with every picture of a report it loads.
    static void FillCache(TqorPictureCache& cache, TqorComponent* root) {
        for (TqorComponent* object : root->AllObjects())
            if (auto* picture = ObjectAs<TqorPictureView>(object)) cache.AddPicture(picture);
    }

    HeadlessInteractionScope interaction;
};
