/*
 * Drives the editor model directly, with no widget, through keys, mouse, clipboard, search, undo
 * and bookmarks, then reads back the lines, the caret and the selection. Editor gives every model
 * the same layout, 8 x 16 pixel cells after a 20-pixel gutter with room for 80 columns and 10
 * lines, so caret, scrolling and pixel expectations can be worked out by hand. Keys are built the
 * way the platform reports them and fed to KeyDown in order. Positions are 1-based column and line
 * pairs, and Lines joins the text with '|' so that a whole document compares as one string.
 */
#include "designer/vuk_synmemo_model.h"
#include "platform/Interaction.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct Key {
    uint16_t Code;
    QChar Char;
    TShiftState Shift;
};

// K carries no character, so it stands for a non-printing key or a chord.
Key K(uint16_t code, TShiftState shift = {}) {
    return {code, QChar(), shift};
}
Key ShiftK(uint16_t code) {
    return K(code, {ssShift});
}
Key CtrlK(uint16_t code, bool shift = false) {
    return K(code, shift ? TShiftState{ssCtrl, ssShift} : TShiftState{ssCtrl});
}
// A typed character, as the platform reports it (the key code of a letter is its capital).
Key Ch(char16_t c) {
    // For example 'b' gives code 'B' without shift and 'B' gives code 'B' with shift; any other
    // character keeps its own value as the code.
    const bool upper = c >= u'A' && c <= u'Z';
    const uint16_t code = c >= u'a' && c <= u'z' ? uint16_t(c - u'a' + u'A') : uint16_t(c);
    return {code, QChar(c), upper ? TShiftState{ssShift} : TShiftState{}};
}

void Press(TvukSynMemoModel& m, const std::vector<Key>& keys) {
    for (const Key& key : keys)
        m.KeyDown(key.Code, key.Char, key.Shift);
}

void Type(TvukSynMemoModel& m, const QString& text) {
    for (QChar c : text)
        Press(m, {Ch(c.unicode())});
}

// The text is set first and the caret only after the layout, so SetPos already knows how many
// columns and lines are visible when it scrolls.
TvukSynMemoModel Editor(const QStringList& lines, TvukSynPoint caret = {1, 1}) {
    TvukSynMemoModel m;
    m.SetText(lines);
    TvukSynLayout layout;
    layout.CharWidth = 8;
    layout.CharHeight = 16;
    layout.GutterWidth = 20;
    layout.FooterHeight = 20;
    layout.BorderWidth = 1;
    // The gutter plus the border on each side plus 80 cells of 8 pixels.
    layout.Width = 20 + 2 + 80 * 8;   // 80 columns
    layout.Height = 20 + 2 + 10 * 16; // 10 lines
    m.SetLayout(layout);
    m.SetPos(caret.X, caret.Y);
    return m;
}

QString Lines(const TvukSynMemoModel& m) {
    return m.Text().join(u'|');
}

struct KeyCase {
    const char* Name;
    QStringList Text;
    TvukSynPoint Caret;
    std::vector<Key> Keys;
    QString ExpectedText; // lines joined with '|'
    TvukSynPoint ExpectedCaret;
    // The ordered selection, when one is expected.
    std::optional<std::pair<TvukSynPoint, TvukSynPoint>> ExpectedSelection = std::nullopt;
};

} // namespace

