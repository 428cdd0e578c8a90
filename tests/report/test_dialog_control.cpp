// Dialog components and dialog controls: geometry and parents shared with the platform
// control, forwarded properties, the report font, drawing and the event bridge to scripts.
#include "test_report_doubles.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_report_pages.h"
#include "script/vuk_iinterpreter.h"

namespace {

// A test control that wraps a platform button. InitControl hands the control to the dialog-control
// base, which then forwards geometry, parent, properties and events to it.
class TqorButtonControl : public TPublished<TqorButtonControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TqorButtonControl"); }
    explicit TqorButtonControl(TComponent* owner = nullptr) : TPublished(owner) {
        InitControl(Construct<TButton>());
    }
};

// Same pattern with a group box, used as a parent for other dialog controls.
class TqorGroupBoxControl : public TPublished<TqorGroupBoxControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TqorGroupBoxControl"); }
    explicit TqorGroupBoxControl(TComponent* owner = nullptr) : TPublished(owner) {
        InitControl(Construct<TGroupBox>());
    }
};

// A dialog page as the engine will have it: a window the controls on it appear on.
class TTestDialogPage : public TPublished<TTestDialogPage, TqorPage>, public TqorDialogControlHost {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestDialogPage"); }
    // The page owns a form; DialogControlParent returns it, so controls placed directly on the
    // page get the form as their platform parent.
    explicit TTestDialogPage(TComponent* owner = nullptr) : TPublished(owner), Form(Construct<TForm>()) {}
    TFmxObject* DialogControlParent() override { return Form.get(); }
    TObjectPtr<TForm> Form;

protected:
    bool IsDialogPageObject() const override { return true; }
};

class DialogControlTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        page = Construct<TTestDialogPage>(report.get());
        button = Construct<TqorButtonControl>(page);
    }
    // Compiles the lines as the report script, failing the test at once with the compiler's
    // message if compilation fails, then marks the engine as running.
    void RunScript(const QStringList& lines) {
        report->Script()->SetLines(lines);
        ASSERT_TRUE(report->Script()->Compile()) << report->Script()->ErrorMsg().toStdString();
        report->Engine()->Running = true;
    }
    // Reads the script global that the handlers update.
    int Seen() { return report->Script()->GetVariable("Seen").AsInteger(); }

    TTestDialogPage* page = nullptr;
    TqorButtonControl* button = nullptr;
};

TEST_F(DialogControlTest, ADialogComponentIsSmallAndNeverPrinted) {
    TObjectPtr<TqorDialogComponent> component(Construct<TqorDialogComponent>());
    // A bare dialog component is 28 by 28 and lacks csPreviewVisible, so it never appears in
    // preview.
    EXPECT_EQ(component->Width(), 28);
    EXPECT_EQ(component->Height(), 28);
    EXPECT_FALSE(component->qoComponentStyle().Contains(csPreviewVisible));
}

TEST_F(DialogControlTest, TheControlMovesSizesShowsAndParentsWithTheObject) {
    EXPECT_EQ(button->BaseName(), "Button");
    TControl* control = button->Control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Parent(), page->Form.get());
    // Report coordinates reach the control rounded to whole pixels: 10.6 becomes 11 and 80.4
    // becomes 80, while halves go to the even neighbour, so 4.5 becomes 4 and 24.5 becomes 24.
    button->SetLeft(10.6);
    button->SetTop(4.5); // halves to the even neighbour
    button->SetWidth(80.4);
    button->SetHeight(24.5);
    EXPECT_EQ(control->Position()->X(), 11);
    EXPECT_EQ(control->Position()->Y(), 4);
    EXPECT_EQ(control->Width(), 80);
    EXPECT_EQ(control->Height(), 24);
    button->SetVisible(false);
    EXPECT_FALSE(control->Visible());

    auto* group = Construct<TqorGroupBoxControl>(page);
    // Reparenting the report object reparents its control, into the group's control here and back
    // into the form below.
    button->SetParent(group);
    EXPECT_EQ(control->Parent(), group->Control());
    button->SetParent(page);
    EXPECT_EQ(control->Parent(), page->Form.get());

    button->SetParent(group);
    FreeObject(group); // the group's control and the button's go in order
    // Freeing the group also frees the button it holds, so the page has no objects left.
    EXPECT_EQ(page->Objects().size(), 0);
}

