/*
 * Edit controls over Qt widgets: a line edit, a plain-text memo and a date picker. The line edit
 * and the memo each report OnChangeTracking on every change of their text and OnChange once a
 * change is finished. The line edit tracks the finished text in FReported; the memo sets FModified
 * and reports OnChange on focus loss. The memo keeps three copies of its text in step: Text, the
 * Lines string list and the widget. FSyncing marks updates the memo makes itself, so that the
 * change notices those updates raise are ignored. The date picker turns Qt dates into day counts
 * from DateZero and back.
 */
#include "platform/ControlsEdit.h"

#include "platform/Strings.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cmath>

namespace {

// Qt's own limit of a line edit, standing for "no limit".
constexpr int UnlimitedLength = 32767;

// Dates are counted in days from this day, so the day after it is 1.
const QDate DateZero(1899, 12, 30);

// The memo's text as its widget shows it: lines without the final line break.
QString WidgetTextOf(const TStrings& lines) {
    return lines.ToStringList().join(u'\n');
}

} // namespace

double DateOfQDate(const QDate& date) {
    // An invalid date gives 0, which is the same number as DateZero itself.
    return date.isValid() ? double(DateZero.daysTo(date)) : 0;
}

QDate QDateOfDate(double date) {
    // Values that are not finite give DateZero. Other values are clamped, then floored so the
    // fraction is dropped: 1.75 gives DateZero plus one day, and -0.5 floors to -1, the day
    // before.
    if (!std::isfinite(date)) return DateZero;
    return DateZero.addDays(qint64(std::floor(std::clamp(date, -693593.0, 2958465.0))));
}

// --- TCustomEdit ---------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TPublished(owner, new QLineEdit, 100, 22) {
    QLineEdit* edit = Edit();
    // textEdited fires only for typing and not for setText, so text set by code never runs
    // UserEdited.
    OnSignal(edit, &QLineEdit::textEdited, [this](const QString& text) { UserEdited(text); });
    OnSignal(edit, &QLineEdit::returnPressed, [this] { EditingFinished(); });
    // Shows the starting TextAlign on the widget before any script sets it.
    ApplyAlignment();
}

void TCustomEdit::DeclareClass(TDeclare& c) {
    c.Name("TCustomEdit");
    c.Property("FilterChar", &TCustomEdit::FilterChar, &TCustomEdit::SetFilterChar);
    c.Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength).Default(0);
    c.Property("Password", &TCustomEdit::Password, &TCustomEdit::SetPassword).Default(false);
    c.Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly).Default(false);
    c.Property("OnChange", &TCustomEdit::OnChange, &TCustomEdit::OnChange);
    c.Property("OnChangeTracking", &TCustomEdit::OnChangeTracking, &TCustomEdit::OnChangeTracking);
    c.Property("OnTyping", &TCustomEdit::OnTyping, &TCustomEdit::OnTyping);
}

QLineEdit* TCustomEdit::Edit() const {
    return static_cast<QLineEdit*>(Widget());
}

void TCustomEdit::SetMaxLength(int length) {
    // A negative length counts as 0, meaning no limit. For example, 10 limits the widget to 10
    // characters and 0 passes UnlimitedLength.
    FMaxLength = std::max(length, 0);
    Edit()->setMaxLength(FMaxLength == 0 ? UnlimitedLength : FMaxLength);
}

bool TCustomEdit::ReadOnly() const {
    return Edit()->isReadOnly();
}

void TCustomEdit::SetReadOnly(bool readOnly) {
    Edit()->setReadOnly(readOnly);
}

bool TCustomEdit::Password() const {
    return Edit()->echoMode() == QLineEdit::Password;
}

