// The designer's file commands: a new report's bands, a headless design session (open, change,
// save, reload, compare), the save dialog, recent files, the templates list and the options
// component's events and restrictions.
#include "designer/qorDesgnCtrls_undo.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorDesgn_controls.h"
#include "designer/qorInsp.h"
#include "test_designer_support.h"
#include "tests/common/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using FilesTest = DesignerWindowTest;

QString Sample() {
    return qortest::dataPath(QStringLiteral("designer/simple_list.qo3"));
}

// The new report's bands are checked against fixed positions, so the placement settings are fixed
// first.
TEST_F(FilesTest, NewReportLaysOutThreeBandsAndAPageNumber) {
    TqorDesignerForm* form = Open();
    // Placed freely, the bands keep the places the new report gives them.
    form->Workspace()->Logic().SetFreeBandsPlacement(true);
    // This band header height of 20 is where the first band starts: ReportTitle1 is expected at
    // Top 20.
    form->Workspace()->Logic().SetBandHeader(20);
    form->NewReportCmdExecute(nullptr);
    // Index 0 is the data page and the first report page is index 1; that page is also the one the
    // form shows once the command ends.
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Pages(0)->Name(), QStringLiteral("Data"));
    auto* page = ObjectAs<TqorReportPage>(report->Pages(1));
    ASSERT_NE(page, nullptr);
    // The tops step by 65.35436 each time: 20, 85.35436, 150.70872. That step is the band height
    // 22.67718 plus 42.67718.
    const struct {
        const char* Name;
        double Top;
    } bands[] = {{"ReportTitle1", 20}, {"MasterData1", 85.35436}, {"PageFooter1", 150.70872}};
    for (const auto& band : bands) {
        TqorComponent* b = report->FindObject(QString::fromLatin1(band.Name));
        ASSERT_NE(b, nullptr) << band.Name;
        EXPECT_NEAR(double(b->Top()), band.Top, 1e-9) << band.Name;
        EXPECT_NEAR(double(b->Height()), 22.67718, 1e-9) << band.Name;
    }
    auto* memo = ObjectAs<TqorMemoView>(report->FindObject(QStringLiteral("Memo1")));
    ASSERT_NE(memo, nullptr);
    // The page-number text ends at 642.5201 + 75.5906 = 718.1107 and is right-aligned.
    EXPECT_NEAR(double(memo->Left()), 642.5201, 1e-9);
    EXPECT_NEAR(double(memo->Width()), 75.5906, 1e-9);
    EXPECT_EQ(memo->Text().trimmed(), QStringLiteral("[Page#]"));
    EXPECT_EQ(memo->HAlign(), haRight);
    EXPECT_EQ(report->ScriptLanguage(), QStringLiteral("ZidadoZurivo"));
    EXPECT_EQ(form->Page(), page);
    // A freshly made report counts as unmodified, so closing right away would not ask to save.
    EXPECT_FALSE(form->Modified());
}

