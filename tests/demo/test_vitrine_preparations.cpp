// Vitrine's Preview, Design and "Load template..." buttons follow every preparation of the
// report shown, also those it does not start itself: a drill-down click in the embedded
// preview, page settings applied in the preview window, the designer's own preview. They wait
// while the engine runs and come back once it has stopped, with the sample's pages shown.
#include "vitrine_fixture.h"

#include "designer/qorDesgn.h"
#include "engine/qorPreviewPageSettings.h"
#include "engine/qorPreview_form.h"
#include "platform/ControlsStandard.h"
#include "platform/MessagePump.h"
#include "report/qorClass_memo.h"

#include <QTimer>
#include <utility>

using namespace vitrinetest;

namespace {

class VitrinePreparationTest : public VitrineShownTest {
protected:
    // What a preparation left queued behind it.
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The buttons that wait for a preparation, by caption.
    std::string Waiting() const {
        QStringList waiting;
        for (auto [button, caption] : {std::pair<TControl*, const char*>{form->Button1, "Preview"},
                                       {form->Button2, "Design"},
                                       {form->SpeedButton8, "Load template..."}})
            if (!button->Enabled()) waiting << QString::fromLatin1(caption);
        return waiting.join(QStringLiteral(", ")).toStdString();
    }
    // The text object of prepared page `page` whose text is `text`.
    TqorCustomMemoView* Memo(int page, const QString& text) const {
        for (TqorComponent* object : form->FReport->PreviewPages()->Page(page)->AllObjects())
            if (auto* memo = ObjectAs<TqorCustomMemoView>(object); memo && memo->Text().trimmed() == text)
                return memo;
        return nullptr;
    }
    // The embedded preview lays out the store's pages and shows the first one, with the
    // thumbnails it shows from the start.
    void ExpectPagesShown(const char* firstText) const {
        ASSERT_GT(form->FPreview->PageCount(), 0);
        EXPECT_EQ(form->FReport->Preview(), form->FPreview);
        EXPECT_TRUE(form->FPreview->ThumbnailVisible());
        EXPECT_EQ(form->FPreview->Workspace()->PageList().Count(), form->FPreview->PageCount());
        EXPECT_TRUE(Texts(0).contains(QString::fromLatin1(firstText))) << Texts(0).join(u'|').toStdString();
    }
};

TEST_F(VitrinePreparationTest, ADrillDownClickInTheEmbeddedPreview) {
    ClickSample(QStringLiteral("Drill-down groups"));
    ASSERT_EQ(Waiting(), "");
    ASSERT_FALSE(Texts(0).contains(u"France"));
    TqorCustomMemoView* europe = Memo(0, QStringLiteral("+ Europe"));
    ASSERT_NE(europe, nullptr);
    ClickAt(form->FPreview->Workspace()->Widget(), ViewPoint(form->FPreview, 0, europe));
    Settle();
    EXPECT_EQ(Waiting(), "");
    ExpectPagesShown("France");
    EXPECT_EQ(form->Label2->Text(), u"Click a continent to show or hide its countries.");
}

// The mouse moves over "+ Europe" and is clicked at once: the click arrives while the move is
// handled (its status lets messages through) and builds the pages anew under it.
TEST_F(VitrinePreparationTest, AClickThatOvertakesAMouseMove) {
    ClickSample(QStringLiteral("Drill-down groups"));
    TqorCustomMemoView* europe = Memo(0, QStringLiteral("+ Europe"));
    ASSERT_NE(europe, nullptr);
    QWidget* workspace = form->FPreview->Workspace()->Widget();
    const QPoint at = ViewPoint(form->FPreview, 0, europe);
    QWidget* target = workspace->childAt(at);
    ASSERT_NE(target, nullptr);
    bool clicked = false;
    {
        const MessagePumpScope pump([&] {
            if (std::exchange(clicked, true)) return;
            ClickAt(workspace, at);
        });
        controltest::Mouse(target, QEvent::MouseMove, target->mapFrom(workspace, at), Qt::NoButton);
    }
    ASSERT_TRUE(clicked);
    Settle();
    EXPECT_EQ(Waiting(), "");
    ExpectPagesShown("France");
}

TEST_F(VitrinePreparationTest, PageSettingsAppliedInThePreviewWindow) {
    ClickSample(QStringLiteral("Simple list"));
    Press(form->Button1);
    auto* window = ObjectAs<TqorPreviewForm>(form->FReport->PreviewForm);
    ASSERT_NE(window, nullptr);
    // Once the dialog shows: Landscape, then OK.
    bool answered = false;
    qorSetModalFormHook([&](TCommonCustomForm& dialog) {
        auto* settings = ObjectAs<TqorPageSettingsForm>(&dialog);
        if (!settings) return;
        QTimer::singleShot(0, settings->Widget(), [&answered, settings] {
            // On its round mark: the rest of the row past the caption does not take clicks.
            QWidget* landscape = settings->LandscapeRB->Widget();
            QTest::mouseClick(landscape, Qt::LeftButton, {}, QPoint(8, landscape->height() / 2));
            answered = settings->LandscapeRB->IsChecked() && settings->NeedRebuild();
            Press(settings->OKB);
        });
    });
    Press(window->PageSettingsB);
    ASSERT_TRUE(answered) << "not landscape for all pages";
    Settle();
    // The preview window's "Close" button.
    Press(window->CancelB);
    Settle();
    ASSERT_EQ(form->FReport->PreviewForm, nullptr);
    EXPECT_EQ(Waiting(), "");
    ExpectPagesShown("Customer list");
    const TPointF size = form->FReport->PreviewPages()->GetPageSize(0);
    EXPECT_GT(size.X, size.Y) << "the pages are not landscape";
}

TEST_F(VitrinePreparationTest, TheDesignersPreview) {
    ClickSample(QStringLiteral("Simple list"));
    const int pages = form->FPreview->PageCount();
    // The user presses Ctrl+P in the designer, closes the preview once it shows the pages, then
    // closes the designer. Two hands: Ctrl+P returns only once the preview has closed.
    bool previewed = false;
    const auto designer = [this] {
        auto* window = ObjectAs<TqorDesignerForm>(form->FReport->Designer);
        return window && window->Visible() ? window : nullptr;
    };
    QTimer keys;
    keys.setInterval(10);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (!designer() || previewed || form->FReport->PreviewForm) return;
        QTest::keyClick(designer()->Widget(), Qt::Key_P, Qt::ControlModifier);
    });
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!designer()) return;
        if (TqorCustomPreviewForm* preview = form->FReport->PreviewForm) {
            if (!preview->Visible() || form->Preparing() || form->FReport->PreviewPages()->Count() == 0)
                return;
            previewed = true;
            preview->Close();
        } else if (previewed) {
            designer()->Close();
        }
    });
    keys.start();
    closer.start();
    Press(form->Button2);
    keys.stop();
    closer.stop();
    Settle();
    ASSERT_TRUE(previewed);
    EXPECT_EQ(form->FReport->Designer, nullptr);
    EXPECT_EQ(Waiting(), "");
    ExpectPagesShown("Customer list");
    EXPECT_EQ(form->FPreview->PageCount(), pages);
    EXPECT_TRUE(form->Label2->Text().startsWith(u"A plain list"));
}

} // namespace
