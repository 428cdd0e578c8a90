// The editor's keys, mouse actions and the editing commands behind them.
#include "designer/vuk_synmemo_model.h"

#include <algorithm>
#include <cmath>

namespace {

// Blanks in the sense of trimming: the space and the control characters.
bool IsBlank(QChar c) {
    // Counts every code from 0 up to and including the space as blank, so tabs, CR and NUL are
    // blanks too; vukSynTrimmedLength uses the same test.
    return c.unicode() <= u' ';
}

// Besides ASCII letters, digits and the underscore, every code from 127 up counts as a word
// character, so all non-ASCII characters join words.
bool IsWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_' ||
           u >= 127;
}

// For a line made only of blanks this returns the line's full length.
int LeadingBlanks(const QString& line) {
    qsizetype n = 0;
    while (n < line.size() && IsBlank(line[n]))
        ++n;
    return int(n);
}

// True for an empty line and for a line holding only blanks.
bool IsBlankLine(const QString& line) {
    return vukSynTrimmedLength(line) == 0;
}

// A float mouse coordinate as a whole number of cells, safe for any input.
int Cells(float value, bool round) {
    // NaN and infinities give 0 cells rather than an undefined conversion.
    if (!std::isfinite(value)) return 0;
    // The clamp keeps the conversion to int in range for any finite input.
    const float clamped = std::clamp(value, -1e6f, 1e6f);
    // Columns round and lines truncate: for 2.6 cells, a column gives 3 and a line gives 2, so a
    // click on the right half of a character puts the caret after it.
    return int(round ? std::nearbyint(clamped) : std::trunc(clamped));
}

// Two key codes after F1; bound below to repeating the last search.
constexpr uint16_t F3 = vk::F1 + 2;

} // namespace

// Returns whether the key is kept and goes no further. Return, Tab and typed characters are kept.
// A Ctrl command is kept only when the key also carried a printable character, so that character
// is not typed as well.
bool TvukSynMemoModel::KeyDown(uint16_t key, QChar keyChar, TShiftState shift) {
    // Command (ssCommand) is treated like Ctrl, so every Ctrl shortcut also works with it.
    const bool ctrl = shift.Contains(ssCtrl) || shift.Contains(ssCommand);
    const bool shifted = shift.Contains(ssShift);
    const bool alt = shift.Contains(ssAlt);
    // Control characters, such as the codes produced by some Ctrl combinations, are not printable,
    // and neither is a null character.
    const bool printable = !keyChar.isNull() && keyChar.unicode() >= 32;
    // Caret and line count are taken before any command runs, so the targets below are computed
    // from the state before the key.
    const TvukSynPoint p = FPos;
    const int count = LineCount();
    // A Ctrl key not matched here falls through to the navigation keys below, where Ctrl changes
    // the meaning, as in Ctrl+Left or Ctrl+Home.
    if (ctrl) {
        switch (key) {
        case 'C':
            CopyToClipboard();
            return printable;
        case 'V':
            PasteFromClipboard();
            return printable;
        case 'X':
            CutToClipboard();
            return printable;
        case 'Z':
            Undo();
            return printable;
        case 'A':
            SelectAll();
            return printable;
        case 'F':
            RunSearchDialog();
            return printable;
        case 'Y':
            DeleteLine();
            return printable;
        default:
            break;
        }
        // Ctrl+Shift+digit toggles that numbered bookmark on the caret line, and Ctrl+digit jumps
        // to it.
        if (key >= '0' && key <= '9') {
            if (shifted)
                ToggleBookmark(key - '0');
            else
                GotoBookmark(key - '0');
            return printable;
        }
    }
    switch (key) {
    case vk::Left:
        // Left stops at column 1 and never wraps to the line above. Right may go past the line's
        // text, up to MaxLength.
        MoveTo(ctrl ? WordLeft() : TvukSynPoint{std::max(p.X - 1, 1), p.Y}, shift);
        return false;
    case vk::Right:
        MoveTo(ctrl ? WordRight() : TvukSynPoint{std::min(p.X + 1, MaxLength), p.Y}, shift);
        return false;
    case vk::Up:
        // Up and Down keep the column even where the target line is shorter, and stop at the first
        // and last line.
        MoveTo({p.X, std::max(p.Y - 1, 1)}, shift);
        return false;
    case vk::Down:
        MoveTo({p.X, std::min(p.Y + 1, count)}, shift);
        return false;
    case vk::Home:
        MoveTo(ctrl ? TvukSynPoint{1, 1} : TvukSynPoint{1, p.Y}, shift);
        return false;
    case vk::End: {
        // End goes just after the last non-blank character: on "ab  " it goes to column 3.
        // Ctrl+End does the same on the last line.
        const int y = ctrl ? count : p.Y;
        MoveTo({vukSynTrimmedLength(FText[y - 1]) + 1, y}, shift);
        return false;
    }
    // PageUp and PageDown move the scroll offset themselves before the caret follows.
    case vk::Prior:
        MoveTo(PageUp(), shift);
        return false;
    case vk::Next:
        MoveTo(PageDown(), shift);
        return false;
    case vk::Return:
        // Return with any modifier is ignored and not kept.
        if (ctrl || shifted || alt) return false;
        DoReturn();
        // Kept, so that the key presses no default button of the form.
        return true;
    // Shift+Delete cuts the selection; plain Delete deletes.
    case vk::Delete:
        if (shifted)
            CutToClipboard();
        else
            DoDel();
        return false;
    case vk::Back:
        DoBackspace();
        return false;
    // Ctrl+Insert copies and Shift+Insert pastes. Plain Insert does nothing, because there is no
    // overwrite mode.
    case vk::Insert:
        if (ctrl)
            CopyToClipboard();
        else if (shifted)
            PasteFromClipboard();
        return false;
    // F3 searches forward from the caret for the text last entered in the find dialog.
    case F3:
        Find(FLastSearch);
        return false;
    case vk::Tab:
        if (ctrl || alt) return false;
        // With a selection, Tab indents the selected lines and Shift+Tab unindents them. Without
        // one, Tab inserts two blanks and Shift+Tab does nothing.
        if (HasSelection())
            ShiftSelected(!shifted);
        else if (!shifted)
            SetSelText(QStringLiteral("  "));
        // Kept, so that the focus stays in the editor.
        return true;
    default:
        break;
    }
    // Any other key carrying a printable character, without Ctrl or Alt, replaces the selection,
    // or inserts at the caret.
    if (printable && !ctrl && !alt) {
        SetSelText(QString(keyChar));
        return true;
    }
    return false;
}

