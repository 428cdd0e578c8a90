#pragma once
// For the tests of windows that show a preview control: its thumbnail pane shows one thumbnail
// per page, each whole within the pane's width, with no horizontal bar and nothing scrolled
// sideways.
#include "engine/qorPreview_control.h"

#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

namespace qortest {

inline void ExpectThumbnailsFit(const TqorPreview& preview) {
    const TqorPreviewWorkspace* pane = preview.Thumbnail();
    ASSERT_TRUE(pane->Widget()->isVisible()) << "the thumbnail pane is hidden";
    ASSERT_GT(preview.PageCount(), 0);
    EXPECT_EQ(pane->PageList().Count(), preview.PageCount());
    EXPECT_FALSE(pane->HorzBar().Visible);
    EXPECT_FALSE(pane->HorzScrollBar()->isVisible());
    EXPECT_EQ(pane->Offset().x(), 0);
    // Where the pages show: the pane less its vertical bar.
    const int room = pane->ChildContainer()->width();
    ASSERT_GT(room, 0);
    for (int i = 0; i < pane->PageList().Count(); ++i) {
        const TqorPageRect page = pane->PageRect(i);
        EXPECT_GE(page.Left - pane->Offset().x(), 0) << "thumbnail " << i + 1;
        EXPECT_LT(page.Right - pane->Offset().x(), room) << "thumbnail " << i + 1;
    }
}

} // namespace qortest
