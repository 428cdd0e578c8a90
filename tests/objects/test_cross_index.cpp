// The cross-tab matrix index: key order in the four sort modes, how mixed values meet, and the
// cell chains of a row.
#include "cross_fixtures.h"

#include "platform/DateTime.h"
#include "platform/Exceptions.h"

using namespace crosstest;

namespace {

// Every level starts ascending. Only the first two levels are set from the arguments.
TqorSortArray Orders(TqorCrossSortOrder first, TqorCrossSortOrder second = soAscending) {
    TqorSortArray orders = qorSortArray(soAscending);
    orders[0] = first;
    orders[1] = second;
    return orders;
}

// In all four sort modes, an empty index reports no match and gives position 0 for an insert.
TEST(CrossIndex, FindOnAnEmptyIndexGivesPositionZero) {
    for (TqorCrossSortOrder order : {soAscending, soDescending, soNone, soGrouping}) {
        TqorCrossColumns columns(1, Orders(order));
        // The index starts at -1, so the assert shows that Find writes the position.
        int index = -1;
        EXPECT_FALSE(columns.Find(TqorVariantArray{1}, index));
        EXPECT_EQ(index, 0) << int(order);
    }
}

TEST(CrossIndex, KeysTakeTheOrderOfTheirFirstLevel) {
    const Variant null = Null();
    struct Case {
        const char* name;
        TqorCrossSortOrder first, second;
        std::vector<TqorVariantArray> keys;
        const char* order;
    };
    // How the expectations read the cases: ascending puts Null first and descending puts it last.
    // Texts compare by code, so "B" comes before "a" and the duplicate "b" merges. soNone keeps
    // arrival order and decides by the first level alone. soGrouping places a new key after the
    // last key that shares its longest prefix. A second level set to soNone under an ascending
    // first level comes out descending. The numbers 1 and 1.0 merge into one key.
    const Case cases[] = {
        {"ascending, Null first", soAscending, soAscending, {{3}, {null}, {1}}, "- | 1 | 3"},
        {"descending, Null last", soDescending, soAscending, {{3}, {null}, {1}}, "3 | 1 | -"},
        {"texts ordinal and case-sensitive",
         soAscending,
         soAscending,
         {{"b"}, {"B"}, {"a"}, {"b"}},
         "B | a | b"},
        {"arrival order merges equal keys", soNone, soAscending, {{"B"}, {"A"}, {"B"}}, "B | A"},
        {"arrival order ignores later levels", soNone, soAscending, {{"B", 2}, {"B", 1}}, "B/2 | B/1"},
        {"grouping after the closest relative",
         soGrouping,
         soAscending,
         {{"A", 1}, {"B", 1}, {"A", 2}, {"C", 1}},
         "A/1 | A/2 | B/1 | C/1"},
        {"grouping after the last of equal relatives",
         soGrouping,
         soAscending,
         {{"A", 1, 1}, {"A", 2, 1}, {"A", 1, 2}, {"A", 3, 1}},
         "A/1/1 | A/1/2 | A/2/1 | A/3/1"},
        {"a second level not ascending sorts descending",
         soAscending,
         soNone,
         {{"A", 1}, {"A", 2}, {"B", 1}},
         "A/2 | A/1 | B/1"},
        {"numbers of different kinds meet", soAscending, soAscending, {{1}, {1.0}, {0.5}}, "0.5 | 1"},
    };
    for (const Case& c : cases) {
        // The level count is taken from the first key's length, so every key in a case must have
        // the same length.
        const int levels = static_cast<int>(c.keys.front().size());
        TqorCrossRows rows(levels, Orders(c.first, c.second), 1);
        for (const TqorVariantArray& key : c.keys)
            rows.Row(key);
        // Keys joins the keys with " | " and their levels with "/", and prints Null as "-".
        EXPECT_EQ(Keys(rows), c.order) << c.name;
    }
}

// Two equal dates merge into one row, and the earlier date sorts first.
TEST(CrossIndex, DatesCompareAsDates) {
    TqorCrossRows rows(1, Orders(soAscending), 1);
    rows.Row(TqorVariantArray{Variant::FromDate(EncodeDate(2021, 1, 1))});
    rows.Row(TqorVariantArray{Variant::FromDate(EncodeDate(2020, 6, 1))});
    rows.Row(TqorVariantArray{Variant::FromDate(EncodeDate(2021, 1, 1))});
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.Items(0)->Indexes()[0].AsDate(), EncodeDate(2020, 6, 1));
}

TEST(CrossIndex, ASoughtTextMeetsOnlyTheSameText) {
    TqorCrossRows rows(1, Orders(soAscending), 1);
    rows.Row(TqorVariantArray{"1"});
    rows.Row(TqorVariantArray{1.5});
    int index = -1;
    // The number 1 finds the text 1.
    EXPECT_TRUE(rows.Find(TqorVariantArray{1}, index));
    EXPECT_EQ(index, 0);
    // The text 1.50 equals 1.5 as a number but not as text: it belongs after it.
    EXPECT_FALSE(rows.Find(TqorVariantArray{"1.50"}, index));
    EXPECT_EQ(index, 2);
    // The number 1.5 finds the text 1.50 once that is stored.
    rows.Row(TqorVariantArray{"1.50"});
    EXPECT_EQ(rows.Count(), 3);
    EXPECT_TRUE(rows.Find(TqorVariantArray{1.5}, index));
}