// With Shift, the selection keeps its existing anchor (FSelStart), or starts at the caret when
// there is none. Without Shift, the selection is dropped and the caret moves.
void TvukSynMemoModel::MoveTo(TvukSynPoint target, TShiftState shift) {
    if (shift.Contains(ssShift)) {
        Select(HasSelection() ? FSelStart : FPos, target);
    } else {
        ClearSelection();
        SetPos(target.X, target.Y);
    }
}

// Scans back from the character before the caret, treating a caret beyond the text as standing at
// its end. It skips non-word characters, then the word. For "foo bar" with the caret at 8, i
// starts at 6, stops at 3, and the result is column 5, the start of "bar".
TvukSynPoint TvukSynMemoModel::WordLeft() const {
    const QString& line = FText[FPos.Y - 1];
    qsizetype i = std::min<qsizetype>(FPos.X, line.size() + 1) - 2;
    while (i >= 0 && !IsWordChar(line[i]))
        --i;
    while (i >= 0 && IsWordChar(line[i]))
        --i;
    return {int(i) + 2, FPos.Y};
}

// For "foo bar" with the caret at 1, the word "foo" is skipped, then the blank, giving column 5.
TvukSynPoint TvukSynMemoModel::WordRight() const {
    // Never leaves the line: at or beyond its end the caret stands at the end.
    const QString& line = FText[FPos.Y - 1];
    qsizetype i = std::min<qsizetype>(FPos.X - 1, line.size());
    while (i < line.size() && IsWordChar(line[i]))
        ++i;
    while (i < line.size() && !IsWordChar(line[i]))
        ++i;
    return {int(i) + 1, FPos.Y};
}

TvukSynPoint TvukSynMemoModel::PageUp() {
    const int step = std::max(FWindowSize.Y - 1, 1);
    if (FOffset.Y > FWindowSize.Y) {
        FOffset.Y -= step;
        return {FPos.X, FPos.Y - step};
    }
    if (FOffset.Y > 0) {
        const TvukSynPoint target{FPos.X, FPos.Y - FOffset.Y};
        FOffset.Y = 0;
        return target;
    }
    return {FPos.X, 1};
}

TvukSynPoint TvukSynMemoModel::PageDown() {
    const int step = std::max(FWindowSize.Y - 1, 1);
    // Scrolls only while the window has not yet reached the last line.
    if (FOffset.Y + FWindowSize.Y < LineCount()) {
        FOffset.Y += step;
        return {FPos.X, std::min(FPos.Y + step, LineCount())};
    }
    // The last line alone at the top.
    FOffset.Y = LineCount();
    // SetPos, reached through MoveTo, clamps the offset of LineCount() to LineCount() - 1.
    return {FPos.X, LineCount()};
}