TEST_F(FilesTest, DesignSessionSavesWhatWasChanged) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("list.qo3"));
    // The session works on a copy in a temporary folder, because the save below writes to the
    // loaded file and would otherwise overwrite the shared sample.
    ASSERT_TRUE(QFile::copy(Sample(), copy));
    TqorDesignerForm* form = Open();
    form->LoadFile(copy, false);
    // Both the report name and the caption come from the copy's file name, not from the sample's.
    EXPECT_EQ(form->GetReportName(), QStringLiteral("list.qo3"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Qorbis - list.qo3"));
    auto* memo = ObjectAs<TqorMemoView>(report->FindObject(QStringLiteral("Memo1")));
    ASSERT_NE(memo, nullptr);
    // The user picks Memo1 and types into the inspector, in centimetres.
    form->SelectedObjects() = {memo};
    // The inspector fills its rows from the selection only when told that the selection changed.
    // Without this call, the row lookup below finds no Memo1 properties.
    form->OnSelectionChanged(form->Workspace());
    TqorObjectInspector* inspector = form->Inspector();
    ASSERT_NE(inspector, nullptr);
    // Works as a user would: it finds the inspector row by its editor's name, makes it current,
    // puts the text in the edit box and sends Return to commit it. It returns false when no row
    // has that name, so the ASSERTs fail loudly if a property row is renamed.
    auto type = [inspector](const char* row, const char* text) {
        for (int i = 0; i < inspector->Count(); ++i)
            if (inspector->GetItem(i)->Editor()->GetName() == QLatin1String(row)) {
                inspector->SetItemIndex(i);
                inspector->Edit1->SetText(QString::fromLatin1(text));
                uint16_t key = vk::Return;
                QChar keyChar;
                inspector->Edit1KeyDown(inspector->Edit1, key, keyChar, {});
                return true;
            }
        return false;
    };
    ASSERT_TRUE(type("Left", "1"));
    ASSERT_TRUE(type("Name", "TitleMemo"));
    EXPECT_TRUE(form->Modified());
    // The typed 1 cm is stored as 37.7952755906, which is 96 / 2.54.
    EXPECT_NEAR(double(memo->Left()), 37.7952755906, 1e-6);
    // No file is queued for a dialog here. The reload below finds TitleMemo in the copy, which
    // shows the save went to the loaded file's name.
    EXPECT_TRUE(form->SaveFile(false, false));
    EXPECT_FALSE(form->Modified());

    // The copy is read back into a separate report, so the checks see what reached the disk and
    // not the designer's objects.
    TObjectPtr<TqorReport> reloaded(Construct<TqorReport>());
    ASSERT_TRUE(reloaded->LoadFromFile(copy));
    auto* again = ObjectAs<TqorMemoView>(reloaded->FindObject(QStringLiteral("TitleMemo")));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Text().trimmed(), QStringLiteral("Customer list"));
    EXPECT_NEAR(double(again->Left()), double(memo->Left()), 1e-6);
    // Saving what was loaded settles: the reloaded report saves to the same text.
    TMemoryStream first, second;
    report->SaveToStream(first);
    reloaded->SaveToStream(second);
    EXPECT_EQ(first.Bytes(), second.Bytes());
}

TEST_F(FilesTest, PageRenamedInTheInspectorRenamesItsTab) {
    TqorDesignerForm* form = Open();
    TqorObjectInspector* inspector = form->Inspector();
    // A newly opened form starts with its current page selected, so the inspector already shows
    // the page's rows.
    ASSERT_EQ(form->SelectedObjects().first(), form->Page());
    for (int i = 0; i < inspector->Count(); ++i)
        if (inspector->GetItem(i)->Editor()->GetName() == u"Name") {
            inspector->SetItemIndex(i);
            inspector->Edit1->SetText(QStringLiteral("Sheet"));
            uint16_t key = vk::Return;
            QChar keyChar;
            inspector->Edit1KeyDown(inspector->Edit1, key, keyChar, {});
        }
    EXPECT_EQ(form->Page()->Name(), QStringLiteral("Sheet"));
    // The page's tab is at index 2. It takes the new name and stays the current tab.
    EXPECT_EQ(form->Tabs()->TabText(2), QStringLiteral("Sheet"));
    EXPECT_EQ(form->Tabs()->TabIndex(), 2);
}

TEST_F(FilesTest, SaveAsAsksWithTheReportFilter) {
    QTemporaryDir dir;
    TqorDesignerForm* form = Open();
    const QString target = dir.filePath(QStringLiteral("saved.qo3"));
    // The queued path answers the save dialog that an untitled report opens.
    interaction->QueueFiles({target});
    EXPECT_TRUE(form->SaveFile(false, false));
    ASSERT_FALSE(interaction->Requests().empty());
    const auto& request = interaction->Requests().back().File;
    EXPECT_EQ(request.Kind, TFileDialogKind::Save);
    // The filter uses the "description|pattern" form, and index 1 picks its single entry.
    EXPECT_EQ(request.Filter, QStringLiteral("Report (*.qo3)|*.qo3"));
    EXPECT_EQ(request.FilterIndex, 1);
    EXPECT_TRUE(QFileInfo(target).isFile());
    EXPECT_EQ(report->FileName, target);
    EXPECT_FALSE(form->Modified());
    // A cancelled dialog saves nothing and keeps the changes.
    form->SetModified(true);
    // An empty queue answers the dialog as cancelled.
    interaction->QueueFiles({});
    // Even with the first flag set, a cancelled dialog makes SaveFile return false and leaves the
    // changes unsaved.
    EXPECT_FALSE(form->SaveFile(true, false));
    EXPECT_TRUE(form->Modified());
}

