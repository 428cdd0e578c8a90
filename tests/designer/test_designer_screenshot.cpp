// A look at the designer window by eye: the sample list template open on its report page.
// QOR_SAVE_SCREENSHOTS writes the picture into the tests' data.
#include "designer/qorDesgnWorkspace1.h"
#include "test_designer_support.h"
#include "tests/common/TestSupport.h"

#include <QCoreApplication>
#include <QImage>

namespace {

using ScreenshotTest = DesignerWindowTest;

TEST_F(ScreenshotTest, WindowWithATemplate) {
    TqorDesignerForm* form = Open();
    form->LoadFile(qortest::dataPath(QStringLiteral("designer/simple_list.qo3")), false);
    form->Show();
    QCoreApplication::processEvents();
    const QImage shot = form->Widget()->grab().toImage();
    // At least the size it is made with: it grows where its parts need more.
    ASSERT_GE(shot.width(), 988);
    ASSERT_GE(shot.height(), 610);
    // The page shows white paper in the workspace.
    const QImage page = form->Workspace()->Widget()->grab().toImage();
    ASSERT_FALSE(page.isNull());
    int white = 0;
    for (int y = 0; y < page.height(); y += 4)
        for (int x = 0; x < page.width(); x += 4)
            if (qGray(page.pixel(x, y)) > 240) ++white;
    EXPECT_GT(white, page.width() * page.height() / 64);
    if (qEnvironmentVariableIsSet("QOR_SAVE_SCREENSHOTS"))
        shot.scaledToWidth(shot.width() * 3 / 4, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_Indexed8)
            .save(QStringLiteral(QOR_TEST_DATA_DIR "/designer/designer_window.png"));
    form->Hide();
}

} // namespace
