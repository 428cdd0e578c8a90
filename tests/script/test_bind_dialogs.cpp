// The dialogs binding: message boxes, prompts and file dialogs through the interaction
// service, answered headless.
#include "test_bind_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Each case evaluates one MessageDlg call in a fresh script. It checks the returned modal result
// as text, and the type and button set recorded in that call's single request. A case with no
// queued answer expects mrOk back. mbNone adds no button: "mbOk + mbCancel + mbNone" is expected
// to record mbOKCancel, and "mbNone" alone records an empty set.
TEST(BindDialogs, MessageDlgMapsTheScriptsTypesAndButtonsByName) {
    struct Case {
        const char* Call;
        std::optional<TModalResult> Answer;
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        int Result;
    };
    const Case cases[] = {
        {"MessageDlg('Sure?', mtConfirmation, mbYes + mbNo, 0)", mrNo, mtConfirmation, mbYesNo, mrNo},
        {"MessageDlg('Note', mtInformation, mbOk, 0)", std::nullopt, mtInformation, {mbOK}, mrOk},
        {"MessageDlg('Care', mtWarning, [mbAbort, mbRetry, mbIgnore], 0)", mrRetry, mtWarning,
         mbAbortRetryIgnore, mrRetry},
        {"MessageDlg('Bad', mtError, mbOk + mbCancel + mbNone, 0)", mrCancel, mtError, mbOKCancel, mrCancel},
        {"MessageDlg('Plain', mtCustom, mbNone, 0)", std::nullopt, mtCustom, {}, mrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Call);
        BindScript s;
        // Only cases that give an answer queue one; the others rely on the service's unqueued
        // reply, which they expect to be mrOk.
        if (c.Answer) s.Dialogs->QueueModalResult(*c.Answer);
        const Variant result = s.Eval(QString::fromLatin1(c.Call));
        EXPECT_EQ(result.AsString(), QString::number(c.Result));
        // The BindScript is new for each case, so a request count of exactly one means this call
        // opened one box and no more.
        ASSERT_EQ(s.Dialogs->Requests().size(), 1u);
        const TMessageBoxRequest& box = s.Dialogs->Requests()[0].Message;
        EXPECT_EQ(box.Type, c.Type);
        EXPECT_EQ(box.Buttons, c.Buttons);
    }
    // A dialog type of 9 is not one of the named mt constants. The call fails with a range error,
    // which Eval hands back as text instead of throwing.
    BindScript s;
    EXPECT_EQ(s.Eval(QStringLiteral("MessageDlg('x', 9, mbOk, 0)")).AsString(),
              QStringLiteral("ERangeError: Range check error"));
}

// Queued answers are consumed in call order. "typed" goes to the first InputBox, and a cancel to
// the second, which then returns its default. The next cancel makes the first InputQuery return
// False and leave v as 'old'. "new" makes the second return True and write w. The queued file list
// answers TOpenDialog.Execute.
TEST(BindDialogs, PromptsAndFileDialogsAnswerFromTheService) {
    BindScript s;
    s.Dialogs->QueueInput(QStringLiteral("typed"));
    s.Dialogs->QueueInput(std::nullopt);
    s.Dialogs->QueueInput(std::nullopt);
    s.Dialogs->QueueInput(QStringLiteral("new"));
    s.Dialogs->QueueFiles({QStringLiteral("/tmp/chosen.txt")});
    ASSERT_EQ(s.Run(QStringLiteral(
                  "var a, b, v, w, fileName, filter: String; cancelled, confirmed, chosen: Boolean; D: "
                  "TOpenDialog;\n"
                  "begin\n"
                  "  a := InputBox('Caption', 'Prompt', 'default'); b := InputBox('Caption', 'Prompt', "
                  "'default');\n"
                  "  v := 'old'; cancelled := InputQuery('Caption', 'Prompt', v);\n"
                  "  w := 'old'; confirmed := InputQuery('Caption', 'Prompt', w);\n"
                  "  D := TOpenDialog.Create(nil); D.Filter := 'Text (*.txt)|*.txt'; chosen := D.Execute;\n"
                  "  fileName := D.FileName; D.Free\n"
                  "end.")),
              QString());
    EXPECT_EQ(s.Var(QStringLiteral("a")).AsString(), QStringLiteral("typed"));
    EXPECT_EQ(s.Var(QStringLiteral("b")).AsString(), QStringLiteral("default"));
    EXPECT_FALSE(s.Var(QStringLiteral("cancelled")).AsBoolean());
    EXPECT_EQ(s.Var(QStringLiteral("v")).AsString(), QStringLiteral("old"));
    EXPECT_TRUE(s.Var(QStringLiteral("confirmed")).AsBoolean());
    EXPECT_EQ(s.Var(QStringLiteral("w")).AsString(), QStringLiteral("new"));
    EXPECT_TRUE(s.Var(QStringLiteral("chosen")).AsBoolean());
    EXPECT_EQ(s.Var(QStringLiteral("fileName")).AsString(), QStringLiteral("/tmp/chosen.txt"));
    const auto& requests = s.Dialogs->Requests();
    // Four prompts plus one file dialog make five requests; index 4 is the open dialog, whose
    // Filter string arrives unchanged.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].Caption, QStringLiteral("Caption"));
    EXPECT_EQ(requests[0].Prompt, QStringLiteral("Prompt"));
    EXPECT_EQ(requests[4].File.Filter, QStringLiteral("Text (*.txt)|*.txt"));
}

} // namespace
