#pragma once
// What the script editor edits and how, without any widget: the lines of the text, the caret
// and the selection, the scroll offsets of the character grid, the undo history, the ten
// bookmarks, the executing-line mark, the message line and the search. Keys, mouse actions
// and drops arrive here as calls; the control (designer/vuk_synmemo.h) only turns Qt events
// into these calls and paints what the model holds.
//
// Positions are (column, line), both from 1. The caret may stand beyond the end of its line;
// typing there first fills the gap with blanks. The selection runs from the smaller of its two
// anchors up to, not including, the larger one.
//
// Every edit goes through one primitive that replaces the text between two positions. Each
// command records its replacements as one undo step together with the caret it started from,
// so an undo restores the text and the caret exactly; the history keeps the last 32 steps.
//
//     TvukSynMemoModel m;
//     m.SetText({"begin", "end."});
//     m.SetPos(6, 1);
//     m.SetSelText("\n  x := 1;");      // one undo step
//     m.Undo();                         // back to the two lines, caret at (6, 1)
#include "designer/vuk_synmemo_syntax.h"
#include "platform/ControlsTypes.h"

#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <vector>

// A caret or selection position: X the column, Y the line, both from 1.
struct TvukSynPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const TvukSynPoint&) const = default;
    bool operator<(const TvukSynPoint& other) const { return Y != other.Y ? Y < other.Y : X < other.X; }
};

// The length of the line without its trailing blanks (spaces and control characters).
int vukSynTrimmedLength(QStringView line);

// The measures the model maps the mouse and the window with, set by the control.
struct TvukSynLayout {
    float CharWidth = 0;  // column width
    float CharHeight = 0; // line height
    int GutterWidth = 0;
    int FooterHeight = 0;
    int BorderWidth = 1;
    float Width = 0; // of the whole control
    float Height = 0;
};

class TvukSynMemoModel {
public:
    static constexpr int MaxLength = 1024; // the largest caret column
    static constexpr int MaxUndo = 32;     // undo steps kept
    static constexpr int BookmarkCount = 10;
    static constexpr int WheelStep = 120; // wheel delta of one notch

    TvukSynMemoModel();

    // ---- the text
    const QStringList& Text() const { return FText; }
    int LineCount() const { return int(FText.size()); }
    // Assigns the text (line breaks inside the strings split lines; at least one line is kept)
    // and starts afresh: undo history cleared, caret (1, 1), no scrolling, no selection.
    void SetText(const QStringList& lines);
    // The line without its trailing blanks.
    QString TrimmedLine(int index) const;
    // The attribute codes of line `index` (from 0), see designer/vuk_synmemo_syntax.h.
    const QByteArray& Attributes(int index) { return FHighlighter.Attributes(FText, index); }
    TSyntaxType SyntaxType() const { return FHighlighter.SyntaxType(); }
    void SetSyntaxType(TSyntaxType type);
    // Colours every line again.
    void UpdateView();

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    // Set by every change of the text; only the editor's user clears it.
    bool Modified() const { return FModified; }
    void SetModified(bool modified) { FModified = modified; }

    // ---- caret, selection and scrolling
    TvukSynPoint Pos() const { return FPos; }
    // Moves the caret (column clamped to 1 .. MaxLength, line to the text) and scrolls it into
    // view; clears a shown message.
    void SetPos(int x, int y);
    bool HasSelection() const { return FSelStart.X != 0; }
    TvukSynPoint SelStart() const { return FSelStart; }
    TvukSynPoint SelEnd() const { return FSelEnd; }
    // The selection ordered (meaningful with a selection only).
    TvukSynPoint SelFirst() const { return std::min(FSelStart, FSelEnd); }
    TvukSynPoint SelLast() const { return std::max(FSelStart, FSelEnd); }
    // Selects from `anchor` to `caret` and puts the caret there; an empty range selects nothing.
    void Select(TvukSynPoint anchor, TvukSynPoint caret);
    void ClearSelection();
    void SelectAll();
    bool IsSelected(int column, int line) const;
    QString SelText() const;
    // Replaces the selection by `text`, or inserts it at the caret; the caret goes after it.
    void SetSelText(const QString& text);

    // X: columns scrolled off at the left; Y: lines scrolled off at the top.
    TvukSynPoint Offset() const { return FOffset; }
    // Visible columns (X) and lines (Y); 0 until the layout is known.
    TvukSynPoint WindowSize() const { return FWindowSize; }
    const TvukSynLayout& Layout() const { return FLayout; }
    void SetLayout(const TvukSynLayout& layout);
    // The vertical scroll position (from the scroll bar), kept within the text.
    void ScrollTo(int offsetY);
    // The wheel turned by `delta` (WheelStep a notch, positive away from the user): one line
    // per notch, towards the start for positive deltas.
    void MouseWheel(int delta);

