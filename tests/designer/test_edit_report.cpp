// The report-wide dialogs on a designer window: the report data dialog (ticks, stand-alone
// mode), the report options (OK writes back in order, Cancel leaves, a bad copies count, the
// hidden password, inheritance), the designer options (units and grid on report and dialog
// pages, restored defaults), the style editor (copy, add, delete, rename, save) and the tab
// order dialog (moves, renumbering, Cancel restoring the object list).
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorEditOptions.h"
#include "designer/qorEditReport.h"
#include "designer/qorEditReportData.h"
#include "designer/qorEditStyle.h"
#include "designer/qorEditTabOrder.h"
#include "designer/vuk_synmemo.h"
#include "platform/Exceptions.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorClass_style.h"
#include "report/qorDBSet.h"
#include "report/qorModalForm.h"
#include "resources/qorrcInit.h"
#include "test_designer_support.h"

#include <QTemporaryDir>

namespace {

// A dialog control with a live button, as the add-in controls have.
class TTestControl : public TPublished<TTestControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestControl"); }
    explicit TTestControl(TComponent* owner = nullptr) : TPublished(owner) {}
    // After the base construction, InitControl attaches a new button as the control's widget. The
    // tab order test reads TabOrder from that widget.
    void AfterConstruction() override {
        TqorDialogControl::AfterConstruction();
        InitControl(Construct<TButton>(nullptr));
    }
};

// Runs on a designer window. SetUp also initializes the resources, and TearDown clears the modal
// form hook before the base tears down.
class EditReportTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        qorResourcesInitialize();
    }
    void TearDown() override {
        // The hook is reset to empty so a hook set in one test does not reach later tests.
        qorSetModalFormHook({});
        DesignerWindowTest::TearDown();
    }

    // Closes `form` as if its button of `result` was pressed, without showing it.
    static void CloseWith(TCommonCustomForm& form, TModalResult result) {
        // The result is set before OnClose because the dialogs check ModalResult in their close
        // handler to decide whether to write back. CloseQuery is never called here, so the input
        // checks are skipped and bad input can raise.
        form.SetModalResult(result);
        TCloseAction action = caHide;
        form.OnClose(&form, action);
    }

    // The error shown when OK may not close `form` ("" when it may).
    QString RefusesOk(TCommonCustomForm& form) {
        auto& headless = static_cast<THeadlessInteraction&>(Interaction());
        // Cleared first so back() is the message raised by this CloseQuery.
        headless.ClearRequests();
        form.SetModalResult(mrOk);
        const bool closes = form.CloseQuery();
        const QString shown =
            headless.Requests().empty() ? QString() : headless.Requests().back().Message.Text;
        // OK must close exactly when no message was shown.
        EXPECT_EQ(closes, shown.isEmpty());
        return shown;
    }

    TqorUserDataSet* AddDataSet(const QString& name) {
        // The dataset is owned by the report and added only to EnabledDataSets. A test adds it to
        // DataSets itself when it should start ticked.
        auto* dataSet = Construct<TqorUserDataSet>(report.get());
        dataSet->SetUserName(name);
        report->EnabledDataSets()->Add(dataSet);
        return dataSet;
    }
};

TEST_F(EditReportTest, ReportDataTicksTheReportsDatasetsAndOkReplacesThem) {
    TqorUserDataSet* orders = AddDataSet(QStringLiteral("Orders"));
    TqorUserDataSet* customers = AddDataSet(QStringLiteral("Customers"));
    // Only Orders is in the report's datasets, so it alone starts ticked.
    report->DataSets()->Add(orders);
    Open();
    // Cancel runs first and its changed ticks are dropped, so the OK pass sees the same starting
    // ticks.
    for (TModalResult result : {mrCancel, mrOk}) {
        TObjectPtr<TqorReportDataForm> dialog(Construct<TqorReportDataForm>(designer.get()));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Select Report Datasets"));
        dialog->FormShow(dialog.get());
        ASSERT_EQ(dialog->EntryCount(), 2);
        EXPECT_EQ(dialog->Entry(0)->Text(), QStringLiteral("Customers")); // sorted by name
        EXPECT_FALSE(dialog->Entry(0)->IsChecked());
        EXPECT_TRUE(dialog->Entry(1)->IsChecked());
        dialog->Entry(0)->SetIsChecked(true);
        dialog->Entry(1)->SetIsChecked(false);
        CloseWith(*dialog, result);
    }
    // After OK, the report's datasets are exactly the ticked entries: Customers replaces Orders.
    ASSERT_EQ(report->DataSets()->Count(), 1);
    EXPECT_EQ(report->DataSets()->Items(0)->DataSet(), customers);
}

