// Filling a cross-tab matrix record by record, its header trees with subtotals and grand totals,
// and the values of the total cells.
#include "cross_fixtures.h"

#include "platform/Exceptions.h"

using namespace crosstest;

namespace {

// A matrix over its own template memos; Finish ends the fill as the cross-tab does.
struct TFill {
    // The three counts go to the template memos, in the order rows, columns, cells.
    TFill(int rowLevels, int columnLevels, int cellLevels) : memos(rowLevels, columnLevels, cellLevels) {}
    // Add and Finish both use matrix, so Begin must run first. Calling it again replaces the
    // matrix.
    TqorCrossMatrix& Begin() {
        matrix = std::make_unique<TqorCrossMatrix>(memos.Setup());
        return *matrix;
    }
    void Add(const TqorVariantArray& rows, const TqorVariantArray& columns,
             const TqorVariantArray& cells = {}) {
        // Every record is added with the same options, so the tests set the cell functions and
        // duplicate and Null handling before the first Add.
        matrix->AddValue(rows, columns, cells, options);
    }
    void Finish() {
        // The headers, together with the total rows and columns the tests expect from them, are
        // built before CalcTotals fills the total cells.
        matrix->CreateHeaders();
        matrix->CalcTotals(options.CellFunctions);
    }

    TCrossMemos memos;
    TqorCrossFillOptions options;
    std::unique_ptr<TqorCrossMatrix> matrix;
};

TEST(CrossMatrix, SubtotalsFollowTheirGroupsAndNameThem) {
    TFill fill(2, 1, 1);
    // "[VALUE]" in the subtotal memo is replaced by each group's value, which gives "Total 2020"
    // and "Total 2021".
    fill.memos.RowTotalMemos[1]->SetText("Total [VALUE]");
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Add({2021, 1}, {"X"}, {1});
    fill.Add({2020, 2}, {"X"}, {2});
    fill.Add({2020, 1}, {"X"}, {3});
    fill.Finish();
    // Rows sort ascending, so 2020 comes first even though 2021 arrived first. Each group's "@@@"
    // subtotal follows its members, and "@@@/@@@" comes last.
    EXPECT_EQ(Keys(*matrix.Rows()), "2020/1 | 2020/2 | 2020/@@@ | 2021/1 | 2021/@@@ | @@@/@@@");
    EXPECT_EQ(Tree(*matrix.RowHeader()), "2020(1 2 *Total 2020) 2021(1 *Total 2021) *Grand Total");
    EXPECT_EQ(Keys(*matrix.Columns()), "X | @@@");
    EXPECT_EQ(Tree(*matrix.ColumnHeader()), "X *Grand Total");
    // Grid separates rows with ";" and columns with spaces. The 2020 subtotal is 3 + 2 = 5, and
    // the grand total is 5 + 1 = 6.
    EXPECT_EQ(Grid(matrix), "3 3; 2 2; 5 5; 1 1; 1 1; 6 6");
}

TEST(CrossMatrix, TotalRowsAndColumnsCross) {
    TFill fill(2, 1, 1);
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Add({2020, 1}, {"N"}, {5});
    fill.Add({2020, 2}, {"N"}, {7});
    fill.Add({2020, 1}, {"S"}, {1});
    fill.Add({2021, 1}, {"S"}, {10});
    fill.Finish();
    EXPECT_EQ(Keys(*matrix.Columns()), "N | S | @@@");
    // A group without values totals 0; the corner cell totals everything.
    EXPECT_EQ(Grid(matrix), "5 1 6; 7 - 7; 12 1 13; - 10 10; 0 10 10; 12 11 23");

    EXPECT_FALSE(matrix.IsTotalRow(1));
    EXPECT_TRUE(matrix.IsTotalRow(2));
    // Row 4 is the 2021 subtotal and row 5 is the grand total.
    EXPECT_FALSE(matrix.IsGrandTotalRow(4));
    EXPECT_TRUE(matrix.IsGrandTotalRow(5));
    EXPECT_TRUE(matrix.IsTotalColumn(2));
    // With one column level, the only total column is also the grand total.
    EXPECT_TRUE(matrix.IsGrandTotalColumn(2));
    EXPECT_FALSE(matrix.IsTotalColumn(0));
    // Column positions run from 0 to 2, so 3 raises.
    EXPECT_THROW(matrix.IsTotalColumn(3), EListError);
    // The key of the 2020 subtotal row is 2020 followed by "@@@".
    const Variant key = matrix.GetRowIndexes(2);
    EXPECT_EQ(VarArrayGet(key, {0}).AsInteger(), 2020);
    EXPECT_EQ(VarArrayGet(key, {1}).AsString(), "@@@");
    EXPECT_EQ(VarArrayGet(matrix.GetColumnIndexes(1), {0}).AsString(), "S");
}

TEST(CrossMatrix, CellFunctions) {
    const Variant null = Null();
    struct Case {
        const char* name;
        TqorCrossFunction function;
        bool allowDuplicates;
        TqorVariantArray values;
        const char* cell;
    };
    // cfCount counts 5 and "x" but not Null. A sum over Null alone stays Null. The average is 17 /
    // 3. cfNone adds numbers but lists texts one per line, which Text joins with "|". Without
    // duplicates, a repeated line is dropped. Lines are compared whole, so "AB" neither hides nor
    // is hidden by "A" or "B".
    const Case cases[] = {
        {"count counts what is not Null", cfCount, true, {5, null, "x"}, "2"},
        {"sum", cfSum, true, {5, null, 7}, "12"},
        {"sum of nothing stays Null", cfSum, true, {null}, "-"},
        {"minimum", cfMin, true, {5, 3, 9}, "3"},
        {"maximum", cfMax, true, {5, 3, 9}, "9"},
        {"average", cfAvg, true, {5, 3, 9}, "5.66666666666667"},
        {"none adds numbers", cfNone, true, {5, 7}, "12"},
        {"texts without duplicates", cfNone, false, {"A", "B", "A"}, "A|B"},
        {"texts with duplicates", cfNone, true, {"A", "B", "A"}, "A|B|A"},
        {"whole lines are compared", cfMax, false, {"A", "AB", "B", "AB"}, "A|AB|B"},
    };
    for (const Case& c : cases) {
        TFill fill(1, 1, 1);
        fill.options.CellFunctions[0] = c.function;
        fill.options.AllowDuplicates = c.allowDuplicates;
        TqorCrossMatrix& matrix = fill.Begin();
        for (const Variant& value : c.values)
            fill.Add({"r"}, {"c"}, {value});
        fill.Finish();
        EXPECT_EQ(Text(matrix.GetValue(0, 0, 0)), c.cell) << c.name;
    }
}

TEST(CrossMatrix, TotalsOfEachFunction) {
    const Variant null = Null();
    // Group A holds two cells, group B one cell without values.
    struct Case {
        TqorCrossFunction function;
        const char* column; // A/1 A/2 A total, B/1 B total, grand total
    };
    // A/1 holds 2 and 4, A/2 holds 4, and B/1 holds only Null. The sum and average totals of B are
    // 0 while B/1 shows "-". The min and max totals of B stay Null. The average total is 10 / 3,
    // not the mean of 3 and 4. Under cfNone, every total is Null.
    const Case cases[] = {
        {cfSum, "6 4 10 - 0 10"},
        {cfCount, "2 1 3 0 0 3"},
        {cfMin, "2 4 2 - - 2"},
        {cfMax, "4 4 4 - - 4"},
        {cfAvg, "3 4 3.33333333333333 - 0 3.33333333333333"}, // weighted by values
        {cfNone, "6 4 - - - -"},
    };
    for (const Case& c : cases) {
        // Zero column levels, so every record falls in the single column 0, which has the empty
        // key.
        TFill fill(2, 0, 1);
        fill.options.CellFunctions[0] = c.function;
        TqorCrossMatrix& matrix = fill.Begin();
        fill.Add({"A", 1}, {}, {2});
        fill.Add({"A", 1}, {}, {4});
        fill.Add({"A", 2}, {}, {4});
        fill.Add({"B", 1}, {}, {null});
        fill.Finish();
        std::string column;
        for (int row = 0; row < matrix.RowCount(); ++row)
            column += (row > 0 ? " " : "") + Text(matrix.GetValue(row, 0, 0));
        EXPECT_EQ(column, c.column) << int(c.function);
    }
}

// The average of G is (2 + 4 + 9) / 3 = 5. Averaging the cell averages 3 and 9 would give 6.
TEST(CrossMatrix, AveragesWeighTheValuesNotTheCells) {
    TFill fill(2, 1, 1);
    fill.options.CellFunctions[0] = cfAvg;
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Add({"G", "a"}, {"X"}, {2});
    fill.Add({"G", "a"}, {"X"}, {4});
    fill.Add({"G", "b"}, {"X"}, {9});
    fill.Finish();
    EXPECT_EQ(Grid(matrix), "3 3; 9 9; 5 5; 5 5");
}

TEST(CrossMatrix, SeveralCellLevelsKeepTheirOwnFunctions) {
    TFill fill(1, 1, 3);
    fill.options.CellFunctions[0] = cfSum;
    fill.options.CellFunctions[1] = cfCount;
    fill.options.CellFunctions[2] = cfMax;
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Add({"r"}, {"c"}, {1, "x", 5});
    fill.Add({"r"}, {"c"}, {2, "y", 3});
    fill.Add({"r"}, {"d"}, {4});
    fill.Finish();
    // Each level keeps its own function. Level 0 sums 1 + 2 = 3 for c and 4 for d. Level 1 counts
    // 2 texts for c and 0 for d, whose record gave only one value. Level 2 takes the maximum, 5,
    // for c and leaves d Null.
    EXPECT_EQ(Grid(matrix, 0), "3 4 7; 3 4 7");
    EXPECT_EQ(Grid(matrix, 1), "2 0 2; 2 0 2");
    EXPECT_EQ(Grid(matrix, 2), "5 - 5; 5 - 5");
    // Level 3 is past the three cell levels and reads Null. Row 2 is out of range, because there
    // are only r and the grand total.
    EXPECT_TRUE(matrix.GetValue(0, 0, 3).IsNull());
    EXPECT_THROW(matrix.GetValue(2, 0, 0), EListError);
}

TEST(CrossMatrix, InvisibleTotalMemosLeaveTheirTotalsOut) {
    struct Case {
        const char* name;
        int hidden; // the row-total memo hidden, -1 for none
        const char* rows;
    };
    const Case cases[] = {
        {"all totals", -1, "A/1 | A/@@@ | B/1 | B/2 | B/@@@ | @@@/@@@"},
        {"no subtotals", 1, "A/1 | B/1 | B/2 | @@@/@@@"},
        {"no grand total", 0, "A/1 | A/@@@ | B/1 | B/2 | B/@@@"},
    };
    for (const Case& c : cases) {
        TFill fill(2, 1, 1);
        // Row-total memo 1 hides the subtotals and memo 0 hides the grand total. The column totals
        // stay, so there are always 2 columns.
        if (c.hidden >= 0) fill.memos.RowTotalMemos[static_cast<size_t>(c.hidden)]->SetVisible(false);
        TqorCrossMatrix& matrix = fill.Begin();
        fill.Add({"A", 1}, {"X"}, {1}); // a group of one still gets its subtotal
        fill.Add({"B", 1}, {"X"}, {1});
        fill.Add({"B", 2}, {"X"}, {1});
        fill.Finish();
        EXPECT_EQ(Keys(*matrix.Rows()), c.rows) << c.name;
        EXPECT_EQ(matrix.ColCount(), 2) << c.name;
    }
}

TEST(CrossMatrix, ThreeLevelsCloseInnerGroupsFirst) {
    TFill fill(3, 1, 1);
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Add({"A", "x", 1}, {"X"}, {1});
    fill.Add({"A", "y", 1}, {"X"}, {2});
    fill.Add({"B", "x", 1}, {"X"}, {4});
    fill.Finish();
    // Inner groups close first: A/x/@@@ comes before A/@@@/@@@, and A's total comes before any B
    // row.
    EXPECT_EQ(Keys(*matrix.Rows()), "A/x/1 | A/x/@@@ | A/y/1 | A/y/@@@ | A/@@@/@@@ | B/x/1 | B/x/@@@ | "
                                    "B/@@@/@@@ | @@@/@@@/@@@");
    EXPECT_EQ(Tree(*matrix.RowHeader()),
              "A(x(1 *Total) y(1 *Total) *Total) B(x(1 *Total) *Total) *Grand Total");
    EXPECT_EQ(Grid(matrix), "1 1; 1 1; 2 2; 2 2; 3 3; 4 4; 4 4; 4 4; 7 7");
    // The expectation gives 2 for the TotalIndex of A's own total node, its third child.
    EXPECT_EQ(matrix.RowHeader()->Items(0)->Items(2)->TotalIndex(), 2);
}

// Sorting descending puts the all-Null key last. It still gets its "-/@@@" subtotal before the
// grand total. CalcTotals is not called, since only the keys are checked.
TEST(CrossMatrix, AnAllNullLastKeyStillClosesItsGroups) {
    const Variant null = Null();
    TFill fill(2, 1, 1);
    TqorSortArray descending = qorSortArray(soDescending);
    TqorCrossMatrixSetup setup = fill.memos.Setup();
    setup.RowSort = descending;
    TqorCrossMatrix matrix(setup);
    matrix.AddValue(TqorVariantArray{"A", 1}, TqorVariantArray{"X"}, TqorVariantArray{1}, fill.options);
    matrix.AddValue(TqorVariantArray{null, null}, TqorVariantArray{"X"}, TqorVariantArray{2}, fill.options);
    matrix.CreateHeaders();
    EXPECT_EQ(Keys(*matrix.Rows()), "A/1 | A/@@@ | -/- | -/@@@ | @@@/@@@");
}

TEST(CrossMatrix, ATotalCaptionExpandsItsFirstValueMark) {
    TFill fill(2, 1, 1);
    fill.memos.RowTotalMemos[1]->SetText("Sum of [value] and [VALUE]");
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Add({2020, 1}, {"X"}, {1});
    fill.Finish();
    // Only the first mark is expanded, and the mark matches regardless of case, so the second
    // "[VALUE]" stays as text.
    EXPECT_EQ(matrix.RowHeader()->Items(0)->Items(1)->Value().AsString(), "Sum of 2020 and [VALUE]");
    EXPECT_EQ(ExpandVariable("no mark", 1), "no mark");
    // A Null value expands the mark to an empty string.
    EXPECT_EQ(ExpandVariable("[Value]", Null()), "");
}

// With no row fields, the rows keep one index level and one header level, marked NoLevels. Row
// values are ignored, so every record lands in a single row keyed Null, with no row totals and no
// corner captions.
TEST(CrossMatrix, AnAxisWithoutFieldsHasOneRowAndNoTotals) {
    TFill fill(0, 1, 1);
    TqorCrossMatrix& matrix = fill.Begin();
    EXPECT_TRUE(matrix.NoRows());
    EXPECT_EQ(matrix.Rows()->IndexesCount(), 1);
    EXPECT_EQ(matrix.RowHeader()->LevelsCount(), 1);
    EXPECT_TRUE(matrix.RowHeader()->NoLevels());
    fill.Add({"ignored"}, {"N"}, {1});
    fill.Add({}, {"S"}, {2});
    fill.Finish();
    EXPECT_EQ(Keys(*matrix.Rows()), "-");
    EXPECT_EQ(Keys(*matrix.Columns()), "N | S | @@@");
    EXPECT_EQ(Grid(matrix), "1 2 3");
    EXPECT_EQ(matrix.Corner()->Count(), 0);
}

// There are two captions for the row levels and one for the cell headers. With two cell levels,
// those headers belong to the rows, not the columns.
TEST(CrossMatrix, TheCornerHasACaptionPerRowLevelAndOneOverCellHeaders) {
    TFill fill(2, 1, 2);
    fill.memos.CornerMemos[2]->SetText("Values");
    fill.memos.CornerMemos[4]->SetText("Month");
    TqorCrossMatrix& matrix = fill.Begin();
    EXPECT_TRUE(matrix.RowHeader()->HasCellHeaders());
    EXPECT_FALSE(matrix.ColumnHeader()->HasCellHeaders());
    fill.Finish();
    ASSERT_EQ(matrix.Corner()->Count(), 3);
    // The "Month" caption comes from corner memo 4 and the "Values" caption from corner memo 2.
    // Both come back with "\r\n" appended.
    EXPECT_EQ(matrix.Corner()->Items(1)->Value().AsString(), "Month\r\n");
    EXPECT_EQ(matrix.Corner()->Items(2)->Value().AsString(), "Values\r\n");
    EXPECT_EQ(matrix.Corner()->Memo(), fill.memos.CornerMemos[0]);
    EXPECT_EQ(matrix.ColumnHeader()->Memo(), fill.memos.CornerMemos[1]);
}

TEST(CrossMatrix, NullRecords) {
    const Variant null = Null();
    // A record that is Null on every side, including one whose cell values are missing, is dropped
    // when SuppressNullRecords is set. Otherwise it makes one row and a column keyed Null.
    for (bool suppress : {true, false}) {
        TFill fill(1, 1, 1);
        fill.options.SuppressNullRecords = suppress;
        TqorCrossMatrix& matrix = fill.Begin();
        fill.Add({null}, {null}, {null});
        fill.Add({null}, {null}); // missing cells count as Null too
        EXPECT_EQ(matrix.RowCount(), suppress ? 0 : 1);
        EXPECT_EQ(Keys(*matrix.Columns()), suppress ? "" : "-");
    }
}

TEST(CrossMatrix, MissingValuesAreNullAndExtraOnesIgnored) {
    TFill fill(2, 1, 2);
    TqorCrossMatrix& matrix = fill.Begin();
    // A short key is padded with Null and extra values are dropped. Both records therefore land in
    // A/- and X. Level 0 sums 5 + 1 = 6, and level 1 holds only the 2 from the second record.
    fill.Add({"A"}, {"X", "extra"}, {5});
    fill.Add({"A", Null(), "extra"}, {"X"}, {1, 2, 3});
    EXPECT_EQ(Keys(*matrix.Rows()), "A/-");
    EXPECT_EQ(Keys(*matrix.Columns()), "X");
    EXPECT_EQ(Text(matrix.GetValue(0, 0, 0)), "6");
    EXPECT_EQ(Text(matrix.GetValue(0, 0, 1)), "2");
}

TEST(CrossMatrix, AKeyThatCannotBeComparedAddsNothing) {
    TFill fill(1, 1, 1);
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Add({5}, {"X"}, {1});
    // The failed comparison of row keys leaves behind neither the row nor the column "Y".
    EXPECT_THROW(fill.Add({"abc"}, {"Y"}, {1}), EVariantTypeCastError);
    EXPECT_EQ(Keys(*matrix.Rows()), "5");
    EXPECT_EQ(Keys(*matrix.Columns()), "X");
    // Summing a text that is no number fails too.
    EXPECT_THROW(fill.Add({5}, {"X"}, {"abc"}), EVariantTypeCastError);
}

// With no records, no grand-total row or column is made either.
TEST(CrossMatrix, AnEmptyFillHasNoTotals) {
    TFill fill(2, 2, 1);
    TqorCrossMatrix& matrix = fill.Begin();
    fill.Finish();
    EXPECT_EQ(matrix.RowCount(), 0);
    EXPECT_EQ(matrix.ColCount(), 0);
    EXPECT_EQ(matrix.RowHeader()->Count(), 0);
    EXPECT_EQ(matrix.ColumnHeader()->Count(), 0);
}

// In arrival order the second "B" record joins the first B/1, so the B subtotal is 2. A keeps the
// place where it arrived, between the B group and the grand total.
TEST(CrossMatrix, ArrivalOrderKeepsReturningValuesApart) {
    TFill fill(2, 1, 1);
    TqorCrossMatrixSetup setup = fill.memos.Setup();
    setup.RowSort = qorSortArray(soNone);
    TqorCrossMatrix matrix(setup);
    for (const char* group : {"B", "A", "B"})
        matrix.AddValue(TqorVariantArray{group, group == std::string("B") ? 1 : 2}, TqorVariantArray{"X"},
                        TqorVariantArray{1}, fill.options);
    matrix.CreateHeaders();
    matrix.CalcTotals(fill.options.CellFunctions);
    EXPECT_EQ(Keys(*matrix.Rows()), "B/1 | B/@@@ | A/2 | A/@@@ | @@@/@@@");
    EXPECT_EQ(Tree(*matrix.RowHeader()), "B(1 *Total) A(2 *Total) *Grand Total");
    EXPECT_EQ(Grid(matrix), "2 2; 2 2; 1 1; 1 1; 3 3");
}

TEST(CrossMatrix, EndingAgainAfterMoreValuesEqualsOneEndOfAllOfThem) {
    // An ended matrix that is filled further and ended again (a cross-tab printed again
    // without clearing) shows what one fill of all the records shows, for every function.
    const TqorVariantArray first[] = {{2020, 1, "N", 4}, {2020, 2, "S", 6}, {2021, 1, "N", 5}};
    const TqorVariantArray later[] = {{2020, 1, "N", 8}, {2021, 2, "W", 1}, {2019, 1, "S", 3}};
    for (TqorCrossFunction function : {cfSum, cfAvg, cfMin, cfMax, cfCount}) {
        SCOPED_TRACE(static_cast<int>(function));
        // Splits each four-value record into a two-level row key, one column value and one cell
        // value.
        auto add = [](TFill& fill, const TqorVariantArray& r) { fill.Add({r[0], r[1]}, {r[2]}, {r[3]}); };
        TFill once(2, 1, 1), twice(2, 1, 1);
        // The same function is used on every cell level.
        once.options.CellFunctions = twice.options.CellFunctions = qorFunctionArray(function);
        once.Begin();
        twice.Begin();
        for (const auto& r : first) {
            add(once, r);
            add(twice, r);
        }
        // The matrix is finished twice before the later records arrive, then finished again at the
        // end.
        twice.Finish();
        twice.Finish();
        for (const auto& r : later) {
            add(once, r);
            add(twice, r);
        }
        once.Finish();
        twice.Finish();
        EXPECT_EQ(Keys(*twice.matrix->Rows()), Keys(*once.matrix->Rows()));
        EXPECT_EQ(Keys(*twice.matrix->Columns()), Keys(*once.matrix->Columns()));
        EXPECT_EQ(Tree(*twice.matrix->RowHeader()), Tree(*once.matrix->RowHeader()));
        EXPECT_EQ(Tree(*twice.matrix->ColumnHeader()), Tree(*once.matrix->ColumnHeader()));
        EXPECT_EQ(twice.matrix->Corner()->Count(), once.matrix->Corner()->Count());
        EXPECT_EQ(Grid(*twice.matrix), Grid(*once.matrix));
    }
}

} // namespace
