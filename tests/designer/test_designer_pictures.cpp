// The pictures of the designer window's tool bars and object palette.
#include "common/ButtonPictures.h"
#include "test_designer_support.h"

namespace {

using PicturesTest = DesignerWindowTest;

TEST_F(PicturesTest, EveryToolButtonAndPaletteEntryShowsAPictureOfItsOwn) {
    // The tool bars, the code page's bar, the tools and bands, and the palette.
    EXPECT_GE(qortest::ExpectButtonsHaveOwnPictures(*Open()), 70);
}

} // namespace
