// A cross-tab wider and taller than its page, prepared by the real engine: which memos reach
// which page and where, in both strip orders, with and without repeated headers.
#include "cross_object_fixture.h"

#include "objects/qorCross.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"

#include "report/qorDMPClass.h"

#include <QStringList>
#include <functional>

using namespace addintest;

namespace {

// Every test starts from the report that Build makes. Pages and ColumnAt read the prepared preview
// pages back as text, so the expectations are strings of "text@left,top" items.
class CrossPagesTest : public AddInTest {
protected:
    // The base set-up runs first, then Build. The table-driven tests call Build again for each
    // case to get a fresh report, since settings such as Border or KeepTogether would otherwise
    // carry over to the next case.
    void SetUp() override {
        AddInTest::SetUp();
        Build();
    }

    // A new report: a small page, a title band holding the cross-tab and a summary after it.
    void Build() {
        // NewReport replaces the whole report, so the page and cross-tab pointers below are taken
        // anew from it each time.
        NewReport();
        cross = AddCrossOnTitle(*report);
        // Fill's comment puts this 60 by 40 page at about 227 by 151 pixels. With 60 by 20 memos,
        // the row headers and two cell columns fit across (10 + 60 + 2 × 60 = 190; a third column
        // would end at 250). The title, the column headers and five rows fit down (40 + 5 × 20 =
        // 140; a sixth row would end at 160).
        page = ObjectAs<TqorReportPage>(cross->Page());
        page->SetPaperWidth(60);
        page->SetPaperHeight(40);
        // Zero margins make page coordinates start at 0, which is why strips after the first begin
        // at x 0 or y 0 in the expected strings.
        page->SetLeftMargin(0);
        page->SetRightMargin(0);
        page->SetTopMargin(0);
        page->SetBottomMargin(0);
        // What follows the cross-tab shows where the report goes on.
        auto* summary = Construct<TqorReportSummary>(page);
        summary->SetName(QStringLiteral("ReportSummary1"));
        summary->SetHeight(20);
        // The place of the End memo in Pages shows on which page, and at what height, printing
        // goes on after the cross-tab.
        auto* end = Construct<TqorMemoView>(summary);
        end->SetName(QStringLiteral("End"));
        end->SetBounds(0, 0, 60, 20);
        end->SetText(QStringLiteral("End"));
        // Only the first column strip starts at this left of 10; later strips start at the page's
        // edge.
        cross->SetLeft(10);
        // With AutoSize off, the memos keep the 60 by 20 bounds that SizeMemos gives them, and
        // every expected position rests on those fixed steps.
        cross->AutoSize = false;
        // Values are added before PrepareReport, so the cross-tab must not clear its matrix when
        // printing starts.
        cross->ClearBeforePrint = false;
        SizeMemos();
    }

    // Every template memo 60 by 20, also those that new levels brought.
    void SizeMemos() {
        // The seven memo kinds are walked as the numbers 0 to 6. Tests that add levels call
        // SizeMemos again, so the memos those levels bring get the same size.
        for (int kind = 0; kind < 7; ++kind)
            for (TqorCustomMemoView* memo : cross->MemoList(static_cast<TqorCrossMemoKind>(kind)))
                memo->SetBounds(0, 0, 60, 20);
    }

    void Fill() {
        // Beginning the matrix discards earlier values, so the strip test can call Fill once per
        // case on the same report and get the same numbers. Worked: cell (R3, C4) is 12, R1's
        // total is 1+2+3+4 = 10, C1's total is 1+...+6 = 21, and the grand total is 21 × 10 = 210.
        cross->BeginMatrix();
        // 6 rows and 4 columns with their grand totals, on a page about 227 by 151 pixels:
        // three column strips and two row strips.
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 4; ++c)
                cross->AddValue(TqorVariantArray{QStringLiteral("R%1").arg(r)},
                                TqorVariantArray{QStringLiteral("C%1").arg(c)}, TqorVariantArray{r * c});
    }

