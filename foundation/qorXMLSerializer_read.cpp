// Reading: attribute texts into objects, XML items into object trees, and references.
#include "foundation/qorXMLSerializer.h"

#include "foundation/qorRes.h"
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

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace {

// True for the one-letter names a serializable object handles itself: l, t, w and h carry
// geometry, and x and u carry its text.
bool IsShortName(QStringView name) {
    return name.size() == 1 && QStringView(u"ltwhxu").contains(name[0]);
}

// The published sub-object of `obj` that `prop` holds: only objects the property holds as its
// own parts, never a reference to another component.
TPersistent* SubObject(TPersistent* obj, const TPropInfo* prop) {
    // Yields null for a missing or non-class property and for one whose declared type is a
    // component, so the dotted walk stops there.
    if (!prop || prop->Kind() != tkClass) return nullptr;
    if (prop->PropType()->ClassType()->InheritsFrom(TComponent::StaticClass())) return nullptr;
    return ObjectAs<TPersistent>(GetObjectProp(obj, prop));
}

// The property `name` of `obj`'s class, looked up once per class and place in the attribute's
// name (`from`, where `name` starts in it).
const TPropInfo* PropertyOf(const TObject* obj, QStringView name, qsizetype from,
                            TqorAttributeList::TLookup& lookup) {
    const TClass* cls = obj->ClassType();
    // The attribute keeps its last result and looks up again only for another class or offset, so
    // one attribute applied to many objects of one class costs one lookup.
    if (lookup.Class != cls || lookup.From != from) lookup = {cls, from, GetPropInfo(cls, name)};
    return lookup.Prop;
}

QString CantFindClass(const QString& className) {
    return qorResources()->Get(QStringLiteral("xrCantFindClass")) + u' ' + className;
}

} // namespace

TqorSerializable* qorSerializable(TObject* object) {
    if (!object) return nullptr;
    // A cross cast walks the whole class tree and compares type names on every miss, and
    // rebuilding pages asks it for every object. Where the interface lies in an object depends
    // on its dynamic type alone (no class here has virtual bases), so each type is cast once.
    static constexpr std::ptrdiff_t None = PTRDIFF_MIN;
    // Maps each dynamic type to the byte distance from the whole object's start to its interface,
    // or None; thread_local, so no locking is needed.
    static thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    // dynamic_cast to a void pointer gives the start of the most-derived object, which the stored
    // distance is added to.
    char* const whole = static_cast<char*>(dynamic_cast<void*>(object));
    // Only a first-seen type pays for the cross cast; e.g. an interface 16 bytes in stores 16, and
    // later calls return start plus 16.
    auto [found, added] = offsets.try_emplace(&typeid(*object), None);
    if (added)
        if (auto* serial = dynamic_cast<TqorSerializable*>(object))
            found->second = reinterpret_cast<char*>(serial) - whole;
    return found->second == None ? nullptr : reinterpret_cast<TqorSerializable*>(whole + found->second);
}

// Errors stay sorted and free of duplicates, so a message raised for many attributes is listed
// once.
TqorXMLSerializer::TqorXMLSerializer(TStream* stream)
    : FErrors(std::make_unique<TStringList>()), FStream(stream) {
    FErrors->SetCaseSensitive(true);
    FErrors->SetSorted(true);
    FErrors->SetDuplicates(dupIgnore);
}

TqorXMLSerializer::~TqorXMLSerializer() = default;

void TqorXMLSerializer::AddError(const QString& message) {
    FErrors->Add(message);
}

// Splits text such as ` Left="10" Font.Size="8"` into (Left, 10) and (Font.Size, 8), with the
// values still escaped.
TqorAttributeList::TqorAttributeList(const QString& s) {
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && s[i] == u' ')
            ++i;
        const qsizetype eq = s.indexOf(u'=', i);
        // Text with no further equals sign ends the list; an empty name ends it too, and a name
        // with no quote after it gets an empty value and also ends the list.
        if (eq < 0) break;
        const QStringView name = QStringView(s).sliced(i, eq - i).trimmed();
        if (name.isEmpty()) break;
        QString value;
        const qsizetype open = s.indexOf(u'"', eq + 1);
        if (open < 0) {
            i = n;
        } else {
            const qsizetype close = s.indexOf(u'"', open + 1);
            // An unmatched quote takes the rest of the text.
            value = close < 0 ? s.mid(open + 1) : s.mid(open + 1, close - open - 1);
            i = close < 0 ? n : close + 1;
        }
        TAttribute& attribute = FItems.emplace_back();
        attribute.Name = name.toString();
        attribute.Value = std::move(value);
    }
}

