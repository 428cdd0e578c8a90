// Published and defined properties, collections and component references in property streams.
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"

#include <cmath>
#include <utility>

using TypeInfoDetail::Category;

namespace {

// Restores a property path when a nested write or read ends, also by an exception.
class PathScope {
public:
    // The constructor swaps the new path in and keeps the old one, and the destructor puts it
    // back. While a sub-object is written the prefix is "Font.", and afterwards it is the outer
    // prefix again, even if writing threw.
    PathScope(QString& path, QString value) : FPath(path), FSaved(std::exchange(path, std::move(value))) {}
    ~PathScope() { FPath = std::move(FSaved); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    QString& FPath;
    QString FSaved;
};

[[noreturn]] void UnknownProperty(const QString& name) {
    throw EReadError(QStringLiteral("Property %1 does not exist").arg(name));
}

// The sub-object a dotted name walks into: a persistent that is not a component.
TPersistent* SubObject(TPersistent* instance, QStringView name) {
    // Components are excluded because they are stored as references by name, never written in
    // place. A dotted segment naming one therefore fails as an unknown property.
    const TPropInfo* prop = GetPropInfo(instance, name);
    if (!prop || prop->Kind() != tkClass) return nullptr;
    auto* value = ObjectAs<TPersistent>(GetObjectProp(instance, prop));
    return value && !value->InheritsFrom<TComponent>() ? value : nullptr;
}

} // namespace

// Writing ---------------------------------------------------------------------------------------

void TWriter::WriteProperties(TPersistent* instance) {
    // Stored published properties come first and defined ones after. The caller ends the list, as
    // WriteCollection does with WriteListEnd.
    for (const TPropInfo* prop : instance->ClassType()->Properties())
        if (prop->IsStored(instance)) WriteProperty(instance, prop);
    instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* instance, const TPropInfo* prop) {
    // Only what reading can set back is stored; sub-objects and collections are filled in
    // place, so their property need not be writable.
    const bool writable = prop->IsWritable();
    // Read-only class properties still pass, so their sub-objects and collections are written.
    // Component references are checked for writability later.
    if (!writable && prop->Category() != Category::Class) return;
    const TTypeInfo* type = prop->PropType();
    switch (prop->Category()) {
    case Category::Ordinal: {
        const int value = GetOrdProp(instance, prop);
        // A value equal to its default writes nothing, so reading leaves such a property as it is.
        if (prop->HasDefault() && value == prop->Default()) return;
        if (type->Kind() == tkEnumeration) {
            const QString name = GetEnumName(type, value);
            // The name is looked up before WritePropName, so a skipped value leaves no dangling
            // record name.
            if (name.isEmpty()) return; // a value outside the enumeration has no name to store
            WritePropName(prop->Name());
            return WriteIdent(name);
        }
        WritePropName(prop->Name());
        if (type->Kind() == tkSet) return WriteSet(type, value);
        // Characters go out as one-character strings, which ReadChar reads back.
        if (type->Kind() == tkChar || type->Kind() == tkWChar)
            return WriteChar(QChar(static_cast<char16_t>(value)));
        return WriteInteger(value);
    }
    case Category::Int64: {
        const qint64 value = GetInt64Prop(instance, prop);
        if (prop->HasDefault() && value == prop->Default()) return;
        WritePropName(prop->Name());
        return WriteInteger(value);
    }
    case Category::Float: {
        const long double value = GetFloatProp(instance, prop);
        // Zero floats are never written, with no default check. For example, 0.0 leaves the
        // reader's current value in place.
        if (value == 0) return;
        WritePropName(prop->Name());
        if (type->FloatType() == ftSingle) return WriteSingle(static_cast<float>(value));
        // Currency is scaled to an integer: 1.5 becomes 15000, and ReadPropValue divides by 10000
        // again.
        if (type->FloatType() == ftCurr) return WriteCurrency(std::llround(value * 10000));
        if (type == DateTimeTypeInfo()) return WriteDate(static_cast<double>(value));
        return WriteFloat(value);
    }
    case Category::String: {
        const QString value = GetStrProp(instance, prop);
        if (value.isEmpty()) return;
        WritePropName(prop->Name());
        return type->Kind() == tkWString ? WriteWideString(value) : WriteString(value);
    }
    case Category::Variant: {
        const Variant value = GetVariantProp(instance, prop);
        if (value.IsEmpty()) return;
        WritePropName(prop->Name());
        return WriteVariant(value);
    }
    case Category::Class: {
        TObject* value = GetObjectProp(instance, prop);
        // Components are tested before collections, and collections before other persistents, so
        // each object takes the first matching form.
        if (auto* component = ObjectAs<TComponent>(value)) {
            const QString reference = ComponentReference(component);
            // An unnamed component gives an empty reference and is not stored.
            if (!writable || reference.isEmpty()) return;
            WritePropName(prop->Name());
            return WriteIdent(reference);
        }
        if (auto* collection = ObjectAs<TCollection>(value)) {
            if (collection->Count() == 0) return;
            WritePropName(prop->Name());
            return WriteCollection(collection);
        }
        if (auto* sub = ObjectAs<TPersistent>(value)) {
            // The sub-object gets no record of its own; its values appear as "Prop.Name" records
            // under the extended prefix.
            PathScope scope(FPropPath, FPropPath + prop->Name() + u'.');
            WriteProperties(sub);
        }
        return;
    }
    case Category::Method:
        return; // handlers have no name to store
    }
}

void TWriter::WriteCollection(TCollection* collection) {
    WriteValue(vaCollection);
    // Item records carry plain names, not the collection property's prefix.
    PathScope scope(FPropPath, QString());
    // Each item is a vaList of records closed by vaNull, and the final vaNull closes the
    // collection. No order integer is written, although ReadCollection accepts one.
    for (int i = 0; i < collection->Count(); ++i) {
        WriteListBegin();
        WriteProperties(collection->Items(i));
        WriteListEnd();
    }
    WriteListEnd();
}

QString TWriter::ComponentReference(TComponent* component) const {
    // The root is "Owner". A component whose owner is a named non-root component is
    // "OwnerName.Name". Otherwise the component's own name is used, possibly empty.
    if (component == Root()) return QStringLiteral("Owner");
    TComponent* owner = component->Owner();
    if (owner && owner != Root() && !owner->Name().isEmpty() && !component->Name().isEmpty())
        return owner->Name() + u'.' + component->Name();
    return component->Name();
}

// Reading ---------------------------------------------------------------------------------------

void TReader::ReadProperties(TPersistent* instance) {
    // The closing vaNull is left unconsumed for the caller.
    while (!EndOfStream() && NextValue() != vaNull)
        ReadProperty(instance);
}

void TReader::ReadProperty(TPersistent* instance) {
    const QString fullName = ReadStr();
    if (fullName.isEmpty()) PropValueError();
    QStringView name = fullName;
    // For "Font.Name", the loop walks into the Font sub-object and leaves "Name" as the property
    // to look up.
    for (qsizetype dot = name.indexOf(u'.'); dot >= 0; dot = name.indexOf(u'.')) {
        instance = SubObject(instance, name.left(dot));
        if (!instance) UnknownProperty(fullName);
        name = name.mid(dot + 1);
    }
    // Published properties win, and defined properties are searched only when none matches.
    if (const TPropInfo* prop = GetPropInfo(instance, name)) return ReadPropValue(instance, prop);
    // FPropName is the search key. A matching DefineProperty clears it and reads the value, so if
    // it is still set afterwards, nothing claimed the record. It is cleared before the error so
    // later records see no stale name.
    FPropName = name.toString();
    instance->DefineProperties(this);
    if (!FPropName.isEmpty()) {
        FPropName.clear();
        UnknownProperty(fullName);
    }
}

void TReader::ReadPropValue(TPersistent* instance, const TPropInfo* prop) {
    const TTypeInfo* type = prop->PropType();
    // A read-only value is still consumed so the stream stays aligned. Class properties pass
    // because collections are filled in place.
    if (!prop->IsWritable() && prop->Kind() != tkClass) return SkipValue();
    switch (prop->Category()) {
    case Category::Ordinal:
        switch (type->Kind()) {
        case tkEnumeration: {
            const int value = GetEnumValue(type, ReadIdent());
            // GetEnumValue gives a negative value for an unknown identifier.
            if (value < 0) PropValueError();
            return SetOrdProp(instance, prop, value);
        }
        case tkSet:
            return SetOrdProp(instance, prop, ReadSet(type));
        case tkChar:
        case tkWChar:
            return SetOrdProp(instance, prop, ReadChar().unicode());
        default:
            return SetOrdProp(instance, prop, ReadInteger());
        }
    case Category::Int64:
        return SetInt64Prop(instance, prop, ReadInt64());
    case Category::Float:
        switch (type->FloatType()) {
        case ftSingle:
            return SetFloatProp(instance, prop, ReadSingle());
        case ftDouble:
            return SetFloatProp(instance, prop, ReadDouble());
        case ftCurr:
            return SetFloatProp(instance, prop, static_cast<long double>(ReadCurrency()) / 10000);
        default:
            return SetFloatProp(instance, prop, ReadFloat());
        }
    case Category::String:
        return SetStrProp(instance, prop, ReadString());
    case Category::Variant:
        return SetVariantProp(instance, prop, ReadVariant());
    case Category::Class:
        // A class value is a collection, nil or a component name; any other marker is an error.
        switch (NextValue()) {
        case vaCollection: {
            auto* collection = ObjectAs<TCollection>(GetObjectProp(instance, prop));
            if (!collection) PropValueError();
            ReadValue();
            return ReadCollection(collection);
        }
        case vaNil:
            ReadValue();
            // A nil for a read-only property is consumed and ignored.
            if (prop->IsWritable()) SetObjectProp(instance, prop, nullptr);
            return;
        case vaIdent: {
            const QString name = ReadIdent();
            // References are recorded by object handle and set by FixupReferences, since the named
            // component may be read later. Identifiers for read-only or non-component properties
            // are dropped.
            if (prop->IsWritable() && type->ClassType()->InheritsFrom(TComponent::StaticClass()))
                FFixups.append({instance->ObjectHandle(), prop, name});
            return;
        }
        default:
            // PropValueError does not return, so control never falls into the Method case.
            PropValueError();
        }
    case Category::Method:
        return SkipValue(); // handlers cannot be named in data
    }
}

void TReader::ReadCollection(TCollection* collection) {
    DepthGuard guard(*this);
    collection->BeginUpdate();
    try {
        // Existing items are cleared only when at least one item follows. An empty collection in
        // the data keeps them, although the writer never writes one.
        if (!EndOfList()) collection->Clear();
        while (!EndOfList()) {
            const TValueType next = NextValue();
            // The optional order integer is read and discarded.
            if (next == vaInt8 || next == vaInt16 || next == vaInt32) ReadInteger(); // the item's order
            TCollectionItem* item = collection->Add();
            ReadListBegin();
            while (!EndOfList())
                ReadProperty(item);
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

void TReader::DefineProperty(const QString& name, const TReaderProc& readData, const TWriterProc&, bool) {
    // Declarations are ignored when no search is active, when they have no reader, or when
    // SameName does not match, so only the first match reads the value.
    if (FPropName.isEmpty() || !readData || !SameName(name, FPropName)) return;
    FPropName.clear();
    readData(*this);
}

void TReader::DefineBinaryProperty(const QString& name, const TStreamProc& readData, const TStreamProc&,
                                   bool) {
    if (FPropName.isEmpty() || !readData || !SameName(name, FPropName)) return;
    FPropName.clear();
    // The whole binary value is read first and handed over as a stream of its own.
    TBytesStream data(ReadBinary());
    readData(data);
}

void TReader::FixupReferences() {
    // The list is taken and emptied, so each fixup runs at most once.
    const QList<Fixup> fixups = std::exchange(FFixups, {});
    TComponent* root = Root();
    for (const Fixup& fixup : fixups) {
        TObject* instance = ObjectFromHandle(fixup.instance);
        // An object that was freed since its reference was read is skipped.
        if (!instance) continue;
        TComponent* target = nullptr;
        // "Owner" or the root's own name resolves to the root, and other names go to the root's
        // FindComponent. The resolver is tried only when these fail, and it is the only lookup
        // when there is no root.
        if (root && (SameName(fixup.name, u"Owner") || SameName(fixup.name, root->Name())))
            target = root;
        else if (root)
            target = root->FindComponent(fixup.name);
        if (!target && FResolver) target = FResolver(fixup.name);
        // An unresolved name leaves the property unchanged.
        if (target) SetObjectProp(instance, fixup.prop, target);
    }
}
