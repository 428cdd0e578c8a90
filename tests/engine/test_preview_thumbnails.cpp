// The preview window's thumbnail pane over a report the engine builds: pages turned to landscape
// with the page-settings dialog are shrunk to the pane's width, also when the pane is dragged
// narrower; portrait pages keep the usual tenth.
#include "common/PreviewThumbnails.h"
#include "engine/qorPreviewPageSettings.h"
#include "engine/qorPreview_form.h"
#include "engine_support.h"
#include "platform/Formatting.h"
#include "report/qorClass_page.h"
#include "report/qorModalForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <optional>

namespace {

// A mouse event on the widget, as the window system delivers it.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

class PreviewThumbnailsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Eighty rows of 20 pixels on A4: two portrait pages, three landscape ones.
        LoadBands(QStringLiteral("<TqorMasterData Name=\"MasterData1\" Left=\"0\" Top=\"0\" Width=\"300\" "
                                 "Height=\"20\" RowCount=\"80\"><TqorMemoView Name=\"Cell\" Left=\"0\" "
                                 "Top=\"0\" Width=\"100\" Height=\"20\" Text=\"[Line]\"/></TqorMasterData>"));
        auto* page = ObjectAs<TqorReportPage>(report->FindObject(QStringLiteral("Page1")));
        ASSERT_NE(page, nullptr);
        page->SetPaperWidth(210);
        page->SetPaperHeight(297);
        ASSERT_TRUE(Prepare()) << Errors().join(u'\n').toStdString();
        report->PreviewOptions()->Modal = false;
        report->PreviewOptions()->Maximized = false;
        report->ShowPreparedReport();
        window = ObjectAs<TqorPreviewForm>(report->PreviewForm);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (window) window->Close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EngineTest::TearDown();
    }
    // A click on the control, at its centre unless told where.
    static void Press(TControl* control, std::optional<QPoint> at = {}) {
        QWidget* widget = control->Widget();
        const QPoint point = at.value_or(widget->rect().center());
        SendMouse(widget, QEvent::MouseButtonPress, point, Qt::LeftButton);
        SendMouse(widget, QEvent::MouseButtonRelease, point, Qt::NoButton);
        QCoreApplication::processEvents();
    }
    // Page Settings, Landscape, OK: the report is built again with landscape pages.
    void TurnToLandscape() {
        const TqorModalFormHook previous = qorSetModalFormHook([](TCommonCustomForm& form) {
            auto& dialog = static_cast<TqorPageSettingsForm&>(form);
            // On the radio button's circle.
            Press(dialog.LandscapeRB, QPoint(6, RoundToInt(dialog.LandscapeRB->Height() / 2)));
            Press(dialog.OKB);
        });
        Press(window->PageSettingsB);
        qorSetModalFormHook(previous);
    }
    // Drags the splitter right of the pane by `dx` pixels.
    void DragSplitter(int dx) {
        QWidget* splitter = Preview()->Splitter()->Widget();
        const QPoint from = splitter->rect().center();
        SendMouse(splitter, QEvent::MouseButtonPress, from, Qt::LeftButton);
        SendMouse(splitter, QEvent::MouseMove, from + QPoint(dx, 0), Qt::LeftButton);
        SendMouse(splitter, QEvent::MouseButtonRelease, from + QPoint(dx, 0), Qt::NoButton);
        QCoreApplication::processEvents();
    }
    TqorPreview* Preview() const { return window->PreviewControl(); }

    TqorPreviewForm* window = nullptr;
};

TEST_F(PreviewThumbnailsTest, LandscapePagesFitThePaneAtEveryWidth) {
    Press(window->ThumbB);
    ASSERT_TRUE(Preview()->ThumbnailVisible());
    EXPECT_EQ(Preview()->Thumbnail()->Zoom(), 0.1L);
    qortest::ExpectThumbnailsFit(*Preview());

    TurnToLandscape();
    ASSERT_EQ(Preview()->PageCount(), 3);
    const TPointF size = Store()->GetPageSize(0);
    ASSERT_GT(size.X, size.Y) << "the pages are not landscape";
    EXPECT_LT(Preview()->Thumbnail()->Zoom(), 0.1L);
    qortest::ExpectThumbnailsFit(*Preview());

    // Narrower, and wide enough for the usual tenth again.
    for (int dx : {-50, 150}) {
        const float before = Preview()->Thumbnail()->Width();
        DragSplitter(dx);
        ASSERT_EQ(Preview()->Thumbnail()->Width(), before + dx);
        qortest::ExpectThumbnailsFit(*Preview());
    }
    EXPECT_EQ(Preview()->Thumbnail()->Zoom(), 0.1L);
}

} // namespace
