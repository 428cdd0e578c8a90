// The preview's page layout: rows, centring, page search and the placeholder page.
#include "engine/qorPreview_workspace.h"

#include <gtest/gtest.h>

namespace {

TqorPageList PagesOf(std::initializer_list<std::pair<int, int>> sizes, int clientWidth,
                     long double zoom = 1) {
    TqorPageList list;
    for (auto [w, h] : sizes)
        list.AddPage(w, h, zoom);
    list.CalcBounds(clientWidth);
    return list;
}

} // namespace

TEST(PreviewPageList, RowsAreCentredAndWrap) {
    const TqorPageList list = PagesOf({{200, 300}, {200, 300}, {200, 280}, {200, 100}}, 700);
    // One row of three (620 wide): (700 - 630 + 10) div 2 + 10 = 50.
    EXPECT_EQ(list.Items(0).OffsetX, 50);
    EXPECT_EQ(list.Items(1).OffsetX, 260);
    EXPECT_EQ(list.Items(2).OffsetX, 470);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.Items(i).OffsetY, 10);
    // The fourth starts a row of its own, 10 below the tallest page of the first.
    EXPECT_EQ(list.Items(3).OffsetX, 260);
    EXPECT_EQ(list.Items(3).OffsetY, 320);
    EXPECT_EQ(list.MaxWidth(), 630);
    EXPECT_EQ(list.GetMaxBounds().X, 630);
    EXPECT_EQ(list.GetMaxBounds().Y, 420);
}

TEST(PreviewPageList, PageWiderThanTheViewGetsARowAtTheLeft) {
    const TqorPageList list = PagesOf({{100, 50}, {900, 50}, {100, 50}}, 500);
    EXPECT_EQ(list.Items(1).OffsetX, 10);
    EXPECT_EQ(list.Items(1).OffsetY, 70);
    EXPECT_EQ(list.Items(2).OffsetY, 130);
    EXPECT_EQ(list.MaxWidth(), 910);
}

TEST(PreviewPageList, SizesRoundHalvesToEven) {
    const TqorPageList list = PagesOf({{5, 15}}, 100, 0.5L);
    EXPECT_EQ(list.Items(0).Width, 2);  // 2.5
    EXPECT_EQ(list.Items(0).Height, 8); // 7.5
}

TEST(PreviewPageList, EmptyListGivesThePlaceholder) {
    const TqorPageList list = PagesOf({}, 1000);
    EXPECT_EQ(list.GetMaxBounds().X, 0);
    EXPECT_EQ(list.GetMaxBounds().Y, 0);
    EXPECT_EQ(list.FindPage(100, 0), -1);
    // A4 at zoom 1 centred in 1000: (1000 - 794) / 2 = 103.
    EXPECT_EQ(list.GetPageBounds(0, 1000, 1, false), (TqorPageRect{103, 10, 897, 1133}));
    // Wider than the view: at the left.
    EXPECT_EQ(list.GetPageBounds(3, 500, 1, false), (TqorPageRect{10, 10, 804, 1133}));
}

TEST(PreviewPageList, FindsPagesByHeightAndByPoint) {
    // One column of pages 100 high: tops at 10, 120, 230, 340.
    const TqorPageList list = PagesOf({{300, 100}, {300, 100}, {300, 100}, {300, 100}}, 400);
    struct Case {
        int Y, X, Page;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{-40, 0, -1}, Case{125, 0, 1},
                          // a fifth of the height as slack when searching by height alone
                          Case{100, 0, 1}, Case{99, 0, 0},
                          // a point inside a page, and on its excluded bottom edge
                          Case{150, 100, 1}, Case{220, 100, 1}, Case{230, 100, 2}}) {
        EXPECT_EQ(list.FindPage(c.Y, c.X), c.Page) << c.Y << "," << c.X;
    }
}

TEST(PreviewPageList, RightToLeftMirrorsTheRectangles) {
    const TqorPageList list = PagesOf({{200, 300}}, 700);
    const TqorPageRect ltr = list.GetPageBounds(0, 700, 1, false);
    const TqorPageRect rtl = list.GetPageBounds(0, 700, 1, true);
    EXPECT_EQ(ltr.Left, 260);
    EXPECT_EQ(rtl.Left, 700 - 200 - 260);
    EXPECT_EQ(rtl.Right - rtl.Left, 200);
}
