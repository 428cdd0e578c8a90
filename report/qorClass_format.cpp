// TqorFormat and the formatting of displayed values.
#include "report/qorClass.h"

#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/Variant.h"

// Turns a value into display text by a TqorFormat. qorFormatValue picks the routine by the
// format's kind: numbers go through FormatNumber, which formats with the platform's separators and
// then swaps in the format's own, and Booleans go through FormatBoolean. An exception from a
// pattern falls back to the value's plain text, and a failure there gives an empty string.
template <>
const TTypeInfo* TypeInfoOf<TqorFormatKind>() {
    return EnumTypeInfo<TqorFormatKind>("TqorFormatKind", {"fkText", "fkNumeric", "fkDateTime", "fkBoolean"});
}

void TqorFormat::DeclareClass(TDeclare& c) {
    c.Name("TqorFormat");
    c.Property("DecimalSeparator", &TqorFormat::DecimalSeparator, &TqorFormat::SetDecimalSeparator);
    c.Property("ThousandSeparator", &TqorFormat::ThousandSeparator, &TqorFormat::SetThousandSeparator);
    c.Property("FormatStr", &TqorFormat::FormatStr, &TqorFormat::SetFormatStr);
    c.Property("Kind", &TqorFormat::Kind, &TqorFormat::SetKind).Default(fkText);
}

void TqorFormat::Assign(TPersistent* source) {
    auto* format = ObjectAs<TqorFormat>(source);
    // Anything that is not a TqorFormat goes to the inherited Assign.
    if (!format) return inherited::Assign(source);
    FDecimalSeparator = format->FDecimalSeparator;
    FThousandSeparator = format->FThousandSeparator;
    FFormatStr = format->FFormatStr;
    FKind = format->FKind;
}

namespace {

QString FormatNumber(const Variant& value, const TqorFormat& format) {
    const QString& pattern = format.FormatStr();
    QString result;
    // Example: "#,##0.00" holds "#" and takes the picture routine, "%d" holds "d" and formats the
    // value as an integer, and "%.2f" takes the float path.
    if (pattern.contains(u'#') || pattern.startsWith(u'0'))
        result = FormatFloat(pattern, value.AsDouble());
    else if (pattern.contains(u'd') || pattern.contains(u'u'))
        result = Format(pattern, {TVarRec(static_cast<int>(value.AsInteger()))});
    else
        result = Format(pattern, {TVarRec(static_cast<long double>(value.AsDouble()))});

    // The decimal position is noted before the thousands separators change, so that swapping
    // "." and "," works.
    const TFormatSettings& settings = FormatSettings();
    const QString& decimal = format.DecimalSeparator();
    const QString& thousand = format.ThousandSeparator();
    qsizetype decimalAt = -1;
    // A separator is swapped only when the format's is a single character that differs from the
    // platform's. Example: with platform "." and ",", format "," and ".", and 1234.5 under
    // "#,##0.00", the text "1,234.50" gives decimalAt 5. The commas become ".", giving "1.234.50",
    // and index 5 becomes ",", giving "1.234,50".
    if (decimal.size() == 1 && decimal[0] != settings.DecimalSeparator)
        decimalAt = result.lastIndexOf(settings.DecimalSeparator);
    if (thousand.size() == 1 && thousand[0] != settings.ThousandSeparator)
        result.replace(settings.ThousandSeparator, thousand[0]);
    if (decimalAt >= 0) result[decimalAt] = decimal[0];
    return result;
}

QString FormatBoolean(const Variant& value, const QString& pattern) {
    const qsizetype comma = pattern.indexOf(u',');
    // Example "No,Yes": True gives "Yes" and False gives "No". With no comma, comma is -1, so True
    // gives the whole pattern and False gives empty text; 255 caps the length.
    if (value == Variant(true)) return pattern.mid(comma + 1, 255);
    return comma < 0 ? QString() : pattern.left(comma);
}

} // namespace

QString qorFormatValue(const Variant& value, const TqorFormat& format) {
    // Null gives empty text before any pattern is tried.
    if (value.IsNull()) return QString();
    try {
        switch (format.Kind()) {
        case fkText:
            return VarToStr(value);
        case fkNumeric:
            return FormatNumber(value, format);
        case fkDateTime:
            return FormatDateTime(format.FormatStr(), value.AsDate());
        case fkBoolean:
            return FormatBoolean(value, format.FormatStr());
        }
    } catch (const Exception&) {
        // A pattern that does not fit the value prints the value as it is.
    }
    try {
        return VarToStr(value);
    } catch (const Exception&) {
        return QString();
    }
}