TEST_F(FilesTest, YesWithoutASaveKeepsTheChangedTemplate) {
    // Every way of leaving the template, answered "Yes", with the save dialog cancelled or the
    // file not writable: the changes stay, and so does the template's (lack of a) file name.
    const std::function<bool(TqorDesignerForm*)> leaves[] = {
        [](TqorDesignerForm* form) { return form->CloseQuery(); },
        [](TqorDesignerForm* form) {
            // This command returns nothing, so the lambda returns false; that keeps the shared
            // EXPECT_FALSE true for every way of leaving.
            form->NewReportCmdExecute(form);
            return false;
        },
        [](TqorDesignerForm* form) {
            form->LoadFile(Sample(), false);
            return false;
        },
    };
    for (const auto& leave : leaves)
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(fails ? "failing save" : "cancelled save");
            // Each pass starts from a fresh, untitled report, so one pass's outcome cannot leak
            // into the next.
            designer.reset();
            report.reset(Construct<TqorReport>());
            TqorDesignerForm* form = Open();
            // The inserted band is the one change. The checks below expect it to be the page's
            // only object, a master data band.
            form->InsertBand(6);
            interaction->ClearRequests();
            // "Yes" answers the save-changes prompt, which leads to the save dialog.
            interaction->QueueModalResult(mrYes);
            // A path in a folder that does not exist makes the write fail. An empty list cancels
            // the dialog instead.
            interaction->QueueFiles(fails ? QStringList{QStringLiteral("/nonexistent/folder/x.qo3")}
                                          : QStringList{});
            EXPECT_FALSE(leave(form));
            EXPECT_TRUE(form->Modified());
            EXPECT_TRUE(report->FileName.isEmpty());
            ASSERT_EQ(report->Pages(1)->Objects().size(), 1);
            EXPECT_TRUE(ObjectAs<TqorMasterData>(report->Pages(1)->Objects().first()));
            // A failed write is reported by a message box, which is the last request made.
            if (fails) {
                EXPECT_EQ(interaction->Requests().back().Kind,
                          THeadlessInteraction::TRequestKind::MessageBox);
            }
        }
}

TEST_F(FilesTest, LoadFailureEmptiesTheReport) {
    TqorDesignerForm* form = Open();
    form->LoadFile(QStringLiteral("/nonexistent/missing.qo3"), false);
    ASSERT_FALSE(interaction->Requests().empty());
    EXPECT_EQ(interaction->Requests().back().Message.Text, QStringLiteral("Couldn't load file"));
    // After the failure the report is an empty one with the data page and Page1, not a partial
    // load.
    ASSERT_EQ(report->PagesCount(), 2);
    EXPECT_EQ(report->Pages(1)->Name(), QStringLiteral("Page1"));
    // The reset leaves a single entry in the undo buffer.
    EXPECT_EQ(form->UndoBuffer()->UndoCount(), 1);
}

