// The event adapters: what each passes to the script procedure, what it writes back, and the
// wrappers that live for one call only.
#include "platform/Canvas.h"
#include "platform/ControlsStandard.h"
#include "script/vuk_ievents.h"
#include "script/vuk_iinterpreter_variables.h"
#include "test_bind_support.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// The fixture runs one script that declares a handler for each event signature, plus the globals
// got, kept and keptPoint. Handlers write those globals so the test can read back what each
// adapter passed. FSender, a button with no owner, is the Sender of every call.
class BindEvents : public testing::Test {
protected:
    BindEvents() : FSender(Construct<TButton>(nullptr)) {
        const QString error = S.Run(QStringLiteral(
            "var got: String; kept, keptPoint: Variant;\n"
            "procedure Key(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: Integer);\n"
            "begin got := TObject(Sender).ClassName + IntToStr(Key) + KeyChar + IntToStr(Shift); Key := 0;\n"
            "  KeyChar := 'z' end;\n"
            "procedure Mouse(Sender: TObject; Button: TMouseButton; Shift: Integer; X, Y: Extended);\n"
            "begin got := IntToStr(Button) + ',' + IntToStr(Shift) + ',' + FloatToStr(X) + ',' + "
            "FloatToStr(Y) end;\n"
            "procedure Close(Sender: TObject; var Action: TCloseAction); begin got := IntToStr(Action);\n"
            "  Action := caFree end;\n"
            "procedure Query(Sender: TObject; var CanClose: Boolean); begin CanClose := False end;\n"
            "procedure Wheel(Sender: TObject; Shift, Delta: Integer; var Handled: Boolean);\n"
            "begin got := IntToStr(Delta); Handled := True end;\n"
            "procedure Paint(Sender: TObject; Canvas: TCanvas; R: TvukRectF);\n"
            "begin kept := R; got := FloatToStr(R.Left) + ',' + FloatToStr(R.Bottom) + ',' + "
            "Canvas.ClassName end;\n"
            "procedure DragOver(Sender: TObject; Data: TvukDragObject; P: TvukPointF; var Accept: Boolean);\n"
            "begin kept := Data; keptPoint := P; got := Data.Files.CommaText + ',' + FloatToStr(P.pX);\n"
            "  Accept := True end;\n"
            "procedure DragDrop(Sender: TObject; Data: TvukDragObject; P: TvukPointF);\n"
            "begin got := TObject(Data.Source).ClassName + VarToStr(Data.Data) end;\n"
            "procedure OnlySender(Sender: TObject); begin got := 'only' end;\n"
            "begin end."));
        // If this script fails, every later Bind lookup would find nothing, so the error is
        // checked once here.
        EXPECT_EQ(error, QString());
    }

    // The platform's event of adapter A bound to the script procedure `name`.
    template <typename A, typename E>
    E Bind(const char* name) {
        // The cast yields null when the name is missing or is not a procedure, and the EXPECT then
        // reports which name failed.
        auto* handler = dynamic_cast<TvukProcVariable*>(S.Script.FindLocal(QString::fromLatin1(name)));
        EXPECT_TRUE(handler) << name;
        // FAdapters owns each adapter, so the adapter lives as long as the fixture and outlasts
        // the event built from its method.
        FAdapters.push_back(vukCreateEvent<A>(FSender.get(), handler));
        return E(FAdapters.back()->GetMethod());
    }
    QString Got() { return S.Var(QStringLiteral("got")).AsString(); }
    // A script object variable holds an integer handle; ObjectFromHandle gives null once the
    // object behind it has been freed.
    bool IsLive(const char* name) { return ObjectFromHandle(S.Var(QString::fromLatin1(name)).AsInteger()); }

    BindScript S;
    TObjectPtr<TButton> FSender;
    std::vector<std::unique_ptr<TvukCustomEvent>> FAdapters;
};

TEST_F(BindEvents, KeysComeBackFromVarParameters) {
    uint16_t key = 65;
    QChar keyChar = u'a';
    // The script builds "TButton" + "65" + "a" + Shift. {ssShift, ssCommand} arrives as 1, so the
    // string is "TButton65a1". Key and KeyChar are var parameters, so the 0 and 'z' the script
    // assigns are written back to the caller's variables.
    Bind<TvukKeyEvent, TKeyEvent>("Key")(FSender.get(), key, keyChar, TShiftState{ssShift, ssCommand});
    EXPECT_EQ(Got(), QStringLiteral("TButton65a1")) << "the command key does not reach scripts";
    EXPECT_EQ(key, 0);
    EXPECT_EQ(keyChar, u'z');
}

