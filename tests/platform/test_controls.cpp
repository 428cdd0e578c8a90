/*
 * Drives each control kind through a shown form and checks it both through the platform wrappers
 * and through the Qt widgets beneath them. The checks cover placement, synthetic mouse, key and
 * focus events, text, list, check, date and value state, alignment and tab order, exception
 * routing, property access by name, and popup menu lifetime. Each test gets a fresh FormFixture
 * and builds its controls with Make. Events are fed in with the support helpers Mouse, Key, Type,
 * Click and Focus. Results are read from an EventLog or from counters bumped in handlers.
 */
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/ControlsStandard.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Strings.h"
#include "test_controls_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>

using namespace controltest;

namespace {

// A shown form owning the controls of a test.
struct FormFixture : testing::Test {
    // The form has no owner, so the TObjectPtr holds it for the life of the fixture, and Make
    // passes it as the owner of each control.
    FormFixture() : Form(Construct<TForm>(nullptr)) {
        // Called before any test looks up a control class by name with GetClass.
        RegisterFormsClasses();
        Form->SetBounds(0, 0, 400, 300);
        // The form is shown before controls are added, because Qt reports a widget as invisible
        // while any ancestor is hidden, and the first test checks isVisible on each child.
        Form->Show();
    }
    // The default bounds 10,20,120,30 are the geometry the first test expects of an unaligned
    // control.
    template <typename T>
    T* Make(float x = 10, float y = 20, float width = 120, float height = 30) {
        T* control = Construct<T>(Form.get());
        // Owner and parent are set separately: Construct gives the owner, and SetParent places the
        // widget inside the form's widget, which the first test checks through parentWidget.
        control->SetParent(Form.get());
        control->SetBounds(x, y, width, height);
        return control;
    }
    TObjectPtr<TForm> Form;
};

using ControlsTest = FormFixture;

// Pairs a class name with a factory, so one loop can build each kind and compare the name with
// ClassName and GetClass.
struct ControlKind {
    const char* Name;
    std::function<TControl*(FormFixture&)> Make;
};

// The factories run at test time against the current fixture, so the array itself creates nothing.
const ControlKind Kinds[] = {
    {"TLabel", [](FormFixture& f) { return f.Make<TLabel>(); }},
    {"TEdit", [](FormFixture& f) { return f.Make<TEdit>(); }},
    {"TMemo", [](FormFixture& f) { return f.Make<TMemo>(); }},
    {"TButton", [](FormFixture& f) { return f.Make<TButton>(); }},
    {"TSpeedButton", [](FormFixture& f) { return f.Make<TSpeedButton>(); }},
    {"TCheckBox", [](FormFixture& f) { return f.Make<TCheckBox>(); }},
    {"TRadioButton", [](FormFixture& f) { return f.Make<TRadioButton>(); }},
    {"TListBox", [](FormFixture& f) { return f.Make<TListBox>(); }},
    {"TComboBox", [](FormFixture& f) { return f.Make<TComboBox>(); }},
    {"TPanel", [](FormFixture& f) { return f.Make<TPanel>(); }},
    {"TGroupBox", [](FormFixture& f) { return f.Make<TGroupBox>(); }},
    {"TDateEdit", [](FormFixture& f) { return f.Make<TDateEdit>(); }},
    {"TImageControl", [](FormFixture& f) { return f.Make<TImageControl>(); }},
    {"TScrollBox", [](FormFixture& f) { return f.Make<TScrollBox>(); }},
    {"TToolBar", [](FormFixture& f) { return f.Make<TToolBar>(); }},
    {"TTrackBar", [](FormFixture& f) { return f.Make<TTrackBar>(); }},
    {"TProgressBar", [](FormFixture& f) { return f.Make<TProgressBar>(); }},
    {"TExpander", [](FormFixture& f) { return f.Make<TExpander>(); }},
};

} // namespace