TEST_F(EditReportTest, StandaloneReportDataTicksOneDataset) {
    AddDataSet(QStringLiteral("A"));
    AddDataSet(QStringLiteral("B"));
    AddDataSet(QStringLiteral("C"));
    TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>(nullptr));
    // With a designer component marked Standalone alive when the window opens, the dialog is
    // titled Connections and allows one ticked entry.
    options->Standalone = true;
    Open();
    TObjectPtr<TqorReportDataForm> dialog(Construct<TqorReportDataForm>(designer.get()));
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Connections"));
    dialog->FormShow(dialog.get());
    ASSERT_EQ(dialog->EntryCount(), 3);
    dialog->Entry(0)->SetIsChecked(true);
    dialog->Entry(2)->SetIsChecked(true);
    // Ticking C unticked A, so only one entry stays ticked.
    EXPECT_FALSE(dialog->Entry(0)->IsChecked());
    EXPECT_TRUE(dialog->Entry(2)->IsChecked());
    CloseWith(*dialog, mrOk);
    ASSERT_EQ(report->DataSets()->Count(), 1);
    EXPECT_EQ(report->DataSets()->Items(0)->DataSet()->UserName(), QStringLiteral("C"));
}

TEST_F(EditReportTest, ReportOptionsWriteBackOnOkOnly) {
    Open(); // a new report's defaults first
    report->PrintOptions()->Copies = 2;
    report->PrintOptions()->Printer = QStringLiteral("Before");
    report->ReportOptions()->Name = QStringLiteral("Sales");
    report->ReportOptions()->Password = QStringLiteral("old");
    // Cancel runs first and must leave everything as it was. The OK pass then starts from the same
    // values.
    for (TModalResult result : {mrCancel, mrOk}) {
        TObjectPtr<TqorReportEditorForm> dialog(Construct<TqorReportEditorForm>(designer.get()));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Report Settings"));
        EXPECT_EQ(dialog->PrintersLB->Items()->Strings(0), QStringLiteral("Default"));
        // The stored printer Before matches no entry, so nothing is selected. OK later leaves
        // Printer unchanged.
        EXPECT_EQ(dialog->PrintersLB->ItemIndex(), -1);
        EXPECT_EQ(dialog->CopiesE->Text(), QStringLiteral("2"));
        EXPECT_EQ(dialog->NameE->Text(), QStringLiteral("Sales"));
        EXPECT_EQ(dialog->PasswordE->Text(), QStringLiteral("old"));
        EXPECT_TRUE(dialog->PasswordE->Password()); // never shown in the clear
        EXPECT_EQ(dialog->InheritStateL->Text(), QStringLiteral("This report is not inherited."));
        EXPECT_FALSE(dialog->DetachRB->Enabled());
        dialog->CopiesE->SetText(QStringLiteral("3"));
        dialog->CollateCB->SetIsChecked(false);
        dialog->DoublePassCB->SetIsChecked(true);
        dialog->PasswordE->SetText(QStringLiteral("new"));
        dialog->NameE->SetText(QStringLiteral("Revenue"));
        dialog->AuthorE->SetText(QStringLiteral("Ann"));
        dialog->MajorE->SetText(QStringLiteral("4"));
        dialog->DescriptionE->Lines()->Add(QStringLiteral("Monthly"));
        CloseWith(*dialog, result);
        if (result == mrCancel) {
            EXPECT_EQ(report->PrintOptions()->Copies, 2);
            EXPECT_EQ(report->ReportOptions()->Name, QStringLiteral("Sales"));
        }
    }
    EXPECT_EQ(report->PrintOptions()->Printer, QStringLiteral("Before")); // no printer picked
    EXPECT_EQ(report->PrintOptions()->Copies, 3);
    EXPECT_FALSE(report->PrintOptions()->Collate);
    // Double pass is written to the engine options, not the print options.
    EXPECT_TRUE(report->EngineOptions()->DoublePass());
    EXPECT_EQ(report->ReportOptions()->Password, QStringLiteral("new"));
    EXPECT_EQ(report->ReportOptions()->PrevPassword, QStringLiteral("new")); // not asked back
    EXPECT_EQ(report->ReportOptions()->Name, QStringLiteral("Revenue"));
    EXPECT_EQ(report->ReportOptions()->Author, QStringLiteral("Ann"));
    EXPECT_EQ(report->ReportOptions()->VersionMajor, QStringLiteral("4"));
    EXPECT_EQ(report->ReportOptions()->Description()->Text().trimmed(), QStringLiteral("Monthly"));
}

