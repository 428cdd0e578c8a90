/*
 * Holds the text as a list of lines, never fewer than one, with a 1-based caret, selection and
 * scroll offset. Every text change goes through Replace, which records undo, tells the highlighter
 * which lines changed and moves bookmarks. Commands open a TEdit guard: nested guards share one
 * undo step, and the outermost drops an empty step or calls Changed, which sets Modified and fires
 * OnChange and OnUpdate. Caret, selection, scroll and message changes end in Update, so the
 * control repaints.
 */
#include "designer/vuk_synmemo_model.h"

#include "platform/Interaction.h"

#include <algorithm>

namespace {

// The text split at CR LF, CR and LF; at least one (maybe empty) part.
QStringList SplitLines(const QString& text) {
    // "a\r\nb" gives ["a", "b"], "a\n" gives ["a", ""], and "" gives [""].
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        parts.append(text.mid(start, i - start));
        // CR LF is one break, not two.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    parts.append(text.mid(start));
    return parts;
}

} // namespace

// Example: "ab \t" has trimmed length 2.
int vukSynTrimmedLength(QStringView line) {
    qsizetype n = line.size();
    while (n > 0 && line[n - 1].unicode() <= u' ')
        --n;
    return int(n);
}

TvukSynMemoModel::TvukSynMemoModel() {
    FText.append(QString());
    FHighlighter.Reset(1);
    // -1 marks a bookmark number that is not set.
    FBookmarks.fill(-1);
}

// ---- the text

void TvukSynMemoModel::SetText(const QStringList& lines) {
    QStringList text;
    text.reserve(lines.size());
    // Lines holding breaks are split, so assigning text that contains newlines still gives one
    // model line per text line.
    for (const QString& line : lines) {
        if (line.contains(u'\n') || line.contains(u'\r'))
            text.append(SplitLines(line));
        else
            text.append(line);
    }
    // An empty list becomes one empty line, keeping at least one line.
    if (text.isEmpty()) text.append(QString());
    FText = std::move(text);
    FHighlighter.Reset(LineCount());
    FUndo.clear();
    FSelStart = FSelEnd = TvukSynPoint();
    FOffset = TvukSynPoint();
    FPos = TvukSynPoint{1, 1};
    FMessage.clear();
    Update();
}

// The index is 0-based and is not checked here.
QString TvukSynMemoModel::TrimmedLine(int index) const {
    const QString& line = FText[index];
    return line.left(vukSynTrimmedLength(line));
}

void TvukSynMemoModel::SetSyntaxType(TSyntaxType type) {
    FHighlighter.SetSyntaxType(type);
    Update();
}

void TvukSynMemoModel::UpdateView() {
    // Resets the highlighter for every line, so the whole text is coloured again.
    FHighlighter.Reset(LineCount());
    Update();
}

void TvukSynMemoModel::Update() {
    if (OnUpdate) OnUpdate();
}

void TvukSynMemoModel::Changed() {
    FModified = true;
    if (OnChange) OnChange();
    Update();
}

TvukSynPoint TvukSynMemoModel::ClampToLine(TvukSynPoint p) const {
    p.Y = std::clamp(p.Y, 1, LineCount());
    // Unlike SetPos, this caps the column just after the line's last character.
    p.X = std::clamp(p.X, 1, int(FText[p.Y - 1].size()) + 1);
    return p;
}

// The range is half-open, with line breaks as "\n". For lines "abcd" and "xyz", (3, 1)..(2, 2)
// gives "cd\nx". A start not before the end gives an empty string.
QString TvukSynMemoModel::TextBetween(TvukSynPoint from, TvukSynPoint to) const {
    if (!(from < to)) return QString();
    if (from.Y == to.Y) return FText[from.Y - 1].mid(from.X - 1, to.X - from.X);
    QString text = FText[from.Y - 1].mid(from.X - 1);
    for (int y = from.Y + 1; y < to.Y; ++y)
        text += u'\n' + FText[y - 1];
    return text + u'\n' + FText[to.Y - 1].left(to.X - 1);
}

