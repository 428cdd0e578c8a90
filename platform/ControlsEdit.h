#pragma once
// Text entry controls: the one-line edit, the memo and the date edit.
//
// Change events: OnChangeTracking follows every change of the text, OnChange a finished
// change: a text set by code, or a user's editing once it ends (Return, or the focus leaving).
#include "platform/Controls.h"

#include <QDate>

class QLineEdit;
class QPlainTextEdit;
class QDateEdit;
class TStringList;
class TStrings;

class TCustomEdit : public TPublished<TCustomEdit, TTextControl> {
public:
    explicit TCustomEdit(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool Password() const;
    void SetPassword(bool password);
    // Characters a user may type; empty allows every one.
    const QString& FilterChar() const { return FFilterChar; }
    void SetFilterChar(const QString& chars) { FFilterChar = chars; }
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    int CaretPosition() const;
    void SetCaretPosition(int position);
    void SelectAll();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    // The x of the left edge of the character at `index` (0-based), in local coordinates.
    float GetCharX(int index) const;
    // The area inside the frame where the text shows.
    TRectF ContentRect() const;

    void KeyPress(QChar& key) override;
    void DoExit() override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeTracking;
    TNotifyEvent OnTyping;

protected:
    void ApplyText() override;
    void ApplyAlignment() override;

private:
    QLineEdit* Edit() const;
    void UserEdited(const QString& text);
    void EditingFinished();

    int FMaxLength = 0;
    QString FFilterChar;
    QString FReported; // the text OnChange last reported
    bool FSettingText = false;
};

class TEdit : public TPublished<TEdit, TCustomEdit> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// Several lines of text; Lines and Text are two views of one content (Text is Lines' text,
// every line ending in a line break).
class TMemo : public TPublished<TMemo, TTextControl> {
public:
    explicit TMemo(TComponent* owner = nullptr);
    ~TMemo() override;
    static void DeclareClass(TDeclare& c);

    TStrings* Lines() const;
    void SetLines(TStrings* lines);
    // 0: no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const;
    void SelectAll();
    void ClearSelection();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void GoToTextBegin();
    void GoToTextEnd();
    void GoToLineBegin();
    void GoToLineEnd();
    void UnDo();

    void DoExit() override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeTracking;

protected:
    void ApplyText() override;
    void ApplyAlignment() override;

private:
    QPlainTextEdit* Editor() const;
    void LinesChanged(TObject*);
    void ReportChange();
    void UserEdited();
    void ShowText(const QString& text);

    TObjectPtr<TStringList> FLines;
    int FMaxLength = 0;
    bool FSyncing = false;
    bool FModified = false;
};

// A date with a drop-down calendar. `Date` is the platform's date: days since 1899-12-30.
class TDateEdit : public TPublished<TDateEdit, TStyledControl> {
public:
    explicit TDateEdit(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    double Date() const;
    void SetDate(double date);

    TNotifyEvent OnChange;

private:
    QDateEdit* Editor() const;
};

// The platform's date of a calendar day and back (whole days since 1899-12-30).
double DateOfQDate(const QDate& date);
QDate QDateOfDate(double date);
