// Aggregates driven as the engine drives them: collecting the calls of a page,
// accumulating per band and per vertical column, keeping, taking back and
// resetting.
#include "test_report_doubles.h"

#include "report/qorAggregate.h"
#include "report/qorClass_report_pages.h"

namespace {

// A page with a master band in one group, its footer, a page footer and a
// summary, linked the way the engine links them before it runs. Rows are fed
// through the report variable x.
class AggregateTest : public ReportObjectTest {
protected:
    // Each test gets a fresh page with one band of each kind the aggregates bind to. The links set
    // below are the ones every test relies on. The page leads to the master band, and the master
    // to its group and footer.
    void SetUp() override {
        ReportObjectTest::SetUp();
        report->EngineOptions()->SetNewSilentMode(simSilent);
        page = Construct<TqorReportPage>(report.get());
        page->SetName("Page1");
        master = Band<TqorMasterData>("MasterData1");
        groupHeader = Band<TqorGroupHeader>("GroupHeader1");
        groupFooter = Band<TqorGroupFooter>("GroupFooter1");
        footer = Band<TqorFooter>("Footer1");
        pageFooter = Band<TqorPageFooter>("PageFooter1");
        summary = Band<TqorReportSummary>("ReportSummary1");
        page->SubBands = {master};
        master->Group = groupHeader;
        master->Footer = footer;
        groupHeader->SubBands = {groupHeader};
        groupHeader->Footer = groupFooter;
        // The list starts empty; each test fills it with AddItems(page) only after placing its
        // memos, so memos added later are never scanned.
        aggregates = std::make_unique<TqorAggregateList>(report.get());
    }

    template <typename T>
    T* Band(const QString& name) {
        // Bands are owned by the page; the name matters because calls such as COUNT(MasterData1)
        // and SUM(x, MasterData1, 2) find their data band by it.
        auto* band = Construct<T>(page);
        band->SetName(name);
        return band;
    }
    TqorMemoView* Memo(TqorBand* band, const QString& text) {
        auto* memo = Construct<TqorMemoView>(band);
        // Each item records the name of the memo it came from, and the binding test checks that
        // name is not empty, so every memo is named before its text is set.
        memo->CreateUniqueName();
        memo->SetText(text);
        return memo;
    }
    // Feeds one row per value to the items of MasterData1.
    void Rows(std::initializer_list<Variant> values, int vColumn = 0) {
        for (const Variant& v : values) {
            // x is set as a report variable and then evaluated, so each value passes through the
            // expression evaluator; texts therefore need quotes of their own, as in the text rows
            // further down.
            report->Variables()->SetVariable("x", v);
            // One AddValue per row: every item bound to MasterData1 takes the current value of its
            // expression into the slot of the given vertical column.
            aggregates->AddValue(master, vColumn);
        }
    }
    Variant Value(TqorBand* parent, const char* name, const char* expression = "x", int flags = 0,
                  int vColumn = 0) {
        // Items are looked up by parent band, function name, expression, flags and column
        // together, so two SUMs of x in one footer are told apart by their flags alone.
        return aggregates->GetValue(parent, vColumn, name, expression, nullptr, flags);
    }

