#pragma once
// The object serializer: report objects to XML items and back by their published properties.
//
// Writing gives one item per object, named after its class, whose attribute text holds the
// published properties that differ from their defaults (or from an ancestor object): sub-objects
// as dotted names ("Font.Name"), string lists as "Lines.Text", references to other components
// by name, and the values a class defines outside its published properties as hexadecimal
// "PropData". Reading creates objects by class name, applies attributes by property name and
// resolves references once the whole tree is read.
//
// The serializer works on any persistent object attribute by attribute. Whole trees are made
// of report objects, which it reaches through `TqorSerializable` (the report layer implements
// it), so this layer never depends on the report classes themselves.
#include "platform/Component.h"
#include "platform/ObjectsEvents.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TClass;
class TPropInfo;
class TStream;
class TStringList;
class TqorPropDataRead;
class TqorXMLItem;
class TqorXMLSerializer;

// What the serializer needs of a report object. Implemented by the report's component base.
class TqorSerializable {
public:
    virtual ~TqorSerializable() = default;

    // The object as a component.
    virtual TComponent* SerialComponent() = 0;
    // Set while the object's attributes are being written.
    virtual bool IsWriting() const = 0;
    virtual void SetIsWriting(bool value) = 0;
    // Set from the moment its attributes are applied until its references are resolved.
    virtual void SetIsLoading(bool value) = 0;
    // Comes from an ancestor template: written as "inherited".
    virtual bool IsAncestor() const = 0;
    // The root of a template: its name is not read, and it gets no Loaded call.
    virtual bool IsReportRoot() const = 0;
    // The report the object belongs to (the object itself for a report); nullptr without one.
    virtual TComponent* SerialReport() = 0;

    // Children in the report tree, in order.
    virtual int SerialChildCount() const = 0;
    virtual TComponent* SerialChild(int index) const = 0;
    // Whether an object of `cls` may be created from a file below this object (as its direct
    // child when `direct`, else with this object as owner only).
    virtual bool AcceptsChildClass(const TClass* cls, bool direct) const = 0;
    // The first descendant of that name, case ignored.
    virtual TComponent* FindDescendant(const QString& name) = 0;

    // Geometry through the object's own setters (the short names l, t, w, h).
    virtual void SetSerialGeometry(QChar key, long double value) = 0;
    // Text objects: their text, written as the attribute Text and read from Text, x and u.
    virtual bool HasSerialText() const { return false; }
    virtual QString SerialText() const { return QString(); }
    virtual void SetSerialText(const QString&) {}

    // The serializer reading the report right now, if any (collections stored as property
    // data read their items through it, so their references resolve with the template's).
    virtual TqorXMLSerializer* ActiveSerializer() const { return nullptr; }
    virtual void SetActiveSerializer(TqorXMLSerializer*) {}
};

// The serializer's view of an object: nullptr when it is not a report object.
TqorSerializable* qorSerializable(TObject* object);

// Asked for the ancestor of a component while it is written.
using TqorGetAncestorEvent = TEvent<const QString& /*ComponentName*/, TPersistent*& /*Ancestor*/>;

// An attribute text split into its names and values once, to be applied to many objects (the
// prepared-pages store rebuilds thousands of objects from the same few texts). Numbers, texts
// and the properties the names stand for are worked out on first use and kept.
class TqorAttributeList {
public:
    TqorAttributeList() = default;
    explicit TqorAttributeList(const QString& text);

    // A property looked up by name on a class, the name starting at `From` in the attribute's.
    struct TLookup {
        const TClass* Class = nullptr;
        qsizetype From = -1;
        const TPropInfo* Prop = nullptr;
    };

private:
    friend class TqorXMLSerializer;
    struct TAttribute {
        QString Name;
        QString Value;
        mutable bool HasNumber = false;
        mutable bool HasText = false;
        mutable long double Number = 0;
        mutable QString Text;
        mutable qsizetype FirstDot = -2; // -2: not looked for yet
        mutable TLookup Outer;           // the name's first part, on the object's class
        mutable TLookup Inner;           // the name's last part, on the class it is set on
        long double AsNumber() const;
        // The value with its character references replaced.
        const QString& AsText() const;
        qsizetype FirstDotIndex() const;
    };
    std::vector<TAttribute> FItems;
};

// A component reference waiting for the whole tree to be read.
class TqorFixupItem {
public:
    TPersistent* Obj = nullptr;
    const TPropInfo* PropInfo = nullptr;
    QString Value;
};

class TqorXMLSerializer {
public:
    // `stream` serves the whole-tree and one-component operations; it is not owned.
    explicit TqorXMLSerializer(TStream* stream = nullptr);
    ~TqorXMLSerializer();
    TqorXMLSerializer(const TqorXMLSerializer&) = delete;
    TqorXMLSerializer& operator=(const TqorXMLSerializer&) = delete;

