#pragma once
// Helpers shared by the script engine's tests: start-up, compiling to the intermediate
// program, and golden files.
#include "script/vuk_iinterpreter.h"

#include <QString>

namespace vuktest {

// Registers the built-in languages once per test executable.
void EnsureInitialized();

// The result of compiling one text: the intermediate program laid out one tag per line
// (LF line ends, two blanks per level), or the error.
struct ILResult {
    bool Ok = false;
    QString Program;
    QString ErrorMsg;
    QString ErrorPos;
    QString ErrorUnit;
    // "message @ line:column", with " in unit" when the error lies in an included unit.
    QString Error() const;
};

ILResult CompileScript(TvukScript& script, const QString& text);
ILResult CompileText(const QString& text, const QString& language = QStringLiteral("ZidadoZurivo"));

// The document laid out one tag per line as above.
QString Indented(const QByteArray& document);

// Compares `actual` with tests/data/script/<name>; with QOR_UPDATE_GOLDEN set, rewrites it.
void ExpectGolden(const QString& name, const QString& actual);

QString ReadData(const QString& name);

} // namespace vuktest
