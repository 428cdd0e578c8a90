/*
 * Provides the base behaviour of the interpreter's symbols. TvukItemList owns its children through
 * unique pointers and throws EListError for an index out of range. TvukCustomVariable holds a
 * variant value, ignores writes while read-only, and treats its children as parameter items.
 */
#include "script/vuk_iinterpreter_symbols.h"

#include "platform/Exceptions.h"

void vukListIndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void vukRangeError() {
    throw ERangeError(QStringLiteral("Range check error"));
}

TvukItemList::~TvukItemList() {
    // Free from the first item, as Clear does; a virtual Clear of a derived class has already
    // run its own part in that class's destructor.
    TvukItemList::Clear();
}

// Resets each item in turn, freeing children from the first, before emptying the vector.
void TvukItemList::Clear() {
    for (auto& item : FItems)
        item.reset();
    FItems.clear();
}

// Hands ownership of the child back to the caller. A pointer that is not a child gives nullptr and
// leaves the list unchanged.
std::unique_ptr<TvukItemList> TvukItemList::Remove(TvukItemList* item) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it) {
        if (it->get() == item) {
            std::unique_ptr<TvukItemList> result = std::move(*it);
            FItems.erase(it);
            return result;
        }
    }
    return nullptr;
}

// Moves every child of other to the end of this list in order, leaving other empty.
void TvukItemList::TakeItems(TvukItemList& other) {
    for (auto& item : other.FItems)
        FItems.push_back(std::move(item));
    other.FItems.clear();
}

TvukItemList* TvukItemList::ItemAt(int index) const {
    // An index of -1 or Count() throws before any item is read.
    if (index < 0 || index >= Count()) vukListIndexError(index);
    return RawItem(index);
}

// The value starts as Null, and the upper-case name is computed once here.
TvukCustomVariable::TvukCustomVariable(const QString& name, TvukVarType typ, const QString& typeName)
    : Typ(typ), TypeName(typeName), FValue(Null()), FName(name), FUppercaseName(name.toUpper()) {}

Variant TvukCustomVariable::GetValue() {
    return FValue;
}

void TvukCustomVariable::SetValue(const Variant& value) {
    if (!IsReadOnly) FValue = value;
}

TvukParamItem* TvukCustomVariable::GetParam(int index) const {
    return static_cast<TvukParamItem*>(ItemAt(index));
}

// Counts parameters not marked optional. For (a, optional b, c) the result is 2.
int TvukCustomVariable::GetNumberOfRequiredParams() const {
    int result = 0;
    for (int i = 0; i < Count(); ++i)
        if (!Param(i)->IsOptional) ++result;
    return result;
}

QString TvukCustomVariable::GetFullTypeName() const {
    // Class and enum variables report their own type name. A Typ outside these cases gives an
    // empty string.
    switch (Typ) {
    case fvtInt:
        return QStringLiteral("Integer");
    case fvtBool:
        return QStringLiteral("Boolean");
    case fvtFloat:
        return QStringLiteral("Extended");
    case fvtChar:
        return QStringLiteral("Char");
    case fvtString:
        return QStringLiteral("String");
    case fvtClass:
    case fvtEnum:
        return TypeName;
    case fvtArray:
        return QStringLiteral("Array");
    case fvtVariant:
    case fvtConstructor:
        return QStringLiteral("Variant");
    case fvtInt64:
        return QStringLiteral("Int64");
    }
    return QString();
}

TvukParamItem::TvukParamItem(const QString& name, TvukVarType typ, const QString& typeName, bool isOptional,
                             bool isVarParam)
    : TvukCustomVariable(name, typ, typeName), DefValue(Null()), IsOptional(isOptional),
      IsVarParam(isVarParam) {}