TEST(SynMemoModel, KeysLeaveTextCaretAndSelection) {
    // Columns may lie past a line's end: typing at column 10 of an empty line pads nine blanks,
    // and Right moves from 3 to 5 on "ab" without wrapping, stopping at 1024. Backspace at column
    // 7 of "      x" unindents to the 2 blanks of the line above, leaving the caret at 3; in the
    // next case it passes over "        b", which is indented deeper than 4, and reaches "a",
    // which has no indentation.
    const KeyCase cases[] = {
        {"typing beyond the end fills blanks", {""}, {10, 1}, {Ch('x')}, "         x", {11, 1}},
        {"left stops at column 1", {"ab", "cd"}, {1, 2}, {K(vk::Left)}, "ab|cd", {1, 2}},
        {"right does not cross lines", {"ab", "cd"}, {3, 1}, {K(vk::Right), K(vk::Right)}, "ab|cd", {5, 1}},
        {"right stops at column 1024", {""}, {1024, 1}, {K(vk::Right)}, "", {1024, 1}},
        {"up and down keep the column",
         {"abcdef", "x", "abcdef"},
         {5, 1},
         {K(vk::Down), K(vk::Down)},
         "abcdef|x|abcdef",
         {5, 3}},
        {"end goes after the last non-blank", {"  ab   "}, {3, 1}, {K(vk::End)}, "  ab   ", {5, 1}},
        {"ctrl home and ctrl end", {"a", "bc  "}, {2, 1}, {CtrlK(vk::End)}, "a|bc  ", {3, 2}},
        {"ctrl left goes to the word start", {"foo  bar_1"}, {9, 1}, {CtrlK(vk::Left)}, "foo  bar_1", {6, 1}},
        {"ctrl left skips blanks before the word",
         {"foo  bar"},
         {6, 1},
         {CtrlK(vk::Left)},
         "foo  bar",
         {1, 1}},
        {"ctrl left from beyond the end", {"ab cd"}, {20, 1}, {CtrlK(vk::Left)}, "ab cd", {4, 1}},
        {"ctrl right skips the word and what follows",
         {"foo := bar"},
         {1, 1},
         {CtrlK(vk::Right)},
         "foo := bar",
         {8, 1}},
        {"ctrl right never leaves the line", {"ab", "cd"}, {7, 1}, {CtrlK(vk::Right)}, "ab|cd", {3, 1}},
        {"shift extends from the caret",
         {"abcd"},
         {2, 1},
         {ShiftK(vk::Right), ShiftK(vk::Right)},
         "abcd",
         {4, 1},
         std::pair{TvukSynPoint{2, 1}, TvukSynPoint{4, 1}}},
        {"a move without shift clears the selection",
         {"abcd"},
         {2, 1},
         {ShiftK(vk::Right), K(vk::Left)},
         "abcd",
         {2, 1}},
        {"typing replaces the selection", {"abcd"}, {1, 1}, {ShiftK(vk::End), Ch('x')}, "x", {2, 1}},
        {"enter splits and indents", {"    abc"}, {6, 1}, {K(vk::Return)}, "    a|    bc", {5, 2}},
        {"enter on a blank line indents to the caret", {"   "}, {3, 1}, {K(vk::Return)}, "  |   ", {3, 2}},
        {"enter with a modifier does nothing", {"ab"}, {2, 1}, {ShiftK(vk::Return)}, "ab", {2, 1}},
        {"enter replaces the selection",
         {"abcd"},
         {2, 1},
         {ShiftK(vk::Right), ShiftK(vk::Right), K(vk::Return)},
         "a|d",
         {1, 2}},
        {"backspace deletes left", {"abc"}, {3, 1}, {K(vk::Back)}, "ac", {2, 1}},
        {"backspace at column 1 joins lines", {"ab  ", "cd"}, {1, 2}, {K(vk::Back)}, "ab  cd", {5, 1}},
        {"backspace at the first line's start", {"ab"}, {1, 1}, {K(vk::Back)}, "ab", {1, 1}},
        {"backspace unindents to the line above",
         {"  y", "      x"},
         {7, 2},
         {K(vk::Back)},
         "  y|  x",
         {3, 2}},
        {"backspace unindent skips deeper lines",
         {"a", "        b", "    x"},
         {5, 3},
         {K(vk::Back)},
         "a|        b|x",
         {1, 3}},
        {"backspace beyond the end only moves", {"ab"}, {6, 1}, {K(vk::Back)}, "ab", {5, 1}},
        {"delete removes the character", {"abc"}, {2, 1}, {K(vk::Delete)}, "ac", {2, 1}},
        {"delete at the end joins the next line", {"ab  ", "cd"}, {3, 1}, {K(vk::Delete)}, "abcd", {3, 1}},
        {"delete beyond the end pads, then joins", {"ab", "cd"}, {5, 1}, {K(vk::Delete)}, "ab  cd", {5, 1}},
        {"delete on the last line's end", {"ab"}, {3, 1}, {K(vk::Delete)}, "ab", {3, 1}},
        {"ctrl y removes the line", {"a", "b", "c"}, {1, 2}, {CtrlK('Y')}, "a|c", {1, 2}},
        {"ctrl y empties the last line", {"a", "bc"}, {2, 2}, {CtrlK('Y')}, "a|", {1, 2}},
        {"ctrl a selects everything",
         {"ab", "cde"},
         {1, 1},
         {CtrlK('A')},
         "ab|cde",
         {4, 2},
         std::pair{TvukSynPoint{1, 1}, TvukSynPoint{4, 2}}},
        {"tab inserts two blanks", {"ab"}, {2, 1}, {K(vk::Tab)}, "a  b", {4, 1}},
        {"tab shifts the selected lines",
         {"a", "b", "c", "d"},
         {1, 1},
         {ShiftK(vk::Down), ShiftK(vk::Down), ShiftK(vk::End), K(vk::Tab)},
         "  a|  b|  c|d",
         {2, 3},
         std::pair{TvukSynPoint{1, 1}, TvukSynPoint{2, 3}}},
        {"a selection ending at column 1 leaves its last line",
         {"a", "b"},
         {1, 1},
         {ShiftK(vk::Down), K(vk::Tab)},
         "  a|b",
         {1, 2},
         std::pair{TvukSynPoint{1, 1}, TvukSynPoint{1, 2}}},
        {"shift tab removes the smallest indentation",
         {" a", "    b", ""},
         {1, 1},
         {ShiftK(vk::Down), ShiftK(vk::Down), K(vk::Tab, {ssShift})},
         "a|   b|",
         {1, 3},
         std::pair{TvukSynPoint{1, 1}, TvukSynPoint{1, 3}}},
        {"shift tab without a selection does nothing",
         {"  a"},
         {3, 1},
         {K(vk::Tab, {ssShift})},
         "  a",
         {3, 1}},
        {"ctrl letters do not type", {"ab"}, {1, 1}, {K('Q', {ssCtrl})}, "ab", {1, 1}},
    };
    // Each case gets a fresh editor. ASSERT_EQ inside the loop ends the whole test at the first
    // selection mismatch, so later cases go unchecked.
    for (const KeyCase& c : cases) {
        TvukSynMemoModel m = Editor(c.Text, c.Caret);
        Press(m, c.Keys);
        EXPECT_EQ(Lines(m), c.ExpectedText) << c.Name;
        EXPECT_EQ(m.Pos(), c.ExpectedCaret) << c.Name << ": caret " << m.Pos().X << "," << m.Pos().Y;
        ASSERT_EQ(m.HasSelection(), c.ExpectedSelection.has_value()) << c.Name;
        if (c.ExpectedSelection) {
            EXPECT_EQ(m.SelFirst(), c.ExpectedSelection->first) << c.Name;
            EXPECT_EQ(m.SelLast(), c.ExpectedSelection->second) << c.Name;
        }
    }
}

