#pragma once
// The script object a host works with: source lines and their language, included units, and
// the error of the last compilation. The symbol table, the program builder and execution
// extend this class.
#include "platform/Component.h"

#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;
class TvukScript;

// Supplies an included unit's text (OnGetUnit) or intermediate program (OnGetILUnit).
using TvukGetUnitEvent = std::function<void(TvukScript* Sender, const QString& UnitName, QString& UnitText)>;

class TvukScript : public TPublished<TvukScript, TComponent> {
public:
    explicit TvukScript(TComponent* AOwner = nullptr);
    ~TvukScript() override;
    static void DeclareClass(TDeclare& c);

    const QString& ErrorMsg() const { return FErrorMsg; }
    void SetErrorMsg(const QString& value) { FErrorMsg = value; }
    // "line:column" of the error, both counted from 1 in the text of `ErrorUnit`.
    const QString& ErrorPos() const { return FErrorPos; }
    void SetErrorPos(const QString& value) { FErrorPos = value; }
    // The included unit the error lies in; empty for the main text.
    const QString& ErrorUnit() const { return FErrorUnit; }
    void SetErrorUnit(const QString& value) { FErrorUnit = value; }
    // Identifiers may also use the characters 128 to 255.
    bool ExtendedCharset() const { return FExtendedCharset; }
    void SetExtendedCharset(bool value) { FExtendedCharset = value; }

    const QStringList& Lines() const { return FLines; }
    QStringList& Lines() { return FLines; }
    void SetLines(const QStringList& value) { FLines = value; }
    const TvukGetUnitEvent& OnGetILUnit() const { return FOnGetILUnit; }
    void SetOnGetILUnit(TvukGetUnitEvent value) { FOnGetILUnit = std::move(value); }
    const TvukGetUnitEvent& OnGetUnit() const { return FOnGetUnit; }
    void SetOnGetUnit(TvukGetUnitEvent value) { FOnGetUnit = std::move(value); }
    // The language name; "ZidadoZurivo" at creation.
    const QString& SyntaxType() const { return FSyntaxType; }
    void SetSyntaxType(const QString& value) { FSyntaxType = value; }
    // Folders searched for included units; one empty entry (the current folder) at creation.
    const QStringList& IncludePath() const { return FIncludePath; }
    QStringList& IncludePath() { return FIncludePath; }

    // Compiles `Lines` to the intermediate program and writes it to `Stream`. False, with
    // ErrorMsg, ErrorPos and ErrorUnit set, on a syntax error; an unregistered language
    // raises SLangNotFound.
    bool GetILCode(QIODevice& Stream);

private:
    // The lines as one text, each followed by a line break.
    QString LinesText() const;

    QString FErrorMsg;
    QString FErrorPos;
    QString FErrorUnit;
    bool FExtendedCharset = false;
    QStringList FLines;
    TvukGetUnitEvent FOnGetILUnit;
    TvukGetUnitEvent FOnGetUnit;
    QString FSyntaxType;
    QStringList FIncludePath;
};