TEST_F(ControlsTest, EveryControlIsPlacedAndReportsMouseKeysAndFocus) {
    for (const ControlKind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        TControl* control = kind.Make(*this);
        EXPECT_EQ(control->ClassName(), kind.Name);
        EXPECT_EQ(GetClass(QString::fromLatin1(kind.Name)), control->ClassType());
        EXPECT_EQ(control->ParentForm(), Form.get());
        QWidget* widget = control->Widget();
        // A kind that aligns itself by default is placed by its parent's layout, so only alNone
        // controls must keep the requested 10,20,120,30.
        if (control->Align() == alNone) {
            EXPECT_EQ(widget->geometry(), QRect(10, 20, 120, 30));
        }
        EXPECT_TRUE(widget->isVisible());
        // The widget must sit directly under the form's widget, not inside some container part.
        EXPECT_EQ(widget->parentWidget(), Form->Widget());

        EventLog log;
        log.Listen(*control);
        // The right button: no control reacts to it by itself.
        Mouse(widget, QEvent::MouseButtonPress, QPointF(4.5, 6), Qt::RightButton, Qt::ShiftModifier);
        Mouse(widget, QEvent::MouseButtonRelease, QPointF(4.5, 6), Qt::RightButton, Qt::ShiftModifier);
        // ssShift = bit 0, ssRight = bit 4
        EXPECT_TRUE(log.Has("MouseDown(1,17,4.5,6)")) << log.Lines.join(' ').toStdString();
        EXPECT_TRUE(log.Has("MouseUp(1,17,4.5,6)")) << log.Lines.join(' ').toStdString();
        // A move with no button and no modifier reports a shift state of 0.
        Mouse(widget, QEvent::MouseMove, QPointF(7, 8), Qt::NoButton);
        EXPECT_TRUE(log.Has("MouseMove(0,7,8)"));
        // A right press and release must never count as a click.
        EXPECT_FALSE(log.Has("Click"));

        // Focus in and out bracket the keys, so exactly one Enter and one Exit are logged.
        Focus(widget, true);
        Key(widget, QEvent::KeyPress, Qt::Key_F5);
        Key(widget, QEvent::KeyRelease, Qt::Key_F5);
        Focus(widget, false);
        EXPECT_EQ(log.Count("Enter"), 1);
        EXPECT_EQ(log.Count("Exit"), 1);
        // The fields are key, character and shift state, as the typed case KeyDown(65,a,1) shows;
        // F5 carries no character and here no modifier.
        EXPECT_TRUE(log.Has("KeyDown(116,,0)")); // VKF5
        EXPECT_TRUE(log.Has("KeyUp(116)"));

        // Resizing from code must reach the widget and be logged as Resize.
        control->SetHeight(45);
        EXPECT_EQ(widget->height(), 45);
        EXPECT_TRUE(log.Has("Resize"));
        // Hiding and disabling come last, so all the earlier event checks run on a visible,
        // enabled widget.
        control->SetVisible(false);
        EXPECT_FALSE(widget->isVisible());
        control->SetEnabled(false);
        EXPECT_FALSE(widget->isEnabled());
    }
}

// These kinds must report a left click, and each is built from the Kinds table by matching its
// name.
TEST_F(ControlsTest, LeftClicksAndDoubleClicks) {
    for (const char* name : {"TLabel", "TButton", "TCheckBox", "TPanel", "TImageControl", "TSpeedButton",
                             "TRadioButton", "TGroupBox", "TEdit", "TMemo", "TListBox", "TScrollBox"}) {
        SCOPED_TRACE(name);
        TControl* control = nullptr;
        for (const ControlKind& kind : Kinds)
            if (QLatin1String(kind.Name) == QLatin1String(name)) control = kind.Make(*this);
        EventLog log;
        log.Listen(*control);
        // Qt gives a click to the innermost part of a composite control (a list's viewport).
        QWidget* root = control->Widget();
        // A composite control receives the click on its inner widget; childAt(7,15) finds that
        // part, and otherwise the control's own widget takes the events.
        QWidget* part = root->childAt(7, 15) ? root->childAt(7, 15) : root;
        // Maps a point given in the control's coordinates into the part's, so each press lands at
        // the control's 7,15 and the logged position can be checked in control coordinates.
        const auto at = [&](int x, int y) { return QPointF(part->mapFrom(root, QPoint(x, y))); };
        Click(part, at(7, 15));
        EXPECT_EQ(log.Count("Click"), 1) << log.Lines.join(' ').toStdString();
        // Pressed inside, released outside: no click.
        Mouse(part, QEvent::MouseButtonPress, at(7, 15));
        // The point 500,500 lies outside the 120x30 control, so this release cancels the click.
        Mouse(part, QEvent::MouseButtonRelease, at(500, 500));
        EXPECT_EQ(log.Count("Click"), 1);
        Mouse(part, QEvent::MouseButtonDblClick, at(7, 15));
        EXPECT_EQ(log.Count("DblClick"), 1);
        // The double click is still logged as a MouseDown at the control's own 7,15, with the left
        // and double flags in the shift state.
        EXPECT_TRUE(log.Has("MouseDown(0,72,7,15)")) << log.Lines.join(' ').toStdString(); // ssLeft, ssDouble
    }
}

