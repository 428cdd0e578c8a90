// Cross-tab header trees: building them from key paths, totals, walks, paths and aggregates.
#include "cross_fixtures.h"

#include "platform/Exceptions.h"

using namespace crosstest;

namespace {

// Tests the cross-tab header trees that a fill builds. AddValues turns each key path into one node
// per level, merging a key into an existing child of equal text unless matchLast limits the match
// to the newest child; a key starting with the @@@ mark becomes a total that ends its path. Make
// sets up a header the way a fill does, so each level and each total can be checked against the
// shared memos. Other cases walk finished trees (all items, leaves, index items, index and value
// paths), hang cell-level nodes under leaves, and push aggregates up through every ancestor after
// a Reset.
class CrossHeaderTest : public testing::Test {
protected:
    // A column header of two levels with one cell level, as a fill sets it up.
    template <typename THeader = TqorCrossColumnHeader>
    std::unique_ptr<THeader> Make(int levels = 2, int cellLevels = 1) {
        auto header = std::make_unique<THeader>(cellLevels);
        header->SetMemos(memos.ColumnMemos);
        header->SetTotalMemos(memos.ColumnTotalMemos);
        header->SetLevelsCount(levels);
        // Only a column header gets corner memo entry 1; a row header is left without one.
        if constexpr (std::is_same_v<THeader, TqorCrossColumnHeader>) header->SetMemo(memos.CornerMemos[1]);
        return header;
    }

