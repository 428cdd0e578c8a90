// Type tools: declaration texts, type names to kinds, compatibility, tokens to values and the
// open-array argument records.
#include "test_interp_support.h"

#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_itools_types.h"

#include <gtest/gtest.h>

using namespace vuktest;

namespace {

// "name: kind typeName [var] [= default]" per parameter, joined by "; ".
QString Parameters(const TvukCustomVariable& symbol) {
    // Each part is the name, Typ printed as a number, and the type name, as in "b: 0 Integer =
    // Integer 5", where the text after " = " is Describe of the default.
    QStringList parts;
    for (int i = 0; i < symbol.ParamCount(); ++i) {
        const TvukParamItem* param = symbol.GetParam(i);
        QString part = QStringLiteral("%1: %2 %3").arg(param->Name()).arg(param->Typ).arg(param->TypeName);
        if (param->IsVarParam) part += QStringLiteral(" var");
        // A parameter whose IsOptional is false shows no default at all, as with d = Unknown in
        // the cases below.
        if (param->IsOptional) part += QStringLiteral(" = ") + Describe(param->DefValue);
        parts.append(part);
    }
    return parts.join(QStringLiteral("; "));
}

} // namespace

TEST(InterpTypes, ParseMethodSyntax) {
    TestScript test;
    // Limit is a named constant, so a default written as a name can be checked to resolve to its
    // value, 9.
    test.Script.AddConst(QStringLiteral("Limit"), QStringLiteral("Integer"), Variant(9));
    // Procedures are expected with fvtClass as their kind. The last syntax breaks off after "a b"
    // and must still keep the parameter parsed before that point, with const dropped from it.
    const struct {
        const char* Syntax;
        const char* Name;
        TvukVarType Typ;
        bool Macro;
        const char* Params;
    } cases[] = {
        {"function Copy(s: String; Index, Count: Integer): String", "Copy", fvtString, false,
         "s: 4 String; Index: 0 Integer; Count: 0 Integer"},
        {"procedure Inc(var i: Integer; Incr: Integer = 1)", "Inc", fvtClass, false,
         "i: 0 Integer var; Incr: 0 Integer = Integer 1"},
        {"function F(a, b: Integer = 5): Integer", "F", fvtInt, false,
         "a: 0 Integer; b: 0 Integer = Integer 5"},
        {"function Round(e: Extended): Integer", "Round", fvtInt, false, "e: 2 Extended"},
        {"function Round(e: TNoSuchType): Integer", "Round", fvtInt, false, "e: 5 TNoSuchType"},
        {"procedure P(a: Integer = -1; b: String = 'x'; c: Integer = Limit; d: Variant = Unknown)", "P",
         fvtClass, false,
         "a: 0 Integer = Integer -1; b: 4 String = UnicodeString x; c: 0 Integer = Integer 9; d: 7 Variant"},
        {"macrofunction IIF(Expr: Boolean; TrueValue, FalseValue: Variant): Variant", "IIF", fvtVariant, true,
         "Expr: 1 Boolean; TrueValue: 7 Variant; FalseValue: 7 Variant"},
        {"function Format(Fmt: String; Args: array of const): String", "Format", fvtString, false,
         "Fmt: 4 String; Args: 6 array"},
        {"procedure NoParams", "NoParams", fvtClass, false, ""},
        {"function Open(const Name: String; a b", "Open", fvtString, false, "Name: 4 String"},
    };
    // Each syntax is parsed against the test script so that names like Limit resolve, and every
    // case checks the name, the result kind, the macro flag and the parameter text.
    for (const auto& c : cases) {
        std::unique_ptr<TvukCustomVariable> symbol =
            ParseMethodSyntax(QString::fromLatin1(c.Syntax), &test.Script);
        EXPECT_EQ(symbol->Name(), c.Name) << c.Syntax;
        EXPECT_EQ(symbol->Typ, c.Typ) << c.Syntax;
        EXPECT_EQ(symbol->IsMacro, c.Macro) << c.Syntax;
        EXPECT_EQ(Parameters(*symbol), c.Params) << c.Syntax;
    }
}

