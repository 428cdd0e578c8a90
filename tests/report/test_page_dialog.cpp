// Dialog pages: their window, geometry and looks, and showing them modally with the script's
// handlers, closed by the test.
#include "test_report_doubles.h"

#include "platform/ControlsStandard.h"
#include "platform/Streams.h"
#include "report/qorClass_page_dialog.h"
#include "report/qorDialogForm.h"
#include "report/qorModalForm.h"

#include <QTimer>

namespace {

class TTestButtonControl : public TPublished<TTestButtonControl, TqorDialogControl> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestButtonControl"); }
    explicit TTestButtonControl(TComponent* owner = nullptr) : TPublished(owner) {
        // InitControl gives this dialog control a platform button, which takes the dialog's form
        // as its parent.
        InitControl(Construct<TButton>());
    }
};

class DialogPageTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        dialog = Construct<TqorDialogPage>(report.get());
    }
    // Clearing the hook stops a later ShowModal from running a lambda that captures this test's
    // locals.
    void TearDown() override { qorSetModalFormHook({}); }
    void RunScript(const QStringList& lines) {
        report->Script()->SetLines(lines);
        // A failed ASSERT inside this helper returns from the helper only, so the calling test
        // goes on to run.
        ASSERT_TRUE(report->Script()->Compile()) << report->Script()->ErrorMsg().toStdString();
    }
    // Script globals are read back as integers to count how often each handler ran.
    int Global(const char* name) { return report->Script()->GetVariable(name).AsInteger(); }
    TqorDialogPage* dialog = nullptr;
};

TEST_F(DialogPageTest, NewDialogPageHasItsWindowAndLooks) {
    TqorDialogForm* form = dialog->Form();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Owner(), dialog);
    // The form is not thread-safe by default. The engine option is read when a page is
    // constructed, so it must be set before Construct.
    EXPECT_FALSE(form->ThreadSafe);
    EXPECT_EQ(dialog->Font()->Name(), "Tahoma");
    EXPECT_EQ(dialog->Font()->Size(), 8);
    EXPECT_EQ(dialog->BorderStyle(), bsSizeable);
    EXPECT_EQ(dialog->Position(), poScreenCenter);
    EXPECT_EQ(dialog->WindowState(), wsNormal);
    EXPECT_EQ(dialog->Color(), 0xFFC0C0C0u);
    EXPECT_EQ(form->Fill()->Color(), 0xFFC0C0C0u);

    report->EngineOptions()->SetEnableThreadSafe(true);
    auto* safe = Construct<TqorDialogPage>(report.get());
    EXPECT_TRUE(safe->Form()->ThreadSafe);
    EXPECT_EQ(safe->Tag(), 0);
}

TEST_F(DialogPageTest, GeometryCaptionAndColourAreTheWindows) {
    TqorDialogForm* form = dialog->Form();
    dialog->SetLeft(10.6L);
    dialog->SetTop(20);
    dialog->SetWidth(300);
    dialog->SetHeight(200.4L);
    // Fractional page geometry is rounded into the window: 10.6 becomes 11 and 200.4 becomes 200.
    EXPECT_EQ(form->Left(), 11);
    EXPECT_EQ(form->Top(), 20);
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 200);
    // Setting the client size changes the outer size too, and the page's Width follows the form's.
    dialog->SetClientWidth(250);
    EXPECT_EQ(dialog->ClientWidth(), 250);
    EXPECT_EQ(dialog->Width(), form->Width());
    dialog->SetClientHeight(120);
    EXPECT_EQ(dialog->Height(), form->Height());
    dialog->SetCaption("Choose");
    EXPECT_EQ(form->Caption(), "Choose");
    dialog->SetColor(0xFF00FF00);
    EXPECT_EQ(form->Fill()->Color(), 0xFF00FF00u);
    // The border style waits for the window to be shown.
    dialog->SetBorderStyle(bsSingle);
    // The border style is held back until ShowModal, which applies it.
    EXPECT_EQ(form->BorderStyle(), bsSizeable);
}

