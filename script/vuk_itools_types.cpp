/*
 * Finds value kinds for type names through the script's symbols and decides which kinds may meet
 * in an operation or an assignment, comparing classes through their class references. It converts
 * between script variants and open-array argument records and turns lexer tokens into values. The
 * declaration parser builds on StrToVarType, ReadDefault and ParserStringToVariant, so a change to
 * token conversion also changes parameter defaults.
 */
#include "script/vuk_itools_types.h"

#include "platform/Exceptions.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iparser.h"

TvukVarType StrToVarType(const QString& typeName, const TvukScript* script) {
    // With a null script or an unknown name the result is fvtClass, so any name the script does
    // not know is taken as a class name.
    const TvukCustomVariable* symbol = script ? script->Find(typeName) : nullptr;
    return symbol ? symbol->Typ : fvtClass;
}

bool ClassesCompatible(const QString& class1, const QString& class2, const TvukScript* script) {
    const TvukClassVariable* target = script ? script->FindClass(class1) : nullptr;
    const TvukClassVariable* source = script ? script->FindClass(class2) : nullptr;
    // If either name is not a registered class the pair fails, even when both names are the same.
    return target && source && source->ClassRef->InheritsFrom(target->ClassRef);
}

bool TypesCompatible(const TvukTypeRec& typ1, const TvukTypeRec& typ2, const TvukScript* script) {
    const TvukVarType t2 = typ2.Typ;
    // Each case lists the kinds of typ2 that a typ1 target accepts: fvtVariant accepts every kind
    // and fvtConstructor none. An integer target accepts a float here, and only AssignCompatible
    // refuses that.
    switch (typ1.Typ) {
    case fvtInt:
    case fvtInt64:
        return t2 == fvtInt || t2 == fvtFloat || t2 == fvtVariant || t2 == fvtEnum || t2 == fvtInt64;
    case fvtBool:
        return t2 == fvtBool || t2 == fvtVariant;
    case fvtFloat:
        return t2 == fvtInt || t2 == fvtFloat || t2 == fvtVariant;
    case fvtChar:
    case fvtString:
        return t2 == fvtChar || t2 == fvtString || t2 == fvtVariant;
    case fvtClass:
        return t2 == fvtVariant ||
               (t2 == fvtClass && ClassesCompatible(typ1.TypeName, typ2.TypeName, script));
    case fvtArray:
        return t2 == fvtArray || t2 == fvtVariant;
    case fvtVariant:
        return true;
    case fvtEnum:
        return t2 == fvtInt || t2 == fvtVariant || t2 == fvtInt64 ||
               (t2 == fvtEnum && typ1.TypeName.compare(typ2.TypeName, Qt::CaseInsensitive) == 0);
    case fvtConstructor:
        return false;
    }
    return false;
}

bool AssignCompatible(const TvukCustomVariable* left, const TvukCustomVariable* right,
                      const TvukScript* script) {
    // Only assignment refuses a float into an integer or Int64; as operands, TypesCompatible still
    // lets them meet.
    if ((left->Typ == fvtInt || left->Typ == fvtInt64) && right->Typ == fvtFloat) return false;
    return TypesCompatible({left->Typ, left->TypeName}, {right->Typ, right->TypeName}, script);
}

Variant VarRecToVariant(const TVarRec& value) {
    switch (value.VType) {
    case TVarRec::vtInteger:
        return Variant(value.VInteger);
    case TVarRec::vtObject:
        // Scripts carry objects as their handles.
        return Variant(HandleOf(static_cast<const TObject*>(value.VPointer)));
    case TVarRec::vtBoolean:
        return Variant(value.VBoolean);
    case TVarRec::vtExtended:
        return Variant(value.VExtended);
    case TVarRec::vtCurrency:
        // A currency value is held as a scaled integer in VInt64, so dividing by CurrencyScale
        // gives its real value.
        return Variant(static_cast<double>(value.VInt64) / static_cast<double>(CurrencyScale));
    case TVarRec::vtChar:
    case TVarRec::vtWideChar:
        return Variant(QString(value.VChar));
    case TVarRec::vtString:
    case TVarRec::vtAnsiString:
    case TVarRec::vtWideString:
    case TVarRec::vtUnicodeString:
        return Variant(value.VString);
    case TVarRec::vtVariant:
        // A null variant pointer gives Null instead of being dereferenced.
        return value.VVariant ? *value.VVariant : Null();
    case TVarRec::vtInt64:
        return Variant(static_cast<long long>(value.VInt64));
    default:
        return Null();
    }
}

void VariantToVarRec(const Variant& array, TVarRecArray& result) {
    result.clear();
    if (!VarIsArray(array)) return;
    // Only the first dimension is read, from 0 through its high bound; a high bound of 2 gives
    // three records.
    const int32_t high = VarArrayHighBound(array, 1);
    for (int32_t i = 0; i <= high; ++i) {
        const Variant element = VarArrayGet(array, {i});
        TVarRec record;
        switch (VarType(element)) {
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
            record = TVarRec(element.AsInteger());
            break;
        case varInt64:
            record = TVarRec(element.AsInt64());
            break;
        case varSingle:
        case varDouble:
        case varCurrency:
        case varDate:
            // Currency and date elements become plain doubles and lose their own kind.
            record = TVarRec(element.AsDouble());
            break;
        case varBoolean:
            record = TVarRec(element.AsBoolean());
            break;
        case varOleStr:
        case varString:
        case varUString:
            // Kept whole: cutting 8-bit and OLE strings to 255 characters would lose text.
            record = TVarRec(element.AsString());
            break;
        // Other kinds leave the record default-constructed, yet it is still appended, so record i
        // always matches element i.
        default:
            break;
        }
        result.push_back(std::move(record));
    }
}

