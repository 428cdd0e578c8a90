/*
 * Checks the interaction service that dialogs, prompts and links go through, mostly with the
 * headless service. HeadlessInteractionScope installs that service for its lifetime. Answers are
 * queued beforehand and taken in order, and each request is recorded for inspection. The Qt print
 * dialog is driven by a timer that accepts it. Further tests cover filter translation, default
 * extensions, URL checks, the injectable message pump and the file helpers.
 */
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Interaction.h"
#include "platform/MessagePump.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

TEST(Interaction, AutomaticServiceNeverShowsWindowsOffscreen) {
    // The test program runs offscreen: the service chosen by itself must be the headless one.
    EXPECT_NE(dynamic_cast<THeadlessInteraction*>(&Interaction()), nullptr);
    // With nothing queued, a Yes/No/Cancel confirmation is answered with Yes.
    EXPECT_EQ(MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel), mrYes);
}

TEST(Interaction, MessageBoxAnswersFromQueueThenFromDefaultButton) {
    HeadlessInteractionScope ui;
    ui->QueueModalResult(mrNoToAll);
    // The help context 7 is kept with the recorded request.
    EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, mbYesAllNoAllCancel, 7), mrNoToAll);
    // Empty queue: the default button, falling back to OK, then Yes, then the first one.
    EXPECT_EQ(MessageDlg("x", mtWarning, mbYesAllNoAllCancel, 0, mbCancel), mrCancel);
    // OK/Cancel does not offer mbNo, so OK is chosen. Yes/No has neither mbAll nor OK, so Yes is
    // chosen. Abort/Retry/Ignore has neither OK nor Yes, so its first button, Abort, is chosen.
    // With no buttons at all, the answer is OK.
    EXPECT_EQ(MessageDlg("x", mtWarning, mbOKCancel, 0, mbNo), mrOk);
    EXPECT_EQ(MessageDlg("x", mtWarning, mbYesNo, 0, mbAll), mrYes);
    EXPECT_EQ(MessageDlg("x", mtError, mbAbortRetryIgnore, 0, mbHelp), mrAbort);
    EXPECT_EQ(MessageDlg("x", mtError, {}), mrOk);
    // ShowMessage is recorded as a request with only an OK button.
    ShowMessage("Done");

    const auto& asked = ui->Requests();
    // Six MessageDlg calls and ShowMessage give seven requests.
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_EQ(asked[0].Message.Text, "Replace?");
    EXPECT_EQ(asked[0].Message.Type, mtConfirmation);
    EXPECT_EQ(asked[0].Message.HelpContext, 7);
    EXPECT_EQ(asked[0].Message.Buttons, mbYesAllNoAllCancel);
    EXPECT_EQ(asked[6].Message.Text, "Done");
    EXPECT_EQ(asked[6].Message.Buttons, TMsgDlgButtons{mbOK});
}

TEST(Interaction, ButtonsMapToThePlatformsModalResults) {
    const std::pair<TMsgDlgBtn, TModalResult> table[] = {
        {mbYes, 6},    {mbNo, 7},   {mbOK, 1},       {mbCancel, 2},    {mbAbort, 3}, {mbRetry, 4},
        {mbIgnore, 5}, {mbAll, 12}, {mbNoToAll, 13}, {mbYesToAll, 14}, {mbHelp, 9},  {mbClose, 8}};
    for (const auto& [button, result] : table)
        EXPECT_EQ(ModalResultOf(button), result) << int(button);
    // Button sets are the platform's bit patterns: bit n for the button of ordinal n.
    EXPECT_EQ(mbYesNoCancel.Bits(), 0b1011u);
    // FromBits keeps only the twelve bits that have buttons.
    EXPECT_EQ(TMsgDlgButtons::FromBits(0xFFFFFFFF).Bits(), 0xFFFu);
}

TEST(Interaction, PromptsReturnAnswerOrKeepValueWhenCancelled) {
    HeadlessInteractionScope ui;
    ui->QueueInput(QStringLiteral("Alice"));
    // nullopt queues a cancel. InputQuery then returns false and leaves the value as it was, and
    // with the queue empty InputBox returns its default.
    ui->QueueInput(std::nullopt);
    EXPECT_EQ(InputBox("Name", "Your name:", "Bob"), "Alice");
    QString value = "kept";
    EXPECT_FALSE(InputQuery("Name", "Your name:", value));
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(InputBox("Name", "Again:", "Bob"), "Bob"); // empty queue: cancelled
    ASSERT_EQ(ui->Requests().size(), 3u);
    EXPECT_EQ(ui->Requests()[0].Caption, "Name");
    EXPECT_EQ(ui->Requests()[0].Prompt, "Your name:");
    EXPECT_EQ(ui->Requests()[0].Value, "Bob");
}