// The TEdit makes removing the selection and the line break one undo step.
void TvukSynMemoModel::DoReturn() {
    if (FReadOnly) return;
    TEdit edit(*this);
    if (HasSelection()) SetSelText(QString());
    // The line is looked up only after the selection is gone, since removing it can change the
    // lines.
    const QString& line = FText[FPos.Y - 1];
    // On a blank line the caret's column is kept as the new indent; otherwise the line's own
    // indentation is kept. For "  if x" the new line starts with two blanks and the caret lands at
    // column 3.
    const int indent = IsBlankLine(line) ? FPos.X : LeadingBlanks(line) + 1;
    // A caret beyond the line's end breaks at the end, so no blanks are added before the break.
    const int column = std::min(FPos.X, int(line.size()) + 1);
    const TvukSynPoint end = Replace({column, FPos.Y}, {column, FPos.Y}, u'\n' + QString(indent - 1, u' '));
    SetPos(end.X, end.Y);
}

// Returns true when a single-character deletion should go ahead. With a selection, it deletes the
// selection and returns false; in read-only mode it returns false.
bool TvukSynMemoModel::StartDeletion() {
    if (FReadOnly) return false;
    FMessage.clear();
    if (!HasSelection()) return true;
    SetSelText(QString());
    return false;
}

void TvukSynMemoModel::DoBackspace() {
    if (!StartDeletion()) return;
    TEdit edit(*this);
    const TvukSynPoint p = FPos;
    const QString& line = FText[p.Y - 1];
    // At column 1 the line joins the end of the line above. On the first line nothing happens.
    if (p.X == 1) {
        if (p.Y == 1) return;
        const int join = int(FText[p.Y - 2].size()) + 1;
        Replace({join, p.Y - 1}, {1, p.Y}, QString());
        SetPos(join, p.Y - 1);
        return;
    }
    // For lines "if a" and "  x" with the caret at (3, 2), the caret stands just after the
    // indentation. The nearest less-indented line above starts at column 1, so (1, 2)..(3, 2) is
    // removed. If no such line exists, a single character is deleted instead.
    if (IsBlankLine(line) || p.X == LeadingBlanks(line) + 1) {
        // Unindent: the caret goes back to the indentation of the nearest line above that is
        // indented less.
        for (int y = p.Y - 1; y >= 1; --y) {
            const QString& above = FText[y - 1];
            if (IsBlankLine(above)) continue;
            const int column = LeadingBlanks(above) + 1;
            if (column >= p.X) continue;
            Select({column, p.Y}, p);
            SetSelText(QString());
            return;
        }
    }
    // Beyond the line's end there is no character to delete, so the caret only moves one column
    // left.
    if (p.X - 1 <= line.size()) Replace({p.X - 1, p.Y}, {p.X, p.Y}, QString());
    SetPos(p.X - 1, p.Y);
}

void TvukSynMemoModel::DoDel() {
    if (!StartDeletion()) return;
    TEdit edit(*this);
    const TvukSynPoint p = FPos;
    const QString& line = FText[p.Y - 1];
    const int length = int(line.size());
    // A caret over trailing blanks counts as past the text, so Delete joins the next line there.
    if (p.X <= vukSynTrimmedLength(line)) {
        Replace(p, {p.X + 1, p.Y}, QString());
    } else if (p.Y < LineCount()) {
        // The next line joins at the caret; the gap up to it is filled with blanks.
        if (p.X - 1 <= length)
            Replace(p, {1, p.Y + 1}, QString());
        else
            Replace({length + 1, p.Y}, {1, p.Y + 1}, QString(p.X - 1 - length, u' '));
    }
    // At the end of the last line nothing changes, and the TEdit then drops its empty undo step.
    SetPos(p.X, p.Y);
}

// Ctrl+Y: the selection is dropped, not deleted. A line with a successor goes entirely, including
// its break, and the caret keeps its column. The last line is only emptied.
void TvukSynMemoModel::DeleteLine() {
    if (FReadOnly) return;
    ClearSelection();
    TEdit edit(*this);
    const TvukSynPoint p = FPos;
    if (p.Y < LineCount()) {
        Replace({1, p.Y}, {1, p.Y + 1}, QString());
        SetPos(p.X, p.Y);
    } else {
        Replace({1, p.Y}, {int(FText[p.Y - 1].size()) + 1, p.Y}, QString());
        SetPos(1, p.Y);
    }
}

