#pragma once
// What Vitrine's tests share: the samples written once into a folder of the test run, the main
// window with its data module, and a user's hands on it (clicks on tree rows and buttons through
// real Qt events).
#include "common/TestSupport.h"
#include "demo/VitrineDataModule.h"
#include "demo/VitrineMainWindow.h"
#include "demo/VitrineStartup.h"
#include "demo/samples/VitrineSamples.h"
#include "engine/qorPreview_control.h"
#include "engine/qorPreview_workspace.h"
#include "platform/Interaction.h"
#include "platform/test_controls_support.h"
#include "report/qorClass.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorClass_view.h"
#include "report/qorModalForm.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vitrinetest {

// The samples' data and templates written into `folder`, as beside the program.
inline void WriteSamples(const QString& folder) {
    qorVitrineInitialize();
    qorWriteVitrineData(folder + QStringLiteral("/Data"));
    qorWriteVitrineTemplates(folder);
}

// The samples written once into a folder shared by the tests.
inline const QString& SampleFolder() {
    static QTemporaryDir dir;
    static const bool written = [] {
        WriteSamples(dir.path());
        return true;
    }();
    (void)written;
    static const QString path = dir.path() + u'/';
    return path;
}

// Where the screenshots for a look by eye go: the folder QOR_SCREENSHOT_DIR names, the tests' data
// when QOR_SAVE_SCREENSHOTS is set, else a temporary folder, so a plain run leaves the tree as it is.
// Where `view`, an object of prepared page `page`, shows in `preview`'s workspace: a quarter
// into its width, half-way down.
inline QPoint ViewPoint(TqorPreview* preview, int page, TqorView* view) {
    TqorPreviewWorkspace* workspace = preview->Workspace();
    TqorReportPage* paper = preview->PreviewPages->GetPage(page);
    const TqorPageRect rect = workspace->PageRect(page);
    const long double zoom = workspace->Zoom();
    const long double x = rect.Left - workspace->Offset().x() + paper->LeftMargin() * qo01cm * zoom +
                          (view->AbsLeft() + view->Width() / 4) * zoom;
    const long double y = rect.Top - workspace->Offset().y() + paper->TopMargin() * qo01cm * zoom +
                          (view->AbsTop() + view->Height() / 2) * zoom;
    return QPoint(int(x), int(y));
}

// A left click at `at` (in `root`'s coordinates) on the widget that lies there.
inline void ClickAt(QWidget* root, QPoint at) {
    QWidget* target = root->childAt(at);
    if (!target) target = root;
    controltest::Click(target, target->mapFrom(root, at));
}

inline QString ScreenshotFolder() {
    const QByteArray dir = qgetenv("QOR_SCREENSHOT_DIR");
    if (!dir.isEmpty()) return QString::fromLocal8Bit(dir);
    if (qEnvironmentVariableIsSet("QOR_SAVE_SCREENSHOTS")) return qortest::dataPath(QStringLiteral("demo"));
    static const QTemporaryDir scratch;
    return scratch.path();
}

// Kept small: a third smaller, 256 colours.
inline void KeepScreenshot(const QImage& image, const QString& path) {
    ASSERT_TRUE(image.scaledToWidth(image.width() * 3 / 4, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_Indexed8)
                    .save(path))
        << path.toStdString();
}

// A press of a button with the mouse, as the user gives it.
inline void PressButton(TControl* button) {
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, button->Widget()->rect().center());
}

class VitrineTest : public ::testing::Test {
protected:
    void SetUp() override {
        VitrineAppDir() = SampleFolder();
        data.reset(Construct<TDataModule3>());
        form.reset(Construct<TForm2>());
        form->FReport->EngineOptions()->SetNewSilentMode(simSilent);
        // Dialogs of the samples are answered as they stand.
        qorSetModalFormHook([](TCommonCustomForm& dialog) { dialog.SetModalResult(mrOk); });
    }
    void TearDown() override {
        qorSetModalFormHook({});
        form.reset();
        data.reset();
    }

    QTreeWidget* Tree() const { return static_cast<QTreeWidget*>(form->TreeView1->Widget()); }
    // The point in the tree's viewport where the item's row shows, `dx` pixels into the row.
    QPoint RowPoint(TTreeViewItem* item, int dx) const {
        const QRect row = Tree()->visualItemRect(item->Node());
        return QPoint(row.left() + dx, row.center().y());
    }
    // A click on the item's caption, as a user selects a sample; its group is opened first by a
    // click on the group's expand arrow. The sample is selected afterwards unless `mayChange`
    // (a click while the click is handled).
    void ClickSample(const QString& caption, bool mayChange = false) {
        TTreeViewItem* item = form->FindSample(caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        TTreeViewItem* group = item->ParentItem();
        if (!group->Node()->isExpanded()) {
            Tree()->scrollToItem(group->Node());
            const QRect row = Tree()->visualItemRect(group->Node());
            // The arrow sits in the indentation left of the caption.
            QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                              QPoint(row.left() - Tree()->indentation() / 2, row.center().y()));
            ASSERT_TRUE(group->Node()->isExpanded()) << "group " << group->Text().toStdString();
        }
        Tree()->scrollToItem(item->Node());
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, RowPoint(item, 20));
        if (!mayChange) {
            ASSERT_EQ(form->TreeView1->Selected(), item) << caption.toStdString();
        }
    }
    // Selects a sample as the tree does for any change of its selection.
    void Select(const QString& caption) {
        TTreeViewItem* item = form->FindSample(caption);
        ASSERT_NE(item, nullptr) << caption.toStdString();
        form->TreeView1->SetSelected(item);
    }
    // The texts of a prepared page's text objects.
    QStringList Texts(int page) const {
        QStringList texts;
        TqorCustomPreviewPages* store = form->FReport->PreviewPages();
        if (page >= store->Count()) return texts;
        for (TqorComponent* object : store->Page(page)->AllObjects())
            if (auto* memo = ObjectAs<TqorCustomMemoView>(object)) texts.append(memo->Text().trimmed());
        return texts;
    }

    HeadlessInteractionScope headless;
    TObjectPtr<TDataModule3> data;
    TObjectPtr<TForm2> form;
};

// The main window shown, as the program shows it.
class VitrineShownTest : public VitrineTest {
protected:
    void SetUp() override {
        VitrineTest::SetUp();
        form->Show();
        QCoreApplication::processEvents();
    }
    // A press of a button; then the events the press leaves behind.
    static void Press(TControl* button) {
        PressButton(button);
        QCoreApplication::processEvents();
    }
};

} // namespace vitrinetest