TEST_F(DialogControlTest, PropertiesReachTheControl) {
    auto* control = static_cast<TButton*>(button->Control());
    button->SetCaption("Go");
    EXPECT_EQ(control->Text(), "Go");
    EXPECT_EQ(button->Caption(), "Go");
    button->SetEnabled(false);
    EXPECT_FALSE(control->Enabled());
    EXPECT_FALSE(button->Enabled());
    button->SetTabStop(false);
    EXPECT_FALSE(button->TabStop());
    button->SetHint("help");
    button->SetShowHint(true);
    // Hint and ShowHint read back as empty and false even after being set.
    EXPECT_EQ(button->Hint(), "");
    EXPECT_FALSE(button->ShowHint());
    // Changes to the report font are copied to the control's font, name to family and size to
    // size.
    button->Font()->SetName("Courier New");
    button->Font()->SetSize(14);
    EXPECT_EQ(control->Font()->Family(), "Courier New");
    EXPECT_EQ(control->Font()->Size(), 14);
}

TEST_F(DialogControlTest, DrawPaintsTheControlAtItsPlace) {
    button->SetBounds(10, 10, 40, 20);
    button->SetCaption("X");
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>());
    bitmap->SetSize(80, 50);
    bitmap->Canvas().BeginScene();
    bitmap->Canvas().Clear(0x00000000);
    button->Draw(&bitmap->Canvas(), 2, 2, 100, 100); // scale and offset do not apply
    bitmap->Canvas().EndScene();
    // Every non-zero pixel must lie in the 40 by 20 box at (10,10), and at least one must be
    // painted.
    int painted = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x)
            if (bitmap->Pixel(x, y) != 0) {
                ++painted;
                EXPECT_TRUE(x >= 10 && x < 50 && y >= 10 && y < 30) << x << "," << y;
            }
    EXPECT_GT(painted, 0);
}

TEST_F(DialogControlTest, InputReachesTheNamedScriptProcedures) {
    // Each handler's parameters match its event: a click passes Sender, a key event passes Sender,
    // a var Key and Shift, and a mouse event passes Sender, Button, Shift, X and Y.
    RunScript({"var Seen: Integer;", "procedure Clicked(Sender: Variant);", "begin Seen := Seen + 1; end;",
               "procedure Keys(Sender: Variant; var Key: Integer; Shift: Integer);",
               "begin if Sender = 0 then Seen := -100; Seen := Seen + Key * 10 + Shift; Key := 0; end;",
               "procedure Mouse(Sender: Variant; Button, Shift: Integer; X, Y: Double);",
               "begin Seen := Seen + Button * 1000 + Round(X + Y); end;", "begin end."});
    TControl* control = button->Control();
    control->Click(); // no procedure named: nothing runs
    EXPECT_EQ(Seen(), 0);
    button->OnClick = "Clicked";
    control->Click();
    // No OnDblClick is set, so the double click adds nothing and Seen stays 1.
    control->DblClick();
    EXPECT_EQ(Seen(), 1);

    button->OnKeyDown = "Keys";
    uint16_t key = 65;
    QChar keyChar = u'a';
    // Sender is not 0, so the handler adds Key * 10 + Shift. Shift arrives as 1 for ssShift, so 65
    // gives 651.
    control->KeyDown(key, keyChar, TShiftState{ssShift});
    EXPECT_EQ(Seen(), 1 + 651);
    EXPECT_EQ(key, 0); // swallowed by the script

    button->OnMouseUp = "Mouse";
    // mbRight arrives as 1 and Shift as 0, and Round(3.5 + 4.5) is 8, so the handler adds 1008.
    control->MouseUp(mbRight, TShiftState{}, 3.5, 4.5);
    EXPECT_EQ(Seen(), 652 + 1008);
}

} // namespace