    // A grid of `rows` by `columns` (rows "R01", "R02"...) whose cell (r, c) holds value(r, c).
    void FillWith(int rows, int columns, const std::function<Variant(int, int)>& value) {
        // Rows are named with two digits so that R10 comes after R09 wherever rows are ordered by
        // their text, as the 20-row stop test expects.
        cross->BeginMatrix();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                cross->AddValue(TqorVariantArray{QStringLiteral("R%1").arg(r, 2, 10, QChar(u'0'))},
                                TqorVariantArray{QStringLiteral("C%1").arg(c)},
                                TqorVariantArray{value(r, c)});
    }

    // One line per page: "text@left,top" of every visible memo, in page order; with `width`
    // the width follows ("text@left,top+width"), with `frames` the frame's sides ("/LTRB").
    QStringList Pages(bool width = false, bool frames = false) {
        QStringList pages;
        TqorCustomPreviewPages* store = report->PreviewPages();
        // Each preview page yields one entry even when it has no visible memo. That entry is an
        // empty string, as the keep-together case expects of its first page.
        for (int i = 0; i < store->Count(); ++i) {
            QStringList items;
            // AllObjects gives the page's own order, which is the order of items in the expected
            // strings. For example, the empty items at @10,0 and @10,20 come after the row
            // headers.
            for (TqorComponent* obj : store->Page(i)->AllObjects()) {
                auto* memo = ObjectAs<TqorCustomMemoView>(obj);
                // Objects that are not memos, and hidden memos, are left out of the line.
                if (!memo || !memo->Visible()) continue;
                // Texts are trimmed so that stored line endings do not show. Positions go through
                // double and QString's default 'g' format of six significant digits, which is why
                // the keep-rows case expects 59.3333 and 112.268.
                QString item = QStringLiteral("%1@%2,%3")
                                   .arg(memo->Text().trimmed())
                                   .arg(static_cast<double>(memo->AbsLeft()))
                                   .arg(static_cast<double>(memo->AbsTop()));
                if (width) item += QStringLiteral("+%1").arg(static_cast<double>(memo->Width()));
                if (frames) {
                    item += u'/';
                    // The letters always come in the order L, T, R, B, whatever order the sides
                    // were set in. A frame with no sides leaves "/" alone.
                    const TqorFrameTypes sides = memo->Frame()->Typ();
                    for (auto [side, letter] :
                         {std::pair{ftLeft, u'L'}, {ftTop, u'T'}, {ftRight, u'R'}, {ftBottom, u'B'}})
                        if (sides.Contains(side)) item += letter;
                }
                items.append(item);
            }
            // Items are joined by single spaces, so a page with no items gives "".
            pages.append(items.join(u' '));
        }
        return pages;
    }

    // The texts of the visible memos of page `index` whose left edge is at `x`, in page order.
    QStringList ColumnAt(int index, long double x) {
        QStringList texts;
        for (TqorComponent* obj : report->PreviewPages()->Page(index)->AllObjects()) {
            auto* memo = ObjectAs<TqorCustomMemoView>(obj);
            // The left edge is compared exactly, which suits whole-number positions such as 130
            // and 190.
            if (memo && memo->Visible() && memo->AbsLeft() == x) texts.append(memo->Text().trimmed());
        }
        return texts;
    }

    // Build resets both pointers, and they point into the current report only.
    TqorReportPage* page = nullptr;
    TqorCrossView* cross = nullptr;
};