TEST_F(ControlsTest, VirtualKeysCharactersAndHandlersThatChangeThem) {
    // Each row gives a Qt key and its modifiers with the virtual key that VirtualKeyOf must
    // return; the keypad modifier turns 7 from 55 into 103, and + gives 107.
    const struct {
        int QtKey;
        Qt::KeyboardModifiers Modifiers;
        uint16_t Expected;
    } keys[] = {
        {Qt::Key_Return, Qt::NoModifier, 13},   {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Left, Qt::NoModifier, 37},     {Qt::Key_Delete, Qt::NoModifier, 46},
        {Qt::Key_A, Qt::NoModifier, 65},        {Qt::Key_7, Qt::NoModifier, 55},
        {Qt::Key_7, Qt::KeypadModifier, 103},   {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Comma, Qt::NoModifier, 188},   {Qt::Key_Plus, Qt::KeypadModifier, 107},
        {Qt::Key_PageDown, Qt::NoModifier, 34}, {Qt::Key_Tab, Qt::NoModifier, 9},
    };
    for (const auto& k : keys)
        EXPECT_EQ(VirtualKeyOf(k.QtKey, k.Modifiers), k.Expected) << k.QtKey;

    TEdit* edit = Make<TEdit>();
    EventLog log;
    log.Listen(*edit);
    // Shift+A typing "a" keeps the key at 65, sets the shift state to 1, and passes the character
    // through as typed.
    Type(edit->Widget(), Qt::Key_A, "a", Qt::ShiftModifier);
    EXPECT_TRUE(log.Has("KeyDown(65,a,1)")) << log.Lines.join(' ').toStdString();
    EXPECT_TRUE(log.Has("KeyPress(a)"));
    EXPECT_EQ(edit->Text(), "a");
    // A handler that clears the character swallows it; one that changes it types its own.
    edit->OnKeyPress = [](TObject*, QChar& key) {
        if (key == u'x') key = QChar();
        if (key == u'b') key = u'B';
    };
    Type(edit->Widget(), Qt::Key_X, "x");
    Type(edit->Widget(), Qt::Key_B, "b");
    // The x is swallowed and the b replaced, giving "a" + "B".
    EXPECT_EQ(edit->Text(), "aB");
    edit->OnKeyPress = nullptr;
    // Only the listed characters reach the text: z is dropped and 5 is appended, giving aB5.
    edit->SetFilterChar("0123456789");
    Type(edit->Widget(), Qt::Key_Z, "z");
    Type(edit->Widget(), Qt::Key_5, "5");
    EXPECT_EQ(edit->Text(), "aB5");
}