TEST_F(EditReportTest, ReportOptionsBadCopiesWriteNothingAndAHiddenPasswordStays) {
    Open();
    report->PrintOptions()->Printer = QStringLiteral("Before");
    // With a hidden password set, the password box is disabled and OK keeps the stored password.
    report->ReportOptions()->HiddenPassword = QStringLiteral("inherited");
    report->ReportOptions()->Password = QStringLiteral("secret");
    report->ReportOptions()->Name = QStringLiteral("Sales");
    TObjectPtr<TqorReportEditorForm> dialog(Construct<TqorReportEditorForm>(designer.get()));
    EXPECT_FALSE(dialog->PasswordE->Enabled());
    // Entry 0 becomes the printer only when the close writes back.
    dialog->PrintersLB->SetItemIndex(0);
    dialog->CopiesE->SetText(QStringLiteral("two"));
    dialog->NameE->SetText(QStringLiteral("Changed"));
    // OK stays open on the error; closing regardless raises before the printer is applied.
    EXPECT_FALSE(RefusesOk(*dialog).isEmpty());
    // Reading two as the copies count raises EConvertError. Printer and Name are still unchanged,
    // so nothing was written before the conversion.
    EXPECT_THROW(CloseWith(*dialog, mrOk), EConvertError);
    EXPECT_EQ(report->PrintOptions()->Printer, QStringLiteral("Before"));
    EXPECT_EQ(report->ReportOptions()->Name, QStringLiteral("Sales"));

    // With a valid count the same dialog may close, and it then writes every pending edit,
    // including the picked printer.
    dialog->CopiesE->SetText(QStringLiteral("1"));
    EXPECT_TRUE(RefusesOk(*dialog).isEmpty());
    CloseWith(*dialog, mrOk);
    EXPECT_EQ(report->PrintOptions()->Printer, QStringLiteral("Default"));
    EXPECT_EQ(report->ReportOptions()->Password, QStringLiteral("secret"));
    EXPECT_EQ(report->ReportOptions()->Name, QStringLiteral("Changed"));
}