void ClearVarRec(TVarRecArray& values) {
    values.clear();
}

Variant ParserStringToVariant(const QString& text) {
    if (text.isEmpty()) return Null();
    // The first and last characters are dropped: 'abc' gives abc.
    if (text.startsWith(u'\'')) return Variant(text.mid(1, text.size() - 2));
    int64_t whole = 0;
    if (TryStrToInt64(text, whole)) {
        // 42 becomes an int, while 3000000000 is beyond INT32_MAX and becomes a long long.
        if (whole >= INT32_MIN && whole <= INT32_MAX) return Variant(static_cast<int>(whole));
        return Variant(static_cast<long long>(whole));
    }
    return Variant(StrToFloat(text, TFormatSettings::Invariant()));
}

// --- Declaration texts

namespace {

// The default after "=": a number, a quoted string, a negative number, or the current value of
// the symbol the next word names (Null when there is none).
Variant ReadDefault(TvukParser& lexer, const TvukScript* script) {
    QString token = lexer.GetNumber();
    if (token.isEmpty()) token = lexer.GetString();
    if (token.isEmpty()) {
        lexer.SkipSpaces();
        // The position is saved so that a "-" without a number after it can be read again as the
        // start of a word.
        const int start = lexer.Position();
        if (lexer.GetChar() == QLatin1String("-")) {
            const QString number = lexer.GetNumber();
            if (!number.isEmpty()) return ParserStringToVariant(QLatin1Char('-') + number);
        }
        lexer.SetPosition(start);
        const QString word = lexer.GetWord();
        TvukCustomVariable* symbol = script ? script->Find(word) : nullptr;
        // A symbol's value is taken once, at parse time; later changes to it do not reach the
        // default.
        return symbol ? symbol->GetValue() : Null();
    }
    return ParserStringToVariant(token);
}

// One punctuation character after blanks; empty when a word or the end follows.
QString NextPunctuation(TvukParser& lexer) {
    lexer.SkipSpaces();
    return lexer.GetChar();
}

} // namespace

std::unique_ptr<TvukCustomVariable> ParseMethodSyntax(const QString& syntax, TvukScript* script) {
    TvukParser lexer;
    // The lexer uses the script's extended charset, so identifiers split the same way as in the
    // script.
    if (script && script->ExtendedCharset()) lexer.AddExtendedCharset();
    lexer.SetText(syntax);

    QString kind = lexer.GetWord();
    bool isMacro = false;
    // A "macro" prefix is cut off: "macrofunction" leaves "function" and marks the symbol as a
    // macro.
    if (kind.toLower().startsWith(QLatin1String("macro"))) {
        isMacro = true;
        kind = kind.mid(5);
    }
    const bool isFunction = kind.compare(u"function", Qt::CaseInsensitive) == 0;
    const QString name = lexer.GetWord();
    QString resultType;
    if (isFunction) {
        // The result type is the word after the last colon of the whole text: "function F(a:
        // Integer): String" gives String.
        const qsizetype colon = syntax.lastIndexOf(u':');
        if (colon >= 0) {
            TvukParser typeLexer;
            typeLexer.SetIdentifierCharset(lexer.IdentifierCharset());
            typeLexer.SetText(syntax.mid(colon + 1));
            resultType = typeLexer.GetWord();
        }
    }
    auto symbol = std::make_unique<TvukCustomVariable>(name, StrToVarType(resultType, script), resultType);
    symbol->IsMacro = isMacro;

    lexer.SkipSpaces();
    // Without "(" the symbol is returned with no parameters.
    if (lexer.At(lexer.Position()) != u'(') return symbol;
    lexer.GetChar();

    // Names gather here until a colon gives the whole group its type; "var" and "const" are
    // keywords, not names.
    QStringList names;
    bool varGroup = false;
    for (;;) {
        const QString word = lexer.GetWord();
        const QString separator = NextPunctuation(lexer);
        if (word.isEmpty() && separator.isEmpty()) break; // the end of the text
        if (word.compare(u"var", Qt::CaseInsensitive) == 0)
            varGroup = true;
        else if (!word.isEmpty() && word.compare(u"const", Qt::CaseInsensitive) != 0)
            names.append(word);
        if (separator == QLatin1String(")")) break; // names without a type are dropped
        if (separator != QLatin1String(":")) continue;

        const QString typeName = lexer.GetWord();
        Variant defaultValue = Null();
        QString after = NextPunctuation(lexer);
        if (after == QLatin1String("=")) {
            defaultValue = ReadDefault(lexer, script);
            after = NextPunctuation(lexer);
        }
        const TvukVarType typ = StrToVarType(typeName, script);
        // Every name in the group gets the type, but only the last gets the default and is marked
        // optional. "Index, Count: Integer = 0" gives Index no default and Count the default 0. A
        // default that is Null, such as an unknown symbol, leaves even the last name not optional.
        for (qsizetype i = 0; i < names.size(); ++i) {
            const bool last = i == names.size() - 1;
            auto param = std::make_unique<TvukParamItem>(names[i], typ, typeName,
                                                         last && !defaultValue.IsNull(), varGroup);
            if (last) param->DefValue = defaultValue;
            symbol->Add(std::move(param));
        }
        names.clear();
        // The var flag is cleared after each group, so it applies only to the names it came
        // before.
        varGroup = false;
        if (after == QLatin1String(")")) break;
    }
    return symbol;
}
