// The auxiliary controls: the scroll window's bars, keys, wheel and content painting, the
// splitter's move notification and the combo edit.
#include "foundation/qorCtrls.h"

#include "platform/Forms.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Exercises the scroll window, the splitter and the combo edit on a shown 400 × 300 form. Each
// fixture builds the form, registers the form classes and initialises the controls, and Make
// creates a control that the form both owns and parents, placed at the given bounds. TRecordingWin
// overrides the scroll window's change and paint hooks so that tests can read the order of
// position notifications and the rectangle painted. ScrollWinTest sends key presses straight to
// the window's widget. The tests drive the Qt widgets with synthetic events, then compare
// positions, bar geometry, logs and rendered pixels.
struct CtrlsFormTest : testing::Test {
    CtrlsFormTest() : Form(Construct<TForm>(nullptr)) {
        RegisterFormsClasses();
        qorCtrlsInitialize();
        Form->SetBounds(0, 0, 400, 300);
        Form->Show();
    }
    template <typename T>
    T* Make(float x, float y, float width, float height) {
        // The form is both owner and parent, so the control is freed with the form and laid out
        // inside it.
        T* control = Construct<T>(Form.get());
        control->SetParent(Form.get());
        control->SetBounds(x, y, width, height);
        return control;
    }
    TObjectPtr<TForm> Form;
};

// A window that records its scroll notifications and paints its content red.
class TRecordingWin : public TPublished<TRecordingWin, TqorScrollWin> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingWin"); }
    void OnHScrollChange(TObject* sender) override {
        EXPECT_EQ(sender, this);
        // Each entry is the axis letter plus the position at notification time, e.g. "V150.5", so
        // tests can compare whole sequences of notifications.
        Log << QStringLiteral("H%1").arg(HorzPosition());
    }
    void OnVScrollChange(TObject* sender) override {
        EXPECT_EQ(sender, this);
        Log << QStringLiteral("V%1").arg(VertPosition());
    }
    void DoContentPaint(TObject* sender, TCanvas* canvas, const TRectF& rect) override {
        EXPECT_EQ(sender, this);
        // Keeps the rectangle handed to the hook so tests can check that it excludes the bars.
        Painted = rect;
        canvas->Fill()->SetColor(claRed);
        canvas->FillRect(rect, 0, 0, AllCorners, 1);
    }
    QStringList Log;
    TRectF Painted;
};

struct ScrollWinTest : CtrlsFormTest {
    // A 200 × 100 window, small enough that ranges of a few hundred units need bars.
    ScrollWinTest() : Win(Make<TRecordingWin>(10, 10, 200, 100)) {}
    void Key(int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers synchronously, so the position can be checked right after each call.
        QCoreApplication::sendEvent(Win->Widget(), &press);
    }
    TRecordingWin* Win;
};

} // namespace

TEST_F(ScrollWinTest, BarsShowWhileTheRangeExceedsTheWindow) {
    EXPECT_EQ(GetClass(u"TqorScrollWin"), TqorScrollWin::StaticClass());
    EXPECT_TRUE(Win->CanFocus());
    EXPECT_FALSE(Win->HorzBar().Visible);
    EXPECT_FALSE(Win->VertBar().Visible);
    // With no bars, the client area is the whole 200 × 100 window.
    EXPECT_EQ(Win->GetClientRect(), TRectF(0, 0, 200, 100));

    Win->SetVertRange(500);
    Win->SetHorzRange(200); // not larger than the window
    const TqorScrollWin::TBar& vert = Win->VertBar();
    EXPECT_TRUE(vert.Visible);
    EXPECT_TRUE(Win->VertScrollBar()->isVisible());
    // The small changes asserted here and below are 20 for the vertical bar and 40 for the
    // horizontal one.
    EXPECT_EQ(vert.SmallChange, 20);
    EXPECT_EQ(vert.ViewportSize, 100);
    EXPECT_FALSE(Win->HorzBar().Visible);
    EXPECT_FALSE(Win->HorzScrollBar()->isVisible());
    const int barWidth = Win->VertScrollBar()->width();
    EXPECT_GT(barWidth, 0);
    // The vertical bar takes its width off the client area, and only off the right side.
    EXPECT_EQ(Win->GetClientRect(), TRectF(0, 0, float(200 - barWidth), 100));

    // Both bars: the horizontal one stops where the vertical one begins.
    Win->SetHorzRange(350);
    EXPECT_TRUE(Win->HorzScrollBar()->isVisible());
    // The horizontal bar's last pixel column sits right before the vertical bar's first, so the
    // two do not overlap in the corner.
    EXPECT_EQ(Win->HorzScrollBar()->geometry().right() + 1, Win->VertScrollBar()->geometry().left());
    EXPECT_EQ(Win->HorzBar().SmallChange, 40);
    EXPECT_EQ(Win->GetClientRect().Bottom, float(100 - Win->HorzScrollBar()->height()));
    // The Qt bar shows the part in view.
    EXPECT_EQ(Win->VertScrollBar()->maximum(), 400);
    EXPECT_EQ(Win->VertScrollBar()->pageStep(), 100);

    // A larger window needs no bars.
    Win->SetBounds(10, 10, 380, 280);
    // Lets queued events run before the bars are checked after the resize.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Win->HorzScrollBar()->isVisible());
    // At 380 × 280 the horizontal range of 350 fits, but the vertical range of 500 still exceeds
    // 280.
    EXPECT_TRUE(Win->VertScrollBar()->isVisible());
    EXPECT_EQ(Win->VertBar().ViewportSize, 280);
}