TEST_F(EditReportTest, DesignerOptionsOnReportAndDialogPages) {
    TqorDesignerForm* d = Open();
    // Chars units with a report-page grid.
    d->SetUnits(duChars);
    d->Workspace()->SetGridType(gt1pt); // a report page
    for (TModalResult result : {mrCancel, mrOk}) {
        TObjectPtr<TqorOptionsEditor> dialog(Construct<TqorOptionsEditor>(d));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Designer Options"));
        EXPECT_TRUE(dialog->CMRB->Enabled());
        // With chars units none of the three unit buttons starts checked.
        EXPECT_FALSE(dialog->CMRB->IsChecked() || dialog->InchesRB->IsChecked() ||
                     dialog->PixelsRB->IsChecked());
        // PixelsE feeds GridSize3, DialogFormE feeds GridSize4 and GapE feeds the gap between
        // bands.
        dialog->PixelsE->SetText(QStringLiteral("8"));
        dialog->DialogFormE->SetText(QStringLiteral("6"));
        dialog->GapE->SetText(QStringLiteral("5"));
        dialog->ShowGridCB->SetIsChecked(false);
        CloseWith(*dialog, result);
        if (result == mrCancel) {
            EXPECT_EQ(d->Units(), duChars);
        }
    }
    EXPECT_EQ(d->Units(), duPixels); // no radio button picked on a report page
    EXPECT_EQ(d->GridSize3(), 8);
    EXPECT_EQ(d->GridSize4(), 6);
    EXPECT_FALSE(d->ShowGrid());
    EXPECT_EQ(d->Workspace()->Logic().GapBetweenBands(), 5);

    // On a dialog page the units stay; the dialog-form step is still written.
    d->Workspace()->SetGridType(gtDialog);
    TObjectPtr<TqorOptionsEditor> dialog(Construct<TqorOptionsEditor>(d));
    // On a dialog page the unit buttons are disabled, so the Inches check is not applied.
    EXPECT_FALSE(dialog->CMRB->Enabled());
    dialog->InchesRB->SetIsChecked(true);
    dialog->PixelsE->SetText(QStringLiteral("12"));
    dialog->DialogFormE->SetText(QStringLiteral("10"));
    CloseWith(*dialog, mrOk);
    EXPECT_EQ(d->Units(), duPixels);
    // GridSize3 keeps 8 although PixelsE held 12.
    EXPECT_EQ(d->GridSize3(), 8);
    EXPECT_EQ(d->GridSize4(), 10);
    // The font boxes offer the installed families and the usual sizes.
    for (TComboBox* fonts : {dialog->MemoEditorFontCB, dialog->CodeWindowFontCB})
        EXPECT_GE(fonts->Items()->IndexOf(QStringLiteral("Liberation Sans")), 0);
    for (TComboBox* sizes : {dialog->MemoEditorSizeCB, dialog->CodeWindowSizeCB})
        EXPECT_GE(sizes->Items()->IndexOf(QStringLiteral("12")), 0);

    // A step or gap that is no number keeps OK from closing and writes nothing; a step of a
    // unit that cannot be chosen is not read.
    const struct {
        // CME holds the centimetre step. It is read with the gt1cm grid and not with gtDialog, so
        // x closes there. A gap of 5.5 is refused, while 7 is accepted.
        TqorGridType Grid;
        const char* Step;
        const char* Gap;
        bool Refused;
    } cases[] = {{gt1cm, "x", "5", true},
                 {gt1cm, "2", "5.5", true},
                 {gtDialog, "x", "5", false},
                 {gt1cm, "2", "7", false}};
    for (const auto& c : cases) {
        d->Workspace()->SetGridType(c.Grid);
        TObjectPtr<TqorOptionsEditor> bad(Construct<TqorOptionsEditor>(d));
        // Set to 3 in every case, so GridSize4 shows whether anything was written: 3 after a
        // close, still 10 after a refusal.
        bad->DialogFormE->SetText(QStringLiteral("3"));
        bad->CME->SetText(QString::fromLatin1(c.Step));
        bad->GapE->SetText(QString::fromLatin1(c.Gap));
        EXPECT_EQ(!RefusesOk(*bad).isEmpty(), c.Refused) << c.Step << " " << c.Gap;
        if (c.Refused) {
            // Forcing the close skips CloseQuery and raises the conversion error before GridSize4
            // changes.
            EXPECT_THROW(CloseWith(*bad, mrOk), EConvertError);
            EXPECT_EQ(d->GridSize4(), 10);
        } else {
            CloseWith(*bad, mrOk);
            EXPECT_EQ(d->GridSize4(), 3);
            // Restored to 10 so the next case starts from the same value.
            d->SetGridSize4(10);
        }
    }
}