// All four cases use the same 6 by 4 grid. The pages differ in their order and, without repeated
// headers, in where later strips start and how much they hold.
TEST_F(CrossPagesTest, StripsGoToPagesInBothOrders) {
    struct TCase {
        bool DownThenAcross;
        bool RepeatHeaders;
        // One string per preview page, in print order.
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
    // The cases share one report; only the two flags change, and Fill restarts the matrix.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "down " << c.DownThenAcross << " repeat " << c.RepeatHeaders);
        // Across first, the pages run C1 and C2, then C3 and C4, then the grand total for rows R1
        // to R5, and the same three again for R6 and the grand total row. Down first, both row
        // strips of C1 and C2 come before those of C3 and C4.
        cross->DownThenAcross = c.DownThenAcross;
        // Without repeated headers, later strips use the freed space. The second column strip
        // holds C3, C4 and the grand total at 0, 60 and 120, and the second row strip starts at y
        // 0 with R6.
        cross->RepeatHeaders = c.RepeatHeaders;
        Fill();
        // Across first, End lands on page 4 of 6, right after the R6 strip of C1 and C2. Down
        // first, it lands on the last page.
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
        EXPECT_EQ(Pages().join(u'\n').toStdString(), c.Expected.join(u'\n').toStdString());
        // After printing, the column and row band lists are empty again, so no strip bands are
        // left in the cross-tab.
        EXPECT_EQ(cross->ColumnBands()->Count(), 0);
        EXPECT_EQ(cross->RowBands()->Count(), 0);
    }
}

TEST_F(CrossPagesTest, FailedRenderingLeavesNoStripBands) {
    Fill();
    // Counts the memos printed inside a TqorNullBand; the third one throws.
    int cells = 0;
    report->OnBeforePrint = [&](TqorReportComponent* c) {
        if (ObjectAs<TqorCustomMemoView>(c) && c->Parent() && ObjectAs<TqorNullBand>(c->Parent()) &&
            ++cells == 3)
            throw Exception(QStringLiteral("stop here"));
    };
    // The result is not asserted, because the exception should make preparation fail; the error
    // list must carry the exception's message.
    report->PrepareReport(true);
    EXPECT_TRUE(report->Errors()->Text().contains(QStringLiteral("stop here")));
    // Even when rendering stops partway, the column and row band lists end empty.
    EXPECT_EQ(cross->ColumnBands()->Count(), 0);
    EXPECT_EQ(cross->RowBands()->Count(), 0);
}

// The memos of page `page` lying right of and below `x`, `y` (the cells of the first strip).
QStringList Below(const QString& page, double x, double y) {
    QStringList cells;
    // Skipping empty parts makes an empty page give no items.
    for (const QString& item : page.split(u' ', Qt::SkipEmptyParts)) {
        // Worked: "2@130,40+60/T" becomes "130,40+60/T" after the '@', then "130,40" once the
        // width and frame parts are cut, then ["130", "40"].
        const QStringList at = item.section(u'@', 1).section(u'+', 0, 0).section(u'/', 0, 0).split(u',');
        // Items without two coordinates are dropped, and an item exactly on the x or y edge still
        // counts.
        if (at.size() == 2 && at[0].toDouble() >= x && at[1].toDouble() >= y) cells.append(item);
    }
    return cells;
}