void TCustomEdit::SetPassword(bool password) {
    Edit()->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

int TCustomEdit::SelStart() const {
    // Without a selection the caret stands as the start, and SelLength is 0 there.
    return Edit()->hasSelectedText() ? Edit()->selectionStart() : Edit()->cursorPosition();
}

void TCustomEdit::SetSelStart(int start) {
    Edit()->setCursorPosition(start);
}

int TCustomEdit::SelLength() const {
    return int(Edit()->selectedText().size());
}

void TCustomEdit::SetSelLength(int length) {
    Edit()->setSelection(SelStart(), length);
}

QString TCustomEdit::SelText() const {
    return Edit()->selectedText();
}

int TCustomEdit::CaretPosition() const {
    return Edit()->cursorPosition();
}

void TCustomEdit::SetCaretPosition(int position) {
    Edit()->setCursorPosition(position);
}

void TCustomEdit::SelectAll() {
    // Selected from the end back to the start: a text longer than the box shows its beginning.
    const int length = int(Edit()->text().size());
    // For a 5-character text this is setSelection(5, -5): everything is selected and the cursor
    // ends at 0.
    Edit()->setSelection(length, -length);
}

void TCustomEdit::ClearSelection() {
    // The guard matters because del() without a selection deletes the character after the cursor.
    if (Edit()->hasSelectedText()) Edit()->del();
}

void TCustomEdit::CopyToClipboard() {
    Edit()->copy();
}

void TCustomEdit::CutToClipboard() {
    Edit()->cut();
}

void TCustomEdit::PasteFromClipboard() {
    Edit()->paste();
}

float TCustomEdit::GetCharX(int index) const {
    // Placing the cursor there tells where Qt draws it; the cursor goes back afterwards.
    QLineEdit* edit = Edit();
    const int cursor = edit->cursorPosition();
    // The selection is saved first because moving the cursor drops it.
    const bool hadSelection = edit->hasSelectedText();
    const int selectionStart = edit->selectionStart(), selectionLength = int(edit->selectedText().size());
    // Out-of-range indexes are clamped to the text, so -3 measures position 0.
    edit->setCursorPosition(std::clamp(index, 0, int(edit->text().size())));
    // The result is the centre of Qt's cursor rectangle, in widget coordinates.
    const float x = float(edit->inputMethodQuery(Qt::ImCursorRectangle).toRectF().center().x());
    if (hadSelection)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
    return x;
}

TRectF TCustomEdit::ContentRect() const {
    return TRectF(QRectF(Edit()->contentsRect()));
}

void TCustomEdit::ApplyText() {
    // Guards against running again while setText is updating the widget.
    if (FSettingText) return;
    FSettingText = true;
    Edit()->setText(Text());
    FSettingText = false;
    // The widget may have cut the text to its maximum length.
    TextFromWidget(Edit()->text());
    // Code-set text counts as reported, so a later Return or focus loss without edits does not
    // repeat OnChange.
    FReported = Text();
    const TAlive alive(this);
    OnChangeTracking(this);
    if (alive) OnChange(this);
}

void TCustomEdit::ApplyAlignment() {
    Edit()->setAlignment(AlignmentOf(TextAlign(), TTextAlign::taCenter));
}

void TCustomEdit::KeyPress(QChar& key) {
    const TAlive alive(this);
    inherited::KeyPress(key);
    // Key handlers run first and may change or clear the key. A key that is still set and is
    // missing from a non-empty FilterChar then becomes a null character; an empty FilterChar lets
    // every key through.
    if (alive && !key.isNull() && !FFilterChar.isEmpty() && !FFilterChar.contains(key)) key = QChar();
}

void TCustomEdit::UserEdited(const QString& text) {
    TextFromWidget(text);
    const TAlive alive(this);
    // Typing reports OnTyping, then OnChangeTracking; OnChange waits for Return or focus loss.
    OnTyping(this);
    if (alive) OnChangeTracking(this);
}

void TCustomEdit::EditingFinished() {
    // Reports nothing when the text equals the one OnChange last reported.
    if (Text() == FReported) return;
    FReported = Text();
    OnChange(this);
}

void TCustomEdit::DoExit() {
    const TAlive alive(this);
    EditingFinished();
    if (alive) inherited::DoExit();
}

void TEdit::DeclareClass(TDeclare& c) {
    c.Name("TEdit");
}

// --- TMemo ----------------------------------------------------------------------------------

TMemo::TMemo(TComponent* owner)
    : TPublished(owner, new QPlainTextEdit, 100, 100), FLines(Construct<TStringList>()) {
    QPlainTextEdit* editor = Editor();
    // Starts unwrapped to match WordWrap's default; ApplyAlignment switches wrapping when WordWrap
    // changes.
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    // textChanged fires for setPlainText too, which is why ShowText sets FSyncing.
    OnSignal(editor, &QPlainTextEdit::textChanged, [this] { UserEdited(); });
    FLines->SetOnChange(TNotifyEvent(this, &TMemo::LinesChanged));
}

TMemo::~TMemo() = default;

void TMemo::DeclareClass(TDeclare& c) {
    c.Name("TMemo");
    c.Property("Lines", &TMemo::Lines, &TMemo::SetLines);
    c.Property("MaxLength", &TMemo::MaxLength, &TMemo::SetMaxLength).Default(0);
    c.Property("ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly).Default(false);
    c.Property("OnChange", &TMemo::OnChange, &TMemo::OnChange);
    c.Property("OnChangeTracking", &TMemo::OnChangeTracking, &TMemo::OnChangeTracking);
}

QPlainTextEdit* TMemo::Editor() const {
    return static_cast<QPlainTextEdit*>(Widget());
}

TStrings* TMemo::Lines() const {
    return FLines.get();
}

void TMemo::SetLines(TStrings* lines) {
    FLines->Assign(lines);
}

void TMemo::ShowText(const QString& text) {
    FSyncing = true;
    Editor()->setPlainText(text);
    FSyncing = false;
}

void TMemo::ApplyText() {
    // Ignored while the memo is writing Text from the lines or the widget.
    if (FSyncing) return;
    // A text set by code: the lines follow, then both change events.
    FSyncing = true;
    // The lines parse the text; the widget and Text are then rebuilt from the lines, so Text takes
    // the lines' form.
    FLines->SetText(Text());
    FSyncing = false;
    ShowText(WidgetTextOf(*FLines));
    TextFromWidget(FLines->Text());
    ReportChange();
}

void TMemo::LinesChanged(TObject*) {
    // Changes the memo made to its own lines are skipped; the change of the lines that called this
    // has already updated the widget.
    if (FSyncing) return;
    ShowText(WidgetTextOf(*FLines));
    TextFromWidget(FLines->Text());
    ReportChange();
}

void TMemo::ReportChange() {
    // A handler may free the memo, so OnChange runs only if it is still alive.
    const TAlive alive(this);
    OnChangeTracking(this);
    if (alive) OnChange(this);
}

void TMemo::UserEdited() {
    if (FSyncing) return;
    QString text = Editor()->toPlainText();
    // Line breaks count toward the limit. For example, MaxLength 5 and typed text "abcdef" become
    // "abcde", and the cursor moves to the end.
    if (FMaxLength > 0 && text.size() > FMaxLength) {
        text.truncate(FMaxLength);
        ShowText(text);
        Editor()->moveCursor(QTextCursor::End);
    }
    FSyncing = true;
    FLines->SetText(text);
    FSyncing = false;
    TextFromWidget(FLines->Text());
    // Marks a pending change so that DoExit reports OnChange once for all typing since the last
    // report.
    FModified = true;
    OnChangeTracking(this);
}

void TMemo::DoExit() {
    const TAlive alive(this);
    if (FModified) {
        // Cleared before OnChange, so the same edits are not reported again on the next focus
        // loss.
        FModified = false;
        OnChange(this);
    }
    if (alive) inherited::DoExit();
}

void TMemo::ApplyAlignment() {
    Editor()->setLineWrapMode(WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetMaxLength(int length) {
    // Only typing is cut to this length; text set by code or through Lines is not cut.
    FMaxLength = std::max(length, 0);
}

bool TMemo::ReadOnly() const {
    return Editor()->isReadOnly();
}

void TMemo::SetReadOnly(bool readOnly) {
    Editor()->setReadOnly(readOnly);
}

int TMemo::SelStart() const {
    return Editor()->textCursor().selectionStart();
}

void TMemo::SetSelStart(int start) {
    QTextCursor cursor = Editor()->textCursor();
    // characterCount includes the document's final paragraph separator, so the last position is
    // count - 1. For example, "abc" has count 4 and positions 0 to 3.
    cursor.setPosition(std::clamp(start, 0, int(Editor()->document()->characterCount()) - 1));
    Editor()->setTextCursor(cursor);
}

int TMemo::SelLength() const {
    const QTextCursor cursor = Editor()->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TMemo::SetSelLength(int length) {
    QTextCursor cursor = Editor()->textCursor();
    const int start = cursor.selectionStart();
    // The anchor goes to the current start and the cursor is moved length characters on, clamped
    // to the document; a negative length selects backwards.
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + length, 0, int(Editor()->document()->characterCount()) - 1),
                       QTextCursor::KeepAnchor);
    Editor()->setTextCursor(cursor);
}

QString TMemo::SelText() const {
    // Qt marks paragraph breaks in selections with U+2029.
    return Editor()->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void TMemo::SelectAll() {
    Editor()->selectAll();
}

void TMemo::ClearSelection() {
    // textCursor returns a copy, but it works on the same document, so the removal shows in the
    // widget.
    Editor()->textCursor().removeSelectedText();
}

void TMemo::CopyToClipboard() {
    Editor()->copy();
}

void TMemo::CutToClipboard() {
    Editor()->cut();
}

void TMemo::PasteFromClipboard() {
    Editor()->paste();
}

void TMemo::GoToTextBegin() {
    Editor()->moveCursor(QTextCursor::Start);
}

void TMemo::GoToTextEnd() {
    Editor()->moveCursor(QTextCursor::End);
}

void TMemo::GoToLineBegin() {
    Editor()->moveCursor(QTextCursor::StartOfLine);
}

void TMemo::GoToLineEnd() {
    Editor()->moveCursor(QTextCursor::EndOfLine);
}

void TMemo::UnDo() {
    Editor()->undo();
}

// --- TDateEdit ------------------------------------------------------------------------------

TDateEdit::TDateEdit(TComponent* owner) : TPublished(owner, new QDateEdit, 100, 22) {
    QDateEdit* editor = Editor();
    editor->setCalendarPopup(true);
    // Dates before the year 100 cannot be picked.
    editor->setMinimumDate(QDate(100, 1, 1));
    // dateChanged also fires when SetDate changes the date, so OnChange reports dates set by code
    // as well.
    OnSignal(editor, &QDateEdit::dateChanged, [this](const QDate&) { OnChange(this); });
}

void TDateEdit::DeclareClass(TDeclare& c) {
    c.Name("TDateEdit");
    c.Property("Date", &TDateEdit::Date, &TDateEdit::SetDate).Type(DateTypeInfo());
    c.Property("OnChange", &TDateEdit::OnChange, &TDateEdit::OnChange);
}

QDateEdit* TDateEdit::Editor() const {
    return static_cast<QDateEdit*>(Widget());
}

double TDateEdit::Date() const {
    // An invalid widget date reads as 0.
    return DateOfQDate(Editor()->date());
}

void TDateEdit::SetDate(double date) {
    // The fraction of the day number is dropped, for example 10.9 shows day 10.
    Editor()->setDate(QDateOfDate(date));
}
