/*
 * Fills a script with the built-in library. vukAddSysBasics registers the type names, the
 * constants True, False, nil and Null, the two helper objects and the exception variables. The
 * TvukSysFunctions constructor runs it first, then registers each routine from vukSysRoutines
 * behind a callback that passes only the call's helper on, and last the variant type code
 * constants. A routine's category is its enum value used as an index into the module's category
 * strings.
 */
#include "script/vuk_isysrtti.h"

#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_variables.h"

namespace {

void AddTypes(TvukScript* script) {
    // Several names share one kind. Byte, Word, Cardinal and the colour types all register as
    // fvtInt, the date and time types and Currency as fvtFloat, and Pointer as fvtVariant, so the
    // script sees no range or unit difference between them.
    const std::pair<const char*, TvukVarType> types[] = {{"Byte", fvtInt},
                                                         {"Word", fvtInt},
                                                         {"Integer", fvtInt},
                                                         {"Longint", fvtInt},
                                                         {"Cardinal", fvtInt},
                                                         {"TColor", fvtInt},
                                                         {"TAlphaColor", fvtInt},
                                                         {"Int64", fvtInt64},
                                                         {"Boolean", fvtBool},
                                                         {"Real", fvtFloat},
                                                         {"Single", fvtFloat},
                                                         {"Double", fvtFloat},
                                                         {"Extended", fvtFloat},
                                                         {"Currency", fvtFloat},
                                                         {"TDate", fvtFloat},
                                                         {"TTime", fvtFloat},
                                                         {"TDateTime", fvtFloat},
                                                         {"Char", fvtChar},
                                                         {"String", fvtString},
                                                         {"Variant", fvtVariant},
                                                         {"Pointer", fvtVariant},
                                                         {"Array", fvtArray},
                                                         {"Constructor", fvtConstructor}};
    // The names are plain ASCII, so the Latin-1 conversion keeps them exactly as written.
    for (const auto& [name, kind] : types)
        script->AddType(QString::fromLatin1(name), kind);
}

} // namespace

void vukAddSysBasics(TvukScript* script) {
    AddTypes(script);

    const QString boolean = QStringLiteral("Boolean"), variant = QStringLiteral("Variant");
    script->AddConst(QStringLiteral("True"), boolean, Variant(true));
    script->AddConst(QStringLiteral("False"), boolean, Variant(false));
    // nil is the integer 0 while Null is the Null variant, so these two constants hold different
    // values.
    script->AddConst(QStringLiteral("nil"), variant, Variant(0));
    script->AddConst(QStringLiteral("Null"), variant, Null());

    script->Add(QStringLiteral("__StringHelper"), std::make_unique<TvukStringHelper>());
    script->Add(
        QStringLiteral("__ArrayHelper"),
        std::make_unique<TvukArrayHelper>(QStringLiteral("__ArrayHelper"), -1, fvtVariant, QString()));

    const QString string = QStringLiteral("String");
    script->AddVariable(QStringLiteral("ExceptionClassName"), string, Variant(QString()));
    script->AddVariable(QStringLiteral("ExceptionMessage"), string, Variant(QString()));
}

TvukSysFunctions::TvukSysFunctions(TvukScript* script) : TvukRTTIModule(script) {
    vukAddSysBasics(script);

    // Indexed by TvukSysRoutine::TCategory, so this order must stay that of the enum (ctConv,
    // ctDate, ctFormat, ctMath, ctOther, ctString). A new category has to be added in both places.
    const QString* categories[] = {&CatConv, &CatDate, &CatFormat, &CatMath, &CatOther, &CatStr};
    for (const TvukSysRoutine& routine : vukSysRoutines()) {
        // The function pointer is copied into the lambda. The lambda ignores the object, class and
        // name arguments and hands only the helper, whose parameters hold the call's arguments, to
        // the routine.
        auto call = routine.Call;
        script->AddMethod(
            QString::fromLatin1(routine.Declaration),
            [call](TObject*, const TClass*, const QString&, TvukMethodHelper* caller) {
                return call(caller);
            },
            *categories[routine.Category]);
    }

    // Each name becomes an integer constant holding the platform's variant type code, the same
    // codes that the script's VarType routine returns.
    vukAddIntConsts(script,
                    {{"varEmpty", varEmpty},       {"varNull", varNull},         {"varSmallint", varSmallint},
                     {"varInteger", varInteger},   {"varSingle", varSingle},     {"varDouble", varDouble},
                     {"varCurrency", varCurrency}, {"varDate", varDate},         {"varOleStr", varOleStr},
                     {"varDispatch", varDispatch}, {"varError", varError},       {"varBoolean", varBoolean},
                     {"varVariant", varVariant},   {"varUnknown", varUnknown},   {"varShortInt", varShortInt},
                     {"varByte", varByte},         {"varWord", varWord},         {"varLongWord", varLongWord},
                     {"varInt64", varInt64},       {"varStrArg", varStrArg},     {"varString", varString},
                     {"varAny", varAny},           {"varTypeMask", varTypeMask}, {"varArray", varArray},
                     {"varByRef", varByRef}});
}