    TqorReportPage* page = nullptr;
    TqorMasterData* master = nullptr;
    TqorGroupHeader* groupHeader = nullptr;
    TqorGroupFooter* groupFooter = nullptr;
    TqorFooter* footer = nullptr;
    TqorPageFooter* pageFooter = nullptr;
    TqorReportSummary* summary = nullptr;
    std::unique_ptr<TqorAggregateList> aggregates;
};

// qorGet3Params starts at the index of the opening parenthesis, 3 in every call here, and leaves i
// just past the closing one: in "SUM(a)" that is 6, the string's length.
TEST(AggregateParams, SplitOnTopLevelCommasOnly) {
    const struct {
        const char* Call;
        const char* S1;
        const char* S2;
        const char* S3;
        int End;
    } cases[] = {
        {"SUM(a)", "a", "", "", 6},
        {"SUM(a, B, 2)", "a", " B", " 2", 12},
        {"SUM(f(a, b), 'x,y', \"(\")+1", "f(a, b)", " 'x,y'", " \"(\"", 24},
        {"SUM(a,b,c,d)", "a", "c", "d", 12}, // a fourth piece overwrites the second
        {"SUM(a, b", "a", " b", "", 8},      // unterminated: to the end
    };
    // Commas nested in parentheses or inside either kind of quotes do not split, and each piece
    // keeps its leading space; in the third case the closing parenthesis sits at 23, so i ends at
    // 24 and "+1" is left unread.
    for (const auto& c : cases) {
        int i = 3;
        QString s1, s2, s3;
        qorGet3Params(c.Call, i, s1, s2, s3);
        EXPECT_EQ(s1, c.S1) << c.Call;
        EXPECT_EQ(s2, c.S2) << c.Call;
        EXPECT_EQ(s3, c.S3) << c.Call;
        EXPECT_EQ(i, c.End) << c.Call;
    }
}

// A group footer memo is created first, yet its item comes third: the asserted order is footer,
// group footer, page footer, summary, not the order the memos were made in.
TEST_F(AggregateTest, CallsBindToTheirDataAndPrintingBands) {
    Memo(groupFooter, "Group total [SUM(<Orders.\"Amount\">)]");
    Memo(footer, "[COUNT(MasterData1, 1)] rows, [ MAX(x) ]");
    Memo(pageFooter, "[AVG(x,,2)]");
    Memo(summary, "[IIF(SUM(x) > 0, 'yes', 'no')]");
    Memo(master, "[SUM(x)]"); // a data band prints no aggregates of its own
    // Calls inside quoted strings and in a memo with expressions turned off produce no items, so
    // all five expected items come from the first four memos.
    Memo(groupFooter, "['SUM(x)'] [\"MIN(x)\"]");
    TqorMemoView* plain = Memo(groupFooter, "[SUM(x)]");
    plain->SetAllowExpressions(false);
    // Every item ends up bound to MasterData1; naming the band as the first argument, as in
    // COUNT(MasterData1, 1), leaves the expression empty.
    aggregates->AddItems(page);

    const struct {
        const char* Name;
        TqorAggregateFunction Function;
        const char* Expression;
        TqorBand* Parent;
        bool CountInvisible;
        bool DontReset;
        bool IsPageFooter;
    } expected[] = {
        {"COUNT(MasterData1, 1)", agCount, "", footer, true, false, false},
        {"MAX(x)", agMax, "x", footer, false, false, false},
        {"SUM(<Orders.\"Amount\">)", agSum, "<Orders.\"Amount\">", groupFooter, false, false, false},
        {"AVG(x,,2)", agAvg, "x", pageFooter, false, true, true},
        {"SUM(x)", agSum, "x", summary, false, false, false},
    };
    // Flag bits, traced from the table: 1 in COUNT(MasterData1, 1) sets CountInvisibleBands, 2 in
    // AVG(x,,2) sets DontReset, and an empty band argument still binds to MasterData1; only the
    // page footer item has IsPageFooter.
    ASSERT_EQ(aggregates->Count(), 5);
    for (int i = 0; i < 5; ++i) {
        const TqorAggregateItem* item = aggregates->GetItem(i);
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(item->OriginalName, expected[i].Name);
        EXPECT_EQ(item->AggregateFunction, expected[i].Function);
        EXPECT_EQ(item->Expression, expected[i].Expression);
        EXPECT_EQ(item->Band, master);
        EXPECT_EQ(item->ParentBand, expected[i].Parent);
        EXPECT_EQ(item->CountInvisibleBands, expected[i].CountInvisible);
        EXPECT_EQ(item->DontReset, expected[i].DontReset);
        EXPECT_EQ(item->IsPageFooter, expected[i].IsPageFooter);
        EXPECT_FALSE(item->MemoName.isEmpty());
    }
}

// Memos in a vertical band count for their original band when that band is the summary; with a
// group header as original, the parent stays the vertical band itself.
TEST_F(AggregateTest, VerticalBandCopiesPrintForTheirOriginalBand) {
    auto* columns = Band<TqorMasterData>("Columns");
    columns->Vertical = true;
    page->VSubBands = {columns};
    Memo(columns, "[SUM(x)]")->SetOriginalBand(summary);
    Memo(columns, "[MAX(x)]")->SetOriginalBand(groupHeader);
    aggregates->AddItems(page);
    ASSERT_EQ(aggregates->Count(), 2);
    EXPECT_EQ(aggregates->GetItem(0)->Band, columns);
    EXPECT_EQ(aggregates->GetItem(0)->ParentBand, summary);
    EXPECT_EQ(aggregates->GetItem(1)->ParentBand, columns);
}

// Total pulls in Tax, Tax pulls in Loop, and Loop names Total and itself; the scan must still end,
// yielding each call once, SUM before MAX.
TEST_F(AggregateTest, CallsInVariablesAreFoundAndCyclesEnd) {
    report->Variables()->SetVariable("Total", "SUM(x) + <Tax>");
    report->Variables()->SetVariable("Tax", "MAX(x) * <Loop>");
    report->Variables()->SetVariable("Loop", "<Total> + <Loop>");
    Memo(footer, "[Total]");
    aggregates->AddItems(page);
    ASSERT_EQ(aggregates->Count(), 2);
    EXPECT_EQ(aggregates->GetItem(0)->OriginalName, "SUM(x)");
    EXPECT_EQ(aggregates->GetItem(1)->OriginalName, "MAX(x)");
}

// The third argument must parse as an integer; "many" makes AddItems raise EConvertError rather
// than skip the call.
TEST_F(AggregateTest, FlagsThatAreNoNumberAreAnError) {
    Memo(footer, "[SUM(x, MasterData1, many)]");
    EXPECT_THROW(aggregates->AddItems(page), EConvertError);
}

// ParseName used on its own, without AddItems, needs Report set so the band name can be resolved
// to MasterData1; function names match regardless of case.
TEST_F(AggregateTest, OnlyCountItselfLeavesTheExpressionOut) {
    const struct {
        const char* Call;
        TqorAggregateFunction Function;
        const char* Expression;
        bool CountInvisible;
        bool DontReset;
    } calls[] = {
        {"TOTAL(<x>, MasterData1, 1)", agCount, "<x>", true, false},
        {"Rows(x, MasterData1)", agCount, "x", false, false},
        {"count(MasterData1, 2)", agCount, "", false, true},
        {"Max(x, MasterData1, 3)", agMax, "x", true, true},
    };
    // TOTAL and Rows both parse as agCount and keep their expression; only count with the band as
    // first argument drops it, and flag 3 sets both bits.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.Call);
        TqorAggregateItem item;
        item.Report = report.get();
        ASSERT_NO_THROW(item.ParseName(QString::fromLatin1(c.Call)));
        EXPECT_EQ(item.AggregateFunction, c.Function);
        EXPECT_EQ(item.Expression, c.Expression);
        EXPECT_EQ(item.Band, master);
        EXPECT_EQ(item.CountInvisibleBands, c.CountInvisible);
        EXPECT_EQ(item.DontReset, c.DontReset);
    }
}

