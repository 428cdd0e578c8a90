// The preview's page-settings dialog: units, filling, validation before applying, and the
// preview's page-setup command on the current page, on all pages and on pages from a file.
#include "engine/qorPreviewPageSettings.h"
#include "engine/qorPreview_control.h"
#include "foundation/qorRes.h"
#include "platform/IniFiles.h"
#include "platform/Interaction.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorModalForm.h"
#include "report/qorPrinter.h"
#include "test_previewpages_support.h"

#include <QTemporaryDir>

// Fixture with one page that has 10 mm margins and a page-settings dialog bound to that page and
// to the report.
class PageSettingsTest : public PreviewPagesTest {
protected:
    void SetUp() override {
        PreviewPagesTest::SetUp();
        page = AddReportPage();
        page->SetLeftMargin(10);
        page->SetTopMargin(10);
        page->SetRightMargin(10);
        page->SetBottomMargin(10);
        dialog.reset(Construct<TqorPageSettingsForm>());
        dialog->Page = page;
        dialog->Report = report.get();
    }
    // The report's settings file with the designer's unit.
    void UseUnits(int units) {
        // Writes Units under the designer form's section of the report's settings file; the dialog
        // reads it when FormShow runs.
        report->SetIniFile(dir.filePath(QStringLiteral("settings.ini")));
        TObjectPtr<TCustomIniFile> ini(report->GetIniFile());
        ini->WriteInteger(QStringLiteral("Form.TqorDesignerForm"), QStringLiteral("Units"), units);
        ini->UpdateFile();
    }

    QTemporaryDir dir;
    TqorReportPage* page = nullptr;
    TObjectPtr<TqorPageSettingsForm> dialog;
};

TEST_F(PageSettingsTest, ShowsThePageInTheDesignersUnit) {
    struct Case {
        int Units;
        const char* Width;
        const char* Height;
        const char* Margin;
        const char* Unit;
    };
    // Units -1 writes no file, giving centimetres; 1 gives inches; 2 and 3 also give centimetres.
    // Whole values are shown without decimals and the rest with two, so 21 and 29.70.
    for (const Case& c : {Case{-1, "21", "29.70", "1", "uCm"}, Case{1, "8.27", "11.69", "0.39", "uInch"},
                          Case{2, "21", "29.70", "1", "uCm"}, Case{3, "21", "29.70", "1", "uCm"}}) {
        if (c.Units >= 0) UseUnits(c.Units);
        dialog->FormShow(dialog.get());
        EXPECT_EQ(dialog->WidthE->Text(), QLatin1String(c.Width)) << c.Units;
        EXPECT_EQ(dialog->HeightE->Text(), QLatin1String(c.Height)) << c.Units;
        EXPECT_EQ(dialog->MarginLeftE->Text(), QLatin1String(c.Margin)) << c.Units;
        EXPECT_EQ(dialog->UnitL6->Text(), qorResources()->Get(QLatin1String(c.Unit))) << c.Units;
    }
    EXPECT_TRUE(dialog->PortraitRB->IsChecked());
    EXPECT_TRUE(dialog->PortraitImg->Visible());
    EXPECT_FALSE(dialog->LandscapeImg->Visible());
    // NeedRebuild is true after showing, before anything is applied.
    EXPECT_TRUE(dialog->NeedRebuild());
}

TEST_F(PageSettingsTest, ThePaperBoxShowsThePagesPaperAndOkKeepsThePaperChosen) {
    // Returns the paper name selected in the size box.
    auto shown = [this] { return dialog->SizeCB->Items()->Strings(dialog->SizeCB->ItemIndex()); };
    dialog->FormShow(dialog.get());
    EXPECT_EQ(shown(), u"A4");
    EXPECT_GT(dialog->SizeCB->Items()->Count(), 40);

    // Another paper brings its size, turned with the orientation; typing a size makes it custom.
    dialog->SizeCB->SetItemIndex(dialog->SizeCB->Items()->IndexOf(QStringLiteral("A5")));
    EXPECT_EQ(dialog->WidthE->Text(), u"14.80");
    EXPECT_EQ(dialog->HeightE->Text(), u"21");
    dialog->LandscapeRB->SetIsChecked(true);
    EXPECT_EQ(dialog->WidthE->Text(), u"21");
    EXPECT_EQ(dialog->HeightE->Text(), u"14.80");
    // Apply stores the sizes in millimetres: 21 cm becomes 210 and 14.80 becomes 148.
    dialog->Apply();
    EXPECT_EQ(page->PaperSize(), 11);
    EXPECT_EQ(page->Orientation(), poLandscape);
    EXPECT_EQ(page->PaperWidth(), 210);
    EXPECT_EQ(page->PaperHeight(), 148);

    dialog->FormShow(dialog.get());
    EXPECT_EQ(shown(), u"A5");
    // Typing a width moves the box to item 0; Apply then stores qorCustomPaper and the next show
    // names it with the prCustom resource.
    dialog->WidthE->SetText(QStringLiteral("20"));
    EXPECT_EQ(dialog->SizeCB->ItemIndex(), 0);
    dialog->Apply();
    EXPECT_EQ(page->PaperSize(), qorCustomPaper);
    dialog->FormShow(dialog.get());
    EXPECT_EQ(shown(), qorResources()->Get(QStringLiteral("prCustom")));
}