TEST_F(FilesTest, FileThatDidNotLoadIsNeverWrittenOver) {
    QTemporaryDir dir;
    QFile sample(Sample());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // The whole sample is read so that half of it can serve as a truncated template.
    const QByteArray template_ = sample.readAll();
    // A prepared report under a template's name: well-formed XML whose root is no report.
    QFile prepared(qortest::dataPath(QStringLiteral("engine/every_feature.qp3")));
    ASSERT_TRUE(prepared.open(QIODevice::ReadOnly));
    // A small PNG provides bytes that are well-formed in their own format but are no template.
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG"));
    const struct {
        const char* Name;
        QByteArray Bytes;
    } files[] = {
        {"picture.qo3", png},
        {"empty.qo3", {}},
        {"truncated.qo3", template_.left(template_.size() / 2)},
        {"prepared.qo3", prepared.readAll()},
    };
    // All four spoilt files are written before any is opened. The check at the end compares
    // against these same bytes.
    for (const auto& file : files) {
        QFile out(dir.filePath(QString::fromLatin1(file.Name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.Bytes);
    }
    // Each spoilt file is opened twice: through the Open command and through its entry in the
    // recent-files list.
    for (const auto& file : files)
        for (const bool recent : {false, true}) {
            const QString path = dir.filePath(QString::fromLatin1(file.Name));
            SCOPED_TRACE(QStringLiteral("%1 %2")
                             .arg(path, recent ? "from the recent list" : "from Open")
                             .toStdString());
            designer.reset();
            report.reset(Construct<TqorReport>());
            TqorDesignerForm* form = Open();
            interaction->ClearRequests();
            if (recent) {
                // The file loaded once; it has since been spoilt.
                form->UpdateRecentFiles(path);
                // The recent-file command is found by its caption, which is the full path.
                TMenuItem* command = nullptr;
                for (int i = 0; i < form->FileMenu->ItemsCount(); ++i)
                    if (form->FileMenu->Items(i)->Text() == path) command = form->FileMenu->Items(i);
                ASSERT_NE(command, nullptr);
                command->Click();
            } else {
                interaction->QueueFiles({path});
                form->OpenMI->Click();
            }
            ASSERT_FALSE(interaction->Requests().empty());
            EXPECT_EQ(interaction->Requests().back().Kind, THeadlessInteraction::TRequestKind::MessageBox);
            // An empty, untitled template stands in for the file.
            EXPECT_TRUE(report->FileName.isEmpty());
            EXPECT_EQ(form->Caption(), QStringLiteral("Qorbis - Untitled.qo3"));
            // A failed Open does not add the path to the recent list. A failed recent entry stays
            // in the list.
            EXPECT_EQ(form->RecentFiles()->IndexOf(path) >= 0, recent);
            ASSERT_EQ(report->PagesCount(), 2);
            EXPECT_EQ(report->Pages(1)->Name(), QStringLiteral("Page1"));
            // A change, then Save: the name is asked for, and the dialog cancelled.
            form->InsertBand(6);
            // The save must ask for a name, because the failed file's name was not kept.
            // Cancelling it leaves the report modified.
            interaction->QueueFiles({});
            form->SaveB->Click();
            EXPECT_EQ(interaction->Requests().back().Kind, THeadlessInteraction::TRequestKind::FileDialog);
            EXPECT_EQ(interaction->Requests().back().File.Kind, TFileDialogKind::Save);
            EXPECT_TRUE(form->Modified());
        }
    // None of the spoilt files was rewritten by any pass.
    for (const auto& file : files) {
        QFile in(dir.filePath(QString::fromLatin1(file.Name)));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), file.Bytes) << file.Name;
    }
}

TEST_F(FilesTest, RecentFilesKeepEightNewestOnce) {
    TqorDesignerForm* form = Open();
    // Nine paths go into a list that holds eight, so /t/1.qo3 is dropped.
    for (int i = 1; i <= 9; ++i)
        form->UpdateRecentFiles(QStringLiteral("/t/%1.qo3").arg(i));
    ASSERT_EQ(form->RecentFiles()->Count(), 8);
    // Index 0 holds the oldest entry still kept.
    EXPECT_EQ(form->RecentFiles()->Get(0), QStringLiteral("/t/2.qo3"));
    // Adding a path that is already listed moves it to the end (index 7) rather than adding it
    // again, so the count stays 8.
    form->UpdateRecentFiles(QStringLiteral("/t/4.qo3"));
    EXPECT_EQ(form->RecentFiles()->Count(), 8);
    EXPECT_EQ(form->RecentFiles()->Get(7), QStringLiteral("/t/4.qo3"));
    // One command per entry, newest first, never piling up.
    QStringList commands;
    // Items tagged 100 are counted as the recent-file commands. The menu shows them newest first,
    // the reverse of the list's order.
    for (int i = 0; i < form->FileMenu->ItemsCount(); ++i)
        if (form->FileMenu->Items(i)->Tag() == 100) commands.append(form->FileMenu->Items(i)->Text());
    ASSERT_EQ(commands.size(), 8);
    EXPECT_EQ(commands.first(), QStringLiteral("/t/4.qo3"));
}