// The plain SUM restarts at each Reset of the group footer, while the flag-2 SUM does not. Rows 1
// and 2 give 3 in both. After the reset, row 5 gives 5 and 8.
TEST_F(AggregateTest, EachGroupPrintsItsOwnSumAndARunningTotalGoesOn) {
    Memo(groupFooter, "[SUM(x)] [SUM(x, MasterData1, 2)]");
    aggregates->AddItems(page);
    Rows({1, 2});
    EXPECT_EQ(Value(groupFooter, "SUM"), Variant(3));
    EXPECT_EQ(Value(groupFooter, "SUM", "x", 2), Variant(3));
    aggregates->Reset(groupFooter);
    Rows({5});
    EXPECT_EQ(Value(groupFooter, "SUM"), Variant(5));
    // The expression is matched ignoring surrounding spaces and case, so " X " finds the item made
    // from x.
    EXPECT_EQ(Value(groupFooter, "SUM", " X ", 2), Variant(8));
    // Between the passes of a two-pass report even the running total starts
    // again.
    aggregates->ClearValues();
    EXPECT_EQ(Value(groupFooter, "SUM", "x", 2), Variant(0));
    EXPECT_TRUE(aggregates->GetItem(1)->DontReset);
    EXPECT_TRUE(Value(groupFooter, "MIN").IsNull()); // no such item
}

