// Writing: objects to attribute texts and XML items.
#include "foundation/qorXMLSerializer.h"

#include "foundation/qorUnicodeUtils.h"
#include "foundation/qorUtils.h"
#include "foundation/qorXML.h"
#include "foundation/qorXMLSerializer_private.h"
#include "foundation/qorXML_stream.h"
#include "platform/Formatting.h"
#include "platform/ObjectsNames.h"
#include "platform/Streams.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "platform/Variant.h"

#include <cmath>

namespace {

using Category = TypeInfoDetail::Category;

// Marks an object (and its ancestor) as being written for the duration of one ObjToXML.
class TWritingFlag {
public:
    // Saves the object's earlier writing flag and restores it on destruction, so a nested write of
    // the same object leaves the outer write's flag intact; non-serializable objects are left
    // alone.
    explicit TWritingFlag(TObject* object) : FObject(qorSerializable(object)) {
        if (FObject) {
            FWasWriting = FObject->IsWriting();
            FObject->SetIsWriting(true);
        }
    }
    ~TWritingFlag() {
        if (FObject) FObject->SetIsWriting(FWasWriting);
    }
    TWritingFlag(const TWritingFlag&) = delete;
    TWritingFlag& operator=(const TWritingFlag&) = delete;

private:
    TqorSerializable* FObject;
    bool FWasWriting = false;
};

// Appends e.g. ` Font.Size="8"` for add Font., name Size and value 8; the value must already be
// escaped.
void AppendAttribute(QString& out, const QString& add, QStringView name, QStringView value) {
    out += u' ';
    out += add;
    out += name;
    out += u"=\"";
    out += value;
    out += u'"';
}

// A comparison that raises counts as a difference, so the value is written.
bool SameVariant(const Variant& a, const Variant& b) {
    try {
        return a == b;
    } catch (const Exception&) {
        return false;
    }
}

// The text without one trailing CR LF.
QString RemoveTrailingLineBreak(const QString& text) {
    return text.endsWith(u"\r\n") ? text.chopped(2) : text;
}

} // namespace

// Unlike WriteItem, this keeps the Name property among the attributes.
QString TqorXMLSerializer::ObjToXML(TPersistent* obj, const QString& add, TPersistent* ancestor) {
    return WriteProperties(obj, add, ancestor, false);
}

QString TqorXMLSerializer::WriteProperties(TPersistent* obj, const QString& add, TPersistent* ancestor,
                                           bool skipName) {
    if (!obj) return QString();
    TqorSerializable* serial = qorSerializable(obj);
    // The ancestor is asked for by component name, and only for a serializable object that was
    // given none.
    if (serial && !ancestor && OnGetAncestor.Assigned())
        OnGetAncestor(static_cast<TComponent*>(obj)->Name(), ancestor);
    // Both flags return to their earlier values when the function leaves, including by exception.
    TWritingFlag writing(obj);
    TWritingFlag ancestorWriting(ancestor);

    QString out;
    // Properties come in the class's own order, and each is skipped when it is not stored for this
    // object.
    for (const TPropInfo* prop : obj->ClassType()->Properties()) {
        if (skipName && prop->Name() == u"Name") continue; // items carry the name up front
        if (!prop->IsStored(obj)) continue;
        // An ancestor of another class has no value for this property.
        TPersistent* anc = ancestor && ancestor->InheritsFrom(prop->DeclaringClass()) ? ancestor : nullptr;
        WriteProperty(out, obj, prop, add, anc);
    }

    // The object's text is written once as Text, without one trailing line break, unless the
    // ancestor has the same text.
    if (serial && serial->HasSerialText()) {
        TqorSerializable* ancSerial = qorSerializable(ancestor);
        const QString text = serial->SerialText();
        if (!ancSerial || !ancSerial->HasSerialText() || ancSerial->SerialText() != text)
            AppendAttribute(out, QString(), u"Text", qorStrToXML(RemoveTrailingLineBreak(text)));
    }
    WritePropData(out, obj, add, ancestor);
    return out;
}

void TqorXMLSerializer::WriteProperty(QString& out, TPersistent* obj, const TPropInfo* prop,
                                      const QString& add, TPersistent* ancestor) {
    const QString& name = prop->Name();
    switch (prop->Category()) {
    case Category::Ordinal:
    case Category::Int64: {
        // A 64-bit value is taken whole: the ordinal getter keeps 32 bits of it.
        const bool wide = prop->Category() == Category::Int64;
        const auto ordinal = [&](TPersistent* o) -> qint64 {
            return wide ? GetInt64Prop(o, prop) : GetOrdProp(o, prop);
        };
        const qint64 value = ordinal(obj);
        // With no ancestor, the declared default is the reference; a 32-bit property compares with
        // that default cut to int.
        if (!FSerializeDefaultValues) {
            if (ancestor ? value == ordinal(ancestor)
                         : prop->HasDefault() && value == (wide ? prop->Default() : int(prop->Default())))
                return;
        }
        if (prop->Kind() == tkEnumeration) {
            const QString text = GetEnumName(prop->PropType(), static_cast<int>(value));
            // An ordinal value with no enumeration name is not written.
            if (!text.isEmpty()) AppendAttribute(out, add, name, text);
        } else {
            AppendAttribute(out, add, name, QString::number(value));
        }
        return;
    }
    case Category::Float: {
        const long double value = GetFloatProp(obj, prop);
        // Floats are compared only with an ancestor, within 0.000001; with no ancestor they are
        // always written.
        if (!FSerializeDefaultValues && ancestor &&
            std::fabs(value - GetFloatProp(ancestor, prop)) < 0.000001L)
            return;
        AppendAttribute(out, add, name, FloatToStr(value));
        return;
    }
    case Category::String: {
        const QString value = GetStrProp(obj, prop);
        // An empty string is never written, whether or not there is an ancestor.
        if (value.isEmpty()) return;
        if (!FSerializeDefaultValues && ancestor && value == GetStrProp(ancestor, prop)) return;
        AppendAttribute(out, add, name, qorStrToXML(value));
        return;
    }
    case Category::Variant: {
        const Variant value = GetVariantProp(obj, prop);
        if (!FSerializeDefaultValues && ancestor && SameVariant(value, GetVariantProp(ancestor, prop)))
            return;
        // A variant whose text is empty is not written.
        const QString text = qorStrToXML(VarToStr(value));
        if (!text.isEmpty()) AppendAttribute(out, add, name, text);
        return;
    }
    case Category::Class:
        WriteClassProperty(out, obj, prop, add, ancestor);
        return;
    case Category::Method:
        return;
    }
}