TvukSynPoint TvukSynMemoModel::Replace(TvukSynPoint from, TvukSynPoint to, const QString& text) {
    from = ClampToLine(from);
    // An end before the start is treated as the start, so such a call only inserts.
    to = std::max(ClampToLine(to), from);
    QStringList parts = SplitLines(text);
    // Undo records only inside a TEdit and not while undoing. The inserted text is stored with
    // "\n" breaks, whatever breaks it came with.
    if (FEditDepth > 0 && !FUndoing)
        FUndo.back().Changes.push_back({from, TextBetween(from, to), parts.join(u'\n')});

    const int inserted = int(parts.size());
    // The returned point follows the inserted text. "xy" at (3, 2) gives (5, 2); "ab\ncd" at (3,
    // 2) gives (3, 3).
    const TvukSynPoint end = inserted == 1
                                 ? TvukSynPoint{from.X + int(parts[0].size()), from.Y}
                                 : TvukSynPoint{int(parts.back().size()) + 1, from.Y + inserted - 1};
    // The part of the first line before `from` and the part of the last line after `to` are joined
    // onto the new parts.
    parts.front().prepend(FText[from.Y - 1].left(from.X - 1));
    parts.back().append(FText[to.Y - 1].mid(to.X - 1));
    const int removed = to.Y - from.Y + 1;
    const int first = from.Y - 1;
    // Rows present both before and after are overwritten in place; only the surplus is removed or
    // inserted. For 3 lines replaced by 1, one row is overwritten and two are removed.
    const int kept = std::min(removed, inserted);
    for (int i = 0; i < kept; ++i)
        FText[first + i] = std::move(parts[i]);
    if (removed > inserted)
        FText.remove(first + kept, removed - kept);
    else if (inserted > removed)
        FText.insert(first + kept, inserted - kept, QString());
    for (int i = kept; i < inserted; ++i)
        FText[first + i] = std::move(parts[i]);

    FHighlighter.LinesReplaced(first, removed, inserted);
    ShiftBookmarks(from.Y, to.Y, inserted - removed);
    return end;
}

void TvukSynMemoModel::ShiftBookmarks(int fromLine, int toLine, int delta) {
    // Lines `fromLine` .. `toLine` became `toLine - fromLine + 1 + delta` lines. Bookmarks count
    // lines from 0; one on a line that went stays on the last line of the range.
    for (int& bookmark : FBookmarks) {
        if (bookmark < 0) continue;
        if (bookmark + 1 > toLine)
            bookmark += delta;
        else if (bookmark + 1 > fromLine)
            bookmark = std::min(bookmark, toLine + delta - 1);
    }
}

// ---- undo

TvukSynMemoModel::TEdit::TEdit(TvukSynMemoModel& model) : FModel(model) {
    // The outermost guard opens the undo step and remembers the caret before the command.
    if (FModel.FEditDepth++ == 0) FModel.FUndo.push_back({FModel.FPos, {}});
}

TvukSynMemoModel::TEdit::~TEdit() {
    if (--FModel.FEditDepth > 0) return;
    // A command that changed nothing leaves no undo step.
    if (FModel.FUndo.back().Changes.empty()) {
        FModel.FUndo.pop_back();
        return;
    }
    // Beyond MaxUndo steps, the oldest is dropped.
    if (int(FModel.FUndo.size()) > MaxUndo) FModel.FUndo.pop_front();
    // Changed fires once per outermost command, after all its Replace calls.
    FModel.Changed();
}

bool TvukSynMemoModel::Undo() {
    // Refused inside a running edit, so a step is never undone while it is still being recorded.
    if (FReadOnly || FUndo.empty() || FEditDepth > 0) return false;
    TUndoStep step = std::move(FUndo.back());
    FUndo.pop_back();
    FUndoing = true;
    // Changes are reverted newest first. Each one's inserted text now spans From to the computed
    // end, as in Replace, and is replaced by the removed text.
    for (auto change = step.Changes.rbegin(); change != step.Changes.rend(); ++change) {
        const QStringList inserted = SplitLines(change->Inserted);
        const TvukSynPoint end =
            inserted.size() == 1
                ? TvukSynPoint{change->From.X + int(inserted[0].size()), change->From.Y}
                : TvukSynPoint{int(inserted.back().size()) + 1, change->From.Y + int(inserted.size()) - 1};
        Replace(change->From, end, change->Removed);
    }
    FUndoing = false;
    ClearSelection();
    // The caret returns to where it stood before the undone command.
    SetPos(step.Caret.X, step.Caret.Y);
    Changed();
    return true;
}

