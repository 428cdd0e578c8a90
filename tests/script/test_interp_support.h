#pragma once
// Helpers of the interpreter tests: a script with the basic names every program uses (type
// names, True/False/nil/Null, the string and array helpers, the exception variables and a few
// host routines), and runs of small programs in any registered language.
#include "script/vuk_iinterpreter.h"

#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace vuktest {

// Registers on `script` what the built-in library gives every script: the type names, the
// constants True, False, nil and Null, "__StringHelper", "__ArrayHelper", "ExceptionClassName"
// and "ExceptionMessage", the classes TObject (Free, ClassName), TPersistent and TComponent
// (constructor Create(AOwner)), and the test routines
//   procedure RaiseError(Msg: String)              raises EConvertError with Msg
//   procedure IncBy(var i: Integer; Step: Integer = 1)   (new-style, var argument)
//   function Twice(x: Variant): Variant              (old-style)
//   macrofunction SourceOf(x: Variant): String       the argument's source text
//   function IntToStr(i: Integer): String, function Chr(i: Integer): String ('0' + i)
void AddBasics(TvukScript& script);

// A script with the basics, ready for text in a language.
struct TestScript {
    TvukScript Script;
    explicit TestScript(const QString& language = QStringLiteral("ZidadoZurivo"));
    // Compiles; on failure returns "message @ pos".
    QString Compile(const QString& text);
    // Compiles and runs; returns "" or the compile error / "run error: message".
    QString Run(const QString& text);
    // As Run, through the intermediate program: GetILCode of the text in a script of the same
    // language, then SetILCode into this one.
    QString RunIntermediate(const QString& text);
};

// One program of the table: the same program in any number of languages, and the values its
// variables hold after a run. Every language of `Sources` must leave exactly those values.
struct ProgramCase {
    const char* Name;
    std::map<QString, QString> Sources; // language -> source text
    std::vector<std::pair<QString, Variant>> Expected;
};

// Same type code and equal value (floats exactly).
bool SameValue(const Variant& actual, const Variant& expected);
QString Describe(const Variant& value);

} // namespace vuktest