// Each case builds a fresh 2 by 3 grid on one wide page and compares only the cells and totals
// from (70, 40) on. That is three rows (R01, R02 and the grand total) by four columns (C1 to C3
// and the grand total) at x 70, 130, 190 and 250.
TEST_F(CrossPagesTest, CellOptions) {
    struct TCase {
        const char* Name;
        std::function<void(TqorCrossView*)> Setup;
        std::function<Variant(int, int)> Value;
        const char* Cells;
    };
    // Joined cells: row 1 is 5, 5, 5 and joins into one memo 180 wide, with its total 15 kept
    // apart. Row 2 is 1, 2, 2, giving 1 and a 2 that is 120 wide, while the grand total row 6, 7,
    // 7 stays unjoined. Hidden zeros: row 1's zeros print empty, yet their total, also 0, prints
    // "0". The empty cell (2, 2) leaves its column total at 0.
    const TCase cases[] = {
        {"a border closes the outside of the whole grid only",
         [](TqorCrossView* cross) {
             // The cell memos lose all their sides. The border then draws only the grid's outer
             // edge, so inner cells show "/" and the corner cells show two letters.
             for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
                 memo->Frame()->SetTyp({});
         },
         [](int r, int c) { return Variant(r * c); },
         "1@70,40+60/LT 2@130,40+60/T 3@190,40+60/T 6@250,40+60/TR 2@70,60+60/L 4@130,60+60/ "
         "6@190,60+60/ 12@250,60+60/R 3@70,80+60/LB 6@130,80+60/B 9@190,80+60/B 18@250,80+60/RB"},
        {"without a border the cells keep their own frames",
         [](TqorCrossView* cross) {
             // With the border off, each cell keeps the bottom side given here, totals included.
             cross->Border = false;
             for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
                 memo->Frame()->SetTyp({ftBottom});
         },
         [](int r, int c) { return Variant(r * c); },
         "1@70,40+60/B 2@130,40+60/B 3@190,40+60/B 6@250,40+60/B 2@70,60+60/B 4@130,60+60/B "
         "6@190,60+60/B 12@250,60+60/B 3@70,80+60/B 6@130,80+60/B 9@190,80+60/B 18@250,80+60/B"},
        {"equal neighbours join along a row, totals never",
         [](TqorCrossView* cross) { cross->JoinEqualCells = true; },
         [](int r, int c) { return Variant(r == 1 ? 5 : (c == 1 ? 1 : 2)); },
         "5@70,40+180/LTRB 15@250,40+60/LTRB 1@70,60+60/LTRB 2@130,60+120/LTRB 5@250,60+60/LTRB "
         "6@70,80+60/LTRB 7@130,80+60/LTRB 7@190,80+60/LTRB 20@250,80+60/LTRB"},
        {"hidden zeros; an empty cell prints empty text",
         [](TqorCrossView* cross) { cross->CellMemos(0)->SetHideZeros(true); },
         [](int r, int c) { return r == 2 && c == 2 ? Null() : Variant(r == 1 ? 0 : c); },
         "@70,40+60/LTRB @130,40+60/LTRB @190,40+60/LTRB 0@250,40+60/LTRB 1@70,60+60/LTRB "
         "@130,60+60/LTRB 3@190,60+60/LTRB 4@250,60+60/LTRB 1@70,80+60/LTRB 0@130,80+60/LTRB "
         "3@190,80+60/LTRB 4@250,80+60/LTRB"},
        {"a text 0 is no zero to hide",
         [](TqorCrossView* cross) {
             // With cfNone the values are not aggregated: the text "0" prints as it is, and the
             // total column and total row print empty.
             cross->CellMemos(0)->SetHideZeros(true);
             cross->SetCellFunctions(0, cfNone);
         },
         [](int r, int c) { return r == 1 && c == 1 ? Variant(QStringLiteral("0")) : Variant(c); },
         "0@70,40+60/LTRB 2@130,40+60/LTRB 3@190,40+60/LTRB @250,40+60/LTRB 1@70,60+60/LTRB "
         "2@130,60+60/LTRB 3@190,60+60/LTRB @250,60+60/LTRB @70,80+60/LTRB @130,80+60/LTRB "
         "@190,80+60/LTRB @250,80+60/LTRB"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // One page wide enough for a 2 by 3 grid with its totals; cells from (70, 40) on.
        Build();
        // At the scale Fill's comment gives, 200 is about 756 pixels, wider than the grid's right
        // edge of 310.
        page->SetPaperWidth(200);
        c.Setup(cross);
        FillWith(2, 3, c.Value);
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
        // Widths and frames are included, so the join and frame rules show in the items.
        const QStringList pages = Pages(true, true);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(Below(pages[0], 70, 40).join(u' ').toStdString(), c.Cells);
    }
}

// Values: North in 2024 is Ann 10 and Bob 30, sum 40, average 20. South in 2025 is Cid 40 and 60,
// sum 100, average 50. The grand total is 160 over five sales, average 32.
TEST_F(CrossPagesTest, EveryColumnShowsEveryCellLevelSideBySide) {
    // Regions and sellers down with a subtotal per region, years across; the sum and the
    // average of each cell side by side, under every year and under the grand total.
    page->SetPaperWidth(200);
    page->SetPaperHeight(100);
    // The new levels bring new memos, so SizeMemos is called again after these settings.
    cross->SetRowLevels(2);
    cross->SetCellLevels(2);
    // PlainCells with two cell levels puts the sum and the average in separate columns, so each
    // year takes two columns of 60.
    cross->PlainCells = true;
    cross->SetCellFunctions(1, cfAvg);
    SizeMemos();
    // Corner memo 1 carries the "Year" that tops the column at 130.
    cross->CornerMemos(1)->SetText(QStringLiteral("Year"));
    const auto& headers = cross->MemoList(TqorCrossMemoKind::CellHeader);
    // The cell header memos alternate, with Sum in even places and Avg in odd ones, matching cell
    // levels 0 and 1.
    for (size_t i = 0; i < headers.size(); ++i)
        headers[i]->SetText(i % 2 == 0 ? QStringLiteral("Sum") : QStringLiteral("Avg"));
    cross->BeginMatrix();
    const struct {
        const char *Region, *Seller;
        int Year, Amount;
    } sales[] = {{"North", "Ann", 2024, 10},
                 {"North", "Bob", 2024, 30},
                 {"North", "Ann", 2025, 20},
                 {"South", "Cid", 2025, 40},
                 {"South", "Cid", 2025, 60}};
    // Each sale gives a two-level row key, a one-level column key, and the same amount to both
    // cell levels: one summed, one averaged.
    for (const auto& sale : sales)
        cross->AddValue(TqorVariantArray{QString::fromLatin1(sale.Region), QString::fromLatin1(sale.Seller)},
                        TqorVariantArray{sale.Year}, TqorVariantArray{sale.Amount, sale.Amount});
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    // On failure, the message prints all pages.
    ASSERT_EQ(Pages().size(), 1) << Pages().join(u'\n').toStdString();
    // Row headers take 120 from the cross-tab's left at 10: the title and the cells start at
    // 130, 60 wide each.
    // Rows: Ann, Bob, North's total, Cid, South's total, the grand total.
    const struct {
        // The left edge of one column.
        double X;
        // The texts run top to bottom, joined by '|'. An empty text shows as nothing between two
        // bars, as for Cid under 2024, while South's subtotal there prints 0.
        const char* Texts;
    } columns[] = {
        {130, "Year|2024|Sum|10|30|40||0|40"},         {190, "Avg|10|30|20||0|20"},
        {250, "2025|Sum|20||20|100|100|120"},          {310, "Avg|20||20|50|50|40"},
        {370, "Grand Total|Sum|30|30|60|100|100|160"}, {430, "Avg|15|30|20|50|50|32"},
    };
    for (const auto& column : columns)
        EXPECT_EQ(ColumnAt(0, column.X).join(u'|').toStdString(), column.Texts) << "at " << column.X;
}

TEST_F(CrossPagesTest, PrintingAgainWithoutClearingPrintsTheKeptMatrixWhole) {
    // The values stay from printing to printing, each printing ends the matrix anew; values
    // added in between join them.
    Fill();
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    const QStringList first = Pages();
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    // A second printing with nothing added gives the same pages, so printing does not add the kept
    // values twice.
    EXPECT_EQ(Pages(), first);
    // This adds to the kept R1/C1 value of 1, giving 101.
    cross->AddValue(TqorVariantArray{QStringLiteral("R1")}, TqorVariantArray{QStringLiteral("C1")},
                    TqorVariantArray{100});
    // R0 is a new row: it sorts before R1, holds 7 under C1, and has an empty C2.
    cross->AddValue(TqorVariantArray{QStringLiteral("R0")}, TqorVariantArray{QStringLiteral("C1")},
                    TqorVariantArray{7});
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    const QStringList again = Pages();
    ASSERT_FALSE(again.isEmpty());
    // The new row pushes R1 down to y 60.
    EXPECT_TRUE(again[0].startsWith(QStringLiteral("@70,0 C1@70,20 C2@130,20 R0@10,40 R1@10,60")))
        << again[0].toStdString();
    EXPECT_TRUE(again[0].contains(QStringLiteral(" 7@70,40 @130,40 101@70,60 2@130,60")))
        << again[0].toStdString();
}

TEST_F(CrossPagesTest, PageOptions) {
    struct TCase {
        const char* Name;
        std::function<void()> Setup;
        QStringList Expected;
    };
    const TCase cases[] = {
        {"keep together starts on a new page when the rows do not fit",
         [this] {
             // The six rows and the grand total need more height than a page gives. Page 1
             // therefore stays empty, and the cross-tab starts on page 2, still split into two row
             // strips.
             cross->KeepTogether = true;
             FillWith(6, 1, [](int r, int c) { return Variant(r * c); });
         },
         // Nothing of it on the first page.
         {"",
          "@70,0 C1@70,20 Grand Total@130,20 R01@10,40 R02@10,60 R03@10,80 R04@10,100 R05@10,120 @10,0 "
          "@10,20 1@70,40 1@130,40 2@70,60 2@130,60 3@70,80 3@130,80 4@70,100 4@130,100 5@70,120 "
          "5@130,120",
          "@70,0 C1@70,20 Grand Total@130,20 R06@10,40 Grand Total@10,60 @10,0 @10,20 6@70,40 6@130,40 "
          "21@70,60 21@130,60 End@0,80"}},
        {"rows of a group stay together",
         [this] {
             // With two row levels, each group prints whole with its rows and its total. One group
             // fits below the column headers but two do not, so every group gets its own row
             // strip, shown in the C1 strip and then in the grand total strip.
             cross->KeepRowsTogether = true;
             cross->SetRowLevels(2);
             cross->BeginMatrix();
             // Values are g × 10 + r: G1 gives 11, 12 and a total of 23, and the grand total is 23
             // + 43 + 63 = 129.
             for (int g = 1; g <= 3; ++g)
                 for (int r = 1; r <= 2; ++r)
                     cross->AddValue(
                         TqorVariantArray{QStringLiteral("G%1").arg(g), QStringLiteral("r%1").arg(r)},
                         TqorVariantArray{QStringLiteral("C1")}, TqorVariantArray{g * 10 + r});
         },
         // A group and its total fit below the column header; two do not.
         {"@112.268,0 C1@112.268,20 G1@10,40 r1@70,40 r2@70,59.3333 Total@70,78.6667 @10,0 @10,20 "
          "@70,20 11@112.268,40 12@112.268,59.3333 23@112.268,78.6667",
          "@102.268,0 Grand Total@102.268,20 G1@0,40 r1@60,40 r2@60,59.3333 Total@60,78.6667 @0,0 @0,20 "
          "@60,20 11@102.268,40 12@102.268,59.3333 23@102.268,78.6667",
          "@112.268,0 C1@112.268,20 G2@10,40 r1@70,40 r2@70,59.3333 Total@70,78.6667 @10,0 @10,20 "
          "@70,20 21@112.268,40 22@112.268,59.3333 43@112.268,78.6667",
          "@102.268,0 Grand Total@102.268,20 G2@0,40 r1@60,40 r2@60,59.3333 Total@60,78.6667 @0,0 @0,20 "
          "@60,20 21@102.268,40 22@102.268,59.3333 43@102.268,78.6667",
          "@112.268,0 C1@112.268,20 G3@10,40 r1@70,40 r2@70,59.3333 Total@70,78.6667 Grand Total@10,98 "
          "@10,0 @10,20 @70,20 31@112.268,40 32@112.268,59.3333 63@112.268,78.6667 129@112.268,98 "
          "End@0,118",
          "@102.268,0 Grand Total@102.268,20 G3@0,40 r1@60,40 r2@60,59.3333 Total@60,78.6667 Grand "
          "Total@0,98 @0,0 @0,20 @60,20 31@102.268,40 32@102.268,59.3333 63@102.268,78.6667 "
          "129@102.268,98"}},
        {"an endless page width takes every column",
         [this] {
             // With an endless width, the one column strip runs to 310 + 60 = 370, past the page's
             // width.
             page->EndlessWidth = true;
             FillWith(2, 4, [](int r, int c) { return Variant(r * c); });
         },
         {"@70,0 C1@70,20 C2@130,20 C3@190,20 C4@250,20 Grand Total@310,20 R01@10,40 R02@10,60 Grand "
          "Total@10,80 @10,0 @10,20 1@70,40 2@130,40 3@190,40 4@250,40 10@310,40 2@70,60 4@130,60 "
          "6@190,60 8@250,60 20@310,60 3@70,80 6@130,80 9@190,80 12@250,80 30@310,80 End@0,100"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh report for each case, so no flag from an earlier case stays set.
        Build();
        c.Setup();
        ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
        EXPECT_EQ(Pages().join(u'\n').toStdString(), c.Expected.join(u'\n').toStdString());
    }
}

TEST_F(CrossPagesTest, AChainedCrossTabStartsBesideTheFirst) {
    // A page wide enough for both cross-tabs side by side.
    page->SetPaperWidth(200);
    // Rows 1 and 2 and their grand total 3, each shown under C1 and under the grand total.
    FillWith(2, 1, [](int r, int) { return Variant(r); });
    // The second cross-tab lives in the same band as the first.
    auto* next = Construct<TqorCrossView>(cross->Parent());
    next->SetName(QStringLiteral("Cross2"));
    next->AutoSize = false;
    next->ClearBeforePrint = false;
    // Its memos are 40 by 20, so its columns are 40 apart: Y at 245 and its grand total at 285.
    for (int kind = 0; kind < 7; ++kind)
        for (TqorCustomMemoView* memo : next->MemoList(static_cast<TqorCrossMemoKind>(kind)))
            memo->SetBounds(0, 0, 40, 20);
    next->BeginMatrix();
    next->AddValue(TqorVariantArray{QStringLiteral("X")}, TqorVariantArray{QStringLiteral("Y")},
                   TqorVariantArray{9});
    cross->SetNextCross(next);
    // Worked: the first cross-tab's last cell column runs from 130 to 190. Adding the gap gives
    // 190 + 15 = 205, where the second's row header X starts, at the first's top of 0.
    cross->NextCrossGap = 15;
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    // The second starts at the first one's top, 15 right of its last cell (190).
    EXPECT_EQ(Pages().join(u'\n').toStdString(),
              "@70,0 C1@70,20 Grand Total@130,20 R01@10,40 R02@10,60 Grand Total@10,80 @10,0 @10,20 1@70,40 "
              "1@130,40 2@70,60 2@130,60 3@70,80 3@130,80 @245,0 Y@245,20 Grand Total@285,20 X@205,40 Grand "
              "Total@205,60 @205,0 @205,20 9@245,40 9@285,40 9@245,60 9@285,60 End@0,80");
}

TEST_F(CrossPagesTest, AStopEndsPrintingAfterTheCurrentRowStrip) {
    // Five row strips of five rows, the last with the grand total; the stop comes in the second.
    FillWith(20, 1, [](int r, int) { return Variant(r); });
    // The stop is set when the cell memo with text 7 (row R07, in the second strip) is about to
    // print.
    report->OnBeforePrint = [&](TqorReportComponent* c) {
        auto* memo = ObjectAs<TqorCustomMemoView>(c);
        if (memo && ObjectAs<TqorNullBand>(c->Parent()) && memo->Text().trimmed() == u"7")
            report->SetTerminated(true);
    };
    // Not asserted, because a terminated preparation is expected here; strip two still prints
    // whole, and End follows at 0,0 on a third page.
    report->PrepareReport(true);
    // Nothing of strips three to five; the report goes on on the page started for strip three.
    EXPECT_EQ(Pages().join(u'\n').toStdString(),
              "@70,0 C1@70,20 Grand Total@130,20 R01@10,40 R02@10,60 R03@10,80 R04@10,100 R05@10,120 @10,0 "
              "@10,20 1@70,40 1@130,40 2@70,60 2@130,60 3@70,80 3@130,80 4@70,100 4@130,100 5@70,120 "
              "5@130,120\n"
              "@70,0 C1@70,20 Grand Total@130,20 R06@10,40 R07@10,60 R08@10,80 R09@10,100 R10@10,120 @10,0 "
              "@10,20 6@70,40 6@130,40 7@70,60 7@130,60 8@70,80 8@130,80 9@70,100 9@130,100 10@70,120 "
              "10@130,120\n"
              "End@0,0");
    // Stopping early still leaves no strip bands behind.
    EXPECT_EQ(cross->ColumnBands()->Count(), 0);
    EXPECT_EQ(cross->RowBands()->Count(), 0);
}

TEST_F(CrossPagesTest, DotMatrixCrossTabsPrintOnTheCharacterGrid) {
    // A new report replaces the fixture's, so this cross-tab sits on a dot-matrix page instead.
    NewReport();
    auto* dmp = Construct<TqorDMPPage>(report.get());
    dmp->SetName(QStringLiteral("Page1"));
    dmp->SetDefaults();
    auto* title = Construct<TqorReportTitle>(dmp);
    title->SetName(QStringLiteral("ReportTitle1"));
    // Height 17 is one line of the 17-pixel grid named below.
    title->SetHeight(17);
    cross = Construct<TqorCrossView>(title);
    cross->SetName(QStringLiteral("Cross1"));
    // AutoSize is left as it is, so widths follow the texts: 38.4 is four characters of 9.6, 124.8
    // is thirteen, and rows step by 34, which is two lines.
    cross->ClearBeforePrint = false;
    // A cross-tab on a TqorDMPPage reports dot-matrix mode, which the position checks below rely
    // on.
    ASSERT_TRUE(cross->DotMatrix());
    // Values r × 10 + c: cells 11, 12, 21 and 22, row totals 23 and 43, column totals 32 and 34,
    // grand total 66.
    FillWith(2, 2, [](int r, int c) { return Variant(r * 10 + c); });
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();
    const QStringList pages = Pages(true);
    ASSERT_EQ(pages.size(), 1);
    // Every memo one character in from its cell, on the grid of 9.6 by 17 pixels.
    EXPECT_EQ(pages[0].toStdString(),
              "@144,17+220.8 C1@144,51+38.4 C2@192,51+38.4 Grand Total@240,51+124.8 R01@9.6,85+124.8 "
              "R02@9.6,119+124.8 Grand Total@9.6,153+124.8 @9.6,17+124.8 @9.6,51+124.8 11@144,85+38.4 "
              "12@192,85+38.4 23@240,85+124.8 21@144,119+38.4 22@192,119+38.4 43@240,119+124.8 "
              "32@144,153+38.4 34@192,153+38.4 66@240,153+124.8");
    // Every memo on the page must be a TqorDMPMemoView; if one is not, the message names its text.
    for (TqorComponent* obj : report->PreviewPages()->Page(0)->AllObjects()) {
        auto* memo = ObjectAs<TqorCustomMemoView>(obj);
        EXPECT_TRUE(!memo || ObjectAs<TqorDMPMemoView>(memo)) << (memo ? memo->Text().toStdString() : "");
    }
}

} // namespace
