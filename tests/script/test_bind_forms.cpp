// The forms binding and the event adapters: scripts build a form with controls and event
// handlers and show it modally; the test plays the user (keys, painting, a click) and the form
// closes. Errors of handlers never leave into Qt's event loop.
#include "platform/ControlsEdit.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "test_bind_support.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// Reads the script variable as a handle and resolves it; the result is null once the object is
// freed, which the form test uses to check for freeing.
template <typename T>
T* ObjectVar(BindScript& s, const char* name) {
    return ObjectFromHandle<T>(s.Var(QString::fromLatin1(name)).AsInteger());
}

// Plays `action` once the form the script variable names runs modally; ends its modal loop
// after a while whatever happens, so that a fault fails the test instead of hanging it.
void WhenModal(BindScript& s, const char* formVar, std::function<void(TCommonCustomForm&)> action) {
    // ShowModal blocks inside its own event loop, so the user's actions must come from a timer
    // running in that loop. The timer polls every 5 ms and deletes itself with deleteLater once it
    // has fired its action.
    auto* poll = new QTimer;
    // s is captured by reference. WhenModal therefore has to be called before s.Run starts the
    // modal loop, and s must outlive it.
    QObject::connect(poll, &QTimer::timeout, [&s, formVar, action, poll] {
        TCommonCustomForm* form = ObjectVar<TCommonCustomForm>(s, formVar);
        // Until the script has created and shown the form, the variable is unset or the form is
        // not yet modal and visible, so the poll just returns.
        if (!form || !form->IsModal() || !form->Visible()) return;
        // The timer stops before the action runs, so the action runs once even if it pumps events
        // itself.
        poll->stop();
        poll->deleteLater();
        action(*form);
    });
    poll->start(5);
    // A safety net: after 5 s, mrAbort ends ShowModal, so a handler that never closes the form
    // fails the result check instead of hanging. By then the form may already be freed; ObjectVar
    // then returns null and nothing happens.
    QTimer::singleShot(5000, [&s, formVar] {
        if (auto* form = ObjectVar<TCommonCustomForm>(s, formVar)) form->SetModalResult(mrAbort);
    });
}

void PressKey(QWidget* widget, int key) {
    // The key event carries no text, and sendEvent delivers it synchronously, so the edit's
    // OnKeyDown has run before the next step starts.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(widget, &press);
}

// The user presses Return in the edit, the form paints, the user clicks the button.
void PlayUser(BindScript& s, TCommonCustomForm& form) {
    // Return reaches EditKeyDown, which logs "key13" and zeroes Key. repaint paints synchronously,
    // so FormPaint records paintRight before the click. The click runs ButtonClick, which sets
    // ModalResult to mrOk and so starts closing the form.
    PressKey(ObjectVar<TEdit>(s, "E")->Widget(), Qt::Key_Return);
    form.Widget()->repaint();
    static_cast<QAbstractButton*>(ObjectVar<TButton>(s, "B")->Widget())->click();
}

