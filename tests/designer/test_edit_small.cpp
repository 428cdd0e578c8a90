// The picture, frame, strings and about dialogs: each one's controls, what OK hands back and
// what Cancel leaves, the picture file filter and loading, the frame's buttons and width boxes,
// the strings dialog's keys and the about box's year and links.
#include "designer/qorAbout.h"
#include "designer/qorEditFrame.h"
#include "designer/qorEditPicture.h"
#include "designer/qorEditStrings.h"
#include "foundation/qorRes.h"
#include "report/qorModalForm.h"
#include "resources/qorrcInit.h"
#include "test_clipboard_support.h"

#include <QTemporaryDir>

namespace {

// Fixture for the dialogs that need no report: it initializes resources before each test and
// clears the modal hook after it.
class EditSmallTest : public DesignerReportTest {
protected:
    void SetUp() override { qorResourcesInitialize(); }
    // Run resets the hook itself, but if qorShowModal throws that reset is skipped; clearing it
    // here keeps one test's answer from answering the next test's window.
    void TearDown() override { qorSetModalFormHook({}); }

    // Shows `form` modally; `answer` plays the user and returns the button pressed.
    template <class F>
    static TModalResult Run(TCommonCustomForm& form, F answer) {
        // The lambda holds its own copy of answer, so the hook stays valid after this call;
        // whatever answer returns is set as the shown form's modal result, and Run returns that
        // result.
        qorSetModalFormHook([answer](TCommonCustomForm& shown) { shown.SetModalResult(answer(shown)); });
        const TModalResult result = qorShowModal(form);
        // Cleared at once so that a second window shown later in the same test is not answered by
        // this answer.
        qorSetModalFormHook({});
        return result;
    }
};

// The open-file prompt is played by the headless interaction, so a load can pick a file, be
// cancelled or meet a file that is no picture.
TEST_F(EditSmallTest, PictureDialogLoadsClearsAndHandsBackOnOkOnly) {
    // Inside this scope Interaction() is the headless one, which makes the static_cast below
    // valid; its QueueFiles decides what the next file prompt returns.
    HeadlessInteractionScope scope;
    auto& headless = static_cast<THeadlessInteraction&>(Interaction());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("red.png"));
    // A real 5 by 4 PNG filled with one colour, so the loaded image can be checked by its width
    // and one pixel.
    TObjectPtr<TBitmap> red(Construct<TBitmap>(5, 4));
    red->Clear(0xFFFF0000);
    red->SaveToFile(file);

    TObjectPtr<TqorPictureEditorForm> dialog(Construct<TqorPictureEditorForm>(nullptr));
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Picture"));
    EXPECT_EQ(dialog->LoadB->Hint(), QStringLiteral("Load"));
    // Each filter entry is a description and its patterns separated by "|", and the patterns are
    // separated by ";".
    EXPECT_EQ(
        TqorPictureEditorForm::FileFilter(),
        QStringLiteral("Pictures (*.bmp *.jpg *.png *.ico *.wmf *.emf)|*.bmp;*.jpg;*.png;*.ico;*.wmf;*.emf|"
                       "All Files|*.*"));

    // One queued file plays the user choosing it in the prompt that LoadBClick opens.
    headless.QueueFiles({file});
    dialog->LoadBClick(nullptr);
    // ASSERT stops the test here, so the pixel read below never touches a bitmap that did not
    // load.
    ASSERT_EQ(dialog->Image->Bitmap()->Width(), 5);
    EXPECT_EQ(dialog->Image->Bitmap()->Pixel(1, 1), 0xFFFF0000u);
    headless.QueueFiles({}); // cancelled: the picture stays
    dialog->LoadBClick(nullptr);
    EXPECT_EQ(dialog->Image->Bitmap()->Width(), 5);
    // Clearing leaves an empty bitmap rather than the old one, and the bad load further down
    // starts from that empty state.
    dialog->ClearBClick(nullptr);
    EXPECT_TRUE(dialog->Image->Bitmap()->IsEmpty());