// ---- caret, selection, scrolling

void TvukSynMemoModel::SetPos(int x, int y) {
    // Any caret move clears the footer message.
    FMessage.clear();
    // The column may go past the line's text, up to MaxLength; only the line is kept within the
    // text.
    x = std::clamp(x, 1, MaxLength);
    y = std::clamp(y, 1, LineCount());
    FPos = {x, y};
    // Scrolling follows only once SetLayout has given a window size.
    if (FWindowSize.X > 0 && FWindowSize.Y > 0) {
        FOffset.Y = std::clamp(FOffset.Y, 0, LineCount() - 1);
        // Both directions are scrolled, so that a jump (Ctrl+Home, undo, a found text) never
        // leaves the caret outside the window.
        if (x > FOffset.X + FWindowSize.X)
            FOffset.X = x - FWindowSize.X;
        else if (FOffset.X >= x)
            FOffset.X = x - 1;
        if (y > FOffset.Y + FWindowSize.Y)
            FOffset.Y = y - FWindowSize.Y;
        else if (FOffset.Y >= y)
            FOffset.Y = y - 1;
    }
    Update();
}

void TvukSynMemoModel::Select(TvukSynPoint anchor, TvukSynPoint caret) {
    SetPos(caret.X, caret.Y);
    // The anchor is clamped like the caret, not to its line's length. An anchor equal to the caret
    // means no selection.
    anchor = {std::clamp(anchor.X, 1, MaxLength), std::clamp(anchor.Y, 1, LineCount())};
    if (anchor == FPos) {
        ClearSelection();
        return;
    }
    FSelStart = anchor;
    FSelEnd = FPos;
    Update();
}

void TvukSynMemoModel::ClearSelection() {
    if (!HasSelection()) return;
    FSelStart = FSelEnd = TvukSynPoint();
    Update();
}

void TvukSynMemoModel::SelectAll() {
    const int last = LineCount();
    // Selects to just after the last character of the last line.
    Select({1, 1}, {int(FText[last - 1].size()) + 1, last});
}

// True from SelFirst up to, but not including, SelLast.
bool TvukSynMemoModel::IsSelected(int column, int line) const {
    if (!HasSelection()) return false;
    const TvukSynPoint p{column, line};
    return !(p < SelFirst()) && p < SelLast();
}

QString TvukSynMemoModel::SelText() const {
    if (!HasSelection()) return QString();
    // A start beyond its line's end stands at that end, so the line break is part of what is
    // copied exactly when a replacement would remove it.
    return TextBetween(ClampToLine(SelFirst()), ClampToLine(SelLast()));
}

void TvukSynMemoModel::SetSelText(const QString& text) {
    if (FReadOnly) return;
    TEdit edit(*this);
    // Without a selection, the text is inserted at the caret.
    TvukSynPoint from = HasSelection() ? SelFirst() : FPos;
    TvukSynPoint to = HasSelection() ? SelLast() : FPos;
    from.Y = std::clamp(from.Y, 1, LineCount());
    to.Y = std::clamp(to.Y, 1, LineCount());
    // Typing beyond the end of a line fills the gap with blanks first.
    const int length = int(FText[from.Y - 1].size());
    // Example: on "ab" with the caret at 5, typing "x" first adds two blanks, giving "ab  x" with
    // the caret at 6. The padding is in the same undo step.
    if (from.X - 1 > length)
        Replace({length + 1, from.Y}, {length + 1, from.Y}, QString(from.X - 1 - length, u' '));
    const TvukSynPoint end = Replace(from, ClampToLine(to), text);
    FSelStart = FSelEnd = TvukSynPoint();
    SetPos(end.X, end.Y);
}