// The same program is written in four languages. It builds a 300x200 form with a button and an
// edit, binds six handlers by name and shows the form modally. The expected log
// "show;key13;click;query;close;" fixes the order: OnShow first, then the key, then the click,
// then CloseQuery before Close. ShowModal returns mrOk.
TEST(BindForms, AModalFormWithControlsAndEventsInEveryLanguage) {
    const LanguageSources sources = {
        {LangZZ,
         "var F: TForm; B: TButton; E: TEdit; result: Integer; paintRight: Extended; log, text: String;\n"
         "procedure ButtonClick(Sender: TObject);\n"
         "begin log := log + 'click;'; E.Text := 'clicked'; F.ModalResult := mrOk end;\n"
         "procedure EditKeyDown(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: Integer);\n"
         "begin log := log + 'key' + IntToStr(Key) + ';'; if Key = VKRETURN then Key := 0 end;\n"
         "procedure FormShow(Sender: TObject); begin log := log + 'show;' end;\n"
         "procedure FormCloseQuery(Sender: TObject; var CanClose: Boolean);\n"
         "begin log := log + 'query;'; CanClose := True end;\n"
         "procedure FormClose(Sender: TObject; var Action: TCloseAction);\n"
         "begin log := log + 'close;'; Action := caHide end;\n"
         "procedure FormPaint(Sender: TObject; Canvas: TCanvas; R: TvukRectF);\n"
         "begin paintRight := R.Right end;\n"
         "begin\n"
         "  F := TForm.CreateNew(nil); F.Caption := 'Script form'; F.Width := 300; F.Height := 200;\n"
         "  B := TButton.Create(F); B.Parent := F; B.Text := 'OK'; B.SetBounds(10, 10, 80, 25);\n"
         "  E := TEdit.Create(F); E.Parent := F; E.Position.X := 10; E.Position.Y := 50;\n"
         "  B.OnClick := 'ButtonClick'; E.OnKeyDown := 'EditKeyDown'; F.OnShow := 'FormShow';\n"
         "  F.OnCloseQuery := 'FormCloseQuery'; F.OnClose := 'FormClose'; F.OnPaint := 'FormPaint';\n"
         "  result := F.ShowModal; text := E.Text; F.Free\n"
         "end."},
        {LangZpp,
         "TForm F; TButton B; TEdit E; int result; float paintRight; string log, text;\n"
         "void ButtonClick(TObject Sender)\n"
         "{ log = log + \"click;\"; E.Text = \"clicked\"; F.ModalResult = mrOk; }\n"
         "void EditKeyDown(TObject Sender, Word &Key, Char &KeyChar, int Shift)\n"
         "{ log = log + \"key\" + IntToStr(Key) + \";\"; if (Key == VKRETURN) Key = 0; }\n"
         "void FormShow(TObject Sender) { log = log + \"show;\"; }\n"
         "void FormCloseQuery(TObject Sender, bool &CanClose) { log = log + \"query;\"; CanClose = true; }\n"
         "void FormClose(TObject Sender, TCloseAction &Action) { log = log + \"close;\"; Action = caHide; }\n"
         "void FormPaint(TObject Sender, TCanvas Canvas, TvukRectF R) { paintRight = R.Right; }\n"
         "{\n"
         "  F = TForm.CreateNew(nil); F.Caption = \"Script form\"; F.Width = 300; F.Height = 200;\n"
         "  B = TButton.Create(F); B.Parent = F; B.Text = \"OK\"; B.SetBounds(10, 10, 80, 25);\n"
         "  E = TEdit.Create(F); E.Parent = F; E.Position.X = 10; E.Position.Y = 50;\n"
         "  B.OnClick = \"ButtonClick\"; E.OnKeyDown = \"EditKeyDown\"; F.OnShow = \"FormShow\";\n"
         "  F.OnCloseQuery = \"FormCloseQuery\"; F.OnClose = \"FormClose\"; F.OnPaint = \"FormPaint\";\n"
         "  result = F.ShowModal; text = E.Text; F.Free;\n"
         "}"},
        {LangBas,
         "dim F as TForm\ndim B as TButton\ndim E as TEdit\ndim log as String\n"
         "sub ButtonClick(Sender)\n"
         "  log = log & \"click;\" : E.Text = \"clicked\" : F.ModalResult = mrOk\n"
         "end sub\n"
         "sub EditKeyDown(Sender, byref Key, byref KeyChar, Shift)\n"
         "  log = log & \"key\" & IntToStr(Key) & \";\"\n"
         "  if Key = VKRETURN then Key = 0\n"
         "end sub\n"
         "sub FormShow(Sender)\n  log = log & \"show;\"\nend sub\n"
         "sub FormCloseQuery(Sender, byref CanClose)\n  log = log & \"query;\" : CanClose = True\nend sub\n"
         "sub FormClose(Sender, byref Action)\n  log = log & \"close;\" : Action = caHide\nend sub\n"
         "sub FormPaint(Sender, Canvas, R)\n  paintRight = R.Right\nend sub\n"
         "F = TForm.CreateNew(nil) : F.Caption = \"Script form\" : F.Width = 300 : F.Height = 200\n"
         "B = TButton.Create(F) : B.Parent = F : B.Text = \"OK\" : B.SetBounds(10, 10, 80, 25)\n"
         "E = TEdit.Create(F) : E.Parent = F : E.Position.X = 10 : E.Position.Y = 50\n"
         "B.OnClick = \"ButtonClick\" : E.OnKeyDown = \"EditKeyDown\" : F.OnShow = \"FormShow\"\n"
         "F.OnCloseQuery = \"FormCloseQuery\" : F.OnClose = \"FormClose\" : F.OnPaint = \"FormPaint\"\n"
         "result = F.ShowModal : text = E.Text : F.Free"},
        {LangJs,
         "var F, B, E, result, paintRight, text; var log = \"\";\n"
         "function ButtonClick(Sender) { log = log + \"click;\"; E.Text = \"clicked\"; F.ModalResult = mrOk; "
         "}\n"
         "function EditKeyDown(Sender, &Key, &KeyChar, Shift)\n"
         "{ log = log + \"key\" + IntToStr(Key) + \";\"; if (Key == VKRETURN) Key = 0; }\n"
         "function FormShow(Sender) { log = log + \"show;\"; }\n"
         "function FormCloseQuery(Sender, &CanClose) { log = log + \"query;\"; CanClose = true; }\n"
         "function FormClose(Sender, &Action) { log = log + \"close;\"; Action = caHide; }\n"
         "function FormPaint(Sender, Canvas, R) { paintRight = R.Right; }\n"
         "F = TForm.CreateNew(nil); F.Caption = \"Script form\"; F.Width = 300; F.Height = 200;\n"
         "B = TButton.Create(F); B.Parent = F; B.Text = \"OK\"; B.SetBounds(10, 10, 80, 25);\n"
         "E = TEdit.Create(F); E.Parent = F; E.Position.X = 10; E.Position.Y = 50;\n"
         "B.OnClick = \"ButtonClick\"; E.OnKeyDown = \"EditKeyDown\"; F.OnShow = \"FormShow\";\n"
         "F.OnCloseQuery = \"FormCloseQuery\"; F.OnClose = \"FormClose\"; F.OnPaint = \"FormPaint\";\n"
         "result = F.ShowModal(); text = E.Text; F.Free();"},
    };
    // Each language gets a fresh BindScript. WhenModal is armed before Run, because Run does not
    // return until the modal loop ends.
    for (const auto& [language, source] : sources) {
        SCOPED_TRACE(language.toStdString());
        BindScript s(language);
        WhenModal(s, "F", [&s](TCommonCustomForm& form) { PlayUser(s, form); });
        ASSERT_EQ(s.Run(source), QString());
        EXPECT_EQ(s.Var(QStringLiteral("result")).AsInteger(), mrOk);
        EXPECT_EQ(s.Var(QStringLiteral("log")).AsString(), QStringLiteral("show;key13;click;query;close;"));
        EXPECT_EQ(s.Var(QStringLiteral("text")).AsString(), QStringLiteral("clicked"));
        // The test expects R.Right in the paint handler to equal the form width of 300 that the
        // script set.
        EXPECT_EQ(s.Var(QStringLiteral("paintRight")).AsInteger(), 300);
        // B and E were created with F as owner, so after F.Free none of the three handles
        // resolves.
        for (const char* name : {"F", "B", "E"})
            EXPECT_EQ(ObjectVar<TObject>(s, name), nullptr) << name << " is gone with the form";
    }
}

} // namespace