// A text that cannot be read as a number raises EVariantTypeCastError and adds no row. It raises
// in arrival order too, because merging still compares keys.
TEST(CrossIndex, ATextThatIsNoNumberAgainstANumberRaises) {
    TqorCrossRows rows(1, Orders(soAscending), 1);
    rows.Row(TqorVariantArray{5});
    EXPECT_THROW(rows.Row(TqorVariantArray{"abc"}), EVariantTypeCastError);
    EXPECT_EQ(rows.Count(), 1);
    TqorCrossRows arrival(1, Orders(soNone), 1);
    arrival.Row(TqorVariantArray{5});
    EXPECT_THROW(arrival.Row(TqorVariantArray{"abc"}), EVariantTypeCastError);
}

TEST(CrossIndex, KeysAreCutOrPaddedToTheLevels) {
    TqorCrossColumns columns(2, Orders(soAscending));
    columns.InsertItem(0, TqorVariantArray{"A"});
    // The position 5 is past the end, yet the key is stored. Its third value is cut off to fit two
    // levels, and "A" is padded with a Null second level.
    columns.InsertItem(5, TqorVariantArray{"B", 2, 3});
    EXPECT_EQ(Keys(columns), "A/- | B/2");
    // A short key reads Null where it ends.
    int index = -1;
    EXPECT_TRUE(columns.Find(TqorVariantArray{"A"}, index));
    EXPECT_EQ(index, 0);
    // Item positions outside 0 to Count()-1 raise EListError.
    EXPECT_THROW(columns.Items(2), EListError);
    EXPECT_THROW(columns.Items(-1), EListError);
}

// CellIndex is the order of creation, not the sorted place. 7 was created third, giving 2, and 1
// was created fourth, giving 3. A repeated key returns the column that already exists.
TEST(CrossIndex, AColumnKeepsTheCellIndexOfItsCreation) {
    TqorCrossColumns columns(1, Orders(soAscending));
    for (int key : {5, 6, 7, 1, 2})
        columns.Column(TqorVariantArray{key});
    EXPECT_EQ(Keys(columns), "1 | 2 | 5 | 6 | 7");
    EXPECT_EQ(columns.Items(4)->CellIndex(), 2);
    EXPECT_EQ(columns.Items(0)->CellIndex(), 3);
    EXPECT_EQ(columns.Column(TqorVariantArray{7}), columns.Items(4));
}

// GetCell(5) makes the missing chains 2 to 5. Each new chain holds one cell per cell level (3
// here), with a Null Value and a Count of 1. A negative chain gives nullptr and makes nothing.
TEST(CrossIndex, ChainsAreMadeUpToTheCellAskedFor) {
    TqorCrossRows rows(1, Orders(soAscending), 3);
    TqorCrossRow* row = rows.Row(TqorVariantArray{1});
    row->CreateCell(1);
    EXPECT_EQ(row->ChainCount(), 2);
    PqoCrossCell cell = row->GetCell(5);
    EXPECT_EQ(row->ChainCount(), 6);
    for (int chain = 2; chain <= 5; ++chain) {
        int length = 0;
        for (PqoCrossCell c = row->GetCell(chain); c; c = c->Next, ++length) {
            EXPECT_TRUE(c->Value.IsNull());
            EXPECT_EQ(c->Count, 1);
        }
        EXPECT_EQ(length, 3) << chain;
    }
    EXPECT_EQ(cell, row->GetCell(5));
    EXPECT_EQ(row->GetCell(-1), nullptr);
    EXPECT_EQ(row->ChainCount(), 6);
}

TEST(CrossIndex, CellValuesAddByTheVariantRules) {
    TqorCrossRows rows(1, Orders(soAscending), 2);
    TqorCrossRow* row = rows.Row(TqorVariantArray{1});
    // A second value is added to the first, so 3 + 4 = 7. Two texts are joined, so "x" and "y"
    // give "xy". Writing chain 3 grows the chains to 4.
    row->SetCellValue(0, 0, 3);
    EXPECT_EQ(row->GetCellValue(0, 0).AsInteger(), 3);
    row->SetCellValue(0, 0, 4);
    EXPECT_EQ(row->GetCellValue(0, 0).AsInteger(), 7);
    row->SetCellValue(3, 1, "x");
    row->SetCellValue(3, 1, "y");
    EXPECT_EQ(row->GetCellValue(3, 1).AsString(), "xy");
    EXPECT_EQ(row->ChainCount(), 4);
    // Nothing is made or read outside the chains.
    row->SetCellValue(-1, 0, 1);
    row->SetCellValue(0, 2, 1);
    EXPECT_TRUE(row->GetCellValue(0, 2).IsNull());
    EXPECT_TRUE(row->GetCellValue(9, 0).IsNull());
    EXPECT_TRUE(row->GetCellValue(-1, 0).IsNull());
    EXPECT_EQ(row->ChainCount(), 4);
}

// With zero cell levels, chains hold no cells, so writes are dropped and reads give Null.
TEST(CrossIndex, RowsWithoutCellLevelsHaveNoCells) {
    TqorCrossRows rows(1, Orders(soAscending), 0);
    TqorCrossRow* row = rows.Row(TqorVariantArray{1});
    EXPECT_EQ(row->GetCell(2), nullptr);
    row->SetCellValue(2, 0, 1);
    EXPECT_TRUE(row->GetCellValue(2, 0).IsNull());
}

} // namespace
