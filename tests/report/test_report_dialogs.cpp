// The report's own windows, driven headless.
#include "test_report_doubles.h"

#include "foundation/qorRes.h"
#include "report/qorClass_report_pages.h"
#include "report/qorDialogForm.h"
#include "report/qorInheritError.h"
#include "report/qorModalForm.h"
#include "report/qorPassw.h"
#include "report/qorProgress.h"

#include <QApplication>

namespace {

using ReportDialogsTest = ReportObjectTest;

// Execute's arguments, as the checks read them, are the bar's maximum, the message, whether Cancel
// shows and whether the bar shows. With Cancel and no bar the message sits at y 35.
TEST_F(ReportDialogsTest, ProgressWithoutBarPlacesTheMessageLower) {
    TObjectPtr<TqorProgress> progress(Construct<TqorProgress>());
    EXPECT_EQ(progress->Width(), 271);
    EXPECT_EQ(progress->Height(), 147);
    EXPECT_EQ(progress->CancelB->Text(), "Cancel");
    progress->Execute(0, "", true, false);
    EXPECT_TRUE(progress->Visible());
    EXPECT_TRUE(progress->CancelB->Visible());
    EXPECT_FALSE(progress->Bar->Visible());
    EXPECT_EQ(progress->LMessage->Position()->Y(), 35);

    // A second Execute on the same window lays it out again. Here Cancel is hidden, the bar is
    // shown with maximum 3, and the message moves up to y 15 to leave room for the bar.
    progress->Execute(3, "Printing", false, true);
    EXPECT_FALSE(progress->CancelB->Visible());
    EXPECT_TRUE(progress->Bar->Visible());
    EXPECT_EQ(progress->LMessage->Position()->Y(), 15);
    EXPECT_EQ(progress->LMessage->Text(), "Printing");
    EXPECT_EQ(progress->Bar->Max(), 3);
}

TEST_F(ReportDialogsTest, ProgressTicksWithinItsRange) {
    TObjectPtr<TqorProgress> progress(Construct<TqorProgress>());
    progress->Execute(2, "", true, true);
    // Four ticks against a maximum of 2 must leave both Position and the bar at 2, so ticks past
    // the maximum stop at the end of the range.
    for (int i = 0; i < 4; ++i)
        progress->Tick();
    EXPECT_EQ(progress->Position(), 2);
    EXPECT_EQ(progress->Bar->Value(), 2);
    // Reset brings the position back to 0, so the same window can count a new pass.
    progress->Reset();
    EXPECT_EQ(progress->Position(), 0);
    progress->SetMessage("Page 1");
    EXPECT_EQ(progress->LMessage->Text(), "Page 1");
}

TEST_F(ReportDialogsTest, CancelClosesTheProgressAndLeavesItTerminated) {
    TObjectPtr<TqorProgress> progress(Construct<TqorProgress>());
    progress->Execute(0, "", true, false);
    // Cancel both hides the window and sets Terminated, so running work can see that it should
    // stop.
    progress->CancelB->Click();
    EXPECT_TRUE(progress->Terminated());
    EXPECT_FALSE(progress->Visible());
    // Executing again clears Terminated, so a reused window does not start out already cancelled.
    progress->Execute(0, "", true, false);
    EXPECT_FALSE(progress->Terminated());
}

TEST_F(ReportDialogsTest, OneProgressShowsAtATimeCentredOnTheWindowThatStartedIt) {
    TObjectPtr<TForm> owner(Construct<TForm>());
    owner->SetBounds(300, 200, 640, 480);
    owner->Show();
    owner->Widget()->activateWindow();
    // The owner is made the application's active window, which is the window the progress is
    // expected to centre on.
    QApplication::setActiveWindow(owner->Widget());
    const QPoint centre = owner->Widget()->frameGeometry().center();
    TObjectPtr<TqorProgress> outer(Construct<TqorProgress>());
    outer->Execute(0, "Exporting page 1", true, false);
    // The centres may differ by up to 2 pixels (Manhattan distance) to allow for rounding of odd
    // frame sizes.
    EXPECT_LE((outer->Widget()->frameGeometry().center() - centre).manhattanLength(), 2);
    {
        // Work inside the work: its window takes the place of the first one, until it goes.
        TObjectPtr<TqorProgress> inner(Construct<TqorProgress>());
        // While the nested progress is shown it replaces the outer one. When it is freed at the
        // end of the block, the outer window must show again.
        inner->Execute(11, "Please wait", false, true);
        EXPECT_TRUE(inner->Visible());
        EXPECT_FALSE(outer->Visible());
        EXPECT_LE((inner->Widget()->frameGeometry().center() - centre).manhattanLength(), 2);
    }
    EXPECT_TRUE(outer->Visible());
}

TEST_F(ReportDialogsTest, PasswordWindowTakesItsTextsFromTheResources) {
    // The resource texts are added before construction because the form reads its caption and
    // label when it is built.
    qorResources()->Add("5000", "Password");
    qorResources()->Add("5001", "Enter the password:");
    TObjectPtr<TqorPasswordForm> form(Construct<TqorPasswordForm>());
    EXPECT_EQ(form->Caption(), "Password");
    EXPECT_EQ(form->PasswordL->Text(), "Enter the password:");
    EXPECT_EQ(form->OkB->Text(), "OK");
    EXPECT_EQ(form->CancelB->ModalResult(), mrCancel);
    EXPECT_TRUE(form->PasswordE->Password());
}

TEST_F(ReportDialogsTest, AskPasswordGivesTheTextOnlyAfterOk) {
    const auto ask = [](bool ok) {
        // The hook stands in for the modal loop: it types into the edit and clicks OK or Cancel.
        // The previous hook is put back so that later tests run unchanged.
        TqorModalFormHook previous = qorSetModalFormHook([ok](TCommonCustomForm& form) {
            auto& f = static_cast<TqorPasswordForm&>(form);
            f.PasswordE->SetText("typed");
            (ok ? f.OkB : f.CancelB)->Click();
        });
        std::optional<QString> answer = qorAskPassword();
        qorSetModalFormHook(previous);
        return answer;
    };
    // The same text is typed both times, but only the OK path returns it; Cancel yields no value.
    EXPECT_EQ(ask(true), std::optional<QString>("typed"));
    EXPECT_EQ(ask(false), std::nullopt);

    // Without a hook and without a screen the question goes to the interaction service, and
    // nothing waits on a window.
    HeadlessInteractionScope headless;
    // The queued input answers the first question. Once the queue is empty, the second question
    // gets no value.
    headless->QueueInput(QStringLiteral("given"));
    EXPECT_EQ(qorAskPassword(), std::optional<QString>("given"));
    EXPECT_EQ(qorAskPassword(), std::nullopt);
    TObjectPtr<TqorInheritErrorForm> form(Construct<TqorInheritErrorForm>());
    // With no hook and no screen, a modal form resolves to Cancel rather than blocking.
    EXPECT_EQ(qorShowModal(*form), mrCancel);
}

TEST_F(ReportDialogsTest, DialogFormIsThreadSafeForTheMarkedOwner) {
    TObjectPtr<TqorDataPage> owner(Construct<TqorDataPage>());
    // The owner's tag is read when the dialog is built: clearing it afterwards leaves `marked`
    // thread-safe. A dialog with no owner is never thread-safe.
    owner->SetTag(TqorDialogForm::ThreadSafeTag);
    TObjectPtr<TqorDialogForm> marked(Construct<TqorDialogForm>(owner.get()));
    owner->SetTag(0);
    TObjectPtr<TqorDialogForm> plain(Construct<TqorDialogForm>(owner.get()));
    TObjectPtr<TqorDialogForm> orphan(Construct<TqorDialogForm>());
    EXPECT_TRUE(marked->ThreadSafe);
    EXPECT_FALSE(plain->ThreadSafe);
    EXPECT_FALSE(orphan->ThreadSafe);
    bool canClose = true;
    // The ownerless dialog refuses to close, both through its close-query handler and through
    // CloseQuery.
    orphan->OnCloseQuery(orphan.get(), canClose);
    EXPECT_FALSE(canClose);
    EXPECT_FALSE(orphan->CloseQuery());
}

TEST_F(ReportDialogsTest, InheritErrorWindowOffersDeleteOrRename) {
    TObjectPtr<TqorInheritErrorForm> form(Construct<TqorInheritErrorForm>());
    EXPECT_EQ(form->Caption(), qorGet(6000));
    EXPECT_EQ(form->DeleteRB->Text(), qorGet(6002));
    EXPECT_TRUE(form->DeleteRB->IsChecked());
    // The two choices are exclusive: checking Rename unchecks Delete, which is the choice checked
    // by default.
    form->RenameRB->SetIsChecked(true);
    EXPECT_FALSE(form->DeleteRB->IsChecked());
    // The hook clicks OK, so the modal call returns mrOk. Afterwards the hook is cleared to
    // nullptr rather than restored.
    qorSetModalFormHook([](TCommonCustomForm& f) { static_cast<TqorInheritErrorForm&>(f).OkB->Click(); });
    EXPECT_EQ(qorShowModal(*form), mrOk);
    qorSetModalFormHook(nullptr);
}

} // namespace