    // The attribute text of `obj`: blank-prefixed name="value" pairs, each name prefixed by
    // `add`. Empty for nil.
    QString ObjToXML(TPersistent* obj, const QString& add = QString(), TPersistent* ancestor = nullptr);
    // Applies an attribute text to `obj`. Failures go to `Errors`; references become fixups.
    void XMLToObj(const QString& s, TPersistent* obj);
    void XMLToObj(const TqorAttributeList& attributes, TPersistent* obj);

    // Writes `root` (and, with `saveChildren`, its tree) into `xmlItem`, or as a whole document
    // with indentation onto the stream when `xmlItem` is nil.
    void WriteRootComponent(TComponent* root, bool saveChildren, TqorXMLItem* xmlItem = nullptr,
                            bool streaming = false);
    // Reads `xmlItem` (or a whole document from the stream when nil) into `root`.
    void ReadRootComponent(TComponent* root, TqorXMLItem* xmlItem = nullptr);

    // One object without its children on one line: the class name, then its attributes.
    QString WriteComponentStr(TComponent* c);
    // Creates the object such a line describes, owned by `root`. nullptr for blank text; an
    // unknown class raises EClassNotFound.
    TComponent* ReadComponentStr(TComponent* root, const QString& s, bool dontFixup = false);
    // The same for an object of `cls` given `base` and then `more` (as the line "class base
    // more" would give it).
    TComponent* ReadComponentStr(TComponent* root, const TClass* cls, const TqorAttributeList& base,
                                 const QString& more, bool dontFixup = false);
    // The same line as one tag "<...>" on the stream, and back.
    void WriteComponent(TComponent* c);
    TComponent* ReadComponent(TComponent* root);

    // Applies an attribute text to `obj` and resolves its references at once.
    void ReadPersistentStr(TComponent* root, TPersistent* obj, const QString& s);
    // Appends copies of the pending fixups to `fixList`.
    void CopyFixupList(std::vector<TqorFixupItem>* fixList) const;

    // Messages of the failures met while reading, sorted, each once.
    TStringList* Errors() const { return FErrors.get(); }
    TComponent* Owner() const { return FOwner; }
    void SetOwner(TComponent* owner) { FOwner = owner; }
    bool SerializeDefaultValues() const { return FSerializeDefaultValues; }
    void SetSerializeDefaultValues(bool value) { FSerializeDefaultValues = value; }
    TStream* Stream() const { return FStream; }
    // The document being read is of the old format: memo text "u" is 8-bit UTF-8.
    bool OldFormat() const { return FOldFormat; }
    void SetOldFormat(bool value) { FOldFormat = value; }
    TqorGetAncestorEvent OnGetAncestor;

    void AddFixup(TPersistent* obj, const TPropInfo* propInfo, const QString& value);
    void FixupReferences();
    void ClearFixups();

private:
    void AddError(const QString& message);
    QString WriteProperties(TPersistent* obj, const QString& add, TPersistent* ancestor, bool skipName);
    void WriteProperty(QString& out, TPersistent* obj, const TPropInfo* prop, const QString& add,
                       TPersistent* ancestor);
    void WriteClassProperty(QString& out, TPersistent* obj, const TPropInfo* prop, const QString& add,
                            TPersistent* ancestor);
    void WritePropData(QString& out, TPersistent* obj, const QString& add, TPersistent* ancestor);
    void WriteItem(TComponent* c, TqorXMLItem* item, bool saveChildren, bool streaming, bool isRoot);
    void ReadItem(TqorXMLItem* item, TComponent* parent, std::vector<TComponent*>& read);
    void ApplyValue(TPersistent* obj, const TPropInfo* prop, const TqorAttributeList::TAttribute& attribute);
    // Creates the object of `cls` owned by `root` and applies `apply` to it while it loads.
    template <typename Apply>
    TComponent* ReadNewComponent(TComponent* root, const TClass* cls, bool dontFixup, Apply apply);
    // `serial` is qorSerializable(obj).
    void ApplyAttribute(TPersistent* obj, TqorSerializable* serial, QStringView name,
                        const TqorAttributeList::TAttribute& attribute);
    void EndLoading(const std::vector<TComponent*>& read, bool notify);

    std::unique_ptr<TStringList> FErrors;
    std::vector<TqorFixupItem> FFixups;
    // Property data read so far, whose references resolve with the others.
    std::vector<std::unique_ptr<TqorPropDataRead>> FPropData;
    TComponent* FOwner = nullptr;
    TStream* FStream;
    bool FSerializeDefaultValues = false;
    bool FOldFormat = false;
};
