// What a designer leaves to the next one in the user's settings folder: its options, the places
// of its window and docks, its recent files; and a settings file that holds nonsense.
#include "designer/qorDataTree.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorEditOptions.h"
#include "designer/vuk_synmemo.h"
#include "platform/IniFiles.h"
#include "report/qorModalForm.h"
#include "test_designer_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>

namespace {

class SettingsTest : public DesignerWindowTest {
protected:
    void TearDown() override {
        qorSetModalFormHook({});
        DesignerWindowTest::TearDown();
    }
    // Closes the window as its Exit command does; it frees itself.
    void CloseDesigner() {
        designer->ExitCmdExecute(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (void)designer.release();
    }
    QString SettingsFile() const { return qorIniFilePath(report->IniFile()); }
    // The settings file as a user's earlier runs left it.
    void WriteSettings(const QString& text) const {
        QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
};

TEST_F(SettingsTest, ANewDesignerStartsWithWhatTheLastOneLeft) {
    QTemporaryDir templates;
    const QString first = templates.filePath(QStringLiteral("first.qo3"));
    const QString second = templates.filePath(QStringLiteral("second.qo3"));
    TqorDesignerForm* form = Open();
    for (const QString& file : {first, second}) {
        interaction->QueueFiles({file});
        ASSERT_TRUE(form->SaveFile(true, false));
    }
    // The options as the user sets them in the options dialog.
    qorSetModalFormHook([](TCommonCustomForm& shown) {
        auto& options = static_cast<TqorOptionsEditor&>(shown);
        options.InchesRB->SetIsChecked(true);
        options.InchesE->SetText(QStringLiteral("0.25"));
        options.ShowGridCB->SetIsChecked(false);
        options.EditAfterInsCB->SetIsChecked(true);
        options.FreeBandsCB->SetIsChecked(true);
        const auto pick = [](TComboBox* box, const char* entry) {
            box->SetItemIndex(box->Items()->IndexOf(QString::fromLatin1(entry)));
            ASSERT_GE(box->ItemIndex(), 0) << entry;
        };
        pick(options.MemoEditorFontCB, "Liberation Serif");
        pick(options.MemoEditorSizeCB, "14");
        pick(options.CodeWindowFontCB, "DejaVu Sans Mono");
        pick(options.CodeWindowSizeCB, "16");
        options.SetModalResult(mrOk);
    });
    form->OptionsCmdExecute(nullptr);
    qorSetModalFormHook({});
    ASSERT_EQ(form->Units(), duInches);
    form->SetBounds(40, 30, 900, 640); // larger than the window's least size
    form->LeftDockTB->SetWidth(280);
    CloseDesigner();

    // The settings are the user's, in the user's settings folder, not the template's.
    EXPECT_TRUE(SettingsFile().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    EXPECT_TRUE(QFileInfo(SettingsFile()).isFile());
    report.reset(Construct<TqorReport>());
    TqorDesignerForm* next = Open();
    EXPECT_EQ(next->Units(), duInches);
    EXPECT_EQ(next->GridSize2(), 0.25L);
    EXPECT_FALSE(next->ShowGrid());
    EXPECT_TRUE(next->EditAfterInsert());
    EXPECT_TRUE(next->Workspace()->Logic().FreeBandsPlacement());
    EXPECT_EQ(next->MemoFontName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(next->MemoFontSize, 14);
    EXPECT_EQ(next->CodeWindow()->FontSettings()->Font()->Family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(next->CodeWindow()->FontSettings()->Font()->Size(), 16);
    EXPECT_EQ(next->LeftDockTB->Width(), 280);
    // Shown, the window stays where the last one was.
    next->Show();
    EXPECT_EQ(QRect(next->Left(), next->Top(), next->Width(), next->Height()), QRect(40, 30, 900, 640));
    next->Hide();
    // The newest file first in the File menu.
    ASSERT_EQ(next->RecentFiles()->Count(), 2);
    EXPECT_EQ(next->RecentFiles()->Get(0), first);
    EXPECT_EQ(next->RecentFiles()->Get(1), second);
    const int separator = next->RecentSeparatorMI->Index();
    EXPECT_EQ(next->FileMenu->Items(separator + 1)->Text(), second);
    EXPECT_EQ(next->FileMenu->Items(separator + 2)->Text(), first);
    // The preview's page settings dialog shows the designer's unit.
    const TObjectPtr<TCustomIniFile> settings(report->GetIniFile());
    EXPECT_EQ(settings->ReadInteger(QStringLiteral("Form.TqorDesignerForm"), QStringLiteral("Units"), -1),
              int(duInches));
}

TEST_F(SettingsTest, AKeptPlaceTheScreenCannotHoldShrinksAndMovesOntoIt) {
    // The tests' screen is 1600 x 1000; a run at a 25 % larger scale left 2000 x 1250.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1600, 1000));
    // What the user sees is the window with its frame.
    const auto outer = [](const TqorDesignerForm* form) { return form->Widget()->frameGeometry(); };
    const auto size = [](const TqorDesignerForm* form) { return QSize(form->Width(), form->Height()); };
    struct TCase {
        QRect Kept;
        std::function<void(const TqorDesignerForm*)> Check;
    } const cases[] = {
        {QRect(-50, 100, 2000, 1250), [&](const TqorDesignerForm* form) { EXPECT_EQ(outer(form), screen); }},
        {QRect(1000, 600, 900, 640),
         [&](const TqorDesignerForm* form) {
             EXPECT_EQ(outer(form).bottomRight(), screen.bottomRight());
             EXPECT_EQ(size(form), QSize(900, 640));
         }},
        {QRect(300, 200, 900, 640),
         [&](const TqorDesignerForm* form) {
             EXPECT_EQ(QRect(QPoint(form->Left(), form->Top()), size(form)), QRect(300, 200, 900, 640));
         }},
        // On no screen (one unplugged since): centred on this one.
        {QRect(5000, 5000, 900, 640),
         [&](const TqorDesignerForm* form) {
             EXPECT_LE((outer(form).center() - screen.center()).manhattanLength(), 2);
             EXPECT_EQ(size(form), QSize(900, 640));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kept.x());
        // The data tree floated, as tall as the window was.
        WriteSettings(QStringLiteral("[Form.TqorDesignerForm]\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\n"
                                     "LeftDockWidth=230\nDataTreeFloating=1\nDataTreeLeft=%5\n"
                                     "DataTreeTop=%2\nDataTreeWidth=300\nDataTreeHeight=%4\n")
                          .arg(c.Kept.x())
                          .arg(c.Kept.y())
                          .arg(c.Kept.width())
                          .arg(c.Kept.height())
                          .arg(c.Kept.right() - 100));
        TqorDesignerForm* form = Open();
        form->Show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.contains(outer(form)));
        c.Check(form);
        const QRect tree = form->DataTree()->Widget()->frameGeometry();
        EXPECT_TRUE(screen.contains(tree))
            << tree.x() << "," << tree.y() << " " << tree.width() << "x" << tree.height();
        form->Hide();
        designer.reset();
    }
}

TEST_F(SettingsTest, NonsenseInTheSettingsFileGivesTheDefaults) {
    WriteSettings(QStringLiteral(
        "[Form.TqorDesignerForm]\n"
        "Units=3\nGridSize1=-2\nGridSize3=1e300\nShowGrid=maybe\nMemoFontSize=-4\nCodeFontSize=0\n"
        "Left=20\nTop=20\nWidth=99999\nHeight=abc\nLeftDockWidth=-50\nWatchHeight=400000\n"
        "[Form.TqorDesignerForm.RecentFiles]\nCount=2000000000\nItems0=a.qo3\n"));
    TqorDesignerForm* form = Open();
    EXPECT_EQ(form->Units(), duCM); // characters are for dot-matrix pages only
    EXPECT_EQ(form->GridSize1(), 0.1L);
    EXPECT_EQ(form->GridSize3(), 4);
    EXPECT_TRUE(form->ShowGrid());
    EXPECT_EQ(form->MemoFontSize, 0);
    EXPECT_EQ(form->CodeWindow()->FontSettings()->Font()->Size(), 13);
    EXPECT_EQ(form->Width(), 988);
    EXPECT_EQ(form->Height(), 610);
    EXPECT_EQ(form->LeftDockTB->Width(), 230);
    EXPECT_EQ(form->RecentFiles()->Count(), 0);
}

} // namespace