TEST_F(EditReportTest, DesignerOptionsShowTheFontsInUseAlsoSizesOffTheList) {
    TqorDesignerForm* d = Open();
    // 13 is not among the offered sizes, so the dialog must add it to show it selected.
    d->CodeWindow()->FontSettings()->Font()->SetSize(13); // no standard size
    TObjectPtr<TqorOptionsEditor> dialog(Construct<TqorOptionsEditor>(d));
    dialog->FormShow(dialog.get());
    // Reads the selected item's text. The index must be valid for this.
    const auto shown = [](TComboBox* box) { return box->Items()->Strings(box->ItemIndex()); };
    EXPECT_EQ(shown(dialog->CodeWindowSizeCB), u"13");
    // Nothing chosen yet: the memo editor's own Arial 10.
    EXPECT_EQ(shown(dialog->MemoEditorFontCB), u"Arial");
    EXPECT_EQ(shown(dialog->MemoEditorSizeCB), u"10");
    // The sizes stay in order around the one added.
    const TStrings* sizes = dialog->CodeWindowSizeCB->Items();
    // Each size is below the next, so 13 was placed between its neighbours.
    for (int i = 1; i < sizes->Count(); ++i)
        EXPECT_LT(sizes->Strings(i - 1).toInt(), sizes->Strings(i).toInt());
}

TEST_F(EditReportTest, DesignerOptionsRestoreDefaultsWin) {
    TqorDesignerForm* d = Open();
    d->SetShowGrid(false);
    d->SetGridSize3(9);
    TObjectPtr<TqorOptionsEditor> dialog(Construct<TqorOptionsEditor>(d));
    // Restoring defaults also sets the modal result to mrOk. The close then writes the defaults:
    // grid shown and GridSize3 of 4.
    dialog->RestoreDefaultsBClick(nullptr);
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    CloseWith(*dialog, mrOk);
    EXPECT_TRUE(d->ShowGrid());
    EXPECT_EQ(d->GridSize3(), 4);
}

TEST_F(EditReportTest, StyleEditorWorksOnACopy) {
    Open(); // a new report's defaults first
    TqorStyleItem* bold = report->Styles()->Add();
    bold->SetName(QStringLiteral("Bold"));
    // An ARGB colour value with full alpha.
    bold->SetColor(0xFFFF0000);
    QTemporaryDir dir;
    // Each pass opens a new dialog that edits its own copy of the style list. Cancel therefore
    // leaves the report's styles as just Bold.
    for (TModalResult result : {mrCancel, mrOk}) {
        TObjectPtr<TqorStyleEditorForm> dialog(Construct<TqorStyleEditorForm>(designer.get()));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Style Editor"));
        dialog->FormShow(dialog.get());
        ASSERT_NE(dialog->SelectedStyle(), nullptr);
        ASSERT_EQ(dialog->SelectedStyle()->Name(), QStringLiteral("Bold"));
        EXPECT_TRUE(dialog->ColorB->Enabled());
        // AddBClick starts a name edit in the tree, and EndEdit(false) ends it without taking any
        // typed text.
        dialog->AddBClick(nullptr);
        dialog->StylesTV->EndEdit(false);
        ASSERT_EQ(dialog->Styles()->Count(), 2);
        EXPECT_EQ(dialog->SelectedStyle(), dialog->Styles()->Items(1));
        // The colour goes to the selected style, which is the newly added one.
        dialog->ColorChosen(0xFF00FF00);
        EXPECT_EQ(dialog->Styles()->Items(1)->Color(), 0xFF00FF00u);
        // Deleting the last selects the new last; deleting the only one leaves none selected.
        dialog->DeleteBClick(nullptr);
        EXPECT_EQ(dialog->SelectedStyle(), dialog->Styles()->Items(0));
        dialog->DeleteBClick(nullptr);
        EXPECT_EQ(dialog->SelectedStyle(), nullptr);
        EXPECT_FALSE(dialog->ColorB->Enabled());
        // With no style selected, the sample paints white at its centre.
        QImage sample(50, 20, QImage::Format_ARGB32);
        TCanvas canvas(&sample);
        dialog->PaintBoxPaint(nullptr, &canvas, TRectF(0, 0, 50, 20));
        EXPECT_EQ(sample.pixel(10, 10), 0xFFFFFFFFu);

        // EndEdit(true) takes the typed text as the new style's name.
        dialog->AddBClick(nullptr);
        dialog->StylesTV->EditBox()->SetText(QStringLiteral("Header"));
        dialog->StylesTV->EndEdit(true);
        EXPECT_EQ(dialog->Styles()->Items(0)->Name(), QStringLiteral("Header"));
        auto& headless = static_cast<THeadlessInteraction&>(Interaction());
        // QueueFiles answers the next file prompt. The saved file gets .qs3 appended to the chosen
        // name.
        headless.QueueFiles({dir.filePath(QStringLiteral("styles"))});
        dialog->SaveBClick(nullptr);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("styles.qs3"))));
        // A file that is no style file raises and keeps the list and its items.
        const QString bad = dir.filePath(QStringLiteral("bad.qs3"));
        {
            QFile f(bad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a style file");
        }
        headless.QueueFiles({bad});
        EXPECT_ANY_THROW(dialog->LoadBClick(nullptr));
        ASSERT_EQ(dialog->Styles()->Count(), 1);
        // Re-reads the selection from the tree after the failed load.
        dialog->StylesTVClick(nullptr);
        EXPECT_EQ(dialog->SelectedStyle()->Name(), QStringLiteral("Header"));
        // FormHide with the result set is where OK copies the dialog's list back to the report.
        // After Cancel the report keeps its styles.
        dialog->SetModalResult(result);
        dialog->FormHide(dialog.get());
        if (result == mrCancel) {
            ASSERT_EQ(report->Styles()->Count(), 1);
            EXPECT_EQ(report->Styles()->Items(0)->Name(), QStringLiteral("Bold"));
        }
    }
    ASSERT_EQ(report->Styles()->Count(), 1);
    EXPECT_EQ(report->Styles()->Items(0)->Name(), QStringLiteral("Header"));
}