void TvukSynMemoModel::ShiftSelected(bool right) {
    if (FReadOnly || !HasSelection()) return;
    TEdit edit(*this);
    const int first = SelFirst().Y;
    // A selection that ends at column 1 leaves its last line alone.
    const int last = SelLast().X == 1 && SelLast().Y > first ? SelLast().Y - 1 : SelLast().Y;
    if (right) {
        for (int y = first; y <= last; ++y)
            Replace({1, y}, {1, y}, QStringLiteral("  "));
    } else {
        int shift = 2;
        // Unindenting removes the smallest indentation of the non-blank lines, at most 2. With
        // indents 4 and 1 both lose one blank; one unindented line blocks the shift. Blank lines
        // are left as they are.
        for (int y = first; y <= last; ++y)
            if (!IsBlankLine(FText[y - 1])) shift = std::min(shift, LeadingBlanks(FText[y - 1]));
        if (shift > 0)
            for (int y = first; y <= last; ++y)
                if (!IsBlankLine(FText[y - 1])) Replace({1, y}, {shift + 1, y}, QString());
    }
    Update();
}

// Bookmarks store 0-based lines. If the caret line has no bookmark, this number moves there from
// wherever it was. If the line has this number, it is removed. If the line has another number,
// nothing happens.
void TvukSynMemoModel::ToggleBookmark(int number) {
    const int line = FPos.Y - 1;
    const int present = IsBookmark(line);
    if (present < 0)
        AddBookmark(line, number);
    else if (present == number)
        DeleteBookmark(number);
}

void TvukSynMemoModel::RunSearchDialog() {
    if (!OnSearchDialog) return;
    QString text;
    const bool confirmed = OnSearchDialog(text);
    // FLastSearch takes whatever text the handler left, even when it reports a cancel.
    FLastSearch = text;
    if (confirmed) Find(text);
}

// ---- mouse and drops

int TvukSynMemoModel::ColumnAt(float x) const {
    // Until a character width is known, the caret's column is returned. Example: gutter 20,
    // character width 8, x = 45 gives 25 / 8 = 3.125, rounded to 3, so column 4 plus the
    // horizontal offset. The result may lie past the line's text.
    if (FLayout.CharWidth <= 0) return FPos.X;
    return std::clamp(Cells((x - float(FLayout.GutterWidth)) / FLayout.CharWidth, true) + 1 + FOffset.X, 1,
                      MaxLength);
}

int TvukSynMemoModel::LineAt(float y) const {
    if (FLayout.CharHeight <= 0) return FPos.Y;
    return std::clamp(Cells(y / FLayout.CharHeight, false) + 1 + FOffset.Y, 1, LineCount());
}

void TvukSynMemoModel::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    // The press of a double click belongs to the double click.
    if (shift.Contains(ssDouble) || button == mbRight) return;
    FDown = true;
    ClearSelection();
    SetPos(ColumnAt(x), LineAt(y));
    // FPressPos anchors the selection a drag with the button held builds in MouseMove.
    FPressPos = FPos;
}

void TvukSynMemoModel::MouseMove(TShiftState, float x, float y) {
    if (!FDown) return;
    const TvukSynPoint target{ColumnAt(x), LineAt(y)};
    // An unchanged cell causes no selection update.
    if (target == FPos) return;
    Select(HasSelection() ? FSelStart : FPressPos, target);
}

void TvukSynMemoModel::MouseUp() {
    FDown = false;
}

void TvukSynMemoModel::DblClick() {
    // Ends any drag, so a move after the double click does not reselect.
    FDown = false;
    const QString& line = FText[FPos.Y - 1];
    // The word under the caret, else the word before it.
    qsizetype start = FPos.X - 1;
    // For "foo bar" with the caret at 6, start moves back to index 4 and end forward to 7,
    // selecting "bar". Off a word, WordLeft gives the start of the previous word; an empty range
    // selects nothing.
    if (start < line.size() && IsWordChar(line[start])) {
        while (start > 0 && IsWordChar(line[start - 1]))
            --start;
    } else {
        start = WordLeft().X - 1;
    }
    qsizetype end = start;
    while (end < line.size() && IsWordChar(line[end]))
        ++end;
    Select({int(start) + 1, FPos.Y}, {int(end) + 1, FPos.Y});
}

void TvukSynMemoModel::DropText(float x, float y, const QString& text) {
    // The selection is dropped first, so the dropped text is inserted at the drop point and does
    // not replace the selection.
    ClearSelection();
    SetPos(ColumnAt(x), LineAt(y));
    SetSelText(text);
}
