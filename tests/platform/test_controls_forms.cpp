/*
 * Tests forms through their Qt widgets: modal showing and how each way of closing sets the result,
 * the close query and close action that can keep a form open, freeing on close, activation and
 * resizing, freeing of child controls, painting through the canvas, lookup of classes by name, and
 * handlers that free their own control or form. WhenShown runs a step from inside the modal loop
 * and arms a five-second abort, so a fault fails a test instead of hanging it. Dialog builds a
 * form with an OK button and a Cancel button that most modal tests close. ObjectFromHandle tells
 * whether an object is still alive after it may have been freed.
 */
#include "platform/Bitmap.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "test_controls_support.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

// Runs `action` once the modal loop of the form runs; ends the loop after a while whatever
// happens, so that a fault fails the test instead of hanging it.
void WhenShown(TCommonCustomForm& form, std::function<void()> action) {
    // OnShow can fire again when the same form is shown later, as the second test does. The shared
    // flag lets the action run on the first show only. singleShot(0) defers the action until the
    // event loop serves timers, which is after ShowModal has entered its loop.
    auto pending = std::make_shared<bool>(true);
    form.OnShow = [action, pending](TObject*) {
        if (std::exchange(*pending, false)) QTimer::singleShot(0, action);
    };
    // The handle is captured instead of the pointer because the form may be freed before five
    // seconds pass. ObjectFromHandle then gives null and the timer does nothing. An mrAbort result
    // never matches an expected result, so the test fails.
    const int handle = form.ObjectHandle();
    QTimer::singleShot(5000, [handle] {
        if (auto* f = ObjectFromHandle<TCommonCustomForm>(handle)) f->SetModalResult(mrAbort);
    });
}

struct Dialog {
    // The buttons are owned by the form and parented to it, so the TObjectPtr that holds the form
    // frees them too. OK is the default button and Cancel is the cancel button, which the Return
    // and Escape cases rely on.
    Dialog() : Form(Construct<TForm>(nullptr)) {
        RegisterFormsClasses();
        Ok = Construct<TButton>(Form.get());
        Ok->SetParent(Form.get());
        Ok->SetModalResult(mrOk);
        Ok->SetDefault(true);
        Cancel = Construct<TButton>(Form.get());
        Cancel->SetParent(Form.get());
        Cancel->SetModalResult(mrCancel);
        Cancel->SetCancel(true);
        Form->OnShow = nullptr;
    }
    TObjectPtr<TForm> Form;
    TButton* Ok;
    TButton* Cancel;
};

} // namespace

// Each case closes the dialog in one way and names the result ShowModal must give. OK, Return and
// a ModalResult set by code give their own result, and every other way gives mrCancel. Afterwards
// the form must be hidden and no longer modal, and OnClose must have fired before OnHide.
TEST(Forms, ShowModalReturnsTheModalResultOfWhatClosedIt) {
    const struct {
        const char* Name;
        std::function<void(Dialog&)> Close;
        TModalResult Expected;
    } cases[] = {
        {"ok button", [](Dialog& d) { Click(d.Ok->Widget()); }, mrOk},
        {"cancel button", [](Dialog& d) { d.Cancel->Click(); }, mrCancel},
        {"Close", [](Dialog& d) { d.Form->Close(); }, mrCancel},
        {"window closed", [](Dialog& d) { d.Form->Widget()->close(); }, mrCancel},
        {"ModalResult by code", [](Dialog& d) { SetOrdProp(d.Form.get(), u"ModalResult", mrYes); }, mrYes},
        {"Return", [](Dialog& d) { Type(d.Form->Widget(), Qt::Key_Return); }, mrOk},
        {"Escape", [](Dialog& d) { Type(d.Form->Widget(), Qt::Key_Escape); }, mrCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialog d;
        QStringList events;
        d.Form->OnHide = [&](TObject*) { events << "Hide"; };
        d.Form->OnClose = [&](TObject*, TCloseAction& action) {
            events << "Close";
            // A modal form offers caHide as the close action by default.
            EXPECT_EQ(action, caHide);
        };
        // The closing step runs inside ShowModal's loop, while d and c of this iteration still
        // exist.
        WhenShown(*d.Form, [&d, &c] { c.Close(d); });
        EXPECT_EQ(d.Form->ShowModal(), c.Expected);
        EXPECT_FALSE(d.Form->Widget()->isVisible());
        EXPECT_FALSE(d.Form->IsModal());
        EXPECT_EQ(events, QStringList({"Close", "Hide"}));
    }
}

// The query refuses only its first call (asked becomes 1, so 1 > 1 is false). The close action
// refuses only the first close that gets past the query. Attempt 1 leaves asked at 1 and closes at
// 0. Attempt 2 leaves asked at 2 and closes at 1. Attempt 3 gives asked 3 and closes 2 and is
// accepted.
TEST(Forms, CloseQueryAndCloseActionCanKeepAModalFormOpen) {
    Dialog d;
    int asked = 0;
    d.Form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = ++asked > 1; };
    int closes = 0;
    d.Form->OnClose = [&](TObject*, TCloseAction& action) {
        if (++closes == 1) action = caNone;
    };
    // Three attempts: refused by the query, refused by the close action, accepted.
    WhenShown(*d.Form, [&d] {
        d.Ok->Click();
        QTimer::singleShot(0, [&d] {
            EXPECT_TRUE(d.Form->Widget()->isVisible());
            // A refused close leaves the form shown and puts ModalResult back to mrNone, so the
            // modal loop keeps running.
            EXPECT_EQ(d.Form->ModalResult(), mrNone);
            d.Ok->Click();
            QTimer::singleShot(0, [&d] { d.Cancel->Click(); });
        });
    });
    EXPECT_EQ(d.Form->ShowModal(), mrCancel);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(closes, 2);
    // A modal form that is shown already cannot be shown modal.
    d.Form->Show();
    EXPECT_THROW(d.Form->ShowModal(), EInvalidOperation);
}