void TvukSynMemoModel::SetLayout(const TvukSynLayout& layout) {
    FLayout = layout;
    if (layout.CharWidth > 0 && layout.CharHeight > 0) {
        // The window size counts whole cells inside the gutter, the footer and the border on both
        // sides. Width 300, gutter 20, border 1 and character width 8 give 278 / 8 = 34.75, so 34
        // columns. A layout with no character size keeps the previous window size.
        const float columns =
            (layout.Width - float(layout.GutterWidth) - 2.0f * float(layout.BorderWidth)) / layout.CharWidth;
        const float lines = (layout.Height - float(layout.FooterHeight) - 2.0f * float(layout.BorderWidth)) /
                            layout.CharHeight;
        FWindowSize = {std::max(int(columns), 0), std::max(int(lines), 0)};
    }
    Update();
}

void TvukSynMemoModel::ScrollTo(int offsetY) {
    // The largest offset puts the last line alone at the top.
    FOffset.Y = std::clamp(offsetY, 0, LineCount() - 1);
    Update();
}

void TvukSynMemoModel::MouseWheel(int delta) {
    // The remainder of a delta is kept, so small wheel deltas add up to whole notches. A positive
    // delta scrolls up, a negative one down.
    FWheelRest += delta;
    const int notches = FWheelRest / WheelStep;
    if (notches == 0) return;
    FWheelRest -= notches * WheelStep;
    ScrollTo(FOffset.Y - notches);
}

// ---- clipboard, search, message

void TvukSynMemoModel::CopyToClipboard() {
    if (HasSelection()) SetClipboardText(SelText());
}

void TvukSynMemoModel::CutToClipboard() {
    if (FReadOnly || !HasSelection()) return;
    SetClipboardText(SelText());
    SetSelText(QString());
}

void TvukSynMemoModel::PasteFromClipboard() {
    if (FReadOnly) return;
    const QString text = ClipboardText();
    // An empty clipboard leaves the text and the selection untouched; line breaks in the pasted
    // text become lines through Replace.
    if (!text.isEmpty()) SetSelText(text);
}

bool TvukSynMemoModel::Find(const QString& text) {
    if (!text.isEmpty()) {
        // Searches forward from the caret, ignoring case, without wrapping to the top. Since a
        // found match leaves the caret at its end, the next Find continues after it.
        for (int y = FPos.Y; y <= LineCount(); ++y) {
            const qsizetype from = y == FPos.Y ? std::min<qsizetype>(FPos.X - 1, FText[y - 1].size()) : 0;
            const qsizetype at = FText[y - 1].indexOf(text, from, Qt::CaseInsensitive);
            if (at < 0) continue;
            Select({int(at) + 1, y}, {int(at + text.size()) + 1, y});
            return true;
        }
    }
    // An empty search text also shows this message.
    ShowMessage(QStringLiteral("Text \"") + text + QStringLiteral("\" not found."));
    return false;
}

void TvukSynMemoModel::ShowMessage(const QString& message) {
    FMessage = message;
    Update();
}

// ---- bookmarks and the executing line

int TvukSynMemoModel::IsBookmark(int line) const {
    // Lines are 0-based. If several numbers mark the same line, the lowest is returned; with none,
    // -1.
    for (int number = 0; number < BookmarkCount; ++number)
        if (FBookmarks[size_t(number)] == line) return number;
    return -1;
}

// A number outside 0 .. BookmarkCount - 1 gives -1.
int TvukSynMemoModel::Bookmark(int number) const {
    return number >= 0 && number < BookmarkCount ? FBookmarks[size_t(number)] : -1;
}

void TvukSynMemoModel::AddBookmark(int line, int number) {
    if (number < 0 || number >= BookmarkCount) return;
    FBookmarks[size_t(number)] = line;
    Update();
}

void TvukSynMemoModel::DeleteBookmark(int number) {
    if (number < 0 || number >= BookmarkCount) return;
    FBookmarks[size_t(number)] = -1;
    Update();
}

void TvukSynMemoModel::GotoBookmark(int number) {
    const int line = Bookmark(number);
    if (line < 0) return;
    ClearSelection();
    // The stored 0-based line becomes a 1-based caret line at column 1.
    SetPos(1, line + 1);
}

void TvukSynMemoModel::SetActiveLine(int line) {
    FActiveLine = line;
    Update();
}