    TCrossMemos memos{2, 2, 2};
};

TEST_F(CrossHeaderTest, KeyPathsNestByLevelAndMatchByText) {
    auto header = Make();
    header->AddValues(TqorVariantArray{"A", 1}, false);
    header->AddValues(TqorVariantArray{"A", "1"}, false); // the text 1 meets the number 1
    header->AddValues(TqorVariantArray{"A", 2}, false);
    // A total key at level 1 closes the path under A, so the tree shows it as *Total A.
    header->AddValues(TqorVariantArray{"A", "@@@Total A\r\n"}, false);
    header->AddValues(TqorVariantArray{"B", 1}, false);
    // A grand total at level 0 takes no child: the trailing ignored key is dropped, as Count 0
    // below confirms.
    header->AddValues(TqorVariantArray{"@@@Grand Total\r\n", "ignored"}, false);
    EXPECT_EQ(Tree(*header), "A(1 2 *Total A) B(1) *Grand Total");

    EXPECT_EQ(header->Level(), -1);
    TqorCrossHeader* a = header->Items(0);
    EXPECT_EQ(a->Level(), 0);
    EXPECT_EQ(a->Memo(), memos.ColumnMemos[0]);
    EXPECT_EQ(a->Items(0)->Memo(), memos.ColumnMemos[1]);
    // The merged child keeps the type of the first key added, the integer 1, not the later text.
    EXPECT_EQ(a->Items(0)->Value().VType(), varInteger);

    TqorCrossHeader* subtotal = a->Items(2);
    EXPECT_TRUE(subtotal->IsTotal());
    // With two levels, the level-1 subtotal has total index 1 and total memo entry 1, while the
    // level-0 grand total has index 2 and entry 0.
    EXPECT_EQ(subtotal->TotalIndex(), 1);
    EXPECT_EQ(subtotal->Memo(), memos.ColumnTotalMemos[1]);
    TqorCrossHeader* grandTotal = header->Items(2);
    EXPECT_EQ(grandTotal->TotalIndex(), 2);
    EXPECT_EQ(grandTotal->Memo(), memos.ColumnTotalMemos[0]);
    EXPECT_EQ(grandTotal->Count(), 0);

    EXPECT_THROW(header->Items(3), EListError);
    EXPECT_EQ(header->Find("B"), 1);
    // Matching compares text case-sensitively, so b misses B, while the double 2.0 meets the
    // integer child 2.
    EXPECT_EQ(header->Find("b"), -1);
    EXPECT_EQ(a->Find(Variant(2.0)), 1);
}

TEST_F(CrossHeaderTest, MatchLastOpensANodeForAReturningValue) {
    auto merged = Make(1);
    auto arrival = Make(1);
    for (const char* value : {"A", "B", "A"}) {
        merged->AddValues(TqorVariantArray{value}, false);
        // With matchLast only the newest child is compared, so the returning A opens a third node.
        arrival->AddValues(TqorVariantArray{value}, true);
    }
    EXPECT_EQ(Tree(*merged), "A B");
    EXPECT_EQ(Tree(*arrival), "A B A");
}

TEST_F(CrossHeaderTest, DataThatStartsWithTheMarkIsATotal) {
    auto header = Make(1);
    header->AddValues(TqorVariantArray{"@@@x"}, false);
    header->AddValues(TqorVariantArray{"@@@"}, false);
    // Marked keys are not merged by text: two marked keys give two totals, and a total's value is
    // empty.
    EXPECT_EQ(Tree(*header), "* *");
    EXPECT_TRUE(header->Items(0)->IsTotal());
    EXPECT_EQ(header->Items(0)->Value().AsString(), "");
}

TEST_F(CrossHeaderTest, ManyChildrenStillMatchTheFirstEqualText) {
    auto header = Make(1);
    for (int i = 0; i < 40; ++i)
        header->AddValues(TqorVariantArray{i % 30}, true);
    ASSERT_EQ(header->Count(), 40);
    // Find returns the first equal child, 7, not its repeat at 37.
    EXPECT_EQ(header->Find(7), 7);
    EXPECT_EQ(header->Find("35"), -1);
    header->AddValues(TqorVariantArray{"7"}, false);
    EXPECT_EQ(header->Count(), 40);
    // A renamed child is found under its new text only.
    header->Items(3)->SetValue("renamed");
    EXPECT_EQ(header->Find("renamed"), 3);
    // Once child 3 is renamed, the key 3 only meets its repeat at index 33.
    EXPECT_EQ(header->Find(3), 33);
    header->AddValues(TqorVariantArray{"new"}, false);
    EXPECT_EQ(header->Find("new"), 40);
}

TEST_F(CrossHeaderTest, WalksAndPaths) {
    auto header = Make();
    for (const char* first : {"X", "Y", "Z"}) {
        header->AddValues(TqorVariantArray{first, "a"}, false);
        header->AddValues(TqorVariantArray{first, "b"}, false);
    }
    header->AddValues(TqorVariantArray{"@@@Grand Total\r\n", "@@@"}, false);

    const std::vector<TqorCrossHeader*> all = header->AllItems();
    // Root, three first-level nodes, six leaves and the grand total make 11, walked in preorder.
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0], header.get());
    EXPECT_EQ(all[1]->Value().AsString(), "X");
    EXPECT_EQ(all[2]->Value().AsString(), "a");
    const std::vector<TqorCrossHeader*> leaves = header->TerminalItems();
    // The leaves are the six second-level nodes plus the childless grand total.
    ASSERT_EQ(leaves.size(), 7u);
    EXPECT_EQ(leaves[5]->Value().AsString(), "b");
    EXPECT_TRUE(leaves[6]->IsTotal());
    leaves[1]->SetIsIndex(true);
    EXPECT_EQ(header->IndexItems(), std::vector<TqorCrossHeader*>{leaves[1]});

    const Variant zb = header->Items(2)->Items(1)->GetIndexes();
    EXPECT_EQ(VarArrayGet(zb, {0}).AsInteger(), 2);
    EXPECT_EQ(VarArrayGet(zb, {1}).AsInteger(), 1);
    const Variant grand = header->Items(3)->GetIndexes();
    EXPECT_EQ(VarArrayGet(grand, {0}).AsInteger(), 3);
    // The grand total's path still has one slot per level; the level it never reached is Null.
    EXPECT_TRUE(VarArrayGet(grand, {1}).IsNull());
    EXPECT_EQ(VarArrayHighBound(grand, 1), 1);

    // A cell-level node's own position is left out of its path.
    TqorCrossHeader* cell = leaves[0]->AddCellHeader(memos.CellHeaderMemos, 0, 1);
    EXPECT_TRUE(cell->IsCellHeader());
    EXPECT_EQ(cell->Memo(), memos.CellHeaderMemos[1]);
    const Variant values = cell->GetValues();
    EXPECT_EQ(VarArrayGet(values, {0}).AsString(), "X");
    EXPECT_EQ(VarArrayGet(values, {1}).AsString(), "a");
    EXPECT_EQ(VarArrayGet(cell->GetIndexes(), {1}).AsInteger(), 0);
}

TEST_F(CrossHeaderTest, CellHeadersTakeTheMemoOfTheirTotalIndex) {
    auto header = Make(2, 2);
    header->AddValues(TqorVariantArray{"A", "@@@Total\r\n"}, false);
    TqorCrossHeader* total = header->Items(0)->Items(0);
    TqorCrossHeader* cell = total->AddCellHeader(memos.CellHeaderMemos, 4, 1);
    // Total index 1, two cell levels: entry 1 x 2 + 1.
    EXPECT_EQ(cell->Memo(), memos.CellHeaderMemos[3]);
    EXPECT_TRUE(cell->IsTotal());
    EXPECT_EQ(cell->TotalIndex(), 1);
    EXPECT_EQ(cell->Index(), 4);
    EXPECT_EQ(cell->CellIndex(), 1);
    // A cell index past the range of the cell header memos throws.
    EXPECT_THROW(total->AddCellHeader(memos.CellHeaderMemos, 4, 9), EListError);
}