TEST_F(ScrollWinTest, PositionsStayInRangeAndTellOfChanges) {
    Win->SetVertRange(500);
    // Out-of-range and repeated values are tried in turn. 1000 clamps to 500 − 100 = 400, −7
    // clamps to 0, and neither the repeated 150.5 nor NaN adds a log entry.
    Win->SetVertPosition(150.5f);
    Win->SetVertPosition(150.5f); // unchanged: no notification
    Win->SetVertPosition(1000);   // the last position shows the end
    Win->SetVertPosition(-7);
    Win->SetVertPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Win->Log, QStringList({"V150.5", "V400", "V0"}));
    // The Qt bar is kept in step with the clamped position.
    EXPECT_EQ(Win->VertScrollBar()->value(), 0);

    // The user moves the bar.
    Win->Log.clear();
    // Moving the Qt bar directly goes through the same notification as the setters.
    Win->VertScrollBar()->setValue(120);
    EXPECT_EQ(Win->VertPosition(), 120);
    EXPECT_EQ(Win->Log, QStringList({"V120"}));

    // A smaller range brings the position back inside it; hidden, the bar keeps it.
    Win->SetVertRange(150);
    EXPECT_EQ(Win->VertPosition(), 50);
    Win->SetVertRange(80);
    EXPECT_FALSE(Win->VertBar().Visible);
    EXPECT_EQ(Win->VertPosition(), 50);
    EXPECT_EQ(Win->Log, QStringList({"V120", "V50"}));
}

TEST_F(ScrollWinTest, KeysAndWheelScroll) {
    // Expected steps: Down/Up ±20, PageDown/PageUp ±100, Right/Left ±40. End and Home move only
    // vertically, to 900 and 0. PageDown at 900 and Up at 0 stay clamped.
    Win->SetVertRange(1000); // small change 20, page 100, last position 900
    Win->SetHorzRange(600);  // small change 40
    const struct {
        int Key;
        float Horz;
        float Vert;
    } cases[] = {
        {Qt::Key_Down, 0, 20},       {Qt::Key_Down, 0, 40},   {Qt::Key_PageDown, 0, 140},
        {Qt::Key_Up, 0, 120},        {Qt::Key_PageUp, 0, 20}, {Qt::Key_Right, 40, 20},
        {Qt::Key_Right, 80, 20},     {Qt::Key_Left, 40, 20},  {Qt::Key_End, 40, 900},
        {Qt::Key_PageDown, 40, 900}, {Qt::Key_Home, 40, 0},   {Qt::Key_Up, 40, 0},
    };
    // The key code is streamed into each failure message to show which step diverged.
    for (const auto& c : cases) {
        Key(c.Key);
        EXPECT_EQ(Win->HorzPosition(), c.Horz) << c.Key;
        EXPECT_EQ(Win->VertPosition(), c.Vert) << c.Key;
    }

    // One wheel notch (120) scrolls 120 units; the event goes no further.
    Win->SetVertPosition(300);
    int seen = 0;
    Win->OnMouseWheel = [&](TObject*, TShiftState, int delta, bool&) { seen = delta; };
    const QPointF at(20, 20);
    QWheelEvent wheel(at, Win->Widget()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The wheel is sent to the child container, not the outer widget, to check that it is still
    // handled there.
    QCoreApplication::sendEvent(Win->ChildContainer(), &wheel);
    EXPECT_EQ(seen, -120);
    EXPECT_EQ(Win->VertPosition(), 420);
    EXPECT_TRUE(wheel.isAccepted());
}

// With only a horizontal range, End and Home neither move the vertical position from 0 nor touch
// the horizontal one.
TEST_F(ScrollWinTest, HomeAndEndMoveVerticallyEvenWithOnlyAHorizontalBar) {
    Win->SetHorzRange(600);
    Win->SetHorzPosition(100);
    Key(Qt::Key_End);
    EXPECT_EQ(Win->VertPosition(), 0); // no vertical range: nowhere to go
    EXPECT_EQ(Win->HorzPosition(), 100);
    Key(Qt::Key_Home);
    EXPECT_EQ(Win->HorzPosition(), 100);
}

TEST_F(ScrollWinTest, PaintsItsContentThroughTheHook) {
    Win->SetVertRange(500);
    // The image is pre-filled white so that unpainted pixels differ from the content's red.
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Win->Widget()->render(&image);
    const int content = 200 - Win->VertScrollBar()->width();
    // The paint hook gets the client rectangle, 200 minus the bar width across by 100 down.
    EXPECT_EQ(Win->Painted, TRectF(0, 0, float(content), 100));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(content - 1, 95)), QColor(Qt::red));
    // Two pixels right of the content lies the vertical bar, which the hook does not paint.
    EXPECT_NE(QColor(image.pixel(content + 2, 50)), QColor(Qt::red)); // the bar
}