TEST(SynMemoModel, PrintableKeysAreConsumedOthersPassOn) {
    TvukSynMemoModel m = Editor({"ab"});
    // KeyDown reports whether the key was consumed: a typed character and Tab are, while a plain
    // Left and F9 are not.
    EXPECT_TRUE(m.KeyDown('X', u'x', {}));
    EXPECT_FALSE(m.KeyDown(vk::Left, QChar(), {}));
    EXPECT_FALSE(m.KeyDown(vk::F1 + 8, QChar(), {})); // F9 goes on to the designer
    EXPECT_TRUE(m.KeyDown(vk::Tab, QChar(), {}));     // the focus stays
}

TEST(SynMemoModel, PagingScrollsByAWindow) {
    QStringList text;
    for (int i = 1; i <= 50; ++i)
        text.append(QString::number(i));
    TvukSynMemoModel m = Editor(text); // 10 visible lines
    Press(m, {K(vk::Next)});
    EXPECT_EQ(m.Pos().Y, 10);
    EXPECT_EQ(m.Offset().Y, 9);
    Press(m, {K(vk::Next), K(vk::Next), K(vk::Next), K(vk::Next), K(vk::Next)});
    EXPECT_EQ(m.Pos().Y, 50);
    EXPECT_EQ(m.Offset().Y, 49); // the last line alone at the top
    Press(m, {K(vk::Prior)});
    EXPECT_EQ(m.Pos().Y, 41);
    EXPECT_EQ(m.Offset().Y, 40);
    Press(m, {CtrlK(vk::Home)});
    EXPECT_EQ(m.Pos(), (TvukSynPoint{1, 1}));
    EXPECT_EQ(m.Offset(), (TvukSynPoint{0, 0}));
}

