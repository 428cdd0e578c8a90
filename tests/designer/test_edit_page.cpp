// The page dialog (paper, orientation, columns, subreport pages, lengths in the designer's
// unit, boxes checked before anything applies) and the data band and group dialogs.
#include "designer/qorEditBand.h"
#include "designer/qorEditGroup.h"
#include "designer/qorEditPage.h"
#include "platform/Formatting.h"
#include "platform/Interaction.h"
#include "test_edit_support.h"

namespace {

// Extends EditDialogTest, whose page, designer, report, data and group objects the tests below
// use. It adds only a helper that builds the page dialog.
class EditPageTest : public EditDialogTest {
protected:
    // Builds a new page dialog owned by the designer on each call. The dialog then shows the
    // page's values as they stand at that moment, so a test that changes the page must call this
    // again.
    TObjectPtr<TqorPageEditorForm> PageDialog() {
        return TObjectPtr<TqorPageEditorForm>(Construct<TqorPageEditorForm>(designer.get()));
    }
};

TEST_F(EditPageTest, OrientationAndColumns) {
    // In the default cm unit the 210 mm width shows as 21, with no trailing zeros.
    page->SetSizeAndDimensions(9, 210, 297); // A4
    auto dialog = PageDialog();
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Page Options"));
    EXPECT_EQ(dialog->UnitL1->Text(), QStringLiteral("cm"));
    EXPECT_EQ(dialog->WidthE->Text(), QStringLiteral("21"));
    EXPECT_TRUE(dialog->PortraitRB->IsChecked());
    // The printer's dimensions for the new orientation.
    dialog->LandscapeRB->SetIsChecked(true);
    // Values filled in by a turn carry two decimals: 297 mm shows as 29.70, unlike the 21 shown on
    // opening.
    EXPECT_EQ(dialog->WidthE->Text(), QStringLiteral("29.70"));
    EXPECT_EQ(dialog->HeightE->Text(), QStringLiteral("21"));
    // Portrait is restored before the column count changes, so the columns are computed over the
    // 210 mm width.
    dialog->LandscapeRB->SetIsChecked(false);
    dialog->PortraitRB->SetIsChecked(true);
    // Two columns over 210 mm less 10 mm margins: 9.5 cm each.
    dialog->ColumnsNumberS->SetValue(2);
    EXPECT_EQ(dialog->ColumnWidthE->Text(), QStringLiteral("9.50"));
    // Positions start at 0 and step by the column width, giving 0 and 9.50.
    EXPECT_EQ(dialog->ColumnPositionsM->Lines()->ToStringList(), QStringList({"0", "9.50"}));
    // Landscape is set after the columns were computed, so the column width stays 95 mm while the
    // paper becomes 297 x 210.
    dialog->LandscapeRB->SetIsChecked(true);
    // 2 cm is stored as 20 mm.
    dialog->MarginTopE->SetText(QStringLiteral("2"));
    EXPECT_TRUE(CloseWith(*dialog, mrOk));
    EXPECT_EQ(page->Orientation(), poLandscape);
    EXPECT_EQ(page->PaperWidth(), 297);
    EXPECT_EQ(page->PaperHeight(), 210);
    EXPECT_EQ(page->TopMargin(), 20); // as typed, not turned
    // The 9.50 cm column is stored in millimetres as 95.
    EXPECT_EQ(page->ColumnWidth(), 95);
    EXPECT_EQ(page->ColumnPositions()->ToStringList(), QStringList({"0", "95"}));
}

TEST_F(EditPageTest, PaperEntries) {
    // A paper the printer does not know opens on the custom size.
    page->SetSizeAndDimensions(9999, 100, 150);
    auto dialog = PageDialog();
    // The custom entry's index is read from the dialog, not assumed. Its text must match the
    // printer's first paper name.
    const int custom = dialog->SizeCB->ItemIndex();
    ASSERT_GE(custom, 0);
    EXPECT_EQ(dialog->SizeCB->Items()->Strings(custom), qorPrinters()->Printer()->Papers()[0].Name);
    // Typing a size picks the first entry and keeps the typed dimensions, also on a turn.
    page->SetSizeAndDimensions(9, 210, 297);
    // The dialog is rebuilt so it reads the A4 page set just above.
    dialog = PageDialog();
    // Editing the width switches the size box to entry 0, the same entry the unknown paper opened
    // on.
    dialog->WidthE->SetText(QStringLiteral("12"));
    EXPECT_EQ(dialog->SizeCB->ItemIndex(), 0);
    EXPECT_EQ(dialog->WidthE->Text(), QStringLiteral("12"));
    // The turn moves the typed 12 into the height, and the width shows the A4 height of 297 mm as
    // 29.70.
    dialog->LandscapeRB->SetIsChecked(true);
    EXPECT_EQ(dialog->WidthE->Text(), QStringLiteral("29.70"));
    EXPECT_EQ(dialog->HeightE->Text(), QStringLiteral("12"));
    EXPECT_TRUE(CloseWith(*dialog, mrOk));
    // OK stores entry 0's paper number together with the turned 297 x 120 mm dimensions.
    EXPECT_EQ(page->PaperSize(), qorPrinters()->Printer()->Papers()[0].Number);
    EXPECT_EQ(page->PaperWidth(), 297);
    EXPECT_EQ(page->PaperHeight(), 120);
}

TEST_F(EditPageTest, LengthsFollowTheUnitAndTheProcessSeparator) {
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = u',';
    // The scope applies the comma-separated settings while it lives, so the dialog formats and
    // reads lengths with them.
    FormatSettingsScope scope(comma);
    designer->SetUnits(duInches);
    page->SetSizeAndDimensions(9, 210, 297);
    auto dialog = PageDialog();
    EXPECT_EQ(dialog->UnitL3->Text(), QStringLiteral("in"));
    // 210 mm / 25.4 = 8.2677 in, shown with two decimals and a comma.
    EXPECT_EQ(dialog->WidthE->Text(), QStringLiteral("8,27"));
    dialog->WidthE->SetText(QStringLiteral("8,5"));
    dialog->MarginLeftE->SetText(QStringLiteral("1.5")); // either separator is read
    // With one column, the only stored position is 0.
    dialog->ColumnsNumberS->SetValue(1);
    EXPECT_TRUE(CloseWith(*dialog, mrOk));
    // 8.5 in x 25.4 = 215.9 mm.
    EXPECT_NEAR(double(page->PaperWidth()), 215.9, 1e-9);
    // 1.5 in x 25.4 = 38.1 mm, read although it uses the point.
    EXPECT_NEAR(double(page->LeftMargin()), 38.1, 1e-9);
    // Stored numbers keep the point.
    EXPECT_TRUE(page->ColumnPositions()->Strings(0) == QStringLiteral("0"));
}

TEST_F(EditPageTest, CharactersAreWholeCellsOfTheDesigner) {
    designer->SetUnits(duChars);
    page->SetSizeAndDimensions(9, 210, 297);
    page->SetLeftMargin(10);
    page->SetTopMargin(10);
    auto dialog = PageDialog();
    EXPECT_EQ(dialog->UnitL1->Text(), QStringLiteral("chr"));
    // 9.6 x 17 pixel cells at 3.77953 pixels per millimetre.
    const struct {
        TEdit* TqorPageEditorForm::*Box;
        const char* Text;
    } shown[] = {
        {&TqorPageEditorForm::WidthE, "83"},
        {&TqorPageEditorForm::HeightE, "66"},
        {&TqorPageEditorForm::MarginLeftE, "4"},
        {&TqorPageEditorForm::MarginTopE, "2"},
    };
    for (const auto& c : shown)
        EXPECT_EQ(((*dialog).*c.Box)->Text(), QString::fromLatin1(c.Text)) << c.Text;
    // And back: a typed size and margin are whole cells too.
    dialog->WidthE->SetText(QStringLiteral("83"));
    // 4.4 is cut to 4 whole cells before it is stored.
    dialog->MarginLeftE->SetText(QStringLiteral("4.4"));
    EXPECT_TRUE(CloseWith(*dialog, mrOk));
    // 83 cells x 9.6 = 796.8 px, and / 3.77953 = 210.8199 mm.
    EXPECT_NEAR(double(page->PaperWidth()), 210.81986385, 1e-8);
    // 4 cells x 9.6 = 38.4 px, which is 10.16 mm.
    EXPECT_NEAR(double(page->LeftMargin()), 4 * 9.6 / 3.77953, 1e-9);
}

TEST_F(EditPageTest, BadBoxesKeepTheDialogOpenAndApplyNothing) {
    auto& headless = static_cast<THeadlessInteraction&>(Interaction());
    // A zero height and a negative margin are refused just as a word is. A text that mixes comma
    // and point is not read as a number.
    const struct {
        TEdit* TqorPageEditorForm::*Box;
        const char* Text;
    } cases[] = {
        {&TqorPageEditorForm::WidthE, "wide"},
        {&TqorPageEditorForm::HeightE, "0"},
        {&TqorPageEditorForm::MarginBottomE, "-1"},
        {&TqorPageEditorForm::ColumnWidthE, "1,2.3"},
    };
    // The serialized page taken before any dialog opens. Every refused OK must leave it unchanged.
    const QString before = Serial(page);
    for (const auto& c : cases) {
        auto dialog = PageDialog();
        // Valid edits to other boxes go along with the bad one. This shows that one bad box blocks
        // them all, not only its own.
        dialog->LandscapeRB->SetIsChecked(true);
        dialog->MarginLeftE->SetText(QStringLiteral("3"));
        ((*dialog).*c.Box)->SetText(QString::fromLatin1(c.Text));
        // Cleared for each case so the count covers only this case's OK.
        headless.ClearRequests();
        EXPECT_FALSE(CloseWith(*dialog, mrOk)) << c.Text;
        EXPECT_EQ(headless.Requests().size(), 1u) << c.Text; // the error is shown
        EXPECT_EQ(Serial(page), before) << c.Text;
    }
    auto dialog = PageDialog();
    // A column position that is not a number also blocks OK.
    dialog->ColumnPositionsM->SetText(QStringLiteral("0\nhalf"));
    EXPECT_FALSE(CloseWith(*dialog, mrOk));
    EXPECT_EQ(Serial(page), before);
}

TEST_F(EditPageTest, OkReachesThePagesOfSubreports) {
    // A subreport in the data band whose page, Page2, is parented to the report as a second report
    // page.
    auto* subreport = Construct<TqorSubreport>(data);
    subreport->SetName(QStringLiteral("Subreport1"));
    auto* inner = Construct<TqorReportPage>(report.get());
    inner->SetParent(report.get());
    inner->SetName(QStringLiteral("Page2"));
    subreport->SetPage(inner);
    auto dialog = PageDialog();
    dialog->LandscapeRB->SetIsChecked(true);
    dialog->EndlessHeightCB->SetIsChecked(true);
    EXPECT_TRUE(CloseWith(*dialog, mrOk));
    // Both the main page and the subreport's page take the landscape and endless-height settings
    // made once in the dialog.
    for (TqorReportPage* p : {page, inner}) {
        EXPECT_EQ(p->Orientation(), poLandscape);
        EXPECT_TRUE(p->EndlessHeight);
    }
    // The page of a subreport has no dialog of its own.
    auto editor = EditorOf(inner, {inner});
    // Edit returns false because no dialog opens.
    EXPECT_FALSE(editor->Edit());
}

TEST_F(EditPageTest, DataBandDialog) {
    auto* orders = Construct<TqorUserDataSet>(nullptr);
    dataSets.emplace_back(orders);
    orders->SetUserName(QStringLiteral("Orders"));
    report->DataSets()->Add(orders);
    TObjectPtr<TqorDataBandEditorForm> dialog(Construct<TqorDataBandEditorForm>(designer.get()));
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Select DataSet"));
    dialog->DataBand = data;
    dialog->FormShow();
    // The list holds the not-assigned entry, then the report's datasets. Customers, at index 1,
    // starts selected.
    EXPECT_EQ(dialog->DatasetsLB->Items()->ToStringList(),
              QStringList({"[not assigned]", "Customers", "Orders"}));
    EXPECT_EQ(dialog->DatasetsLB->ItemIndex(), 1);
    // A record count typed first is reset to 0 once a real dataset is picked, and OK stores that 0
    // as RowCount.
    dialog->RecordsS->SetValue(5);
    dialog->DatasetsLB->SetItemIndex(2); // a dataset: no record count
    EXPECT_EQ(dialog->RecordsS->Value(), 0);
    EXPECT_TRUE(CloseWith(*dialog, mrOk));
    EXPECT_EQ(data->DataSet(), orders);
    EXPECT_EQ(data->RowCount(), 0);
}

TEST_F(EditPageTest, GroupDialogSplitsTheCondition) {
    // A condition of the form dataset."field" whose field exists is split into the dataset and
    // field boxes. A field that is not found sends the whole text to the expression box. An empty
    // condition still checks the data-field option and selects Customers with no field.
    const struct {
        const char* Condition;
        const char* Option;
        const char* DataSet;
        const char* Field;
        const char* Expression;
    } cases[] = {
        {"Customers.\"Company\"", "DataFieldRB", "Customers", "Company", ""},
        {"[Year]", "ExpressionRB", "", "", "[Year]"},
        {"Customers.\"Missing\"", "ExpressionRB", "", "", "Customers.\"Missing\""},
        {"", "DataFieldRB", "Customers", "", ""},
    };
    for (const auto& c : cases) {
        group->Condition = QString::fromLatin1(c.Condition);
        group->OutlineText = QStringLiteral("old");
        TObjectPtr<TqorGroupEditorForm> dialog(Construct<TqorGroupEditorForm>(designer.get()));
        EXPECT_EQ(dialog->Caption(), QStringLiteral("Group"));
        dialog->SetGroupHeader(group);
        dialog->FormShow();
        // Returns an empty string when nothing is selected, so empty DataSet and Field columns
        // also mean no selection.
        const auto picked = [](TComboBox* box) {
            return box->ItemIndex() < 0 ? QString() : box->Items()->Strings(box->ItemIndex());
        };
        EXPECT_TRUE(Named<TRadioButton>(dialog.get(), c.Option)->IsChecked()) << c.Condition;
        EXPECT_EQ(picked(dialog->DataSetCB), QString::fromLatin1(c.DataSet)) << c.Condition;
        EXPECT_EQ(picked(dialog->DataFieldCB), QString::fromLatin1(c.Field)) << c.Condition;
        EXPECT_EQ(dialog->ExpressionE->Text(), QString::fromLatin1(c.Expression)) << c.Condition;
        // The expression box is enabled only while the expression option is checked.
        EXPECT_EQ(dialog->ExpressionE->Enabled(), dialog->ExpressionRB->IsChecked());
        // With OutlineText set to old, the outline box opens checked.
        EXPECT_TRUE(dialog->OutlineCB->IsChecked());
        // OK without changes keeps the condition; unticking the outline clears its text.
        dialog->OutlineCB->SetIsChecked(false);
        EXPECT_TRUE(CloseWith(*dialog, mrOk));
        EXPECT_EQ(group->Condition, QString::fromLatin1(c.Condition));
        EXPECT_TRUE(group->OutlineText.isEmpty());
    }
}

} // namespace