TEST_F(CtrlsFormTest, SplitterTellsOfMovesWhileDragged) {
    // The left-aligned panel comes before the splitter, so dragging the splitter resizes this
    // panel.
    auto* left = Make<TPanel>(0, 0, 100, 300);
    left->SetAlign(alLeft);
    auto* splitter = Make<TqorSplitter>(0, 0, 5, 300);
    splitter->SetAlign(alLeft);
    EXPECT_EQ(GetClass(u"TqorSplitter"), TqorSplitter::StaticClass());
    int moves = 0;
    splitter->OnMove = [&](TObject* sender) {
        EXPECT_EQ(sender, splitter);
        ++moves;
    };
    QWidget* widget = splitter->Widget();
    const auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF at(x, 10);
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    };
    // A move with no button held is not a drag and must not raise OnMove.
    send(QEvent::MouseMove, 2, Qt::NoButton);
    EXPECT_EQ(moves, 0);
    send(QEvent::MouseButtonPress, 2, Qt::LeftButton);
    // Each move while the left button is held raises OnMove once, two in all.
    send(QEvent::MouseMove, 22, Qt::LeftButton);
    send(QEvent::MouseMove, 32, Qt::LeftButton);
    EXPECT_EQ(moves, 2);
    EXPECT_GT(left->Width(), 100); // the platform's splitter did its part first
    send(QEvent::MouseButtonRelease, 32, Qt::NoButton);
    // After release, moves are ignored again and the count stays at 2.
    send(QEvent::MouseMove, 40, Qt::NoButton);
    EXPECT_EQ(moves, 2);
}

TEST_F(CtrlsFormTest, ComboEditTakesTypedAndPickedTexts) {
    auto* edit = Make<TqorComboEdit>(10, 10, 150, 22);
    EXPECT_EQ(GetClass(u"TqorComboEdit"), TqorComboEdit::StaticClass());
    EXPECT_TRUE(edit->InheritsFrom(TComboEdit::StaticClass()));
    QStringList log;
    edit->OnChange = [&](TObject*) { log << "Change:" + edit->Text(); };
    edit->OnChangeTracking = [&](TObject*) { log << "Tracking:" + edit->Text(); };
    // Three lines, with the trailing newline adding no empty item. The commas are part of the
    // text, not separators.
    edit->Items()->SetText(u"0,5\n1\n1,5\n"_qs);
    auto* combo = static_cast<QComboBox*>(edit->Widget());
    EXPECT_EQ(combo->count(), 3);
    // No text matches an item yet, so the index starts at −1.
    EXPECT_EQ(edit->ItemIndex(), -1);

    edit->SetItemIndex(2);
    EXPECT_EQ(edit->Text(), u"1,5"_qs);
    EXPECT_EQ(combo->currentText(), u"1,5"_qs);
    // Setting the index fires OnChangeTracking before OnChange, each already seeing the new text.
    EXPECT_EQ(log, QStringList({"Tracking:1,5", "Change:1,5"}));

    // Typing changes the text at once and finishes it on Return; the index follows the text.
    log.clear();
    QLineEdit* line = combo->lineEdit();
    // Selecting all first makes the first typed key replace "1,5" instead of appending to it.
    line->selectAll();
    for (const QString& typed : {u"1"_qs, u"0"_qs}) {
        QKeyEvent key(QEvent::KeyPress, typed == u"1" ? Qt::Key_1 : Qt::Key_0, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(line, &key);
    }
    EXPECT_EQ(edit->Text(), u"10"_qs);
    // "10" matches no item, so the index is −1 while the text is kept.
    EXPECT_EQ(edit->ItemIndex(), -1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &enter);
    // Each keystroke logs one Tracking entry; Return alone logs the Change.
    EXPECT_EQ(log, QStringList({"Tracking:1", "Tracking:10", "Change:10"}));
    EXPECT_EQ(combo->count(), 3); // Return adds nothing to the list

    // Picking an item from the list.
    log.clear();
    // setCurrentIndex alone does not simulate a user pick, so activated is emitted as the popup
    // would.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(edit->Text(), u"1"_qs);
    EXPECT_EQ(edit->ItemIndex(), 1);
    EXPECT_EQ(log, QStringList({"Tracking:1", "Change:1"}));

    // New items keep the text.
    edit->Items()->SetText(u"a\n1\n"_qs);
    EXPECT_EQ(edit->Text(), u"1"_qs);
    EXPECT_EQ(line->text(), u"1"_qs);
    EXPECT_EQ(edit->ItemIndex(), 1);
    // Index 5 is past the two items: the index becomes −1 and the text is left as it was.
    edit->SetItemIndex(5);
    EXPECT_EQ(edit->ItemIndex(), -1);
    EXPECT_EQ(edit->Text(), u"1"_qs);
}