// Reset before each case clears the previous case's totals. In {2, null, 4} COUNT counts all three
// rows while AVG divides the sum 6 by the two non-null values, giving 3. Nulls never lower MIN, so
// {null, 5, 3} gives 3, and an all-null run gives 0 for everything but COUNT.
TEST_F(AggregateTest, NullsBooleansAndTexts) {
    Memo(footer, "[AVG(x)] [COUNT(MasterData1)] [MIN(x)] [MAX(x)] [SUM(x)]");
    aggregates->AddItems(page);
    const struct {
        std::initializer_list<Variant> Rows;
        Variant Avg, Count, Min, Max, Sum;
    } numbers[] = {
        {{2, Null(), 4}, 3, 3, 2, 4, 6},
        {{Null(), 5, 3}, 4, 3, 3, 5, 8},
        {{Null(), Null()}, 0, 2, 0, 0, 0},
        {{true, true}, 1, 2, 1, 1, 2}, // true counts as 1
    };
    for (const auto& c : numbers) {
        aggregates->Reset(footer);
        Rows(c.Rows);
        EXPECT_EQ(Value(footer, "AVG"), c.Avg);
        EXPECT_EQ(Value(footer, "COUNT", ""), c.Count);
        EXPECT_EQ(Value(footer, "MIN"), c.Min);
        EXPECT_EQ(Value(footer, "MAX"), c.Max);
        EXPECT_EQ(Value(footer, "SUM"), c.Sum);
    }
    // Texts join and compare as texts (the variables hold expressions, hence the
    // quotes).
    aggregates->Reset(footer);
    // SUM on texts concatenates in row order, b then a then c, while MIN and MAX compare them as
    // text.
    Rows({"'b'", "'a'", "'c'"});
    EXPECT_EQ(Value(footer, "MIN"), Variant("a"));
    EXPECT_EQ(Value(footer, "MAX"), Variant("c"));
    EXPECT_EQ(Value(footer, "SUM"), Variant("bac"));
}

// The first row is visible, the next two are not: without flag 1 COUNT stays at 1, with it all
// three rows count.
TEST_F(AggregateTest, InvisibleRowsCountOnlyWhenAsked) {
    Memo(footer, "[COUNT(MasterData1)] [COUNT(MasterData1, 1)]");
    aggregates->AddItems(page);
    Rows({1});
    master->SetVisible(false);
    Rows({1, 1});
    EXPECT_EQ(Value(footer, "COUNT", "", 0), Variant(1));
    EXPECT_EQ(Value(footer, "COUNT", "", 1), Variant(3));
}

