// A cross-tab wider and taller than its page, prepared by the real engine: which memos reach
// which page and where, in both strip orders, with and without repeated headers.
#include "addin_support.h"

#include "objects/qorCross.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"

#include <QStringList>

using namespace addintest;

namespace {

class CrossPagesTest : public AddInTest {
protected:
    void SetUp() override {
        AddInTest::SetUp();
        auto* page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        page->SetPaperWidth(60);
        page->SetPaperHeight(40);
        page->SetLeftMargin(0);
        page->SetRightMargin(0);
        page->SetTopMargin(0);
        page->SetBottomMargin(0);
        auto* title = Construct<TqorReportTitle>(page);
        title->SetName(QStringLiteral("ReportTitle1"));
        title->SetHeight(10);
        // What follows the cross-tab shows where the report goes on.
        auto* summary = Construct<TqorReportSummary>(page);
        summary->SetName(QStringLiteral("ReportSummary1"));
        summary->SetHeight(20);
        auto* end = Construct<TqorMemoView>(summary);
        end->SetName(QStringLiteral("End"));
        end->SetBounds(0, 0, 60, 20);
        end->SetText(QStringLiteral("End"));
        cross = Construct<TqorCrossView>(title);
        cross->SetName(QStringLiteral("Cross1"));
        cross->SetLeft(10);
        cross->AutoSize = false;
        cross->ClearBeforePrint = false;
        for (int kind = 0; kind < 7; ++kind)
            for (TqorCustomMemoView* memo : cross->MemoList(static_cast<TqorCrossMemoKind>(kind)))
                memo->SetBounds(0, 0, 60, 20);
    }

    void Fill() {
        cross->BeginMatrix();
        // 6 rows and 4 columns with their grand totals, on a page about 227 by 151 pixels:
        // three column strips and two row strips.
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 4; ++c)
                cross->AddValue(TqorVariantArray{QStringLiteral("R%1").arg(r)},
                                TqorVariantArray{QStringLiteral("C%1").arg(c)}, TqorVariantArray{r * c});
    }

    // One line per page: "text@left,top" of every visible memo, in page order.
    QStringList Pages() {
        QStringList pages;
        TqorCustomPreviewPages* store = report->PreviewPages();
        for (int i = 0; i < store->Count(); ++i) {
            QStringList items;
            for (TqorComponent* obj : store->Page(i)->AllObjects()) {
                auto* memo = ObjectAs<TqorCustomMemoView>(obj);
                if (!memo || !memo->Visible()) continue;
                items.append(QStringLiteral("%1@%2,%3")
                                 .arg(memo->Text().trimmed())
                                 .arg(static_cast<double>(memo->AbsLeft()))
                                 .arg(static_cast<double>(memo->AbsTop())));
            }
            pages.append(items.join(u' '));
        }
        return pages;
    }

    TqorCrossView* cross = nullptr;
};