namespace {

// Boom raises inside a click handler. The error is expected as one mtError message with the text
// 'boom' in the dialog service, not as an error from Run. The form stays modal until the test sets
// mrCancel, and the script then goes on to assign 'ran on'.
TEST(BindForms, AHandlersErrorIsReportedAndTheFormKeepsRunning) {
    BindScript s;
    WhenModal(s, "F", [&s](TCommonCustomForm& form) {
        static_cast<QAbstractButton*>(ObjectVar<TButton>(s, "B")->Widget())->click();
        // This explicit mrCancel is what ends the loop; result equal to mrCancel shows that the
        // exception did not close the form.
        form.SetModalResult(mrCancel);
    });
    ASSERT_EQ(s.Run(QStringLiteral("var F: TForm; B: TButton; result: Integer; after: String;\n"
                                   "procedure Boom(Sender: TObject); begin RaiseException('boom') end;\n"
                                   "begin\n"
                                   "  F := TForm.CreateNew(nil); B := TButton.Create(F); B.Parent := F;\n"
                                   "  B.OnClick := 'Boom'; result := F.ShowModal; after := 'ran on'; F.Free\n"
                                   "end.")),
              QString());
    EXPECT_EQ(s.Var(QStringLiteral("result")).AsInteger(), mrCancel);
    EXPECT_EQ(s.Var(QStringLiteral("after")).AsString(), QStringLiteral("ran on"));
    ASSERT_EQ(s.Dialogs->Requests().size(), 1u);
    EXPECT_EQ(s.Dialogs->Requests()[0].Message.Text, QStringLiteral("boom"));
    EXPECT_EQ(s.Dialogs->Requests()[0].Message.Type, mtError);
}

// notProc is an Integer variable, so naming it as a handler raises "Event handler must be a
// procedure". The earlier 'Count' handler stays bound. Assigning nil from inside the script
// unbinds the handler.
TEST(BindForms, EventAssignmentsNeedProceduresAndNilDetaches) {
    BindScript s;
    ASSERT_EQ(s.Run(QStringLiteral("var B: TButton; clicks, notProc: Integer; err: String;\n"
                                   "procedure Count(Sender: TObject); begin Inc(clicks) end;\n"
                                   "procedure Detach; begin B.OnClick := nil end;\n"
                                   "begin\n"
                                   "  B := TButton.Create(nil); B.OnClick := 'Count';\n"
                                   "  try B.OnClick := 'notProc' except err := ExceptionMessage end;\n"
                                   "end.")),
              QString());
    EXPECT_EQ(s.Var(QStringLiteral("err")).AsString(), QStringLiteral("Event handler must be a procedure"));
    TObjectPtr<TButton> button(ObjectVar<TButton>(s, "B"));
    // A click from C++ runs the script's Count, raising clicks to 1.
    button->Click();
    EXPECT_EQ(s.Var(QStringLiteral("clicks")).AsInteger(), 1) << "the failed assignment kept the handler";
    // Detach runs from C++ and sets B.OnClick to nil, so the second click leaves the count at 1.
    s.Script.CallFunction(QStringLiteral("Detach"), Null());
    button->Click();
    EXPECT_EQ(s.Var(QStringLiteral("clicks")).AsInteger(), 1);
}

// The button sits at (5, 6) inside a panel at (20, 30), so LocalToAbsolute of the origin is
// expected to be (25, 36). Two reads of BoundsRect give two objects, which compare unequal, yet
// their fields match. Right is 20 + 100 = 120.
TEST(BindForms, PropertiesOfFormsAndControls) {
    BindScript s;
    ASSERT_EQ(
        s.Run(QStringLiteral(
            "var F: TForm; P: TPanel; B: TButton; R1, R2: TvukRectF; Pt, AbsP: TvukPointF;\n"
            "  modal, align, clientValue: Integer; distinct, same: Boolean; cls: String; absX, absY: "
            "Extended;\n"
            "begin\n"
            "  F := TForm.CreateNew(nil); F.ModalResult := mrOk; modal := F.ModalResult;\n"
            "  P := TPanel.Create(F); P.Parent := F; P.SetBounds(20, 30, 100, 50);\n"
            "  B := TButton.Create(F); B.Parent := P; B.SetBounds(5, 6, 40, 20);\n"
            "  Pt := TvukPointF.Create; AbsP := B.LocalToAbsolute(Pt); absX := AbsP.pX; absY := AbsP.pY;\n"
            "  B.Align := alClient; align := B.Align; clientValue := alClient; cls := B.Parent.ClassName;\n"
            "  R1 := P.BoundsRect; R2 := P.BoundsRect; distinct := R1 <> R2;\n"
            "  same := (R1.Left = R2.Left) and (R1.Bottom = R2.Bottom) and (R1.Right = 120);\n"
            "  Pt.Free; AbsP.Free; R1.Free; R2.Free; F.Free\n"
            "end.")),
        QString());
    // mrOk assigned to the form reads back through ModalResult as 1.
    EXPECT_EQ(s.Var(QStringLiteral("modal")).AsInteger(), 1);
    EXPECT_EQ(s.Var(QStringLiteral("clientValue")).AsInteger(), int(alClient))
        << "the controls' alignment keeps its names";
    EXPECT_EQ(s.Var(QStringLiteral("align")).AsInteger(), int(alClient));
    EXPECT_EQ(s.Var(QStringLiteral("cls")).AsString(), QStringLiteral("TPanel"));
    EXPECT_TRUE(s.Var(QStringLiteral("distinct")).AsBoolean()) << "each read makes a new rectangle object";
    EXPECT_TRUE(s.Var(QStringLiteral("same")).AsBoolean());
    EXPECT_EQ(s.Var(QStringLiteral("absX")).AsDouble(), 25);
    EXPECT_EQ(s.Var(QStringLiteral("absY")).AsDouble(), 36);
}

// Each control reaches members declared on its ancestors. The memo's LocalRect gives a width of
// 120 from SetBounds. L.Items := S copies the three strings, so L still holds three after S.Free.
// DragChange moves item 0 ('a') to the place of item 2, so IndexOf('a') becomes 2. Selecting
// characters 1..3 of 'Hello' gives 'ell'.
TEST(BindForms, ControlsReachWhatTheirAncestorsDeclare) {
    BindScript s;
    ASSERT_EQ(
        s.Run(QStringLiteral(
            "var F: TForm; M: TMemo; L: TListBox; C: TComboBox; E: TEdit; S: TStringList; R: TvukRectF;\n"
            "  count, index, changes: Integer; width: Extended; selected, lines, combo, sel: String;\n"
            "procedure Changed(Sender: TObject); begin Inc(changes) end;\n"
            "begin\n"
            "  F := TForm.CreateNew(nil);\n"
            "  M := TMemo.Create(F); M.Parent := F; M.SetBounds(0, 0, 120, 60);\n"
            "  R := M.LocalRect; width := R.Right; R.Free;\n"
            "  M.Lines.Add('one'); M.Lines.Add('two'); lines := M.Lines.CommaText;\n"
            "  L := TListBox.Create(F); L.Parent := F;\n"
            "  S := TStringList.Create; S.Add('a'); S.Add('b'); S.Add('c'); L.Items := S; S.Free;\n"
            "  L.ItemIndex := 1; count := L.Count; selected := L.Selected.Text;\n"
            "  L.DragChange(L.ItemByIndex(0), L.ItemByIndex(2)); index := L.Items.IndexOf('a');\n"
            "  C := TComboBox.Create(F); C.Parent := F; C.OnChange := 'Changed'; C.Items.Add('x'); "
            "C.Items.Add('y'); C.ItemIndex := 1;\n"
            "  combo := C.Selected.Text;\n"
            "  E := TEdit.Create(F); E.Parent := F; E.Text := 'Hello'; E.SelStart := 1; E.SelLength := 3;\n"
            "  sel := E.SelText; F.Free\n"
            "end.")),
        QString());
    EXPECT_EQ(s.Var(QStringLiteral("width")).AsInteger(), 120) << "TControl's members through TScrollBox";
    EXPECT_EQ(s.Var(QStringLiteral("lines")).AsString(), QStringLiteral("one,two"));
    EXPECT_EQ(s.Var(QStringLiteral("count")).AsInteger(), 3);
    EXPECT_EQ(s.Var(QStringLiteral("selected")).AsString(), QStringLiteral("b"));
    // Only at least one change is required; the exact count from the combo box's Add calls and
    // ItemIndex is not pinned.
    EXPECT_GE(s.Var(QStringLiteral("changes")).AsInteger(), 1);
    EXPECT_EQ(s.Var(QStringLiteral("index")).AsInteger(), 2);
    EXPECT_EQ(s.Var(QStringLiteral("combo")).AsString(), QStringLiteral("y"));
    EXPECT_EQ(s.Var(QStringLiteral("sel")).AsString(), QStringLiteral("ell"));
}

} // namespace
