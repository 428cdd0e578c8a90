/*
 * Checks the common dialogs against a headless interaction service. Each test queues the answer
 * the service will give, calls Execute, and compares what the dialog took back and the request the
 * service saw. A queued answer makes Execute return true and copies its values into the dialog.
 * With nothing queued, or an empty answer, Execute returns false and the dialog keeps its values.
 */
#include "platform/Dialogs.h"
#include "platform/Strings.h"

#include <gtest/gtest.h>

TEST(CommonDialogs, FileDialogsAskTheServiceAndTakeItsAnswer) {
    HeadlessInteractionScope headless;
    TObjectPtr<TOpenDialog> open(Construct<TOpenDialog>(nullptr));
    open->Title = "Open a template";
    open->Filter = "Templates (*.qo3)|*.qo3|All files (*.*)|*.*";
    open->FilterIndex = 2;
    open->Options.Include(ofAllowMultiSelect);
    QStringList shown;
    open->OnShow = [&](TObject*) { shown << "Show"; };
    open->OnClose = [&](TObject*) { shown << "Close"; };

    // Two files and filter index 1 are queued; the dialog asked with index 2 and takes 1 back.
    headless->QueueFiles({"/tmp/a.qo3", "/tmp/b.qo3"}, 1);
    EXPECT_TRUE(open->Execute());
    EXPECT_EQ(open->FileName, "/tmp/a.qo3");
    EXPECT_EQ(open->Files()->Count(), 2);
    EXPECT_EQ(open->FilterIndex, 1);
    EXPECT_EQ(shown, QStringList({"Show", "Close"}));
    // The request records what the dialog sent, before the answer overwrote FilterIndex.
    const auto& request = headless->Requests().back();
    EXPECT_EQ(request.File.Title, "Open a template");
    EXPECT_EQ(request.File.Kind, TFileDialogKind::Open);
    EXPECT_EQ(request.File.FilterIndex, 2);
    EXPECT_TRUE(request.File.Options & OpenOption(ofAllowMultiSelect));

    // Cancelled (nothing queued): false, the values stay.
    EXPECT_FALSE(open->Execute());
    EXPECT_EQ(open->FileName, "/tmp/a.qo3");

    TObjectPtr<TSaveDialog> save(Construct<TSaveDialog>(nullptr));
    save->DefaultExt = "qp3";
    // A name without an extension gets DefaultExt appended, so /tmp/report becomes
    // /tmp/report.qp3.
    headless->QueueFiles({"/tmp/report"});
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName, "/tmp/report.qp3");
    EXPECT_EQ(headless->Requests().back().File.Kind, TFileDialogKind::Save);
    EXPECT_EQ(GetStrProp(save.get(), u"DefaultExt"), "qp3");
}

TEST(CommonDialogs, FontColourAndPrintDialogs) {
    HeadlessInteractionScope headless;
    TObjectPtr<TFontDialog> fontDialog(Construct<TFontDialog>(nullptr));
    fontDialog->Font()->SetFamily("Arial");
    fontDialog->Font()->SetSize(10);
    TFontDialogData answer;
    answer.Family = "Courier New";
    answer.Size = 14;
    answer.Bold = true;
    headless->QueueFont(answer);
    EXPECT_TRUE(fontDialog->Execute());
    EXPECT_EQ(fontDialog->Font()->Family(), "Courier New");
    EXPECT_EQ(fontDialog->Font()->Size(), 14);
    EXPECT_EQ(fontDialog->Font()->Style(), TFontStyles{fsBold});
    // An empty font answer cancels, so Execute returns false and the font stays Courier New.
    headless->QueueFont(std::nullopt);
    EXPECT_FALSE(fontDialog->Execute());
    EXPECT_EQ(fontDialog->Font()->Family(), "Courier New");

    TObjectPtr<TColorDialog> colorDialog(Construct<TColorDialog>(nullptr));
    headless->QueueColor(0xFF123456);
    EXPECT_TRUE(colorDialog->Execute());
    EXPECT_EQ(colorDialog->Color, 0xFF123456u);
    // With nothing queued, Execute returns false and the colour stays as it was.
    EXPECT_FALSE(colorDialog->Execute());
    EXPECT_EQ(colorDialog->Color, 0xFF123456u);

    TObjectPtr<TPrintDialog> printDialog(Construct<TPrintDialog>(nullptr));
    printDialog->MinPage = 1;
    printDialog->MaxPage = 12;
    TPrintDialogData print;
    print.PrintRange = prPageNums;
    print.FromPage = 2;
    print.ToPage = 5;
    print.Copies = 3;
    print.Collate = true;
    headless->QueuePrint(print);
    EXPECT_TRUE(printDialog->Execute());
    EXPECT_EQ(printDialog->PrintRange, prPageNums);
    EXPECT_EQ(printDialog->FromPage, 2);
    EXPECT_EQ(printDialog->ToPage, 5);
    EXPECT_EQ(printDialog->Copies, 3);
    EXPECT_TRUE(printDialog->Collate);

    TObjectPtr<TPrinterSetupDialog> setup(Construct<TPrinterSetupDialog>(nullptr));
    TPrintDialogData printer;
    printer.PrinterName = "Office";
    // Printer setup reads only the printer name from the same kind of print answer.
    headless->QueuePrint(printer);
    EXPECT_TRUE(setup->Execute());
    EXPECT_EQ(setup->PrinterName, "Office");
}