TEST(SynMemoModel, CaretJumpsScrollBothWays) {
    QStringList text;
    for (int i = 0; i < 100; ++i)
        text.append(QString(200, u'x'));
    TvukSynMemoModel m = Editor(text);
    m.SetPos(150, 90);
    EXPECT_EQ(m.Offset(), (TvukSynPoint{70, 80}));
    m.SetPos(1, 1);
    EXPECT_EQ(m.Offset(), (TvukSynPoint{0, 0}));
}

// 33 keystrokes against a history of 32: the oldest drops out, so undoing everything leaves the
// first "a" with the caret after it.
TEST(SynMemoModel, UndoRestoresTextAndCaretUpTo32Steps) {
    TvukSynMemoModel m = Editor({""});
    for (int i = 0; i < 33; ++i)
        Type(m, "a");
    EXPECT_EQ(m.UndoCount(), 32);
    int undone = 0;
    while (m.Undo())
        ++undone;
    EXPECT_EQ(undone, 32);
    EXPECT_EQ(Lines(m), "a"); // the first keystroke fell out of the history
    EXPECT_EQ(m.Pos(), (TvukSynPoint{2, 1}));

    // Each Backspace is one step: the first undo brings back only the last deleted "e". Four more
    // take back the two other Backspaces, the x and the Enter, while Ctrl+End, a move, is no step
    // at all.
    TvukSynMemoModel e = Editor({"begin", "end"}, {6, 1});
    Press(e, {K(vk::Return), Ch('x'), CtrlK(vk::End), K(vk::Back), K(vk::Back), K(vk::Back)});
    EXPECT_EQ(Lines(e), "begin|x|");
    Press(e, {CtrlK('Z')});
    EXPECT_EQ(Lines(e), "begin|x|e");
    EXPECT_EQ(e.Pos(), (TvukSynPoint{2, 3}));
    Press(e, {CtrlK('Z'), CtrlK('Z'), CtrlK('Z'), CtrlK('Z')});
    EXPECT_EQ(Lines(e), "begin|end"); // Enter is one step of its own
    EXPECT_EQ(e.Pos(), (TvukSynPoint{6, 1}));
    EXPECT_FALSE(e.Undo());
}

TEST(SynMemoModel, UndoTakesBackAMultiLineReplacementInOneStep) {
    TvukSynMemoModel m = Editor({"one", "two", "three"}, {2, 1});
    m.Select({2, 1}, {3, 3});
    // Both "\r\n" and "\n" break lines: "one" keeps "o" before X, and "three" loses "th" before Z,
    // leaving "Zree" with the caret after Z at column 2.
    m.SetSelText("X\r\nY\nZ");
    EXPECT_EQ(Lines(m), "oX|Y|Zree");
    EXPECT_EQ(m.Pos(), (TvukSynPoint{2, 3}));
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(Lines(m), "one|two|three");
    EXPECT_EQ(m.Pos(), (TvukSynPoint{3, 3})); // where the caret stood
}

TEST(SynMemoModel, AssigningTheTextStartsAfresh) {
    TvukSynMemoModel m = Editor({"abc"}, {3, 1});
    Type(m, "x");
    bool changed = false;
    m.OnChange = [&] { changed = true; };
    // An empty list still leaves one line; the caret and undo history are reset, and OnChange is
    // not called.
    m.SetText({});
    EXPECT_EQ(m.LineCount(), 1);
    EXPECT_EQ(m.Pos(), (TvukSynPoint{1, 1}));
    EXPECT_EQ(m.UndoCount(), 0);
    EXPECT_FALSE(changed);
    // A line containing "\r\n" is split, so two entries become three lines.
    m.SetText({"a\r\nb", "c"});
    EXPECT_EQ(Lines(m), "a|b|c");
}

TEST(SynMemoModel, EveryEditIsNotifiedAndMarksModified) {
    TvukSynMemoModel m = Editor({"ab"});
    int changes = 0;
    m.OnChange = [&] { ++changes; };
    // Right moves; x gives "axb" (change 1); Delete removes "b" (change 2); End moves; and Delete
    // at the end of the last line has nothing to join.
    Press(m, {K(vk::Right), Ch('x'), K(vk::Delete), K(vk::End), K(vk::Delete)});
    EXPECT_EQ(changes, 2); // moves and a delete at the very end change nothing
    EXPECT_TRUE(m.Modified());
}