TEST_F(ControlsTest, EditAndMemoTextAndChangeEvents) {
    TEdit* edit = Make<TEdit>();
    int changes = 0, tracking = 0;
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++changes;
    };
    edit->OnChangeTracking = [&](TObject*) { ++tracking; };
    // Setting the text from code counts once as a change and once as tracking.
    edit->SetText("set by code");
    EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->text(), "set by code");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(tracking, 1);
    // The user's typing is tracked at once and reported as a change when editing ends.
    static_cast<QLineEdit*>(edit->Widget())->end(false);
    Type(edit->Widget(), Qt::Key_Exclam, "!");
    EXPECT_EQ(edit->Text(), "set by code!");
    EXPECT_EQ(tracking, 2);
    EXPECT_EQ(changes, 1);
    Focus(edit->Widget(), true);
    // Losing focus ends editing and raises the change still pending from the typing, bringing the
    // count to 2.
    Focus(edit->Widget(), false);
    EXPECT_EQ(changes, 2);
    // SetText cuts at MaxLength, so abcdef becomes abc, and reading the property by name gives the
    // same.
    edit->SetMaxLength(3);
    edit->SetText("abcdef");
    EXPECT_EQ(edit->Text(), "abc");
    EXPECT_EQ(GetStrProp(edit, u"Text"), "abc");
    // Character positions grow from left to right and lie within the content rect.
    EXPECT_LT(edit->GetCharX(0), edit->GetCharX(2));
    EXPECT_TRUE(edit->ContentRect().Contains({edit->GetCharX(1), 10}));

    TMemo* memo = Make<TMemo>();
    int memoChanges = 0;
    memo->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, memo);
        ++memoChanges;
    };
    // Each Add counts as one memo change, so two lines give 2.
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    auto* editor = static_cast<QPlainTextEdit*>(memo->Widget());
    EXPECT_EQ(editor->toPlainText(), "first\nsecond");
    // The widget joins lines with \n and no trailing break, while Text ends every line with \r\n,
    // the last one included.
    EXPECT_EQ(memo->Text(), "first\r\nsecond\r\n");
    EXPECT_EQ(memoChanges, 2);
    // SetText splits on \n into 3 lines and counts as one change, not one per line.
    memo->SetText("one\ntwo\nthree");
    EXPECT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memoChanges, 3);
    // The cursor goes to the end of the last line, so the typed s joins three.
    editor->moveCursor(QTextCursor::End);
    Type(editor, Qt::Key_S, "s");
    EXPECT_EQ(memo->Lines()->Get(2), "threes");
    Focus(editor, true);
    Focus(editor, false);
    // As with the edit, the typed change is reported only when focus leaves, bringing the count to
    // 4.
    EXPECT_EQ(memoChanges, 4);
    memo->SetWordWrap(true);
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(ControlsTest, ListAndComboBoxItemsSelectionAndItems) {
    TListBox* list = Make<TListBox>();
    int changes = 0;
    list->OnChange = [&](TObject*) { ++changes; };
    list->Items()->SetText("alpha\nbeta\ngamma");
    auto* widget = static_cast<QListWidget*>(list->Widget());
    EXPECT_EQ(widget->count(), 3);
    // An index of -1 means no selected row, and Selected is then null.
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->Selected(), nullptr);
    // Setting ItemIndex by name selects row 2 in the widget and raises one change.
    SetOrdProp(list, u"ItemIndex", 2);
    EXPECT_EQ(widget->currentRow(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->Selected()->Text(), "gamma");
    EXPECT_TRUE(list->ListItems(2)->IsSelected());
    // Index 3 is past the three items, so no item is returned.
    EXPECT_EQ(list->ListItems(3), nullptr);
    // Editing the items keeps the selected row while it exists.
    list->Items()->Add("delta");
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    // Deleting delta leaves row 2 selected; deleting gamma removes the selected row, so the index
    // falls to -1, and that counts as a change.
    list->Items()->Delete(3);
    list->Items()->Delete(2);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(changes, 2);
    list->ListItems(0)->SetText("ALPHA");
    EXPECT_EQ(widget->item(0)->text(), "ALPHA");
    // The user's click selects.
    const QRect row = widget->visualItemRect(widget->item(1));
    // visualItemRect is in viewport coordinates, so its centre is clicked on the viewport itself.
    Click(widget->viewport(), row.center());
    EXPECT_EQ(list->ItemIndex(), 1);

    TComboBox* combo = Make<TComboBox>();
    int comboChanges = 0, drops = 0, closes = 0;
    combo->OnChange = [&](TObject*) { ++comboChanges; };
    combo->OnDropDown = [&](TObject*) { ++drops; };
    combo->OnCloseUp = [&](TObject*) { ++closes; };
    TStringList source;
    source.SetText("one\ntwo");
    // The items are taken from the source list, which gives 2 entries and no selection.
    combo->SetItems(&source);
    EXPECT_EQ(combo->Count(), 2);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(1);
    EXPECT_EQ(comboChanges, 1);
    EXPECT_EQ(combo->Selected()->Text(), "two");
    combo->DropDown();
    EXPECT_EQ(drops, 1);
    // Closing the popup through Qt raises OnCloseUp once.
    static_cast<QComboBox*>(combo->Widget())->hidePopup();
    EXPECT_EQ(closes, 1);
    combo->Widget()->hide(); // Qt hides the popup again, but no list was open
    EXPECT_EQ(closes, 1);
    // An index past the 2 items leaves no selection, so ItemIndex reads -1.
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ControlsTest, CheckedStatesGroupsAndDates) {
    TCheckBox* check = Make<TCheckBox>();
    int changes = 0;
    check->OnChange = [&](TObject*) { ++changes; };
    check->SetText("Check");
    EXPECT_EQ(static_cast<QCheckBox*>(check->Widget())->text(), "Check");
    // A user click toggles the box and raises one change; clearing IsChecked by name raises a
    // second.
    Click(check->Widget());
    EXPECT_TRUE(check->IsChecked());
    EXPECT_EQ(changes, 1);
    SetOrdProp(check, u"IsChecked", 0);
    EXPECT_FALSE(check->IsChecked());
    EXPECT_EQ(changes, 2);

    // Radio buttons of one group name exclude each other across parents of the form.
    TPanel* panel = Make<TPanel>(0, 100, 300, 100);
    TRadioButton* a = Make<TRadioButton>();
    TRadioButton* b = Make<TRadioButton>();
    TRadioButton* other = Make<TRadioButton>();
    // b moves into the panel but keeps the unset group name it shares with a.
    b->SetParent(panel);
    other->SetGroupName("other");
    other->SetIsChecked(true);
    // Checks are set in the order other, a, b: checking b clears a despite their different
    // parents, while other stays checked in its own group.
    a->SetIsChecked(true);
    b->SetIsChecked(true);
    EXPECT_FALSE(a->IsChecked());
    EXPECT_TRUE(b->IsChecked());
    EXPECT_TRUE(other->IsChecked());

    TDateEdit* date = Make<TDateEdit>();
    int dateChanges = 0;
    date->OnChange = [&](TObject*) { ++dateChanges; };
    date->SetDate(45351); // 2024-02-29
    EXPECT_EQ(QDateOfDate(date->Date()), QDate(2024, 2, 29));
    EXPECT_EQ(date->Date(), 45351);
    EXPECT_EQ(dateChanges, 1);
    // Date values count days from 1899-12-30, which maps to 0.
    EXPECT_EQ(DateOfQDate(QDate(1899, 12, 30)), 0);
}