TEST_F(CrossPagesTest, StripsGoToPagesInBothOrders) {
    struct TCase {
        bool DownThenAcross;
        bool RepeatHeaders;
        QStringList Expected;
    };
    // Pages in print order; the repeated title, corner and row header start every page, and
    // without repeated headers the later strips begin at the page's edge.
    const TCase cases[] = {
        {false,
         true,
         {QStringLiteral(
              "@70,0 C1@70,20 C2@130,20 R1@10,40 R2@10,60 R3@10,80 R4@10,100 R5@10,120 @10,0 @10,20 1@70,40 "
              "2@130,40 2@70,60 4@130,60 3@70,80 6@130,80 4@70,100 8@130,100 5@70,120 10@130,120"),
          QStringLiteral(
              "@60,0 C3@60,20 C4@120,20 R1@0,40 R2@0,60 R3@0,80 R4@0,100 R5@0,120 @0,0 @0,20 3@60,40 "
              "4@120,40 6@60,60 8@120,60 9@60,80 12@120,80 12@60,100 16@120,100 15@60,120 20@120,120"),
          QStringLiteral("@60,0 Grand Total@60,20 R1@0,40 R2@0,60 R3@0,80 R4@0,100 R5@0,120 @0,0 @0,20 "
                         "10@60,40 20@60,60 30@60,80 40@60,100 50@60,120"),
          QStringLiteral("@70,0 C1@70,20 C2@130,20 R6@10,40 Grand Total@10,60 @10,0 @10,20 6@70,40 12@130,40 "
                         "21@70,60 42@130,60 End@0,80"),
          QStringLiteral("@60,0 C3@60,20 C4@120,20 R6@0,40 Grand Total@0,60 @0,0 @0,20 18@60,40 24@120,40 "
                         "63@60,60 84@120,60"),
          QStringLiteral("@60,0 Grand Total@60,20 R6@0,40 Grand Total@0,60 @0,0 @0,20 60@60,40 210@60,60")}},
        {false,
         false,
         {QStringLiteral(
              "@70,0 C1@70,20 C2@130,20 R1@10,40 R2@10,60 R3@10,80 R4@10,100 R5@10,120 @10,0 @10,20 1@70,40 "
              "2@130,40 2@70,60 4@130,60 3@70,80 6@130,80 4@70,100 8@130,100 5@70,120 10@130,120"),
          QStringLiteral(
              "@0,0 C3@0,20 C4@60,20 Grand Total@120,20 3@0,40 4@60,40 10@120,40 6@0,60 8@60,60 20@120,60 "
              "9@0,80 12@60,80 30@120,80 12@0,100 16@60,100 40@120,100 15@0,120 20@60,120 50@120,120"),
          QStringLiteral("R6@10,0 Grand Total@10,20 6@70,0 12@130,0 21@70,20 42@130,20 End@0,40"),
          QStringLiteral("18@0,0 24@60,0 60@120,0 63@0,20 84@60,20 210@120,20")}},
        {true,
         true,
         {QStringLiteral(
              "@70,0 C1@70,20 C2@130,20 R1@10,40 R2@10,60 R3@10,80 R4@10,100 R5@10,120 @10,0 @10,20 1@70,40 "
              "2@130,40 2@70,60 4@130,60 3@70,80 6@130,80 4@70,100 8@130,100 5@70,120 10@130,120"),
          QStringLiteral("@70,0 C1@70,20 C2@130,20 R6@10,40 Grand Total@10,60 @10,0 @10,20 6@70,40 12@130,40 "
                         "21@70,60 42@130,60"),
          QStringLiteral(
              "@60,0 C3@60,20 C4@120,20 R1@0,40 R2@0,60 R3@0,80 R4@0,100 R5@0,120 @0,0 @0,20 3@60,40 "
              "4@120,40 6@60,60 8@120,60 9@60,80 12@120,80 12@60,100 16@120,100 15@60,120 20@120,120"),
          QStringLiteral("@60,0 C3@60,20 C4@120,20 R6@0,40 Grand Total@0,60 @0,0 @0,20 18@60,40 24@120,40 "
                         "63@60,60 84@120,60"),
          QStringLiteral("@60,0 Grand Total@60,20 R1@0,40 R2@0,60 R3@0,80 R4@0,100 R5@0,120 @0,0 @0,20 "
                         "10@60,40 20@60,60 30@60,80 40@60,100 50@60,120"),
          QStringLiteral(
              "@60,0 Grand Total@60,20 R6@0,40 Grand Total@0,60 @0,0 @0,20 60@60,40 210@60,60 End@0,80")}},
        {true,
         false,
         {QStringLiteral(
              "@70,0 C1@70,20 C2@130,20 R1@10,40 R2@10,60 R3@10,80 R4@10,100 R5@10,120 @10,0 @10,20 1@70,40 "
              "2@130,40 2@70,60 4@130,60 3@70,80 6@130,80 4@70,100 8@130,100 5@70,120 10@130,120"),
          QStringLiteral("R6@10,0 Grand Total@10,20 6@70,0 12@130,0 21@70,20 42@130,20"),
          QStringLiteral(
              "@0,0 C3@0,20 C4@60,20 Grand Total@120,20 3@0,40 4@60,40 10@120,40 6@0,60 8@60,60 20@120,60 "
              "9@0,80 12@60,80 30@120,80 12@0,100 16@60,100 40@120,100 15@0,120 20@60,120 50@120,120"),
          QStringLiteral("18@0,0 24@60,0 60@120,0 63@0,20 84@60,20 210@120,20 End@0,40")}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "down " << c.DownThenAcross << " repeat " << c.RepeatHeaders);
        cross->DownThenAcross = c.DownThenAcross;
        cross->RepeatHeaders = c.RepeatHeaders;
        Fill();
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
        EXPECT_EQ(Pages().join(u'\n').toStdString(), c.Expected.join(u'\n').toStdString());
        EXPECT_EQ(cross->ColumnBands()->Count(), 0);
        EXPECT_EQ(cross->RowBands()->Count(), 0);
    }
}

TEST_F(CrossPagesTest, FailedRenderingLeavesNoStripBands) {
    Fill();
    int cells = 0;
    report->OnBeforePrint = [&](TqorReportComponent* c) {
        if (ObjectAs<TqorCustomMemoView>(c) && c->Parent() && ObjectAs<TqorNullBand>(c->Parent()) &&
            ++cells == 3)
            throw Exception(QStringLiteral("stop here"));
    };
    report->PrepareReport(true);
    EXPECT_TRUE(report->Errors()->Text().contains(QStringLiteral("stop here")));
    EXPECT_EQ(cross->ColumnBands()->Count(), 0);
    EXPECT_EQ(cross->RowBands()->Count(), 0);
}

} // namespace
