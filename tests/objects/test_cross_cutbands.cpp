// The cross-tab's strip and grid-line collections.
#include "objects/qorCross_cutbands.h"
#include "report/qorClass.h"

#include <gtest/gtest.h>

namespace {

// Handles are taken before Clear because the pointers dangle afterwards; null from
// ObjectFromHandle shows that each band and its child memo were freed.
TEST(CrossCutBands, ClearingFreesTheBandsAndWhatTheyHold) {
    TqorCutBands bands;
    auto* band = Construct<TqorBand>(nullptr);
    auto* memo = Construct<TqorMemoView>(band);
    const int bandHandle = HandleOf(band), memoHandle = HandleOf(memo);
    // From and to indexes are stored as given, even when from is greater than to.
    TqorCutBandItem* item = bands.Add(band, 2, 1);
    EXPECT_EQ(item->Band(), band);
    EXPECT_EQ(item->FromIndex, 2);
    EXPECT_EQ(item->ToIndex, 1);
    EXPECT_EQ(bands.Items(0), item);
    bands.Add(Construct<TqorBand>(nullptr), 0, 3);
    EXPECT_EQ(bands.Count(), 2);
    bands.Clear();
    EXPECT_EQ(ObjectFromHandle(bandHandle), nullptr);
    EXPECT_EQ(ObjectFromHandle(memoHandle), nullptr);
}

TEST(CrossGridLines, EdgesWithinAPixelShareALine) {
    TqorGridLines lines;
    TObjectPtr<TqorMemoView> a(Construct<TqorMemoView>(nullptr)), b(Construct<TqorMemoView>(nullptr)),
        c(Construct<TqorMemoView>(nullptr));
    TqorGridLineItem* first = lines.Add(a.get(), 100);
    // 100 and 100.5 are less than a pixel apart, so the second edge joins the first line and both
    // memos are listed.
    EXPECT_EQ(lines.Add(b.get(), 100.5L), first);
    EXPECT_EQ(first->Coord, 100.5L); // the latest edge wins
    EXPECT_EQ(first->Objects()->Count(), 2);
    EXPECT_EQ(first->Objects()->Items(1), b.get());
    // Exactly one pixel apart is another line.
    TqorGridLineItem* second = lines.Add(c.get(), 101.5L);
    EXPECT_NE(second, first);
    EXPECT_EQ(lines.Count(), 2);
    lines.Clear();
    // The memos are owned by TObjectPtr; after Clear they are still alive and usable.
    EXPECT_EQ(a->Name(), QString()); // the memos are not the lines' to free
}

} // namespace
