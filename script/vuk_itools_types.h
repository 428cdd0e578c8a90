#pragma once
// Type tools of the script engine: type names to value kinds, the compatibility rules the
// compiler applies, the parser of declaration texts, conversions between script values and
// open-array argument records, lexer tokens to values, and the tree of a script's contents.
#include "platform/Formatting.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <memory>
#include <vector>

class TvukXMLItem;

// A value kind with its type name (the class for fvtClass, the enumeration for fvtEnum).
struct TvukTypeRec {
    TvukVarType Typ;
    QString TypeName;
};

using TVarRecArray = std::vector<TVarRec>;

// The kind of the symbol the name finds in the script chain; fvtClass when there is none.
TvukVarType StrToVarType(const QString& typeName, const TvukScript* script);
// Both are registered classes and Class2 is Class1 or descends from it.
bool ClassesCompatible(const QString& class1, const QString& class2, const TvukScript* script);
// Whether kind Typ2 fits kind Typ1 (the target of an assignment or the left operand).
bool TypesCompatible(const TvukTypeRec& typ1, const TvukTypeRec& typ2, const TvukScript* script);
// TypesCompatible of the two symbols, except that a float never fits an integer.
bool AssignCompatible(const TvukCustomVariable* left, const TvukCustomVariable* right,
                      const TvukScript* script);

Variant VarRecToVariant(const TVarRec& value);
// One record per element of the array's first dimension, from index 0 to its high bound.
void VariantToVarRec(const Variant& array, TVarRecArray& result);
void ClearVarRec(TVarRecArray& values);

// A lexer token to a value: "" is Null, a quoted text its content, a whole number an Integer
// (an Int64 beyond 32 bits), anything else a float read with either decimal separator.
Variant ParserStringToVariant(const QString& text);

// A symbol (owned by the caller) from a declaration text such as
// "function Copy(s: String; Index, Count: Integer): String".
std::unique_ptr<TvukCustomVariable> ParseMethodSyntax(const QString& syntax, TvukScript* script);

// What the script itself holds, as children of `item` (found or created in this order):
// Functions (one child per category, its routines below), Classes (each with its members),
// Types (each enumeration with its values), Variables and Constants. With `functionsOnly` only
// routines are listed. Texts are stored unescaped, for display.
void GenerateXMLContents(TvukScript* prog, TvukXMLItem* item, bool functionsOnly = false);