TEST_F(EditReportTest, TabOrderMovesControlsPastOtherObjects) {
    auto* page = Construct<TqorDialogPage>(report.get());
    page->SetName(QStringLiteral("DialogPage1"));
    auto* first = Construct<TTestControl>(page);
    first->SetName(QStringLiteral("Button1"));
    auto* other = Construct<TqorMemoView>(page); // not a dialog control: stays where it is
    other->SetName(QStringLiteral("Memo1"));
    auto* second = Construct<TTestControl>(page);
    second->SetName(QStringLiteral("Button2"));
    Open();
    designer->SetPage(page);
    designer->SelectedObjects().clear();

    // OK runs first and keeps its swap. The Cancel pass swaps again, and its swap must be undone.
    for (TModalResult result : {mrOk, mrCancel}) {
        TObjectPtr<TqorTabOrderEditorForm> dialog(Construct<TqorTabOrderEditorForm>(designer.get()));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Tab Order"));
        // Only the two test controls are listed, not the memo.
        ASSERT_EQ(dialog->ControlsLB->Items()->Count(), 2);
        const QString top = dialog->ControlsLB->Items()->Strings(0);
        dialog->ControlsLB->SetItemIndex(0);
        dialog->UpBClick(nullptr); // first line: nothing
        // Down moves both the item and the selection. In the page's objects the two controls trade
        // places around Memo1, which keeps index 1.
        dialog->DownBClick(nullptr);
        EXPECT_EQ(dialog->ControlsLB->ItemIndex(), 1);
        EXPECT_EQ(dialog->ControlsLB->Items()->Strings(1), top);
        EXPECT_EQ(page->Objects().indexOf(other), 1);
        // Tab orders are renumbered from 0 in list order after the move.
        EXPECT_EQ(ObjectAs<TqorDialogControl>(dialog->ControlsLB->Items()->Objects(0))->Control()->TabOrder(),
                  0);
        EXPECT_EQ(ObjectAs<TqorDialogControl>(dialog->ControlsLB->Items()->Objects(1))->Control()->TabOrder(),
                  1);
        dialog->DownBClick(nullptr); // last line: nothing
        CloseWith(*dialog, result);
    }
    // OK kept Button2 before Button1; the cancelled second swap was put back.
    EXPECT_EQ(page->Objects(), (QList<TqorComponent*>{second, other, first}));
}

} // namespace