TEST_F(AggregateTest, KeptRowsCountInThePageFooterOnceTheBlockCloses) {
    Memo(pageFooter, "[SUM(x)]");
    Memo(footer, "[SUM(x)]");
    aggregates->AddItems(page);
    aggregates->EndKeep(); // without a block: nothing
    Rows({1});
    aggregates->StartKeep();
    // Rows added after StartKeep are held back from page-footer items until EndKeep, so the page
    // footer sees 1 while the footer already has 1 + 10 + 20 = 31.
    Rows({10, 20});
    EXPECT_EQ(Value(pageFooter, "SUM"), Variant(1));
    EXPECT_EQ(Value(footer, "SUM"), Variant(31)); // only page footers keep
    aggregates->EndKeep();
    EXPECT_EQ(Value(pageFooter, "SUM"), Variant(31));
}

TEST_F(AggregateTest, DeleteValueUndoesExactlyTheLastRow) {
    Memo(pageFooter, "[SUM(x)] [MAX(x)]");
    aggregates->AddItems(page);
    Rows({1, 2});
    // DeleteValue takes back the last row fed to MasterData1, so SUM goes from 3 to 1.
    aggregates->DeleteValue(master);
    EXPECT_EQ(Value(pageFooter, "SUM"), Variant(1));
    aggregates->DeleteValue(master); // one step only
    EXPECT_EQ(Value(pageFooter, "SUM"), Variant(1));

    // A row kept last goes back out of the keep pair, also once the block has
    // closed.
    aggregates->StartKeep();
    Rows({10, 20});
    // 20 is removed from the kept pair before EndKeep, so only 1 + 10 = 11 reaches the page
    // footer.
    aggregates->DeleteValue(master);
    aggregates->EndKeep();
    EXPECT_EQ(Value(pageFooter, "SUM"), Variant(11));
    aggregates->StartKeep();
    Rows({30, 40});
    aggregates->EndKeep();
    // After the block closes, the last row, 40, is still taken back: 11 + 30 + 40 - 40 = 41, and
    // MAX returns to 30 rather than keeping 40.
    aggregates->DeleteValue(master);
    EXPECT_EQ(Value(pageFooter, "SUM"), Variant(41));
    EXPECT_EQ(Value(pageFooter, "MAX"), Variant(30));

    // A row of an invisible band added nothing, so there is nothing to take back.
    master->SetVisible(false);
    Rows({1000});
    aggregates->DeleteValue(master);
    // Nor does this DeleteValue reach back to the earlier row 30; the sum stays 41.
    EXPECT_EQ(Value(pageFooter, "SUM"), Variant(41));
}

TEST_F(AggregateTest, VerticalColumnsKeepTheirOwnValues) {
    Memo(footer, "[SUM(x)] [AVG(x)]");
    aggregates->AddItems(page);
    // Each vertical column keeps its own totals: column 1 gets 1 and 2, giving sum 3 and average
    // 1.5, and column 2 gets 10.
    Rows({1, 2}, 1);
    Rows({10}, 2);
    Rows({7}, 5000); // far beyond any fixed number of columns
    EXPECT_EQ(Value(footer, "SUM", "x", 0, 1), Variant(3));
    EXPECT_EQ(Value(footer, "AVG", "x", 0, 1), Variant(1.5));
    EXPECT_EQ(Value(footer, "SUM", "x", 0, 2), Variant(10));
    // A column never fed reads 0, not null, and so does one far past any column used.
    EXPECT_EQ(Value(footer, "SUM", "x", 0, 3), Variant(0));
    EXPECT_EQ(Value(footer, "SUM", "x", 0, 5000), Variant(7));
    EXPECT_EQ(Value(footer, "SUM", "x", 0, 9999), Variant(0));
    // The last row fed went to column 5000, so that is the slot DeleteValue empties.
    aggregates->DeleteValue(master);
    EXPECT_EQ(Value(footer, "SUM", "x", 0, 5000), Variant(0));
    // This overload takes the whole call text and a column; the text matches ignoring case and
    // surrounding spaces, and a band with no such item gives null.
    EXPECT_EQ(aggregates->GetValue(footer, " sum(X) ", 2), Variant(10));
    EXPECT_TRUE(aggregates->GetValue(summary, "SUM(x)", 2).IsNull());
}

} // namespace