TEST_F(PageSettingsTest, OkAppliesEveryFieldAndCancelNone) {
    // Showing fills the fields; the hook then edits them as a user would.
    auto edit = [](TModalResult result) {
        return [result](TCommonCustomForm& form) {
            auto& d = static_cast<TqorPageSettingsForm&>(form);
            // A comma as decimal separator and spaces around a number are both accepted: 15,5 cm
            // becomes 155 mm and " 20 " becomes 200 mm.
            d.WidthE->SetText(QStringLiteral("15,5"));
            d.HeightE->SetText(QStringLiteral(" 20 "));
            d.MarginTopE->SetText(QStringLiteral("2"));
            d.ApplyToCurRB->SetIsChecked(true);
            form.SetModalResult(result);
        };
    };
    auto previous = qorSetModalFormHook(edit(mrCancel));
    EXPECT_EQ(qorShowModal(*dialog), mrCancel);
    // Cancel applies nothing, so the width stays 210.
    EXPECT_EQ(page->PaperWidth(), 210);

    qorSetModalFormHook(edit(mrOk));
    EXPECT_EQ(qorShowModal(*dialog), mrOk);
    qorSetModalFormHook(previous);
    EXPECT_EQ(page->PaperWidth(), 155);
    EXPECT_EQ(page->PaperHeight(), 200);
    EXPECT_EQ(page->TopMargin(), 20);
    // With the current page chosen, NeedRebuild is false after OK.
    EXPECT_FALSE(dialog->NeedRebuild());
}

TEST_F(PageSettingsTest, ABadFieldIsReportedAndNothingIsApplied) {
    dialog->FormShow(dialog.get());
    dialog->WidthE->SetText(QStringLiteral("30"));
    dialog->MarginBottomE->SetText(QStringLiteral("two"));
    // Validate returns the first edit whose text will not convert; Apply throws, and even the
    // valid width of 30 is not stored.
    EXPECT_EQ(dialog->Validate(), dialog->MarginBottomE);
    EXPECT_THROW(dialog->Apply(), EConvertError);
    EXPECT_EQ(page->PaperWidth(), 210);

    HeadlessInteractionScope headless;
    bool canClose = true;
    dialog->SetModalResult(mrOk);
    // OnCloseQuery with mrOk validates first, refuses to close on the bad field and shows the
    // conversion message once.
    dialog->OnCloseQuery(dialog.get(), canClose);
    EXPECT_FALSE(canClose);
    ASSERT_EQ(headless->Requests().size(), 1u);
    EXPECT_EQ(headless->Requests()[0].Message.Text, u"'two' is not a valid floating point value");
}

TEST_F(PageSettingsTest, PreviewAppliesToTheCurrentPageOrToEveryPageFromAFile) {
    report.reset(Construct<TqorReport>());
    // A fresh report set to rethrow errors, so a failure in the rebuild shows up in the test
    // instead of being swallowed.
    report->EngineOptions()->SetNewSilentMode(simReThrow);
    Engine()->FinalPass = true;
    PrepareRows(3, 2);
    TObjectPtr<TForm> form(Construct<TForm>());
    auto* preview = Construct<TqorPreview>(form.get());
    preview->SetParent(form.get());
    report->SetPreview(preview);

    // The current page only.
    preview->SetPageNo(2);
    auto previous = qorSetModalFormHook([](TCommonCustomForm& f) {
        auto& d = static_cast<TqorPageSettingsForm&>(f);
        d.LandscapeRB->SetIsChecked(true);
        d.ApplyToCurRB->SetIsChecked(true);
        f.SetModalResult(mrOk);
    });
    // Only page 2, index 1, turns landscape; its laid-out width becomes 1123, the A4 height in
    // pixels.
    preview->PageSetupDlg();
    EXPECT_EQ(Pages()->GetPage(1)->Orientation(), poLandscape);
    EXPECT_EQ(Pages()->GetPage(0)->Orientation(), poPortrait);
    EXPECT_EQ(preview->Workspace()->PageList().Items(1).Width, 1123);

    // Pages from a file have no template to build again from: every page changes, none goes.
    const QString file = dir.filePath(QStringLiteral("three.qp3"));
    Pages()->SaveToFile(file);
    preview->LoadFromFile(file);
    qorSetModalFormHook([](TCommonCustomForm& f) {
        auto& d = static_cast<TqorPageSettingsForm&>(f);
        d.WidthE->SetText(QStringLiteral("10"));
        d.ApplyToAllRB->SetIsChecked(true);
        f.SetModalResult(mrOk);
    });
    // Ten centimetres applied to every loaded page gives 100 mm on each, the count stays 3 and the
    // third page's text is unchanged.
    preview->PageSetupDlg();
    qorSetModalFormHook(previous);
    ASSERT_EQ(preview->PageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Pages()->GetPage(i)->PaperWidth(), 100) << i;
    EXPECT_EQ(TextsOf(Pages()->GetPage(2)).first(), u"p2 r0");
}
