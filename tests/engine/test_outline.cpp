// The dictionary of short object names and the outline cursor over the store's document.
#include "test_previewpages_support.h"

namespace {

// Each case starts from an empty dictionary. Only names on base "m" count, and numbering goes on
// after the highest number present instead of filling gaps: {"m4"} gives m5, not m1. m10000 checks
// that a large number still yields the next one.
TEST(DictionaryTest, UniqueNamesCountOnFromTheHighestUsedNumberFoundByHalving) {
    struct Case {
        std::vector<QString> present;
        QString expected;
    };
    const Case cases[] = {
        {{}, QStringLiteral("m1")},
        {{"m1", "m2", "m3", "m4", "m5"}, QStringLiteral("m6")},
        {{"m4"}, QStringLiteral("m5")},
        {{"M1", "m2"}, QStringLiteral("m3")},    // case does not make a name new
        {{"m39", "m40"}, QStringLiteral("m41")}, // 39 is on the halving path
        {{"b1", "p1"}, QStringLiteral("m1")},    // other bases do not count
        {{"m10000"}, QStringLiteral("m10001")},
    };
    for (const Case& c : cases) {
        TqorDictionary dictionary;
        for (const QString& name : c.present)
            dictionary.Add(name, QStringLiteral("Page0.") + name, nullptr);
        // The streamed size tells which case failed.
        EXPECT_EQ(dictionary.CreateUniqueName(QStringLiteral("m")), c.expected) << c.present.size();
    }
}

// AddUnique returns the name it made. Adding an existing name keeps the first entry, so M1 still
// resolves to Page0.Memo1. An unknown name gives an empty source and a null object. Sorting
// ignores case, so A2 comes before b1. After Clear, numbering restarts at m1.
TEST(DictionaryTest, LooksNamesUpWithoutRegardToCaseAndSortsThemSo) {
    TqorDictionary dictionary;
    EXPECT_EQ(dictionary.AddUnique(QStringLiteral("m"), QStringLiteral("Page0.Memo1"), nullptr), u"m1");
    EXPECT_EQ(dictionary.AddUnique(QStringLiteral("b"), QStringLiteral("Page0.MasterData1"), nullptr), u"b1");
    dictionary.Add(QStringLiteral("A2"), QStringLiteral("Page1.Memo2"), nullptr);
    dictionary.Add(QStringLiteral("m1"), QStringLiteral("Page9.Other"), nullptr); // the first entry stays
    EXPECT_EQ(dictionary.GetSourceName(QStringLiteral("M1")), u"Page0.Memo1");
    EXPECT_EQ(dictionary.GetSourceName(QStringLiteral("x1")), QString());
    EXPECT_EQ(dictionary.GetObject(QStringLiteral("x1")), nullptr);
    EXPECT_EQ(dictionary.SortedNames(), (QStringList{"A2", "b1", "m1"}));
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_EQ(dictionary.CreateUniqueName(QStringLiteral("m")), u"m1");
}

using OutlineTest = PreviewPagesTest;

// AddItem adds a child to the current item and moves into it, recording Pages()->CurPage and the
// given top. LevelUp goes back to the parent: two LevelUps after Group A and Row 1 return to the
// root, which then holds Group A and the B item (Count 2).
TEST_F(OutlineTest, CursorAddsEntersAndLeavesLevels) {
    TqorCustomOutline* outline = Pages()->Outline();
    EXPECT_EQ(outline->Count(), 0); // no current item yet
    outline->LevelRoot();
    // LevelUp at the root is a no-op.
    outline->LevelUp(); // stays at the root
    EXPECT_EQ(outline->CurItem, static_cast<TqorOutline*>(outline)->Root());

    Pages()->CurPage = 2;
    outline->AddItem(QStringLiteral("Group A"), 40);
    outline->AddItem(QStringLiteral("Row 1"), 60);
    outline->LevelUp();
    outline->LevelUp();
    // Quotes, ampersand, angle brackets and CR/LF make the text pass through the stored escaping
    // and come back unchanged.
    outline->AddItem(QStringLiteral("Group \"B\" & <C>\r\nnext"), 80);
    outline->LevelUp();

    ASSERT_EQ(outline->Count(), 2);
    QString text;
    int page = -7, top = -7;
    outline->GetItem(1, text, page, top);
    // Stored escaped, shown as given.
    EXPECT_EQ(text, u"Group \"B\" & <C>\r\nnext");
    EXPECT_EQ(page, 2);
    EXPECT_EQ(top, 80);
    EXPECT_TRUE(outline->CurItem->Items(1)->Text().contains(u"&#34;B&#34;"));
    // LevelDown(0) enters Group A, whose only child is Row 1. An index past the children throws
    // EListError.
    outline->LevelDown(0);
    EXPECT_EQ(outline->Count(), 1);
    EXPECT_THROW(outline->LevelDown(5), EListError);
}

// The item's text holds only a text property, so GetItem unescapes that and writes nothing to page
// or top, which keep 5 and 6.
TEST_F(OutlineTest, GetItemLeavesAbsentValuesAsTheyWere) {
    TqorCustomOutline* outline = Pages()->Outline();
    outline->LevelRoot();
    outline->CurItem->Add(QStringLiteral("item"))->SetText(QStringLiteral("text=\"bare\""));
    QString text;
    int page = 5, top = 6;
    outline->GetItem(0, text, page, top);
    EXPECT_EQ(text, u"bare");
    EXPECT_EQ(page, 5);
    EXPECT_EQ(top, 6);
}

// ShiftItems moves every item after `from` on its level, with all their children, to the current
// page. The first moved item gets the given top and the others keep their distances: kept 1 500→30
// (−470), inner 520→50, kept 2 540→70. "before" stays at page 0, top 10.
TEST_F(OutlineTest, ShiftItemsMovesEverythingAddedSinceThePositionToTheCurrentPage) {
    TqorCustomOutline* outline = Pages()->Outline();
    outline->LevelRoot();
    Pages()->CurPage = 0;
    outline->AddItem(QStringLiteral("before"), 10);
    outline->LevelUp();
    // Taken at the root right after "before" was added, this is the position everything added
    // afterwards follows.
    TqorXMLItem* from = outline->GetCurPosition();
    outline->AddItem(QStringLiteral("kept 1"), 500);
    outline->AddItem(QStringLiteral("inner"), 520);
    outline->LevelUp();
    outline->LevelUp();
    outline->AddItem(QStringLiteral("kept 2"), 540);
    outline->LevelUp();

    Pages()->CurPage = 1; // the block landed on the next page at 30
    outline->ShiftItems(from, 30);
    const auto at = [&](TqorXMLItem* item) {
        return std::make_pair(item->Prop(QStringLiteral("page")).toInt(),
                              item->Prop(QStringLiteral("top")).toInt());
    };
    TqorXMLItem* root = outline->CurItem;
    EXPECT_EQ(at(root->Items(0)), std::make_pair(0, 10));
    EXPECT_EQ(at(root->Items(1)), std::make_pair(1, 30));
    EXPECT_EQ(at(root->Items(1)->Items(0)), std::make_pair(1, 50));
    EXPECT_EQ(at(root->Items(2)), std::make_pair(1, 70));

    // From the last item of its level: nothing follows it, nothing moves.
    outline->ShiftItems(root->Items(2), 0);
    EXPECT_EQ(at(root->Items(2)), std::make_pair(1, 70));
}

TEST_F(OutlineTest, ShiftItemsFromAnEmptyLevelMovesTheWholeLevel) {
    TqorCustomOutline* outline = Pages()->Outline();
    outline->LevelRoot();
    // On an empty level there is no position to return.
    EXPECT_EQ(outline->GetCurPosition(), nullptr);
    Pages()->CurPage = 0;
    outline->AddItem(QStringLiteral("first"), 700);
    outline->LevelUp();
    Pages()->CurPage = 1;
    // A null position moves the whole level: 700 becomes top 0 on page 1.
    outline->ShiftItems(nullptr, 0);
    EXPECT_EQ(outline->CurItem->Items(0)->Prop(QStringLiteral("page")), u"1");
    EXPECT_EQ(outline->CurItem->Items(0)->Prop(QStringLiteral("top")), u"0");
}

TEST_F(OutlineTest, ClearingTheStoreLeavesNoCursorBehind) {
    TqorCustomOutline* outline = Pages()->Outline();
    outline->LevelRoot();
    outline->AddItem(QStringLiteral("deep"), 1);
    // Clearing the store drops the outline tree, so the cursor is nulled instead of pointing into
    // it. The next AddItem then starts at the root of a new tree.
    Pages()->Clear();
    EXPECT_EQ(outline->CurItem, nullptr);
    EXPECT_EQ(outline->Count(), 0);
    outline->AddItem(QStringLiteral("again"), 2); // at the root of the new tree
    outline->LevelUp();
    EXPECT_EQ(outline->Count(), 1);
}

} // namespace
