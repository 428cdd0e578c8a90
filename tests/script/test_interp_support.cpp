/*
 * Builds the scripts the interpreter tests run on. AddBasics registers the system basics, the
 * classes TObject, TPersistent and TComponent, and a handful of host routines; TestScript's
 * constructor applies it before choosing the language. Compile splits the text into lines and
 * turns a failed compile into "message @ pos", and Run also executes, catching the platform
 * Exception as "run error: ...". RunIntermediate compiles in a second script of the same language
 * and loads the resulting intermediate program into this one through an in-memory buffer.
 * SameValue and Describe compare and print results for the test assertions.
 */
#include "test_interp_support.h"

#include "ScriptTestSupport.h"
#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_isysrtti.h"

#include <QBuffer>
#include <cmath>

namespace vuktest {

void AddBasics(TvukScript& script) {
    vukAddSysBasics(&script);

    // The base classes, as the classes binding registers them.
    TvukClassVariable* object = script.AddClass(TObject::StaticClass(), QString());
    object->AddMethod(QStringLiteral("procedure Free"),
                      [](TObject* instance, const TClass*, const QString&, TvukMethodHelper*) {
                          // Free releases the instance itself and returns 0 only as a placeholder,
                          // since a procedure gives no value.
                          FreeObject(instance);
                          return Variant(0);
                      });
    object->AddMethod(QStringLiteral("function ClassName: String"),
                      [](TObject* instance, const TClass*, const QString&, TvukMethodHelper*) {
                          // A null instance yields an empty string instead of being dereferenced.
                          return instance ? Variant(instance->ClassName()) : Variant(QString());
                      });
    script.AddClass(TPersistent::StaticClass(), QStringLiteral("TObject"));
    TvukClassVariable* component = script.AddClass(TComponent::StaticClass(), QStringLiteral("TPersistent"));
    component->AddConstructor(QStringLiteral("constructor Create(AOwner: TComponent)"),
                              [](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) {
                                  // The owner argument is turned from its Variant into an object
                                  // and cast to TComponent; ConstructClass supplies the class to
                                  // instantiate, and the new object goes back to the script as a
                                  // handle.
                                  auto* owner = ObjectAs<TComponent>(vukObjectOf(caller->GetVParam(0)));
                                  return Variant(HandleOf(caller->ConstructClass()->Create(owner)));
                              });

    script.AddMethod(QStringLiteral("procedure RaiseError(Msg: String)"),
                     [](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) -> Variant {
                         throw EConvertError(caller->GetVParam(0).AsString());
                     });
    script.AddMethod(QStringLiteral("procedure IncBy(var i: Integer; Step: Integer = 1)"),
                     [](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) {
                         // The sum is written back through SetVParam, which is what changes the
                         // caller's variable; with Step left out its default applies, so i = 4
                         // becomes 5.
                         caller->SetVParam(0, caller->GetVParam(0) + caller->GetVParam(1));
                         return Variant(0);
                     });
    script.AddMethod(QStringLiteral("function Twice(x: Variant): Variant"),
                     [](TObject*, const TClass*, const QString& name, Variant& params) {
                         // This old-style handler gets every argument in one Variant array and
                         // reads the first with VarArrayGet; it answers only under the upper-case
                         // name, giving Null otherwise, so Twice(4) yields 8.
                         return name == QLatin1String("TWICE") ? VarArrayGet(params, {0}) * Variant(2)
                                                               : Null();
                     });
    script.AddMethod(QStringLiteral("function IntToStr(i: Integer): String"),
                     [](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) {
                         return Variant(QString::number(caller->GetVParam(0).AsInteger()));
                     });
    script.AddMethod(QStringLiteral("function Chr(i: Integer): String"),
                     [](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) {
                         // The number is added to the code of '0', so 1 gives "1" and 17 gives
                         // "A".
                         return Variant(QString(QChar(caller->GetVParam(0).AsInteger() + '0')));
                     });
    script.AddMethod(QStringLiteral("macrofunction SourceOf(x: Variant): String"),
                     [](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) {
                         // As a macro function it receives the argument's source text rather than
                         // its value, so returning parameter 0 gives that text back.
                         return caller->GetVParam(0);
                     });
}

TestScript::TestScript(const QString& language) {
    EnsureInitialized();
    AddBasics(Script);
    Script.SetSyntaxType(language);
}

namespace {

QString ExecuteCompiled(TvukScript& script) {
    try {
        script.Execute();
    } catch (const Exception& e) {
        return QStringLiteral("run error: ") + e.Message();
    }
    return QString();
}

QString ErrorOf(const TvukScript& script) {
    return script.ErrorMsg() + QStringLiteral(" @ ") + script.ErrorPos();
}

} // namespace

QString TestScript::Compile(const QString& text) {
    // Lines are split on '\n' only, so a '\r' from Windows line ends stays at the end of each
    // line.
    Script.SetLines(text.split(u'\n'));
    return Script.Compile() ? QString() : ErrorOf(Script);
}

QString TestScript::Run(const QString& text) {
    const QString error = Compile(text);
    // A compile error is returned as it is, and nothing is executed.
    return error.isEmpty() ? ExecuteCompiled(Script) : error;
}

QString TestScript::RunIntermediate(const QString& text) {
    // The source script gets the basics from its constructor as well, so its program can refer to
    // the same names as this one.
    TestScript source(Script.SyntaxType());
    source.Script.SetLines(text.split(u'\n'));
    QByteArray program;
    QBuffer out(&program);
    out.open(QIODevice::WriteOnly);
    // A failure here is reported with the source script's error, not this script's.
    if (!source.Script.GetILCode(out)) return ErrorOf(source.Script);
    QBuffer in(&program);
    in.open(QIODevice::ReadOnly);
    // The same bytes are read back into this script, which then runs without compiling any text.
    if (!Script.SetILCode(in)) return ErrorOf(Script);
    return ExecuteCompiled(Script);
}

bool SameValue(const Variant& actual, const Variant& expected) {
    // The type codes must match first, so Integer 2 and Int64 2 differ.
    if (VarType(actual) != VarType(expected)) return false;
    // Two Nulls, or two Empties, count as equal without any further comparison.
    if (actual.IsNull() || actual.IsEmpty()) return true;
    // Arrays always compare unequal, even to the same array, so array results have to be checked
    // element by element.
    if (VarIsArray(actual)) return false;
    // Doubles are compared with == and no tolerance, so 0.1 + 0.2 does not match 0.3.
    if (VarType(actual) == varDouble) return actual.AsDouble() == expected.AsDouble();
    return actual == expected;
}

QString Describe(const Variant& value) {
    if (value.IsNull()) return QStringLiteral("Null");
    if (value.IsEmpty()) return QStringLiteral("Empty");
    // The type's name, a space, then the value's text, which is the form the ParseMethodSyntax
    // cases expect, such as "Integer 5".
    return VarTypeAsText(VarType(value)) + QStringLiteral(" ") + VarToStr(value);
}

} // namespace vuktest