TEST_F(FilesTest, TemplateListFindsTheFolder) {
    QTemporaryDir dir;
    // The three files are created empty; only their names matter.
    for (const char* name : {"a.qo3", "b.qo3", "c.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TqorDesignerForm* form = Open();
    form->SetTemplatePath(dir.path());
    TStringList list;
    form->GetTemplateList(&list);
    // Only the .qo3 files are listed, with full paths in name order; c.txt is skipped.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0), dir.filePath(QStringLiteral("a.qo3")));
    EXPECT_EQ(list.Get(1), dir.filePath(QStringLiteral("b.qo3")));
}

TEST_F(FilesTest, OptionsComponentRestrictsAndServes) {
    // The options component is created before Open so that the form picks it up.
    TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>());
    options->SetRestrictions(TqorDesignerRestrictions{drDontCreateReport});
    options->TemplatesExt = QStringLiteral(".qo3");
    int saves = 0;
    options->OnSaveReport = [&saves](TqorReport*, bool) {
        ++saves;
        return true;
    };
    TqorDesignerForm* form = Open();
    // The leading dot of ".qo3" is stored without it once the form has opened.
    EXPECT_EQ(options->TemplatesExt, QStringLiteral("qo3"));
    // drDontCreateReport disables both new-report menu items. Running the command directly also
    // leaves the report alone: the page is the same object afterwards.
    EXPECT_FALSE(form->NewReportMI->Enabled());
    EXPECT_FALSE(form->NewMI->Enabled());
    auto* page = report->Pages(1);
    form->NewReportCmdExecute(nullptr);
    EXPECT_EQ(report->Pages(1), page);
    // The host's save event serves the window's own save only.
    form->SaveCmdExecute(form->SaveMI);
    // With the menu item as sender, the host's OnSaveReport is not called. With the form itself as
    // sender, it is called once.
    EXPECT_EQ(saves, 0);
    form->SaveCmdExecute(form);
    EXPECT_EQ(saves, 1);
}

TEST_F(FilesTest, UntitledTemplateTakesTheOptionsExtension) {
    TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>());
    // ".rep" is used below both in the untitled caption and in the save prompt.
    options->TemplatesExt = QStringLiteral(".rep");
    TqorDesignerForm* form = Open();
    EXPECT_EQ(form->Caption(), QStringLiteral("Qorbis - Untitled.rep"));
    form->SetModified(true);
    // Cancel answers the prompt, so nothing is saved. The check below looks only at the text that
    // was shown.
    interaction->QueueModalResult(mrCancel);
    form->CloseQuery();
    ASSERT_FALSE(interaction->Requests().empty());
    // The expected text has two blanks before the name, exactly as the form builds it.
    EXPECT_EQ(interaction->Requests().back().Message.Text, QStringLiteral("Save changes to  Untitled.rep?"));
}

TEST_F(FilesTest, OnlyTheCurrentOptionsClearThemselves) {
    TObjectPtr<TqorDesigner> first(Construct<TqorDesigner>());
    TObjectPtr<TqorDesigner> second(Construct<TqorDesigner>());
    // The component constructed last becomes the current one.
    EXPECT_EQ(qorDesignerComp(), second.get());
    // Destroying a component that is not current leaves the current one in place.
    first.reset();
    EXPECT_EQ(qorDesignerComp(), second.get());
    // Destroying the current component clears it to null.
    second.reset();
    EXPECT_EQ(qorDesignerComp(), nullptr);
    TObjectPtr<TqorDesigner> dotted(Construct<TqorDesigner>());
    // A lone "." is kept as it is, unlike ".qo3", which loses its dot.
    dotted->TemplatesExt = QStringLiteral(".");
    Open();
    EXPECT_EQ(dotted->TemplatesExt, QStringLiteral("."));
    EXPECT_EQ(designer->TemplateExt(), QStringLiteral("."));
}

} // namespace