TEST_F(CrossHeaderTest, ChildrenOfTheCornerCarryTheirMemoText) {
    TqorCrossCorner corner(1);
    memos.CornerMemos[3]->SetText("Year");
    TqorCrossHeader* caption = corner.AddChild(memos.CornerMemos[3]);
    // The corner child's value is its memo's text, which carries a trailing line break.
    EXPECT_EQ(caption->Value().AsString(), "Year\r\n");
    EXPECT_EQ(caption->Parent(), &corner);
    EXPECT_NE(dynamic_cast<TqorCrossCorner*>(caption), nullptr);
}

TEST_F(CrossHeaderTest, TheRowHeaderRootIsNoItem) {
    auto rows = Make<TqorCrossRowHeader>(1);
    // Unlike the column header, whose AllItems starts with the root, a row header leaves its root
    // out.
    EXPECT_TRUE(rows->AllItems().empty());
    EXPECT_EQ(rows->Height(), 0);
    EXPECT_EQ(rows->Width(), 0);
    rows->AddValues(TqorVariantArray{"A"}, false);
    EXPECT_EQ(rows->AllItems().size(), 1u);
}

TEST_F(CrossHeaderTest, AHiddenHeaderHasNoHeight) {
    auto header = Make(1);
    header->AddValues(TqorVariantArray{"A"}, false);
    header->Items(0)->SetBounds(qorRect(0, 20, 30, 15));
    // The visible header spans down to its child's lower edge, 20 plus 15.
    EXPECT_EQ(header->Height(), 35);
    EXPECT_EQ(header->Width(), 30);
    header->SetVisible(false);
    EXPECT_EQ(header->Height(), 0);
}

TEST_F(CrossHeaderTest, AggregatesReachEveryAncestor) {
    auto header = Make(2, 4);
    header->AddValues(TqorVariantArray{"A", 1}, false);
    TqorCrossHeader* leaf = header->Items(0)->Items(0);
    const TqorFunctionArray functions{cfSum, cfMin, cfAvg, cfCount};
    leaf->Reset(functions);
    // Resetting the leaf also resets its ancestors: the root's minimum starts Null and its sum 0.
    EXPECT_TRUE(header->FuncValues()[1].IsNull());
    EXPECT_EQ(header->FuncValues()[0].AsInteger(), 0);

    const TqorVariantArray ones{1, 1, 1, 1};
    leaf->AddFuncValues(TqorVariantArray{5, 5, 5, 1}, ones, functions);
    leaf->AddFuncValues(TqorVariantArray{3, 3, 3, 1}, TqorVariantArray{1, 1, 2, 1}, functions);
    // Null values are skipped: the sum is 5 + 3 = 8, the minimum 3, the count 2, and the average
    // keeps its sum 8 with counts 1 + 2 = 3.
    leaf->AddFuncValues(TqorVariantArray{Null(), Null(), Null(), Null()}, ones, functions);
    for (TqorCrossHeader* node : {leaf, leaf->Parent(), static_cast<TqorCrossHeader*>(header.get())}) {
        EXPECT_EQ(Text(node->FuncValues()[0]), "8");
        EXPECT_EQ(Text(node->FuncValues()[1]), "3");
        EXPECT_EQ(Text(node->FuncValues()[2]), "8");
        EXPECT_EQ(Text(node->Counts()[2]), "3");
        EXPECT_EQ(Text(node->FuncValues()[3]), "2");
    }
    header->Reset(functions);
    EXPECT_EQ(Text(header->FuncValues()[0]), "0");
    EXPECT_EQ(Text(leaf->FuncValues()[0]), "8"); // a reset reaches up, not down
}

TEST_F(CrossHeaderTest, MaximumKeepsTheLargest) {
    auto header = Make(1, 1);
    header->AddValues(TqorVariantArray{"A"}, false);
    const TqorFunctionArray functions = qorFunctionArray(cfMax);
    header->Items(0)->Reset(functions);
    for (int value : {4, 9, 2})
        header->Items(0)->AddFuncValues(TqorVariantArray{value}, {}, functions);
    EXPECT_EQ(Text(header->FuncValues()[0]), "9");
}

} // namespace
