/*
 * Exercises the syntax memo as a control: its defaults, what a parent form adds (gutter, footer,
 * scroll bar), how its Lines list reads and writes the model behind it, and how the base font
 * spreads to the token fonts. Input arrives through real Qt key events, KeyDown, DragOver and
 * DragDrop, and results are read back through Model() rather than from the widget. The find dialog
 * is answered by a zero-delay timer that fires inside its modal loop. Painting is checked pixel by
 * pixel on a grabbed image of a 400 x 300 memo.
 */
#include "designer/vuk_synmemo.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/Interaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An editor on a form (so that it has its gutter and footer), 400 x 300.
struct Fixture {
    // The initializer runs before any memo is constructed, in every fixture. The form is 20 pixels
    // larger each way than the memo inside it.
    Fixture() : Form(Construct<TForm>(nullptr)) {
        vukSynMemoInitialize();
        Form->SetBounds(0, 0, 420, 320);
        // The memo has the form as its owner and is kept as a raw pointer; the test never deletes
        // it on its own.
        Memo = Construct<TvukSyntaxMemo>(Form.get());
        Memo->SetBounds(0, 0, 400, 300);
    }
    TObjectPtr<TForm> Form;
    TvukSyntaxMemo* Memo;
};

// Press and release go through sendEvent, so the widget has handled both before SendKey returns
// and no event loop is needed.
void SendKey(QWidget* widget, int key, const QString& text = QString(),
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Converted to ARGB32 so that pixel() returns values that compare directly with 0xAARRGGBB
// constants.
QImage Grab(TControl& control) {
    return control.Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether some pixel inside `rect` has exactly the colour.
bool HasColour(const QImage& image, const QRect& rect, QRgb colour) {
    // The bounds are inclusive: QRect's right() and bottom() are the last column and row inside
    // the rectangle. An empty rectangle yields false.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

} // namespace

TEST(SynMemoControl, StartsWithTheDefaults) {
    TObjectPtr<TvukSyntaxMemo> memo(Construct<TvukSyntaxMemo>(nullptr));
    EXPECT_EQ(memo->Lines()->Count(), 1);
    EXPECT_EQ(memo->SyntaxType(), stPascal);
    EXPECT_EQ(memo->GetPos(), (TvukSynPoint{1, 1}));
    EXPECT_EQ(memo->Width(), 200);
    EXPECT_EQ(memo->Height(), 200);
    EXPECT_FALSE(memo->ShowGutter()); // until it has a parent
    EXPECT_EQ(memo->GetActiveLine(), -1);
    // A line without a bookmark reports -1.
    EXPECT_EQ(memo->IsBookmark(0), -1);
    EXPECT_EQ(memo->BlockColor(), 0xFF0000FFu);
    EXPECT_EQ(memo->FontSettings()->Font()->Family(), "Courier New");
    EXPECT_EQ(memo->FontSettings()->Font()->Size(), 13);
    EXPECT_EQ(memo->KeywordAttr()->Fill()->Color(), 0xFF000080u);
    EXPECT_TRUE(memo->KeywordAttr()->Font()->Style().Contains(fsBold));
    EXPECT_TRUE(memo->CommentAttr()->Font()->Style().Contains(fsItalic));
    EXPECT_EQ(memo->Border()->Fill()->Color(), 0xFFC0C0C0u);
    EXPECT_TRUE(memo->IsMonoType());
    EXPECT_GT(memo->CharWidth(), 5);
    EXPECT_GT(memo->CharHeight(), memo->CharWidth());

    // The border width is clamped to 0..3: 7 becomes 3 and -1 becomes 0.
    memo->Border()->SetWidth(7);
    EXPECT_EQ(memo->Border()->Width(), 3);
    memo->Border()->SetWidth(-1);
    EXPECT_EQ(memo->Border()->Width(), 0);
}

TEST(SynMemoControl, ParentBringsGutterFooterAndScrollBar) {
    Fixture f;
    EXPECT_EQ(f.Memo->Parent(), f.Form.get());
    EXPECT_TRUE(f.Memo->ShowGutter());
    EXPECT_TRUE(f.Memo->ShowFooter());
    EXPECT_EQ(f.Memo->VScroll()->Parent(), f.Memo);
    // With a single line everything fits, so the bar stays hidden.
    EXPECT_FALSE(f.Memo->VScroll()->Visible());

    QStringList many;
    for (int i = 0; i < 100; ++i)
        many.append(QString::number(i));
    TStringList lines;
    lines.AddStrings(many);
    // 100 lines cannot fit in 300 pixels, so the bar appears, and its maximum equals the line
    // count.
    f.Memo->SetLines(&lines);
    EXPECT_TRUE(f.Memo->VScroll()->Visible());
    EXPECT_EQ(f.Memo->VScroll()->Max(), 100);
    f.Memo->VScroll()->SetValue(30); // the user drags it
    EXPECT_EQ(f.Memo->Model().Offset().Y, 30);
    f.Memo->SetPos(1, 100);
    EXPECT_EQ(f.Memo->VScroll()->Value(), float(f.Memo->Model().Offset().Y));
}

TEST(SynMemoControl, LinesShowTrimmedTextAndAssigningStartsAfresh) {
    Fixture f;
    TStrings* lines = f.Memo->Lines();
    // Setting the text records no undo step.
    lines->SetText("begin  \r\nend.");
    EXPECT_EQ(f.Memo->Model().UndoCount(), 0);
    // Column 8 lies just after the two trailing blanks of "begin  ", so "x " lands there and the
    // caret ends at 8 + 2 = 10.
    f.Memo->SetPos(8, 1);
    f.Memo->SetSelText("x ");
    EXPECT_EQ(lines->Get(0), "begin  x"); // read without the trailing blank
    EXPECT_EQ(lines->Text(), "begin  x\r\nend.\r\n");
    EXPECT_EQ(f.Memo->Model().Text()[0], "begin  x "); // reading leaves the editor alone
    EXPECT_EQ(f.Memo->Model().UndoCount(), 1);
    EXPECT_EQ(f.Memo->GetPos(), (TvukSynPoint{10, 1}));

    int resets = 0;
    // Counts only updates seen with an empty undo history, that is, updates that reset the editor.
    f.Memo->Model().OnUpdate = [&] { resets += f.Memo->Model().UndoCount() == 0 ? 1 : 0; };
    TStringList source;
    source.AddStrings(QStringList{"a", "b", "c"});
    lines->Assign(&source); // one replacement for the whole bracket
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(f.Memo->Model().Text(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(f.Memo->GetPos(), (TvukSynPoint{1, 1}));
    // Delete(1) leaves a, c; Insert(0, "z") gives z, a, c; Put(2, "C") gives z, a, C. Index 3 is
    // then past the end and throws.
    lines->Delete(1);
    lines->Insert(0, "z");
    lines->Put(2, "C");
    EXPECT_EQ(f.Memo->Model().Text(), (QStringList{"z", "a", "C"}));
    EXPECT_THROW(lines->Get(3), EStringListError);
    lines->Clear();
    EXPECT_EQ(f.Memo->Lines()->Count(), 1); // never fewer than one line
}

TEST(SynMemoControl, BaseFontCarriesFamilyAndSizeToTheTokenFonts) {
    Fixture f;
    const float width = f.Memo->CharWidth();
    // Doubling the size from 13 to 26 roughly doubles the character width, within half a pixel,
    // while the keyword font keeps its bold style.
    f.Memo->FontSettings()->Font()->SetSize(26);
    EXPECT_EQ(f.Memo->KeywordAttr()->Font()->Size(), 26);
    EXPECT_TRUE(f.Memo->KeywordAttr()->Font()->Style().Contains(fsBold));
    EXPECT_NEAR(f.Memo->CharWidth(), 2 * width, 0.5);
    // Arial is proportional, so the editor no longer counts as monospaced.
    f.Memo->FontSettings()->Font()->SetFamily("Arial");
    EXPECT_EQ(f.Memo->CommentAttr()->Font()->Family(), "Arial");
    EXPECT_FALSE(f.Memo->IsMonoType());
}

TEST(SynMemoControl, QtKeysReachTheEditor) {
    HeadlessInteractionScope headless;
    Fixture f;
    QWidget* widget = f.Memo->Widget();
    // Maps each lower-case letter to its Qt key code by offset from Key_A and sends the letter as
    // the event's text.
    for (QChar c : QStringLiteral("begin"))
        SendKey(widget, Qt::Key_A + (c.unicode() - u'a'), QString(c));
    // Return splits the line, Tab on the new line inserts two blanks, x is typed, Shift+Left
    // selects it and Ctrl+C copies it.
    SendKey(widget, Qt::Key_Return);
    SendKey(widget, Qt::Key_Tab);
    SendKey(widget, Qt::Key_X, "x");
    SendKey(widget, Qt::Key_Left, QString(), Qt::ShiftModifier);
    SendKey(widget, Qt::Key_C, "\x03", Qt::ControlModifier);
    EXPECT_EQ(f.Memo->Model().Text(), (QStringList{"begin", "  x"}));
    EXPECT_EQ(ClipboardText(), "x");
    EXPECT_TRUE(f.Memo->Modified());

    QStringList keys;
    f.Memo->OnKeyDown = [&](TObject*, uint16_t& key, QChar& keyChar, TShiftState) {
        keys << QString::number(key);
        key = 0; // an owner that takes the key stops the editor
        keyChar = QChar();
    };
    // The handler saw code 89 for Y and cleared it, so nothing was inserted.
    SendKey(widget, Qt::Key_Y, "y");
    EXPECT_EQ(f.Memo->Model().Text().last(), "  x");
    EXPECT_EQ(keys, QStringList{"89"});
}

TEST(SynMemoControl, FindDialogSearchesForWhatWasEntered) {
    Fixture f;
    f.Memo->Lines()->SetText("one\r\ntwo\r\nthree two");
    // Answers the dialog once its modal loop runs.
    const auto answer = [](const QString& text, bool confirm) {
        QTimer::singleShot(0, [text, confirm] {
            for (QWidget* window : QApplication::topLevelWidgets())
                for (QWidget* child : window->findChildren<QWidget*>())
                    if (auto* edit = ObjectAs<TEdit>(ControlOfWidget(child)))
                        if (auto* dialog = ObjectAs<TvukSynMemoSearch>(edit->ParentForm());
                            dialog && window->isVisible()) {
                            dialog->Edit1->SetText(text);
                            (confirm ? dialog->Search : dialog->Button1)->Click();
                            return;
                        }
        });
    };
    // key is passed by reference and KeyDown may change it, so it is set back to 'F' before the
    // second call.
    uint16_t key = 'F';
    QChar none;
    // Cancelling still records the text as the last search but selects nothing.
    answer("TWO", false);
    f.Memo->KeyDown(key, none, {ssCtrl});
    EXPECT_EQ(f.Memo->LastSearch(), "TWO");
    EXPECT_FALSE(f.Memo->Model().HasSelection());
    answer("two", true);
    key = 'F';
    f.Memo->KeyDown(key, none, {ssCtrl});
    EXPECT_EQ(f.Memo->SelText(), "two");
    EXPECT_EQ(f.Memo->GetPos(), (TvukSynPoint{4, 2}));

    // A fresh dialog, built but never shown, to check its captions and buttons.
    TObjectPtr<TvukSynMemoSearch> dialog(Construct<TvukSynMemoSearch>(nullptr));
    EXPECT_EQ(dialog->Caption(), "Search for text");
    EXPECT_EQ(dialog->Label1->Text(), "Search :");
    EXPECT_TRUE(dialog->Edit1->Text().isEmpty());
    EXPECT_EQ(dialog->Search->ModalResult(), mrOk);
    EXPECT_TRUE(dialog->Search->Default());
    EXPECT_EQ(dialog->Button1->ModalResult(), mrCancel);
    EXPECT_EQ(dialog->FindComponent(u"Edit1"), dialog->Edit1);
}

TEST(SynMemoControl, TreeItemsDropTheirTextAtTheDropPoint) {
    Fixture f;
    f.Memo->Lines()->SetText("ab\r\ncd");
    TObjectPtr<TTreeView> tree(Construct<TTreeView>(nullptr));
    auto* item = Construct<TTreeViewItem>(tree.get());
    item->SetText("Customers.Name");
    item->SetParent(tree.get());
    tree->SetSelected(item);

    TDragOperation operation = TDragOperation::None;
    // operation is an in/out argument: a tree item offers a copy, while a form is refused.
    f.Memo->DragOver(TDragObject{item}, TPointF(30, 5), operation);
    EXPECT_EQ(operation, TDragOperation::Copy);
    f.Memo->DragOver(TDragObject{f.Form.get()}, TPointF(30, 5), operation);
    EXPECT_EQ(operation, TDragOperation::None);

    // One character width past the gutter is the boundary between "c" and "d"; CharHeight + 2 puts
    // the drop on the second line, so the text goes in at column 2.
    const float x = TvukSyntaxMemo::GutterSize + f.Memo->CharWidth(); // before "d"
    f.Memo->DragDrop(TDragObject{item}, TPointF(x, f.Memo->CharHeight() + 2));
    EXPECT_EQ(f.Memo->Model().Text()[1], "cCustomers.Named");

    // An owner may put its own handlers in place.
    QString dropped;
    // Once OnDragDrop is set, the drop reaches this handler, which records the class of the
    // dragged object.
    f.Memo->OnDragDrop = [&](TObject*, const TDragObject& data, TPointF) {
        dropped = data.Source->ClassName();
    };
    f.Memo->DragDrop(TDragObject{item}, TPointF(x, 2));
    EXPECT_EQ(dropped, "TTreeViewItem");
}

TEST(SynMemoControl, PaintsFrameColoursSelectionAndMarks) {
    Fixture f;
    f.Memo->Lines()->SetText("begin\r\n  x := 'str'; // note\r\nend.");
    // Puts bookmark 4 on the second line and marks the third line, both 0-based, matching the
    // gutter rectangles checked below; the selection covers "end".
    f.Memo->AddBookmark(1, 4);
    f.Memo->SetActiveLine(2);
    f.Memo->Model().Select({1, 3}, {4, 3});
    const QImage image = Grab(*f.Memo);
    ASSERT_EQ(image.size(), QSize(400, 300));
    const int w = image.width(), h = image.height();
    // The rectangle of the 0-based line: one pixel right of the gutter and one pixel below the
    // line's top, 40 pixels short of the full width and one pixel short of a line's height.
    const auto row = [&](int line) {
        return QRect(TvukSyntaxMemo::GutterSize + 1, 1 + int(line * f.Memo->CharHeight()), w - 40,
                     int(f.Memo->CharHeight()) - 1);
    };
    EXPECT_EQ(image.pixel(0, 0), 0xFFC0C0C0u);          // border
    EXPECT_EQ(image.pixel(5, h / 2), 0xFFF5F5F5u);      // gutter
    EXPECT_EQ(image.pixel(w / 2, h - 5), 0xFFF5F5F5u);  // footer
    EXPECT_EQ(image.pixel(w / 2, h / 2), 0xFFFFFFFFu);  // text area
    EXPECT_TRUE(HasColour(image, row(0), 0xFF000080u)); // the keyword
    EXPECT_TRUE(HasColour(image, row(1), 0xFF008000u)); // the comment
    EXPECT_TRUE(HasColour(image, row(2), 0xFF0000FFu)); // the selection
    EXPECT_TRUE(HasColour(image, QRect(2, int(f.Memo->CharHeight()) + 2, 12, 12), 0xFF008000u)); // bookmark
    EXPECT_TRUE(HasColour(image, QRect(4, int(2 * f.Memo->CharHeight()) + 4, 8, 12), 0xFFFF0000u)); // active

    // A message paints the footer dark red and leaves the text area white.
    f.Memo->ShowMessage("Undeclared identifier");
    const QImage withMessage = Grab(*f.Memo);
    EXPECT_EQ(withMessage.pixel(w / 2, h - 3), 0xFF800000u);
    EXPECT_EQ(withMessage.pixel(w / 2, h / 2), 0xFFFFFFFFu);
}