TEST(InterpTypes, KindsAndCompatibility) {
    TestScript test;
    // The lower-case name still maps to fvtInt, and an empty name gives fvtClass.
    EXPECT_EQ(StrToVarType(QStringLiteral("integer"), &test.Script), fvtInt);
    EXPECT_EQ(StrToVarType(QString(), &test.Script), fvtClass);
    const TvukTypeRec integer{fvtInt, QString()};
    const TvukTypeRec real{fvtFloat, QString()};
    const TvukTypeRec int64{fvtInt64, QString()};
    // An Integer and a float pass, but a float and an Int64 do not.
    EXPECT_TRUE(TypesCompatible(integer, real, &test.Script));
    EXPECT_FALSE(TypesCompatible(real, int64, &test.Script));
    // Enum types match when their names differ only in case, and do not match when the names
    // differ.
    EXPECT_TRUE(TypesCompatible({fvtEnum, QStringLiteral("TKind")}, {fvtEnum, QStringLiteral("tkind")},
                                &test.Script));
    EXPECT_FALSE(TypesCompatible({fvtEnum, QStringLiteral("TKind")}, {fvtEnum, QStringLiteral("TOther")},
                                 &test.Script));
    EXPECT_FALSE(TypesCompatible({fvtConstructor, QString()}, {fvtVariant, QString()}, &test.Script));
    const TvukVariable target(QStringLiteral("i"), fvtInt, QString());
    const TvukVariable source(QStringLiteral("f"), fvtFloat, QString());
    // Assigning a float variable to an integer one is refused, although TypesCompatible accepts
    // Integer with float above.
    EXPECT_FALSE(AssignCompatible(&target, &source, &test.Script));
}

TEST(InterpTypes, TokensToValues) {
    // An empty token yields Null.
    EXPECT_TRUE(ParserStringToVariant(QString()).IsNull());
    // The doubled quote inside the literal is kept as two characters, not merged into one.
    EXPECT_TRUE(
        SameValue(ParserStringToVariant(QStringLiteral("'it''s'")), Variant(QStringLiteral("it''s"))));
    // 2147483647 stays an Integer, and one more becomes an Int64.
    EXPECT_TRUE(SameValue(ParserStringToVariant(QStringLiteral("2147483647")), Variant(2147483647)));
    EXPECT_TRUE(SameValue(ParserStringToVariant(QStringLiteral("2147483648")), Variant(2147483648LL)));
    // A leading $ marks a hex literal, so $FF is 255.
    EXPECT_TRUE(SameValue(ParserStringToVariant(QStringLiteral("$FF")), Variant(255)));
    // With a comma set as the decimal separator for this scope, "1.5" still parses with the dot,
    // and a second dot raises EConvertError.
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = u',';
    FormatSettingsScope scope(comma);
    EXPECT_TRUE(SameValue(ParserStringToVariant(QStringLiteral("1.5")), Variant(1.5)));
    EXPECT_THROW(ParserStringToVariant(QStringLiteral("1.5.2")), EConvertError);
}

TEST(InterpTypes, ArgumentRecords) {
    TVarRecArray records;
    // Six values of different kinds go into records: an integer, a float, a Boolean, a string, an
    // Int64 beyond 32 bits and Null.
    VariantToVarRec(VarArrayOf({Variant(1), Variant(2.5), Variant(true), Variant(QStringLiteral("text")),
                                Variant(7000000000LL), Null()}),
                    records);
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].VType, TVarRec::vtInteger);
    EXPECT_EQ(records[1].VType, TVarRec::vtExtended);
    EXPECT_EQ(records[4].VType, TVarRec::vtInt64);
    EXPECT_EQ(records[5].VType, TVarRec::vtInteger); // Null stays a zero record
    // Only the first five are converted back, because Null's record carries the integer kind and
    // cannot give Null again; SameValue also checks that each kind survives the round trip.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(
            SameValue(VarRecToVariant(records[static_cast<size_t>(i)]),
                      VarArrayGet(VarArrayOf({Variant(1), Variant(2.5), Variant(true),
                                              Variant(QStringLiteral("text")), Variant(7000000000LL)}),
                                  {i})))
            << i;
    // ClearVarRec leaves the array empty.
    ClearVarRec(records);
    EXPECT_TRUE(records.empty());
}