long double TqorAttributeList::TAttribute::AsNumber() const {
    if (!HasNumber) {
        // A text that is no number raises every time, as reading it does.
        Number = qorStrToFloat(Value);
        HasNumber = true;
    }
    return Number;
}

const QString& TqorAttributeList::TAttribute::AsText() const {
    if (!HasText) {
        Text = qorXMLToStr(Value);
        HasText = true;
    }
    return Text;
}

qsizetype TqorAttributeList::TAttribute::FirstDotIndex() const {
    // -2 marks the index as not yet computed, because -1 already means the name has no dot.
    if (FirstDot == -2) FirstDot = Name.indexOf(u'.');
    return FirstDot;
}

void TqorXMLSerializer::XMLToObj(const QString& s, TPersistent* obj) {
    XMLToObj(TqorAttributeList(s), obj);
}

void TqorXMLSerializer::XMLToObj(const TqorAttributeList& attributes, TPersistent* obj) {
    // Asked once: every attribute of the object wants it.
    TqorSerializable* serial = attributes.FItems.empty() ? nullptr : qorSerializable(obj);
    for (const TqorAttributeList::TAttribute& attribute : attributes.FItems) {
        // An attribute that fails is recorded and skipped, and the remaining ones are still
        // applied.
        try {
            ApplyAttribute(obj, serial, attribute.Name, attribute);
        } catch (const Exception& e) {
            AddError(e.Message());
        } catch (const std::exception& e) {
            AddError(QString::fromUtf8(e.what()));
        }
    }
}

void TqorXMLSerializer::ApplyAttribute(TPersistent* obj, TqorSerializable* serial, QStringView name,
                                       const TqorAttributeList::TAttribute& attribute) {
    const QString& value = attribute.Value;
    // Walk the dotted parts through the object's own sub-objects.
    bool first = true;
    // E.g. Font.Size: the first pass finds Font and moves to the font object, the name becomes
    // Size, and with no dot left the loop ends.
    for (qsizetype dot = attribute.FirstDotIndex(); dot >= 0; dot = name.indexOf(u'.')) {
        // Only the first part starts at offset 0, which is what the Outer cache is keyed on;
        // deeper parts are looked up each time.
        const TPropInfo* prop = first ? PropertyOf(obj, name.left(dot), 0, attribute.Outer)
                                      : GetPropInfo(obj, name.left(dot));
        TPersistent* sub = SubObject(obj, prop);
        if (!sub) {
            if (prop) return; // nil sub-object or a reference: nothing to set
            break;            // not a property: the whole rest is looked up
        }
        obj = sub;
        serial = qorSerializable(obj);
        name = name.sliced(dot + 1);
        first = false;
    }

    // x and u set the text only when the object has one, and otherwise fall through to a property
    // lookup; l, t, w and h always set geometry.
    if (serial && IsShortName(name)) {
        const QChar key = name[0];
        if (key == u'x' || key == u'u') {
            if (serial->HasSerialText()) {
                // In the old format, a u value is taken as Latin-1 bytes, decoded as UTF-8 and
                // then unescaped; x is always unescaped directly.
                serial->SetSerialText(key == u'u' && FOldFormat ? qorXMLToStr(QString::fromUtf8(value.toLatin1()))
                                                                : attribute.AsText());
                return;
            }
        } else {
            serial->SetSerialGeometry(key, attribute.AsNumber());
            return;
        }
    }
    // Text fills a string list whole; otherwise it sets a serializable object's text, and failing
    // both it falls to a property named Text.
    if (name == u"Text") {
        if (auto* list = ObjectAs<TStrings>(obj)) {
            list->SetText(attribute.AsText());
            return;
        }
        if (serial && serial->HasSerialText()) {
            serial->SetSerialText(FOldFormat ? qorXMLToStr(QString::fromUtf8(value.toLatin1())) : attribute.AsText());
            return;
        }
    }
    // The hex text becomes bytes that are read into the object now; the reader is kept in
    // FPropData so its references resolve in FixupReferences.
    if (name == u"PropData") {
        // Each object's data is read from its own bytes, so nothing of it reaches the next.
        FPropData.push_back(qorReadDefinedProperties(obj, FOwner, qorHexToBytes(value)));
        return;
    }
    // A report root keeps its own name, whatever the file says.
    if (serial && serial->IsReportRoot() && name == u"Name") return;

    // The offset is where the remaining name starts in the full name, e.g. 5 for Size in
    // Font.Size, and it keys the Inner cache.
    const TPropInfo* prop = PropertyOf(obj, name, attribute.Name.size() - name.size(), attribute.Inner);
    if (!prop || !prop->IsWritable()) return;
    ApplyValue(obj, prop, attribute);
}

