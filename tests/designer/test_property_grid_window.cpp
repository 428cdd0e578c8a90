// The inspector's editors in the designer window: positions in the window's unit, and an
// event handler opened in the window's code page, unless the options forbid the script.
#include "designer/qorDesgnEditors_props.h"
#include "designer/qorDesgn_options.h"
#include "designer/qorInsp.h"
#include "designer/vuk_synmemo.h"
#include "test_designer_support.h"

namespace {

// Each test gets a designer form whose page holds MasterData1 with Memo1 at left 48 and width 96,
// an inspector on the form, and the memo as the only selected object.
class InspectorWindowTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        qorRegisterDesignerPropertyEditors();
        form = Open();
        auto* band = Construct<TqorMasterData>(form->Page());
        band->SetName(QStringLiteral("MasterData1"));
        memo = Construct<TqorMemoView>(band);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(48, 0, 96, 20);
        inspector = Construct<TqorObjectInspector>(form);
        // The selection list is filled before the inspector receives its address, so the inspector
        // is pointed at a list that already holds the memo.
        form->SelectedObjects() = {memo};
        inspector->SetSelectedObjects(&form->SelectedObjects());
    }
    // Returns the index of the first row whose editor has that name, or -1 when no row does; only
    // the rows the inspector lists at the time of the call are searched.
    int Row(const QString& name) const {
        for (int i = 0; i < inspector->Count(); ++i)
            if (inspector->GetItem(i)->Editor()->GetName() == name) return i;
        return -1;
    }
    // Runs the editor of the Events tab's OnBeforePrint row.
    void EditOnBeforePrint() {
        // The tab is switched before Row runs, because Row only searches the rows the inspector
        // lists at that moment.
        inspector->Tabs()->SetTabIndex(1);
        inspector->SetItemIndex(Row(QStringLiteral("OnBeforePrint")));
        // The inspector's own edit button is passed as the sender, as a click on that button would
        // pass it.
        inspector->EditBtnClick(inspector->EditBtn);
    }

    TqorDesignerForm* form = nullptr;
    TqorMemoView* memo = nullptr;
    TqorObjectInspector* inspector = nullptr; // owned by the window
};

TEST_F(InspectorWindowTest, PositionsInTheWindowsUnit) {
    // With units set to inches and the rows rebuilt, left 48 reads 0.50 and width 96 reads 1, so
    // 96 design units make one inch here.
    form->SetUnits(duInches);
    inspector->UpdateProperties();
    inspector->SetItemIndex(Row(QStringLiteral("Left")));
    EXPECT_EQ(inspector->Edit1->Text(), QStringLiteral("0.50"));
    inspector->SetItemIndex(Row(QStringLiteral("Width")));
    EXPECT_EQ(inspector->Edit1->Text(), QStringLiteral("1"));
}

// A value longer than its box is selected whole and shows its beginning, not its end.
TEST_F(InspectorWindowTest, AValueLongerThanItsBoxShowsItsBeginning) {
    inspector->SetItemIndex(Row(QStringLiteral("DataSet")));
    const QString value = inspector->Edit1->Text();
    // Stops the test unless the value has more than three characters, so the selection and caret
    // checks run on a value of some length.
    ASSERT_GT(value.size(), 3);
    EXPECT_EQ(inspector->Edit1->SelText(), value);
    EXPECT_EQ(inspector->Edit1->CaretPosition(), 0);
}

TEST_F(InspectorWindowTest, AHandlerOpensInTheCodePage) {
    // The line count is taken first: the handler must add exactly five lines, start the code with
    // its procedure header, put the caret at column 3, row 3, and leave the form with no page
    // shown.
    const int lines = form->Code()->Count();
    EditOnBeforePrint();
    EXPECT_EQ(memo->OnBeforePrint, QStringLiteral("Memo1OnBeforePrint"));
    EXPECT_EQ(form->Page(), nullptr);
    EXPECT_EQ(form->Code()->Count(), lines + 5);
    EXPECT_EQ(form->Code()->Get(0), QStringLiteral("procedure Memo1OnBeforePrint(Sender: TqorComponent);"));
    EXPECT_EQ(form->CodeWindow()->GetPos().X, 3);
    EXPECT_EQ(form->CodeWindow()->GetPos().Y, 3);
}

TEST_F(InspectorWindowTest, OptionsThatForbidTheScriptLeaveItAlone) {
    // The options object has no owner and its TObjectPtr frees it at the end of the test; with
    // drDontEditReportScript set, the edit must leave the handler name empty, the code unchanged
    // and the page still shown.
    TObjectPtr<TqorDesigner> options(Construct<TqorDesigner>(nullptr));
    options->SetRestrictions(TqorDesignerRestrictions{drDontEditReportScript});
    const int lines = form->Code()->Count();
    EditOnBeforePrint();
    EXPECT_EQ(memo->OnBeforePrint, QString());
    EXPECT_EQ(form->Code()->Count(), lines);
    EXPECT_NE(form->Page(), nullptr);
}

} // namespace