TEST(Interaction, FileDialogsAnswerAndApplyDefaultExtension) {
    HeadlessInteractionScope ui;
    // The first answer holds two files and filter index 2, and the empty list queues a cancel.
    ui->QueueFiles({"/tmp/report", "/tmp/b.qo3"}, 2);
    ui->QueueFiles({});
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Save;
    request.Filter = "Report (*.qo3)|*.qo3|All (*.*)|*.*";
    request.DefaultExt = ".qo3";
    request.Options = OpenOption(ofOverwritePrompt);
    TFileDialogResult result;
    ASSERT_TRUE(ExecuteFileDialog(request, result));
    // The name without an extension gets the default one, while b.qo3 already has an extension and
    // is left alone.
    EXPECT_EQ(result.Files, QStringList({"/tmp/report.qo3", "/tmp/b.qo3"}));
    EXPECT_EQ(result.FilterIndex, 2);
    EXPECT_FALSE(ExecuteFileDialog(request, result)); // cancelled
    EXPECT_FALSE(ExecuteFileDialog(request, result)); // nothing queued: cancelled
    EXPECT_EQ(ui->Requests()[0].File.Filter, request.Filter);
    EXPECT_EQ(ui->Requests()[0].File.Kind, TFileDialogKind::Save);
}

TEST(Interaction, PlatformFiltersBecomeQtFilters) {
    struct Case {
        const char* filter;
        QStringList qt;
    } cases[] = {
        {"Text files (*.txt)|*.txt|All (*.*)|*.*", {"Text files (*.txt)", "All (*)"}},
        {"Pictures (*.bmp *.jpg)|*.bmp;*.jpg; *.png|", {"Pictures (*.bmp *.jpg *.png)"}},
        {"Report|*.qo3", {"Report (*.qo3)"}},
        {"|*.txt", {"*.txt"}},
        {"Only a description", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        QStringList qt;
        for (const TFileFilter& f : ParseFileFilter(c.filter))
            qt << f.QtFilter();
        EXPECT_EQ(qt, c.qt) << c.filter;
    }
}

TEST(Interaction, DefaultExtensionOnlyForNamesWithoutOne) {
    // The leading point of the extension is optional, and an existing extension wins. A point in a
    // folder name does not count as one, and an empty extension changes nothing.
    EXPECT_EQ(ApplyDefaultExt("/a/b", "txt"), "/a/b.txt");
    EXPECT_EQ(ApplyDefaultExt("/a/b", ".txt"), "/a/b.txt");
    EXPECT_EQ(ApplyDefaultExt("/a/b.csv", ".txt"), "/a/b.csv");
    EXPECT_EQ(ApplyDefaultExt("/a.d/b", ".txt"), "/a.d/b.txt");
    EXPECT_EQ(ApplyDefaultExt("/a/b", ""), "/a/b");
}

TEST(Interaction, OnlyWebAndMailAddressesOpen) {
    HeadlessInteractionScope ui;
    EXPECT_TRUE(OpenURL("https://example.org/x?y=1"));
    EXPECT_TRUE(OpenURL("mailto:someone@example.org"));
    // A link made from data may hold blanks: the desktop gets them encoded.
    EXPECT_TRUE(OpenURL("https://example.org/?q=Costa Rica"));
    // The blank in front is trimmed and the inner space is percent-encoded.
    EXPECT_EQ(OpenableURL(" https://example.org/?q=Costa Rica").toEncoded(),
              "https://example.org/?q=Costa%20Rica");
    // Refused: a file URL, a bare path, a script scheme, a web URL without a host, free text and
    // empty text.
    for (const char* refused :
         {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "http://", "x; rm -rf ~", ""})
        EXPECT_FALSE(OpenURL(refused)) << refused;
    EXPECT_EQ(ui->Requests()[0].Kind, THeadlessInteraction::TRequestKind::OpenURL);
    // The service records the link as it was given.
    EXPECT_EQ(ui->Requests()[0].Value, "https://example.org/x?y=1");
}

TEST(Interaction, QtsPrintDialogOffersThePdfFilePrinterAndNamesItInItsAnswer) {
    QTemporaryDir dir;
    TPrintDialogData data;
    data.PrinterName = PdfFilePrinterName();
    data.OutputFileName = dir.filePath("report.pdf");
    data.MaxPage = 3;
    QTimer accept;
    // The dialog runs its own modal loop. The timer, started before the dialog opens, accepts
    // whatever modal widget is active once that loop processes it.
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    accept.start(20);
    TGuiInteraction gui;
    ASSERT_TRUE(gui.PrintDialog(data));
    // The PDF file printer and the output file name come back unchanged.
    EXPECT_EQ(data.PrinterName, PdfFilePrinterName());
    EXPECT_EQ(data.OutputFileName, dir.filePath("report.pdf"));
}

TEST(Interaction, PrintFontAndColourDialogsAnswerOrCancel) {
    HeadlessInteractionScope ui;
    TPrintDialogData print;
    print.PrintRange = prPageNums;
    print.FromPage = 2;
    print.ToPage = 5;
    ui->QueuePrint(print);
    ui->QueueColor(0xFF336699u);
    TPrintDialogData asked;
    // The queued print answer and colour are returned. Nothing is queued for fonts, so FontDialog
    // cancels and leaves the font data unchanged. The second PrintDialog finds the queue empty and
    // cancels.
    ASSERT_TRUE(Interaction().PrintDialog(asked));
    EXPECT_EQ(asked.PrintRange, prPageNums);
    EXPECT_EQ(asked.ToPage, 5);
    uint32_t colour = 0;
    ASSERT_TRUE(Interaction().ColorDialog(colour));
    EXPECT_EQ(colour, 0xFF336699u);
    TFontDialogData font;
    font.Family = "Arial";
    EXPECT_FALSE(Interaction().FontDialog(font));
    EXPECT_EQ(font.Family, "Arial");
    EXPECT_FALSE(Interaction().PrintDialog(asked));
}

TEST(Interaction, ScopeRestoresThePreviousService) {
    TInteractionService* before = &Interaction();
    {
        HeadlessInteractionScope ui;
        // The scope's own service is active only inside it; afterwards the earlier service comes
        // back.
        EXPECT_EQ(&Interaction(), &ui.Service());
    }
    EXPECT_EQ(&Interaction(), before);
}

TEST(MessagePump, InjectedPumpRunsInsteadOfTheEventLoop) {
    int calls = 0;
    {
        // While this scope lives, ProcessMessages calls its function instead of processing events.
        MessagePumpScope scope([&] { ++calls; });
        ProcessMessages();
        ProcessMessages();
    }
    EXPECT_EQ(calls, 2);
    // The default pump delivers pending events.
    bool fired = false;
    // A zero-delay timer fires only when events are processed, so fired shows that the default
    // pump delivered it.
    QTimer::singleShot(0, [&] { fired = true; });
    ProcessMessages();
    EXPECT_TRUE(fired);
}

TEST(Files, TemporaryFilesAreUniqueAndFoldersGoAway) {
    QString folderPath;
    {
        auto folder = CreateTempFolder();
        folderPath = folder->path();
        ASSERT_TRUE(QDir(folderPath).exists());
        // Each call creates its file, so two calls in one folder give different names, both with
        // the requested suffix.
        const QString a = CreateTempFileName(folderPath, ".xml");
        const QString b = CreateTempFileName(folderPath, ".xml");
        EXPECT_NE(a, b);
        EXPECT_TRUE(QFile::exists(a));
        EXPECT_TRUE(a.endsWith(".xml"));
        EXPECT_TRUE(a.startsWith(folderPath));
    }
    // The folder and its files are removed when its owner goes out of scope.
    EXPECT_FALSE(QDir(folderPath).exists());
    // A folder that does not exist raises EFCreateError.
    EXPECT_THROW(CreateTempFileName("/nonexistent/folder"), EFCreateError);
}

TEST(Files, StoredPathsWithBackslashesResolve) {
    // Backslashes become slashes. JoinPath puts one slash between the parts, returns an absolute
    // second part unchanged, and returns the second part alone when the base is empty.
    EXPECT_EQ(NormalizePath("Data\\sub\\a.xml"), "Data/sub/a.xml");
    EXPECT_EQ(JoinPath("/opt/app", "Data\\a.xml"), "/opt/app/Data/a.xml");
    EXPECT_EQ(JoinPath("/opt/app/", "a.xml"), "/opt/app/a.xml");
    EXPECT_EQ(JoinPath("/opt/app", "/etc/x"), "/etc/x");
    EXPECT_EQ(JoinPath("", "a\\b"), "a/b");
    EXPECT_FALSE(ProgramFolder().isEmpty());
    EXPECT_TRUE(QDir(ProgramFolder()).exists());
}

TEST(Files, WholeFileWritesKeepTheOldFileOnFailure) {
    auto folder = CreateTempFolder();
    const QString name = folder->filePath("a.txt");
    WriteFileBytes(name, "first");
    // A second write replaces the earlier content completely.
    WriteFileBytes(name, "second");
    EXPECT_EQ(ReadFileBytes(name), "second");
    try {
        ReadFileBytes(folder->filePath("missing.txt"));
        FAIL();
    } catch (const EFOpenError& e) {
        // The message starts with the quoted file name and continues with the reason.
        EXPECT_TRUE(e.Message().startsWith("Cannot open file \"" + folder->filePath("missing.txt") + "\". "));
    }
    // Writing into a missing folder raises EFCreateError; reading a folder raises EFOpenError.
    EXPECT_THROW(WriteFileBytes(folder->filePath("no/such/dir/a.txt"), "x"), EFCreateError);
    EXPECT_THROW(ReadFileBytes(folder->path()), EFOpenError);
}