    // ---- commands
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // Takes back the last undo step; false when there is none.
    bool Undo();
    int UndoCount() const { return int(FUndo.size()); }
    // Searches, without regard to case, from the caret (its own line included) to the end of
    // the text and selects the first match; otherwise shows "Text "..." not found.".
    bool Find(const QString& text);
    const QString& LastSearch() const { return FLastSearch; }
    void SetLastSearch(const QString& text) { FLastSearch = text; }

    // A key as the platform reports it. Returns true when the key was consumed: a key that
    // carries a printable character and was handled or typed (the caller clears it so that
    // it goes no further); other keys pass on to the form.
    bool KeyDown(uint16_t key, QChar keyChar, TShiftState shift);
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y);
    void MouseMove(TShiftState shift, float x, float y);
    void MouseUp();
    void DblClick();
    // Puts the caret at the drop point and inserts `text` there.
    void DropText(float x, float y, const QString& text);

    // ---- message line, bookmarks, executing line
    const QString& Message() const { return FMessage; }
    // Shown until the caret next moves.
    void ShowMessage(const QString& message);
    // The first bookmark (0 .. 9) on line `line` (from 0), else -1.
    int IsBookmark(int line) const;
    // The line (from 0) of bookmark `number`, -1 when unset or out of range.
    int Bookmark(int number) const;
    // Numbers outside 0 .. 9 are ignored.
    void AddBookmark(int line, int number);
    void DeleteBookmark(int number);
    void GotoBookmark(int number);
    int ActiveLine() const { return FActiveLine; }
    void SetActiveLine(int line);

    // After every change of the text (the model is already marked modified).
    std::function<void()> OnChange;
    // When anything shown changed: text, caret, selection, scrolling, marks, message.
    std::function<void()> OnUpdate;
    // Ctrl+F: asks for the text to find; true when confirmed. The text is remembered for F3
    // either way.
    std::function<bool(QString& text)> OnSearchDialog;

private:
    struct TChange {
        TvukSynPoint From;
        QString Removed; // line breaks as "\n"
        QString Inserted;
    };
    struct TUndoStep {
        TvukSynPoint Caret;
        std::vector<TChange> Changes;
    };
    // Collects the replacements of one command into one undo step.
    class TEdit {
    public:
        explicit TEdit(TvukSynMemoModel& model);
        ~TEdit();
        TEdit(const TEdit&) = delete;
        TEdit& operator=(const TEdit&) = delete;

    private:
        TvukSynMemoModel& FModel;
    };

    // The one edit primitive: replaces the text from `from` to `to` (ordered, columns at most
    // one past their line's end) by `text`; returns the position after the inserted text.
    TvukSynPoint Replace(TvukSynPoint from, TvukSynPoint to, const QString& text);
    TvukSynPoint ClampToLine(TvukSynPoint p) const;
    QString TextBetween(TvukSynPoint from, TvukSynPoint to) const;
    void ShiftBookmarks(int fromLine, int toLine, int delta);
    void Changed();
    void Update();

    // Key commands (designer/vuk_synmemo_commands.cpp).
    void MoveTo(TvukSynPoint target, TShiftState shift);
    TvukSynPoint WordLeft() const;
    TvukSynPoint WordRight() const;
    TvukSynPoint PageUp();
    TvukSynPoint PageDown();
    void DoReturn();
    // Backspace and Delete take a selection away first: true when there was none and the
    // editor may be edited.
    bool StartDeletion();
    void DoBackspace();
    void DoDel();
    void DeleteLine();
    void ShiftSelected(bool right);
    void ToggleBookmark(int number);
    void RunSearchDialog();
    int ColumnAt(float x) const;
    int LineAt(float y) const;

    QStringList FText;
    TvukSynHighlighter FHighlighter;
    TvukSynPoint FPos{1, 1};
    TvukSynPoint FSelStart;
    TvukSynPoint FSelEnd;
    TvukSynPoint FPressPos{1, 1};
    TvukSynPoint FOffset;
    TvukSynPoint FWindowSize;
    TvukSynLayout FLayout;
    bool FReadOnly = false;
    bool FModified = false;
    bool FDown = false;
    int FWheelRest = 0;
    QString FMessage;
    QString FLastSearch;
    std::array<int, BookmarkCount> FBookmarks;
    int FActiveLine = -1;
    std::deque<TUndoStep> FUndo;
    int FEditDepth = 0;
    bool FUndoing = false;
};