TEST_F(DialogPageTest, APageReadWithoutASizeHasItsWindowsSizeAndSavesIt) {
    // Read, saved and read again: the page keeps the size of its window (640 by 480 inside)
    // all the way, and scripts and the designer read that size, not 0.
    const auto saved = [&] {
        // Each save goes into a fresh memory stream and returns its bytes.
        TMemoryStream out;
        report->SaveToStream(out);
        return out.Bytes();
    };
    // The file gives the dialog page no size at all.
    QByteArray bytes("<?xml version=\"1.0\"?><TqorReport><TqorDialogPage Name=\"Dialog1\"/></TqorReport>");
    // Round 0 loads the size-less file and saves it with a size. Round 1 loads that output, and
    // saving it again must give identical bytes.
    for (int round = 0; round < 2; ++round) {
        TBytesStream in(bytes);
        report->LoadFromStream(in);
        auto* page = ObjectAs<TqorDialogPage>(report->FindObject(QStringLiteral("Dialog1")));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->ClientWidth(), 640);
        EXPECT_EQ(page->ClientHeight(), 480);
        EXPECT_EQ(page->Width(), page->Form()->Width());
        EXPECT_EQ(page->Height(), page->Form()->Height());
        // The outer width includes the window's border, so it is at least the 640-pixel client
        // width.
        EXPECT_GE(page->Width(), 640);
        const QByteArray again = saved();
        if (round == 1) {
            EXPECT_EQ(again, bytes);
        }
        bytes = again;
    }
}

TEST_F(DialogPageTest, ShownModallyTheScriptDecidesWhenItCloses) {
    // Each handler bumps its own global. The close query refuses the first request and allows the
    // second.
    RunScript({"var Activated, Asked, Resized: Integer;", "procedure DialogActivate(Sender: Variant);",
               "begin Activated := Activated + 1; end;",
               "procedure DialogCloseQuery(Sender: Variant; var CanClose: Boolean);",
               "begin Asked := Asked + 1; CanClose := Asked > 1; end;",
               "procedure DialogResize(Sender: Variant);", "begin Resized := Resized + 1; end;",
               "begin end."});
    // Handlers are bound by the names of script procedures.
    dialog->OnActivate = "DialogActivate";
    dialog->OnCloseQuery = "DialogCloseQuery";
    dialog->OnResize = "DialogResize";
    dialog->SetBorderStyle(bsSingle);
    dialog->SetBounds(30, 40, 320, 240);
    auto* button = Construct<TTestButtonControl>(dialog);
    int controlActivations = 0;
    // The control counts only activations whose sender is the dialog page.
    button->OnActivate = TNotifyEvent([&](TObject* sender) { controlActivations += sender == dialog; });
    EXPECT_EQ(button->Control()->Parent(), dialog->Form());

    bool placed = false;
    // The hook runs inside ShowModal in place of a user and decides when the window closes.
    qorSetModalFormHook([&](TCommonCustomForm& form) {
        // The window system may activate the window as well.
        form.Activated(true);
        // Activation takes the window's place and size into the page.
        placed = dialog->Left() == form.Left() && dialog->Width() == form.Width();
        // Refused by the script the first time; the second try closes the window.
        form.SetModalResult(mrOk);
        // The timer fires inside the modal loop after the hook returns. Asked is then 2, so this
        // request closes the window.
        QTimer::singleShot(0, [&form] { form.SetModalResult(mrOk); });
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    // At least one activation is expected, since the window system may add its own.
    EXPECT_GE(Global("Activated"), 1);
    EXPECT_EQ(Global("Asked"), 2);
    // Every activation of the dialog is passed on to its controls.
    EXPECT_EQ(controlActivations, Global("Activated"));
    EXPECT_EQ(dialog->Form()->BorderStyle(), bsSingle);
    EXPECT_FALSE(dialog->Form()->Visible());
    EXPECT_TRUE(placed);
    EXPECT_GT(Global("Resized"), 0);
}

TEST_F(DialogPageTest, WithoutAScriptHandlerTheWindowClosesAtOnce) {
    // With no OnCloseQuery handler, the first modal result closes the window.
    qorSetModalFormHook([](TCommonCustomForm& form) { form.SetModalResult(mrCancel); });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    // Shown again, it starts afresh.
    qorSetModalFormHook([](TCommonCustomForm& form) { form.SetModalResult(mrOk); });
    // A second ShowModal starts with a fresh modal result rather than returning the old one.
    EXPECT_EQ(dialog->ShowModal(), mrOk);
}

TEST_F(DialogPageTest, ControlsGoBeforeTheWindow) {
    auto* button = Construct<TTestButtonControl>(dialog);
    button->SetName("Ok");
    // Freeing the dialog page frees its controls and removes the page from the report.
    FreeObject(dialog);
    EXPECT_EQ(report->FindObject("Ok"), nullptr);
    EXPECT_EQ(report->PagesCount(), 0);
}

} // namespace