void TqorXMLSerializer::ApplyValue(TPersistent* obj, const TPropInfo* prop,
                                   const TqorAttributeList::TAttribute& attribute) {
    const QString& value = attribute.Value;
    switch (prop->Kind()) {
    case tkInteger:
    case tkChar:
    case tkSet:
    case tkWChar:
        SetOrdProp(obj, prop, StrToInt(value));
        return;
    case tkInt64:
        SetInt64Prop(obj, prop, StrToInt64(value));
        return;
    case tkEnumeration: {
        int number = 0;
        // A number outside the enumeration is refused by the setter (range error).
        if (TryStrToInt(value, number))
            SetOrdProp(obj, prop, number);
        else
            SetEnumProp(obj, prop, value);
        return;
    }
    case tkFloat:
        SetFloatProp(obj, prop, attribute.AsNumber());
        return;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        SetStrProp(obj, prop, attribute.AsText());
        return;
    case tkVariant:
        SetVariantProp(obj, prop, Variant(attribute.AsText()));
        return;
    case tkClass:
        // The value is a component's name; it is set later, in FixupReferences, once every
        // component of the read exists.
        AddFixup(obj, prop, value);
        return;
    default:
        return;
    }
}

void TqorXMLSerializer::AddFixup(TPersistent* obj, const TPropInfo* propInfo, const QString& value) {
    FFixups.push_back(TqorFixupItem{obj, propInfo, value});
}

// Discards the pending fixups and the property-data readers, so nothing carries into the next
// read.
void TqorXMLSerializer::ClearFixups() {
    FFixups.clear();
    FPropData.clear();
}

void TqorXMLSerializer::CopyFixupList(std::vector<TqorFixupItem>* fixList) const {
    if (fixList) fixList->insert(fixList->end(), FFixups.begin(), FFixups.end());
}

// Each name is sought first among the owner's descendants, then by full name from FOwner; a failed
// lookup leaves the property unchanged, and only a failing set is recorded.
void TqorXMLSerializer::FixupReferences() {
    TqorSerializable* owner = qorSerializable(FOwner);
    for (const TqorFixupItem& fixup : FFixups) {
        TComponent* found = owner ? owner->FindDescendant(fixup.Value) : nullptr;
        if (!found) {
            try {
                found = qorFindComponent(FOwner, fixup.Value);
            } catch (const Exception&) {
                found = nullptr; // an unresolvable reference keeps the property's value
            }
        }
        if (!found) continue;
        try {
            SetObjectProp(fixup.Obj, fixup.PropInfo, found);
        } catch (const Exception& e) {
            AddError(e.Message());
        }
    }
    // Property-data readers resolve their own references after the object properties are set.
    for (const auto& read : FPropData)
        read->Reader.FixupReferences();
    ClearFixups();
}

// FOwner is set only when unset, so an owner chosen earlier stays the base for names.
void TqorXMLSerializer::ReadRootComponent(TComponent* root, TqorXMLItem* xmlItem) {
    if (!FOwner) FOwner = root;
    TqorXMLDocument document;
    // With no item given, the document is loaded from FStream and sets FOldFormat; a given item
    // leaves FOldFormat as it was.
    if (!xmlItem) {
        TqorStreamDevice device(*FStream);
        document.LoadFromStream(device);
        FOldFormat = document.OldVersion();
        xmlItem = document.Root();
    }
    std::vector<TComponent*> read;
    try {
        // An unknown root class is reported and its children are skipped, but pending fixups still
        // resolve.
        if (!SameName(xmlItem->Name(), u"inherited") && !GetClass(xmlItem->Name())) {
            AddError(CantFindClass(xmlItem->Name()));
        } else {
            // Only a serializable root is flagged as loading and listed, because EndLoading
            // expects every listed object to be serializable.
            if (TqorSerializable* serial = qorSerializable(root)) {
                serial->SetIsLoading(true);
                read.push_back(root);
            }
            XMLToObj(xmlItem->Text(), root);
            for (int i = 0; i < xmlItem->Count(); ++i)
                ReadItem(xmlItem->Items(i), root, read);
        }
        FixupReferences();
    } catch (...) {
        ClearFixups();
        EndLoading(read, false);
        throw;
    }
    // Loaded runs in read order, so each parent comes before its children.
    EndLoading(read, true);
}