void TqorXMLSerializer::WriteClassProperty(QString& out, TPersistent* obj, const TPropInfo* prop,
                                           const QString& add, TPersistent* ancestor) {
    const TClass* declared = prop->PropType()->ClassType();
    TObject* value = GetObjectProp(obj, prop);
    TObject* ancValue = ancestor ? GetObjectProp(ancestor, prop) : nullptr;
    const QString& name = prop->Name();

    // References are written as names relative to FOwner; against an ancestor, an unchanged name
    // writes nothing and a cleared reference writes nil.
    if (declared->InheritsFrom(TComponent::StaticClass())) {
        auto* c = static_cast<TComponent*>(value);
        auto* a = static_cast<TComponent*>(ancValue);
        if (ancestor) {
            if ((!c && !a) || (c && a && SameName(c->Name(), a->Name()))) return;
            if (!c) {
                AppendAttribute(out, add, name, u"nil");
                return;
            }
        }
        if (!c) return;
        // A reference whose full name comes out empty is not written.
        const QString text = qorGetFullName(FOwner, c);
        if (!text.isEmpty()) AppendAttribute(out, add, name, text);
        return;
    }
    // Checked before string lists, which they are too: memo lines travel as the memo's Text.
    if (declared->InheritsFrom(TqorWideStrings::StaticClass())) return;
    if (declared->InheritsFrom(TStrings::StaticClass())) {
        auto* list = ObjectAs<TStrings>(value);
        if (!list) return;
        const QString text = list->Text();
        if (auto* ancList = ObjectAs<TStrings>(ancValue); ancList && ancList->Text() == text) return;
        // The attribute is the property name plus .Text; on reading, the walk reaches the list and
        // its Text case sets the whole text.
        AppendAttribute(out, add, name + QStringLiteral(".Text"), qorStrToXML(RemoveTrailingLineBreak(text)));
        return;
    }
    if (auto* persistent = ObjectAs<TPersistent>(value))
        out += ObjToXML(persistent, add + name + u'.', ObjectAs<TPersistent>(ancValue));
}

void TqorXMLSerializer::WritePropData(QString& out, TPersistent* obj, const QString& add,
                                      TPersistent* ancestor) {
    // Property data goes out as hex-encoded bytes; against an ancestor, it is left out when both
    // byte strings give the same qorBytesCRC32.
    const QByteArray data = qorWriteDefinedProperties(obj, FOwner);
    if (data.isEmpty()) return;
    if (ancestor && qorBytesCRC32(data) == qorBytesCRC32(qorWriteDefinedProperties(ancestor, FOwner))) return;
    AppendAttribute(out, add, u"PropData", qorBytesToHex(data));
}

void TqorXMLSerializer::WriteRootComponent(TComponent* root, bool saveChildren, TqorXMLItem* xmlItem,
                                           bool streaming) {
    if (!FOwner) FOwner = root;
    // A given item is filled in place and nothing goes to FStream; otherwise a new auto-indented
    // document is built and saved to FStream.
    if (xmlItem) {
        WriteItem(root, xmlItem, saveChildren, streaming, true);
        return;
    }
    TqorXMLDocument document;
    document.SetAutoIndent(true);
    WriteItem(root, document.Root(), saveChildren, streaming, true);
    TqorStreamDevice device(*FStream);
    document.SaveToStream(device);
}

void TqorXMLSerializer::WriteItem(TComponent* c, TqorXMLItem* item, bool saveChildren, bool streaming,
                                  bool isRoot) {
    TqorSerializable* serial = qorSerializable(c);
    // An ancestor object is named inherited unless streaming, and ReadItem applies such items only
    // to components that already exist.
    item->SetName(serial && serial->IsAncestor() && !streaming ? QStringLiteral("inherited")
                                                               : c->ClassName());
    // The name leads every item but the root's, whose name is not stored.
    const QString attributes = WriteProperties(c, QString(), nullptr, true);
    item->SetText(isRoot ? attributes : QStringLiteral("Name=\"") + c->Name() + u'"' + attributes);
    // Children are written only on request and only for serializable components; each child always
    // writes its own children.
    if (!saveChildren || !serial) return;
    for (int i = 0; i < serial->SerialChildCount(); ++i)
        WriteItem(serial->SerialChild(i), item->Add(), true, streaming, false);
}

QString TqorXMLSerializer::WriteComponentStr(TComponent* c) {
    // The class name followed by attributes, with Name among them when stored: the form
    // ReadComponentStr parses.
    return c->ClassName() + ObjToXML(c);
}

void TqorXMLSerializer::WriteComponent(TComponent* c) {
    // Wraps that text as a self-closing UTF-8 element, e.g. <TItem Name="A"/>, which ReadComponent
    // reads back.
    FStream->WriteBuffer(QByteArray("<") + WriteComponentStr(c).toUtf8() + QByteArray("/>"));
}