TEST(SynMemoModel, ReadOnlyRefusesEveryEdit) {
    HeadlessInteractionScope headless;
    SetClipboardText("pasted");
    TvukSynMemoModel m = Editor({"ab", "cd"});
    // Typing before read-only proves the editor accepted edits.
    Type(m, "x");
    m.SetReadOnly(true);
    // Every editing key is refused, paste and undo included, and so is SetSelText below.
    Press(m, {Ch('y'), K(vk::Return), K(vk::Back), K(vk::Delete), CtrlK('Y'), CtrlK('V'), CtrlK('A'),
              CtrlK('X'), K(vk::Tab), CtrlK('Z')});
    EXPECT_EQ(Lines(m), "xab|cd");
    m.SetSelText("z");
    EXPECT_EQ(Lines(m), "xab|cd");
}

TEST(SynMemoModel, ClipboardCopiesCutsAndPastes) {
    HeadlessInteractionScope headless;
    TvukSynMemoModel m = Editor({"abc", "def"}, {2, 1});
    Press(m, {ShiftK(vk::Down), CtrlK('C')});
    EXPECT_EQ(ClipboardText(), "bc\nd");
    Press(m, {CtrlK('X')});
    EXPECT_EQ(Lines(m), "aef");
    // After the cut the caret is at 2,1; End moves it to 4 and Shift+Insert pastes there, ending
    // after "d" at 2,2.
    Press(m, {K(vk::End), ShiftK(vk::Insert)});
    EXPECT_EQ(Lines(m), "aefbc|d");
    EXPECT_EQ(m.Pos(), (TvukSynPoint{2, 2}));

    // A selection starting beyond its line's end takes the line break with it.
    TvukSynMemoModel n = Editor({"ab", "cd"});
    // Column 5 lies two past the end of "ab": the cut pads the line with two blanks and joins what
    // remains of the next line, while the clipboard gets only the line break and "c".
    n.Select({5, 1}, {2, 2});
    n.CutToClipboard();
    EXPECT_EQ(Lines(n), "ab  d");
    EXPECT_EQ(ClipboardText(), "\nc");

    SetClipboardText(QString());
    n.Select({1, 1}, {3, 1});
    n.PasteFromClipboard(); // nothing to paste: the selection stays
    EXPECT_EQ(Lines(n), "ab  d");
}

TEST(SynMemoModel, FindSelectsTheNextMatchFromTheCaret) {
    TvukSynMemoModel m = Editor({"Begin x", "end begin"});
    // The match ignores case, and the selection end is exclusive: five letters cover columns 1 to
    // 6.
    EXPECT_TRUE(m.Find("BEGIN")); // the caret's own line counts
    EXPECT_EQ(m.SelFirst(), (TvukSynPoint{1, 1}));
    EXPECT_EQ(m.SelLast(), (TvukSynPoint{6, 1}));
    m.SetSelText("start"); // a replace replaces the match
    EXPECT_EQ(Lines(m), "start x|end begin");
    EXPECT_TRUE(m.Find("begin"));
    EXPECT_EQ(m.SelFirst(), (TvukSynPoint{5, 2}));
    EXPECT_FALSE(m.Find("begin"));
    EXPECT_EQ(m.Message(), "Text \"begin\" not found.");
    m.SetPos(1, 1);
    EXPECT_TRUE(m.Message().isEmpty()); // the message goes when the caret moves

    TvukSynMemoModel single = Editor({"only one line"}, {1, 1});
    EXPECT_TRUE(single.Find("one"));
    // An empty search text finds nothing.
    EXPECT_FALSE(single.Find(""));
}

TEST(SynMemoModel, SearchDialogAndF3) {
    TvukSynMemoModel m = Editor({"a", "needle", "needle"});
    m.OnSearchDialog = [](QString& text) {
        text = "NEEDLE";
        return false; // cancelled
    };
    // Even a cancelled dialog records the text it was given as the last search.
    Press(m, {CtrlK('F')});
    EXPECT_FALSE(m.HasSelection());
    EXPECT_EQ(m.LastSearch(), "NEEDLE");
    Press(m, {K(vk::F1 + 2)});
    EXPECT_EQ(m.SelFirst(), (TvukSynPoint{1, 2}));
    m.OnSearchDialog = [](QString& text) {
        text = "needle";
        return true;
    };
    Press(m, {CtrlK('F')});
    EXPECT_EQ(m.SelFirst(), (TvukSynPoint{1, 3}));
}