void TqorXMLSerializer::ReadItem(TqorXMLItem* item, TComponent* parent, std::vector<TComponent*>& read) {
    const bool inherited = SameName(item->Name(), u"inherited");
    const TClass* cls = inherited ? nullptr : GetClass(item->Name());
    if (!inherited && !cls) {
        AddError(CantFindClass(item->Name()));
        return;
    }
    const QString name = item->Prop(QStringLiteral("Name"));
    // An item whose Name matches a component FOwner already owns updates that component instead of
    // creating a new one.
    TComponent* obj = name.isEmpty() || !FOwner ? nullptr : FOwner->FindComponent(name);
    if (!obj) {
        // An inherited item with no matching component is skipped along with its whole subtree.
        if (inherited) return;
        TqorSerializable* parentSerial = qorSerializable(parent);
        // Only report objects are made from a file, and only where they may stand.
        if (!parentSerial || !parentSerial->AcceptsChildClass(cls, true)) {
            AddError(CantFindClass(item->Name()));
            return;
        }
        try {
            // A failing constructor is recorded, and the item's subtree is skipped.
            obj = static_cast<TComponent*>(cls->Create(parent));
        } catch (const Exception& e) {
            AddError(e.Message());
            return;
        }
    }
    TqorSerializable* serial = qorSerializable(obj);
    // A component found by name may not be serializable; it is then reported and left untouched.
    if (!serial) {
        AddError(CantFindClass(item->Name()));
        return;
    }
    serial->SetIsLoading(true);
    read.push_back(obj);
    XMLToObj(item->Text(), obj);
    for (int i = 0; i < item->Count(); ++i)
        ReadItem(item->Items(i), obj, read);
}

// Clears each listed component's loading flag and, when notify is set, calls Loaded on all but
// report roots.
void TqorXMLSerializer::EndLoading(const std::vector<TComponent*>& read, bool notify) {
    for (TComponent* c : read) {
        TqorSerializable* serial = qorSerializable(c);
        serial->SetIsLoading(false);
        if (notify && !serial->IsReportRoot()) c->Loaded();
    }
}

// Checks that the root accepts the class, creates the object owned by the root, lets apply set its
// attributes, then resolves or drops fixups and ends loading with Loaded.
template <typename Apply>
TComponent* TqorXMLSerializer::ReadNewComponent(TComponent* root, const TClass* cls, bool dontFixup,
                                                Apply apply) {
    TqorSerializable* rootSerial = qorSerializable(root);
    if (!rootSerial || !rootSerial->AcceptsChildClass(cls, false))
        throw EClassNotFound(CantFindClass(cls ? cls->ClassName() : QString()));
    auto* obj = static_cast<TComponent*>(cls->Create(root));
    TqorSerializable* serial = qorSerializable(obj);
    serial->SetIsLoading(true);
    apply(obj);
    // With dontFixup, references named by the attributes are discarded rather than resolved.
    if (dontFixup)
        ClearFixups();
    else
        FixupReferences();
    EndLoading({obj}, true);
    return obj;
}

// Takes a class name followed by attributes, e.g. TItem Left="8" gives class TItem and attributes
// Left="8"; blank text returns null.
TComponent* TqorXMLSerializer::ReadComponentStr(TComponent* root, const QString& s, bool dontFixup) {
    FOwner = root;
    const QString text = s.trimmed();
    if (text.isEmpty()) return nullptr;
    const qsizetype blank = text.indexOf(u' ');
    const QString className = blank < 0 ? text : text.left(blank);
    const TClass* cls = FindClass(className);
    TqorSerializable* rootSerial = qorSerializable(root);
    if (!rootSerial || !rootSerial->AcceptsChildClass(cls, false))
        throw EClassNotFound(CantFindClass(className));
    return ReadNewComponent(root, cls, dontFixup, [&](TComponent* obj) {
        XMLToObj(blank < 0 ? QString() : text.mid(blank + 1), obj);
    });
}

// Applies base first and then more, so an attribute in more overrides the same one in base.
TComponent* TqorXMLSerializer::ReadComponentStr(TComponent* root, const TClass* cls,
                                                const TqorAttributeList& base, const QString& more,
                                                bool dontFixup) {
    FOwner = root;
    return ReadNewComponent(root, cls, dontFixup, [&](TComponent* obj) {
        XMLToObj(base, obj);
        XMLToObj(more, obj);
    });
}

// Reads one XML element from FStream, and the reader is gone before the component is built; a
// self-closing element's text ends in a slash, which is cut.
TComponent* TqorXMLSerializer::ReadComponent(TComponent* root) {
    TqorStreamDevice device(*FStream);
    QString name, text;
    {
        TqorXMLReader reader(&device);
        if (!reader.ReadItem(name, text)) return nullptr;
    }
    if (text.endsWith(u'/')) text.chop(1);
    return ReadComponentStr(root, name + u' ' + text);
}

// FOwner changes only when a root is given, and references resolve right away.
void TqorXMLSerializer::ReadPersistentStr(TComponent* root, TPersistent* obj, const QString& s) {
    if (root) FOwner = root;
    XMLToObj(s, obj);
    FixupReferences();
}