TEST(Forms, ShowHideCloseAndRelease) {
    RegisterFormsClasses();
    TForm* form = Construct<TForm>(nullptr);
    const int handle = form->ObjectHandle();
    QStringList events;
    form->OnShow = [&](TObject*) { events << "Show"; };
    form->OnHide = [&](TObject*) { events << "Hide"; };
    form->OnDestroy = [&](TObject*) { events << "Destroy"; };
    // With caFree, Close hides the form and then frees it later instead of at once.
    form->OnClose = [&](TObject*, TCloseAction& action) { action = caFree; };
    SetStrProp(form, u"Caption", "Title");
    EXPECT_EQ(form->Widget()->windowTitle(), "Title");
    form->Show();
    EXPECT_TRUE(form->Visible());
    form->Close();
    EXPECT_FALSE(form->Visible());
    // Freed later, from the event loop.
    EXPECT_EQ(ObjectFromHandle(handle), form);
    QApplication::processEvents();
    EXPECT_EQ(ObjectFromHandle(handle), nullptr);
    EXPECT_EQ(events, QStringList({"Show", "Hide", "Destroy"}));
}

TEST(Forms, ActivationAndResizingReachTheHandlers) {
    RegisterFormsClasses();
    TObjectPtr<TForm> first(Construct<TForm>(nullptr));
    TObjectPtr<TForm> second(Construct<TForm>(nullptr));
    QStringList events;
    // The sender passed to the handler must be the form itself.
    first->OnActivate = [&](TObject* sender) { events << (sender == first.get() ? "Activate1" : "?"); };
    first->OnDeactivate = [&](TObject*) { events << "Deactivate1"; };
    second->OnActivate = [&](TObject*) { events << "Activate2"; };
    first->OnResize = [&](TObject*) { events << "Resize1"; };
    const auto activate = [](TForm& form) {
        form.Show();
        form.Widget()->activateWindow();
        QApplication::processEvents();
    };
    // Activating the second form deactivates the first, which gives Deactivate1.
    activate(*first);
    activate(*second);
    // Showing may lay the window out; the window system picks the order of the changes.
    events.removeAll("Resize1");
    events.sort();
    EXPECT_EQ(events, QStringList({"Activate1", "Activate2", "Deactivate1"}));
    events.clear();
    // The resize reaches OnResize only after the event loop runs.
    first->SetBounds(0, 0, 320, 200);
    QApplication::processEvents();
    EXPECT_TRUE(events.contains("Resize1")) << events.join(' ').toStdString();
    EXPECT_EQ(first->Widget()->size(), QSize(320, 200));
}

// The panel and the unowned button have no owner, so freeing the form frees them along with it.
// The button owned by another component survives, detached from any parent and parent widget, and
// hidden.
TEST(Forms, AParentFreesItsUnownedChildrenAndLetsOwnedOnesGo) {
    RegisterFormsClasses();
    TObjectPtr<TComponent> owner(Construct<TComponent>(nullptr));
    TForm* form = Construct<TForm>(nullptr);
    TPanel* panel = Construct<TPanel>(nullptr);
    panel->SetParent(form);
    TButton* unowned = Construct<TButton>(nullptr);
    unowned->SetParent(panel);
    TButton* owned = Construct<TButton>(owner.get());
    owned->SetParent(panel);
    const int panelHandle = panel->ObjectHandle(), unownedHandle = unowned->ObjectHandle();
    FreeObject(form);
    EXPECT_EQ(ObjectFromHandle(panelHandle), nullptr);
    EXPECT_EQ(ObjectFromHandle(unownedHandle), nullptr);
    EXPECT_EQ(ObjectFromHandle(owned->ObjectHandle()), owned);
    EXPECT_EQ(owned->Parent(), nullptr);
    EXPECT_EQ(owned->Widget()->parentWidget(), nullptr);
    EXPECT_FALSE(owned->Widget()->isVisible());
    // A control cannot be made its own parent.
    EXPECT_THROW(owned->SetParent(owned), EInvalidOperation);
}