TEST_F(ControlsTest, FontColourTabOrderAlignmentAndLabels) {
    TLabel* label = Make<TLabel>();
    // Labels wrap by default.
    EXPECT_TRUE(label->WordWrap());
    label->Font()->SetFamily("Arial");
    label->Font()->SetSize(20);
    label->Font()->SetStyle({fsBold});
    // A font size of 20 reaches the widget as a pixel size of 20.
    EXPECT_EQ(label->Widget()->font().pixelSize(), 20);
    EXPECT_TRUE(label->Widget()->font().bold());
    label->SetFontColor(claRed);
    EXPECT_EQ(label->Widget()->palette().color(QPalette::WindowText), QColor(Qt::red));
    label->SetWordWrap(false);
    // With wrapping off and AutoSize on, the long caption widens the control past the 120 it was
    // given, and the widget's width matches.
    label->SetAutoSize(true);
    label->SetText("A somewhat longer caption");
    EXPECT_GT(label->Width(), 120);
    EXPECT_EQ(label->Widget()->width(), int(label->Width()));

    TEdit* first = Make<TEdit>();
    TEdit* second = Make<TEdit>();
    TEdit* third = Make<TEdit>();
    // Tab orders follow creation: label 0, first 1, second 2, third 3.
    EXPECT_EQ(label->TabOrder(), 0);
    EXPECT_EQ(second->TabOrder(), 2);
    // Moving third to 0 pushes the others up by one: label 0 to 1, first 1 to 2, second 2 to 3.
    third->SetTabOrder(0);
    EXPECT_EQ(third->TabOrder(), 0);
    EXPECT_EQ(label->TabOrder(), 1);
    EXPECT_EQ(second->TabOrder(), 3);
    // The control Tab moves to (skipping the parts of a control and what Tab cannot reach).
    const auto next = [](TControl* control) {
        QWidget* w = control->Widget()->nextInFocusChain();
        while (!ControlOfWidget(w) || !(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        return ControlOfWidget(w);
    };
    EXPECT_EQ(next(third), first);
    EXPECT_EQ(next(first), second);

    // Aligned children share the form: top strip, bottom strip, the rest for the client.
    TPanel* top = Make<TPanel>(0, 0, 50, 40);
    TPanel* bottom = Make<TPanel>(0, 0, 50, 30);
    TPanel* client = Make<TPanel>();
    // In the 400x300 form, top takes 0..40 across the full width, bottom takes 270..300 from its
    // height of 30, and client gets the 40..270 left between them.
    top->SetAlign(alTop);
    bottom->SetAlign(alBottom);
    client->SetAlign(alClient);
    EXPECT_EQ(top->BoundsRect(), TRectF(0, 0, 400, 40));
    EXPECT_EQ(bottom->BoundsRect(), TRectF(0, 270, 400, 300));
    EXPECT_EQ(client->BoundsRect(), TRectF(0, 40, 400, 270));
    // processEvents lets the resize reach the layout; client then spans 40..370 of the 400-high
    // form.
    Form->SetBounds(0, 0, 500, 400);
    QApplication::processEvents();
    EXPECT_EQ(client->BoundsRect(), TRectF(0, 40, 500, 370));
    // Children of a control sit in its coordinates.
    TButton* inner = Make<TButton>(5, 5, 50, 20);
    // Client sits at y 40, so 5,5 inside it is 5,45 on the form, and PointInObject takes that
    // form-level point.
    inner->SetParent(client);
    EXPECT_EQ(inner->AbsoluteRect(), TRectF(5, 45, 55, 65));
    EXPECT_TRUE(inner->PointInObject(10, 50));
}

TEST_F(ControlsTest, ScrollBoxAndValueControls) {
    TScrollBox* box = Make<TScrollBox>(0, 0, 100, 100);
    TButton* far = Make<TButton>(300, 400, 50, 20);
    // Once reparented into the scroll box, the content must reach 300+50 and 400+20, and the
    // widget must sit in the box's inner container.
    far->SetParent(box);
    EXPECT_GE(box->ContentBounds().cx, 350);
    EXPECT_GE(box->ContentBounds().cy, 420);
    EXPECT_EQ(far->Widget()->parentWidget(), box->ChildContainer());

    TTrackBar* track = Make<TTrackBar>();
    int changes = 0;
    track->OnChange = [&](TObject*) { ++changes; };
    track->SetMax(10);
    // With Max at 10, 7.5 counts one change; 20 is clamped to Max for a second, and the slider
    // moved through Qt makes a third.
    track->SetValue(7.5f);
    EXPECT_EQ(changes, 1);
    track->SetValue(20);
    EXPECT_EQ(track->Value(), 10);
    static_cast<QAbstractSlider*>(track->Widget())->setValue(0); // the user drags to the start
    EXPECT_EQ(track->Value(), 0);
    EXPECT_EQ(changes, 3);

    TSwitch* toggle = Make<TSwitch>();
    int switches = 0;
    toggle->OnSwitch = [&](TObject*) { ++switches; };
    toggle->SetIsChecked(true);
    EXPECT_TRUE(toggle->IsChecked());
    EXPECT_EQ(switches, 1);

    TExpander* expander = Make<TExpander>(0, 0, 100, 120);
    // Collapsed, the expander keeps only its header, under 40; expanding restores the 120 it was
    // given.
    expander->SetIsExpanded(false);
    EXPECT_LT(expander->Height(), 40);
    expander->SetIsExpanded(true);
    EXPECT_EQ(expander->Height(), 120);
}

TEST_F(ControlsTest, ExceptionsOfHandlersNeverLeaveTheEventLoop) {
    QStringList reported;
    // The handler records each reported exception as the sender's class name and its message.
    Application()->OnException = [&](TObject* sender, const Exception& e) {
        reported << sender->ClassName() + ": " + e.Message();
    };
    TButton* button = Make<TButton>();
    button->OnClick = [](TObject*) { throw EConvertError("bad value"); };
    // An exception thrown by a handler is caught inside event delivery and passed to OnException
    // rather than escaping to the caller.
    EXPECT_NO_THROW(Click(button->Widget()));
    TEdit* edit = Make<TEdit>();
    edit->OnKeyDown = [](TObject*, uint16_t&, QChar&, TShiftState) { throw std::runtime_error("broken"); };
    EXPECT_NO_THROW(Type(edit->Widget(), Qt::Key_A, "a"));
    // EAbort is swallowed without being reported, as the final list of only two entries shows.
    edit->OnKeyDown = [](TObject*, uint16_t&, QChar&, TShiftState) { throw EAbort("silent"); };
    EXPECT_NO_THROW(Type(edit->Widget(), Qt::Key_A, "a"));
    EXPECT_EQ(reported, QStringList({"TButton: bad value", "TEdit: broken"}));
    Application()->OnException = nullptr;
}

TEST_F(ControlsTest, PropertiesAndEventsByName) {
    TButton* button = Make<TButton>();
    SetStrProp(button, u"Text", "OK");
    // ModalResult and Visible are ordinal properties, and Visible set to 0 hides the widget.
    SetOrdProp(button, u"ModalResult", mrOk);
    SetFloatProp(button, u"Width", 99);
    SetOrdProp(button, u"Visible", 0);
    EXPECT_EQ(button->Text(), "OK");
    EXPECT_EQ(button->ModalResult(), mrOk);
    EXPECT_EQ(button->Widget()->width(), 99);
    EXPECT_FALSE(button->Widget()->isVisible());
    // Position is a sub-object, and setting its X by name moves the widget.
    auto* position = static_cast<TPosition*>(GetObjectProp(button, u"Position"));
    SetFloatProp(position, u"X", 33);
    EXPECT_EQ(button->Widget()->x(), 33);
    // Each event property reports the name of its handler type.
    EXPECT_EQ(GetPropInfo(button, u"OnClick")->PropType()->Name(), "TNotifyEvent");
    EXPECT_EQ(GetPropInfo(button, u"OnKeyDown")->PropType()->Name(), "TKeyEvent");
    EXPECT_EQ(GetPropInfo(button, u"OnCanFocus")->PropType()->Name(), "TCanFocusEvent");
    int clicks = 0;
    SetMethodProp(button, u"OnClick", TNotifyEvent([&](TObject*) { ++clicks; }));
    // The button is made visible again so the click reaches it.
    button->SetVisible(true);
    Click(button->Widget());
    EXPECT_EQ(clicks, 1);
    // A TNotifyEvent does not match the TKeyEvent property, so the assignment throws EInvalidCast.
    EXPECT_THROW(SetMethodProp(button, u"OnKeyDown", TNotifyEvent([](TObject*) {})), EInvalidCast);
}

// A right press shows the assigned menu (nothing headless, and without waiting); a freed menu is
// forgotten, so the next right press cannot reach it.
TEST_F(ControlsTest, PopupMenuByNameIsForgottenWhenFreed) {
    TPanel* panel = Make<TPanel>();
    auto* menu = Construct<TPopupMenu>(nullptr);
    // The menu is set by name here, then read back both directly and by name after it is freed.
    SetObjectProp(panel, u"PopupMenu", menu);
    EXPECT_EQ(panel->PopupMenu(), menu);
    EventLog log;
    log.Listen(*panel);
    Mouse(panel->Widget(), QEvent::MouseButtonPress, QPointF(4, 5), Qt::RightButton);
    // The right button alone gives a shift state of 16, and the press is logged once even though
    // it also shows the menu.
    EXPECT_EQ(log.Count("MouseDown(1,16,4,5)"), 1) << log.Lines.join(' ').toStdString();
    // Freeing the menu clears the panel's reference, as seen both through the getter and by name.
    FreeObject(menu);
    EXPECT_EQ(panel->PopupMenu(), nullptr);
    EXPECT_EQ(GetObjectProp(panel, u"PopupMenu"), nullptr);
    // This second right press comes after the free and must not reach the freed menu.
    Mouse(panel->Widget(), QEvent::MouseButtonPress, QPointF(4, 5), Qt::RightButton);
}