    // A file that is no picture is an error, not a crash, and keeps nothing.
    const QString bad = dir.filePath(QStringLiteral("bad.png"));
    {
        // The braces close f before the load, so the text is on disk when the dialog reads it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    headless.QueueFiles({bad});
    // The load throws, and because the image was cleared above, IsEmpty afterwards shows that the
    // failed load kept nothing.
    EXPECT_ANY_THROW(dialog->LoadBClick(nullptr));
    EXPECT_TRUE(dialog->Image->Bitmap()->IsEmpty());

    // The answer returns OK as soon as the dialog is shown, and that is what Run hands back.
    EXPECT_EQ(Run(*dialog, [](TCommonCustomForm&) { return mrOk; }), mrOk);
}

// Change is called with the codes the dialog uses for its controls; each check below shows what
// one code does.
TEST_F(EditSmallTest, FrameDialogButtonsAndLines) {
    TObjectPtr<TqorFrameEditorForm> dialog(Construct<TqorFrameEditorForm>(nullptr));
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Frame Editor"));
    // On construction the line list has item 1 selected, not item 0.
    EXPECT_EQ(dialog->FrameLineCB->ItemIndex(), 1); // "Left Line"
    EXPECT_EQ(dialog->FrameLineCB->Items()->Strings(1), QStringLiteral("Left Line"));
    // The width boxes hold 13 and 10 preset entries.
    EXPECT_EQ(dialog->FrameWidthCB->Items()->Count(), 13);
    EXPECT_EQ(dialog->ShadowWidthCB->Items()->Count(), 10);

    TObjectPtr<TqorFrame> source(Construct<TqorFrame>());
    source->SetTyp(TqorFrameTypes{ftTop});
    // The dialog edits its own frame: Assign copies source into it, and UpdateControls presses
    // only the buttons whose sides are set.
    dialog->Frame()->Assign(source.get());
    dialog->UpdateControls();
    EXPECT_TRUE(dialog->FrameTopB->IsPressed());
    for (TSpeedButton* up : {dialog->FrameBottomB, dialog->FrameLeftB, dialog->FrameRightB})
        EXPECT_FALSE(up->IsPressed());

    // Pressing left and then calling Change(3) adds ftLeft to the ftTop already set, giving both.
    dialog->FrameLeftB->SetIsPressed(true);
    dialog->Change(3);
    EXPECT_EQ(dialog->Frame()->Typ().Bits(), (TqorFrameTypes{ftTop, ftLeft}).Bits());
    // Change(5) presses FrameRightB; Change(6) then releases all four side buttons.
    dialog->Change(5);
    EXPECT_TRUE(dialog->FrameRightB->IsPressed());
    dialog->Change(6);
    for (TSpeedButton* up :
         {dialog->FrameTopB, dialog->FrameBottomB, dialog->FrameLeftB, dialog->FrameRightB})
        EXPECT_FALSE(up->IsPressed());

    // One line: the top line's colour changes alone.
    dialog->FrameLineCB->SetItemIndex(3);
    // The colour goes to the line selected in FrameLineCB, so the left line keeps
    // TqorFrame::DefaultColor.
    dialog->ColorChosen(70, 0xFF00FF00);
    EXPECT_EQ(dialog->Frame()->TopLine()->Color(), 0xFF00FF00u);
    EXPECT_EQ(dialog->Frame()->LeftLine()->Color(), TqorFrame::DefaultColor);
    // A style reaches only the selected line as well, and the bottom line keeps fsSolid.
    dialog->StyleChosen(fsDot);
    EXPECT_EQ(dialog->Frame()->TopLine()->Style(), fsDot);
    EXPECT_EQ(dialog->Frame()->BottomLine()->Style(), fsSolid);

    // All lines: a width typed as "2" (or "0,5") reaches all four.
    dialog->FrameLineCB->SetItemIndex(0);
    // The text of the width box is read when Change(9) is called, not when it is typed.
    dialog->FrameWidthCB->SetText(QStringLiteral("2"));
    dialog->Change(9);
    for (TqorFrameLine* line : {dialog->Frame()->LeftLine(), dialog->Frame()->TopLine(),
                                dialog->Frame()->RightLine(), dialog->Frame()->BottomLine()})
        EXPECT_EQ(line->Width(), 2);
    // A comma is accepted as the decimal mark: "0,5" is stored as 0.5.
    dialog->FrameWidthCB->SetText(QStringLiteral("0,5"));
    dialog->Change(9);
    EXPECT_EQ(dialog->Frame()->BottomLine()->Width(), 0.5L);

    // Change(10) reads ShadowB, Change(12) reads the shadow width box, and colour code 110 sets
    // the shadow colour.
    dialog->ShadowB->SetIsPressed(true);
    dialog->Change(10);
    dialog->ShadowWidthCB->SetText(QStringLiteral("7"));
    dialog->Change(12);
    dialog->ColorChosen(110, 0xFF0000FF);
    EXPECT_TRUE(dialog->Frame()->DropShadow());
    EXPECT_EQ(dialog->Frame()->ShadowWidth(), 7);
    EXPECT_EQ(dialog->Frame()->ShadowColor(), 0xFF0000FFu);

    // The dialog worked on its own copy.
    EXPECT_EQ(source->Typ().Bits(), (TqorFrameTypes{ftTop}).Bits());
    // Neither the sides nor the shadow reached source, because Assign copied it into the dialog's
    // frame.
    EXPECT_FALSE(source->DropShadow());
}

// Values set on Frame() before the dialog is shown appear on its buttons while it is up.
TEST_F(EditSmallTest, FrameDialogShowsTheFrameItIsGivenWhenShown) {
    TObjectPtr<TqorFrameEditorForm> dialog(Construct<TqorFrameEditorForm>(nullptr));
    dialog->Frame()->SetTyp(TqorFrameTypes{ftBottom});
    dialog->Frame()->SetDropShadow(true);
    bool bottom = false, shadow = false;
    // The answer runs while the form is shown, so it reads the buttons at that moment; Cancel
    // simply closes the dialog.
    Run(*dialog, [&](TCommonCustomForm&) {
        bottom = dialog->FrameBottomB->IsPressed();
        shadow = dialog->ShadowB->IsPressed();
        return mrCancel;
    });
    EXPECT_TRUE(bottom);
    EXPECT_TRUE(shadow);
}

// Ctrl+Return gives OK, Escape gives Cancel, and a plain Return leaves the result at mrNone.
TEST_F(EditSmallTest, StringsDialogKeys) {
    TObjectPtr<TqorStringsEditorForm> dialog(Construct<TqorStringsEditorForm>(nullptr));
    EXPECT_EQ(dialog->Caption(), QStringLiteral("Lines"));
    EXPECT_EQ(dialog->OkB->Hint(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->CancelB->Hint(), QStringLiteral("Cancel"));
    const struct {
        uint16_t Key;
        TShiftState Shift;
        TModalResult Result;
    } cases[] = {
        {vk::Return, TShiftState{ssCtrl}, mrOk}, {vk::Escape, {}, mrCancel}, {vk::Return, {}, mrNone}};
    for (const auto& c : cases) {
        // The result is reset before each case so that one case's result cannot carry over into
        // the next.
        dialog->SetModalResult(mrNone);
        uint16_t key = c.Key;
        QChar ch;
        dialog->MemoKeyDown(dialog->Memo, key, ch, c.Shift);
        EXPECT_EQ(dialog->ModalResult(), c.Result) << c.Key;
    }
    // Lines typed before OK are still in the memo after the dialog closes.
    dialog->Memo->Lines()->Add(QStringLiteral("one"));
    dialog->Memo->Lines()->Add(QStringLiteral("two"));
    EXPECT_EQ(Run(*dialog, [](TCommonCustomForm&) { return mrOk; }), mrOk);
    EXPECT_EQ(dialog->Memo->Lines()->Count(), 2);
}

TEST_F(EditSmallTest, AboutBoxYearAndLinks) {
    HeadlessInteractionScope scope;
    auto& headless = static_cast<THeadlessInteraction&>(Interaction());
    // The notice line is built from the date passed in and ends with that date's year.
    EXPECT_TRUE(TqorAboutForm::NoticeLine(EncodeDate(2031, 5, 2))
                    .endsWith(QStringLiteral("2031 Qorbis Labs. All rights reserved.")));
    TObjectPtr<TqorAboutForm> about(Construct<TqorAboutForm>(nullptr));
    EXPECT_EQ(about->Caption(), QStringLiteral("About Qorbis"));
    EXPECT_EQ(about->Label2->Text(), QStringLiteral("Version 4.12"));
    EXPECT_EQ(about->Label4->Text(), QStringLiteral("Visit our webpage for more info:"));
    // Each label click sends one request through the interaction: the web label sends the address
    // itself, and the two mail labels send mailto: links.
    about->LabelClick(about->Label5);
    about->LabelClick(about->Label7);
    about->LabelClick(about->Label9);
    ASSERT_EQ(headless.Requests().size(), 3u);
    EXPECT_EQ(headless.Requests()[0].Value, TqorAboutForm::WebAddress);
    EXPECT_EQ(headless.Requests()[1].Value, QStringLiteral("mailto:") + TqorAboutForm::SalesAddress);
    EXPECT_EQ(headless.Requests()[2].Value, QStringLiteral("mailto:") + TqorAboutForm::SupportAddress);
    // Button1 closes the box with mrOk.
    EXPECT_EQ(about->Button1->ModalResult(), mrOk);
}

} // namespace