TEST_F(BindEvents, MouseCloseAndFocusEvents) {
    // mbRight arrives as 1 and {ssCtrl, ssPen} as 4. FloatToStr prints 1.5 and 2, giving
    // "1,4,1.5,2".
    Bind<TvukMouseEvent, TMouseEvent>("Mouse")(FSender.get(), mbRight, TShiftState{ssCtrl, ssPen}, 1.5f, 2);
    EXPECT_EQ(Got(), QStringLiteral("1,4,1.5,2"));

    TCloseAction action = caHide;
    // caHide reaches the script as 1; the caFree it assigns comes back through the var parameter.
    Bind<TvukCloseEvent, TCloseEvent>("Close")(FSender.get(), action);
    EXPECT_EQ(Got(), QStringLiteral("1"));
    EXPECT_EQ(action, caFree);

    bool canClose = true;
    Bind<TvukCloseQueryEvent, TCloseQueryEvent>("Query")(FSender.get(), canClose);
    EXPECT_FALSE(canClose);
    bool canFocus = true;
    // One procedure serves both CloseQuery and CanFocus, since both pass Sender and one var
    // Boolean; both expect False to be written back.
    Bind<TvukCanFocusEvent, TCanFocusEvent>("Query")(FSender.get(), canFocus);
    EXPECT_FALSE(canFocus);

    bool handled = false;
    Bind<TvukMouseWheelEvent, TMouseWheelEvent>("Wheel")(FSender.get(), TShiftState{}, -120, handled);
    EXPECT_EQ(Got(), QStringLiteral("-120"));
    EXPECT_TRUE(handled);
}

TEST_F(BindEvents, WrappersLiveForOneCall) {
    TCanvas canvas;
    // For the rectangle (1, 2, 30, 40), R.Left is 1 and R.Bottom is 40. The handler keeps R in
    // kept, yet the wrapper is freed when the call returns, so kept no longer names a live object.
    Bind<TvukOnPaintEvent, TOnPaintEvent>("Paint")(FSender.get(), &canvas, TRectF(1, 2, 30, 40));
    EXPECT_EQ(Got(), QStringLiteral("1,40,TCanvas"));
    EXPECT_FALSE(IsLive("kept"));

    TDragObject drag;
    drag.Files = QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    bool accept = false;
    // Files reach the script as a string list whose CommaText is "a.txt,b.txt", and P.pX is 7.
    // Both wrappers are stored in variables and both are gone after the call.
    Bind<TvukDragOverEvent, TDragOverEvent>("DragOver")(FSender.get(), drag, TPointF(7, 8), accept);
    EXPECT_EQ(Got(), QStringLiteral("a.txt,b.txt,7"));
    EXPECT_TRUE(accept);
    EXPECT_FALSE(IsLive("kept"));
    EXPECT_FALSE(IsLive("keptPoint"));

    // Source and Data are set only now, so the DragDrop handler sees the button's class name
    // followed by the string "!".
    drag.Source = FSender.get();
    drag.Data = Variant(QStringLiteral("!"));
    Bind<TvukDragDropEvent, TDragDropEvent>("DragDrop")(FSender.get(), drag, TPointF());
    EXPECT_EQ(Got(), QStringLiteral("TButton!"));
}

// OnlySender declares only Sender, so the adapter passes just the first argument. Nothing is
// written back, and key and keyChar keep 65 and 'a'.
TEST_F(BindEvents, AHandlerWithFewerParametersGetsTheFirstOnesAndWritesNothingBack) {
    uint16_t key = 65;
    QChar keyChar = u'a';
    Bind<TvukKeyEvent, TKeyEvent>("OnlySender")(FSender.get(), key, keyChar, TShiftState{});
    EXPECT_EQ(Got(), QStringLiteral("only"));
    EXPECT_EQ(key, 65);
    EXPECT_EQ(keyChar, u'a');
}

} // namespace
