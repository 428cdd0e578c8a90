// Attribute text of variant values.
#include "foundation/qorXML.h"

#include "platform/DateTime.h"
#include "platform/Formatting.h"
#include "platform/Variant.h"

// Gives the attribute text of one variant by its kind. Booleans become 1 or 0, whole numbers go
// through IntToStr and floats through FloatToStr, currency is divided by CurrencyScale first,
// dates go through DateToStr, and string kinds are VarToStr text passed through qorStrToXML.
QString qorValueToXML(const Variant& v) {
    switch (v.VType()) {
    case varBoolean:
        return v.AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
    case varSmallint:
    case varInteger:
    case varByte:
        return IntToStr(v.AsInteger());
    case varSingle:
    case varDouble:
        return FloatToStr(v.AsDouble());
    case varCurrency:
        return FloatToStr(static_cast<long double>(v.AsCurrency()) / CurrencyScale);
    case varDate:
        return DateToStr(v.AsDate());
    case varOleStr:
    case varString:
    case varUString:
    case varVariant:
        return qorStrToXML(VarToStr(v));
    default:
        // Empty, Null, the 64-bit and the other integer kinds write nothing.
        return QString();
    }
}