// Form coordinates are traced here. Form red at (15,15), white fill at (5,5). The panel starts at
// x 30, so local (7,7) lands at (37,7) in blue. The button starts at y 25, so local (12,7) lands
// at (12,32). claLime is compared as Qt::green.
TEST(Forms, PaintEventsDrawOnTheWidgetThroughTheCanvas) {
    RegisterFormsClasses();
    TObjectPtr<TForm> form(Construct<TForm>(nullptr));
    form->SetBounds(0, 0, 60, 40);
    form->Fill()->SetColor(claWhite);
    form->OnPaint = [](TObject*, TCanvas* canvas, const TRectF& rect) {
        EXPECT_EQ(canvas->Kind(), TCanvasKind::Widget);
        EXPECT_EQ(rect, TRectF(0, 0, 60, 40));
        canvas->Fill()->SetColor(claRed);
        canvas->FillRect(TRectF(10, 10, 20, 20), 0, 0, AllCorners, 1);
    };
    TPanel* panel = Construct<TPanel>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(30, 0, 30, 40);
    panel->OnPaint = [](TObject*, TCanvas* canvas, const TRectF&) {
        canvas->Fill()->SetColor(claBlue);
        canvas->FillRect(TRectF(5, 5, 10, 10), 0, 0, AllCorners, 1);
    };
    // A widget that paints itself gets the platform's painting on top.
    TButton* button = Construct<TButton>(form.get());
    button->SetParent(form.get());
    button->SetBounds(0, 25, 30, 15);
    button->OnPaint = [](TObject*, TCanvas* canvas, const TRectF&) {
        canvas->Fill()->SetColor(claLime);
        canvas->FillRect(TRectF(10, 5, 15, 10), 0, 0, AllCorners, 1);
    };
    QImage image(60, 40, QImage::Format_ARGB32);
    form->Widget()->render(&image);
    EXPECT_EQ(image.pixel(15, 15), QColor(Qt::red).rgba());
    EXPECT_EQ(image.pixel(5, 5), QColor(Qt::white).rgba());
    EXPECT_EQ(image.pixel(37, 7), QColor(Qt::blue).rgba());
    EXPECT_EQ(image.pixel(12, 32), QColor(Qt::green).rgba());
    // Outside a paint event the form's canvas reports no target.
    EXPECT_EQ(form->Canvas()->Kind(), TCanvasKind::None); // outside painting
}

TEST(Forms, ScriptsFindTheClassesByName) {
    RegisterFormsClasses();
    // Each name must resolve through GetClass and create an object whose ClassName matches the
    // name.
    for (const char* name :
         {"TForm",         "TButton",      "TEdit",      "TMemo",    "TLabel",     "TCheckBox",
          "TRadioButton",  "TListBox",     "TComboBox",  "TPanel",   "TGroupBox",  "TDateEdit",
          "TImageControl", "TSpeedButton", "TScrollBox", "TToolBar", "TStatusBar", "TOpenDialog",
          "TFontDialog",   "TBitmap",      "TFont"}) {
        const TClass* cls = GetClass(QString::fromLatin1(name));
        ASSERT_NE(cls, nullptr) << name;
        TObjectPtr<TObject> object(cls->Create(nullptr));
        EXPECT_EQ(object->ClassName(), name);
    }
    TObjectPtr<TDataModule> module(Construct<TDataModule>(nullptr));
    EXPECT_TRUE(module->InheritsFrom<TComponent>());
}

TEST(Forms, AHandlerMayFreeItsOwnControlOrForm) {
    RegisterFormsClasses();
    TForm* form = Construct<TForm>(nullptr);
    form->Show();
    TButton* button = Construct<TButton>(form);
    button->SetParent(form);
    const int buttonHandle = button->ObjectHandle();
    // The handler frees the button during its own click, and the handle lookup afterwards must
    // give null.
    button->OnClick = [button](TObject*) { FreeObject(button); };
    Click(button->Widget());
    EXPECT_EQ(ObjectFromHandle(buttonHandle), nullptr);

    const int formHandle = form->ObjectHandle();
    // The close handler frees the form while its window is closing.
    form->OnClose = [form](TObject*, TCloseAction&) { FreeObject(form); };
    form->Widget()->close();
    EXPECT_EQ(ObjectFromHandle(formHandle), nullptr);

    TForm* modal = Construct<TForm>(nullptr);
    // A form freed inside its own modal loop still makes ShowModal return mrCancel.
    WhenShown(*modal, [modal] { FreeObject(modal); });
    EXPECT_EQ(modal->ShowModal(), mrCancel);
    QApplication::processEvents(); // the widgets go now
}