TEST(SynMemoModel, BookmarksToggleJumpAndFollowTheirLines) {
    TvukSynMemoModel m = Editor({"a", "b", "c", "d"}, {1, 3});
    Press(m, {CtrlK('3', true)});
    EXPECT_EQ(m.Bookmark(3), 2);
    Press(m, {CtrlK('5', true)}); // the line has another bookmark: nothing
    EXPECT_EQ(m.Bookmark(5), -1);
    m.SetPos(1, 1);
    Press(m, {CtrlK('3')});
    EXPECT_EQ(m.Pos(), (TvukSynPoint{1, 3}));
    Press(m, {CtrlK('3', true)}); // the same bookmark: removed
    EXPECT_EQ(m.Bookmark(3), -1);

    // AddBookmark takes the 0-based line first and the bookmark number second.
    m.AddBookmark(2, 1);  // "c"
    m.AddBookmark(3, 2);  // "d"
    m.AddBookmark(1, 12); // ignored
    EXPECT_EQ(m.IsBookmark(2), 1);
    m.SetPos(2, 1);
    Press(m, {K(vk::Return)}); // a line inserted above
    EXPECT_EQ(m.Bookmark(1), 3);
    EXPECT_EQ(m.Bookmark(2), 4);
    m.SetPos(1, 4);
    Press(m, {K(vk::Back)}); // "c" joins the line above
    EXPECT_EQ(m.Bookmark(1), 2);
    EXPECT_EQ(m.Bookmark(2), 3);
    m.Undo(); // the bookmarks follow the lines back
    EXPECT_EQ(m.Bookmark(2), 4);
    m.DeleteBookmark(2);
    EXPECT_EQ(m.IsBookmark(4), -1);
}

TEST(SynMemoModel, MouseSetsCaretAndSelects) {
    TvukSynMemoModel m = Editor({"alpha beta", "gamma"});
    // Cells are 8 wide from x = 20 and 16 high.
    m.MouseDown(mbLeft, {}, 20 + 2 * 8 + 3, 5);
    EXPECT_EQ(m.Pos(), (TvukSynPoint{3, 1}));
    m.MouseMove({ssLeft}, 20 + 2 * 8 + 3, 12); // still on the first line
    EXPECT_FALSE(m.HasSelection());
    // x = 52 is column 5, and y = 20 falls in the second 16-pixel row.
    m.MouseMove({ssLeft}, 20 + 4 * 8, 20);
    m.MouseUp();
    EXPECT_EQ(m.SelFirst(), (TvukSynPoint{3, 1}));
    EXPECT_EQ(m.SelLast(), (TvukSynPoint{5, 2}));
    m.MouseMove({}, 20, 5); // the button is up
    EXPECT_EQ(m.SelLast(), (TvukSynPoint{5, 2}));

    // Double click: the press of the double click is the double click's.
    m.MouseDown(mbLeft, {}, 20 + 6 * 8 + 1, 5);
    m.MouseUp();
    m.MouseDown(mbLeft, {ssDouble}, 20 + 6 * 8 + 1, 5);
    m.DblClick();
    EXPECT_EQ(m.SelText(), "beta");
    m.MouseDown(mbLeft, {}, 20 + 1, 5); // the next press is an ordinary one
    EXPECT_FALSE(m.HasSelection());
    EXPECT_EQ(m.Pos(), (TvukSynPoint{1, 1}));

    QStringList many;
    for (int i = 0; i < 30; ++i)
        many.append(QString());
    TvukSynMemoModel w = Editor(many);
    // Negative deltas scroll down, here two lines; the two deltas of 60 together scroll back one
    // line.
    w.MouseWheel(-2 * TvukSynMemoModel::WheelStep);
    EXPECT_EQ(w.Offset().Y, 2);
    w.MouseWheel(60);
    w.MouseWheel(60);
    EXPECT_EQ(w.Offset().Y, 1);
}

TEST(SynMemoModel, DropInsertsAtTheDropPoint) {
    TvukSynMemoModel m = Editor({"ab", "cd"});
    m.SelectAll();
    m.DropText(20 + 1 * 8, 20, "Field");
    EXPECT_EQ(Lines(m), "ab|cFieldd");
    EXPECT_EQ(m.Pos(), (TvukSynPoint{7, 2}));
}
