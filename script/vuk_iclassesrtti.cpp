/*
 * Makes the run-time library's base classes usable from scripts. The geometry wrappers publish
 * their fields through DeclareClass; every other class is bound through TvukClassBinder with its
 * parent's name and the script signature of each constructor, method and property, and here each
 * class is bound after the class it names as parent. The TFunctions module does all its work in
 * its constructor: integer constants and two enumerations first, then the bindings. Objects put
 * into lists and string lists are held as handles or remembered, so reading them back never
 * touches a freed object.
 */
#include "script/vuk_iclassesrtti.h"

#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/List.h"
#include "platform/Strings.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_iclassesrtti_parts.h"

// --- The geometry wrappers

void TvukRectF::DeclareClass(TDeclare& c) {
    // Each property pairs a getter with a setter on the wrapped record, so a script's assignment
    // to Left writes FRect.Left directly and the next read sees it.
    c.Name("TvukRectF");
    c.Property("Left", &TvukRectF::Left, &TvukRectF::SetLeft);
    c.Property("Top", &TvukRectF::Top, &TvukRectF::SetTop);
    c.Property("Right", &TvukRectF::Right, &TvukRectF::SetRight);
    c.Property("Bottom", &TvukRectF::Bottom, &TvukRectF::SetBottom);
}

void TvukPointF::DeclareClass(TDeclare& c) {
    c.Name("TvukPointF");
    c.Property("pX", &TvukPointF::pX, &TvukPointF::SetpX);
    c.Property("pY", &TvukPointF::pY, &TvukPointF::SetpY);
}

void TvukVector::DeclareClass(TDeclare& c) {
    c.Name("TvukVector");
    c.Property("pX", &TvukVector::pX, &TvukVector::SetpX);
    c.Property("pY", &TvukVector::pY, &TvukVector::SetpY);
    c.Property("pW", &TvukVector::pW, &TvukVector::SetpW);
}

void TvukMatrix::DeclareClass(TDeclare& c) {
    c.Name("TvukMatrix");
    using M = TvukMatrix;
    // Each property instantiates the Get and Set templates with a pointer to one TMatrix field, so
    // m11 reads and writes FMatrix.m11 and one template pair serves all nine properties.
    c.Property("m11", &M::Get<&TMatrix::m11>, &M::Set<&TMatrix::m11>);
    c.Property("m12", &M::Get<&TMatrix::m12>, &M::Set<&TMatrix::m12>);
    c.Property("m13", &M::Get<&TMatrix::m13>, &M::Set<&TMatrix::m13>);
    c.Property("m21", &M::Get<&TMatrix::m21>, &M::Set<&TMatrix::m21>);
    c.Property("m22", &M::Get<&TMatrix::m22>, &M::Set<&TMatrix::m22>);
    c.Property("m23", &M::Get<&TMatrix::m23>, &M::Set<&TMatrix::m23>);
    c.Property("m31", &M::Get<&TMatrix::m31>, &M::Set<&TMatrix::m31>);
    c.Property("m32", &M::Get<&TMatrix::m32>, &M::Set<&TMatrix::m32>);
    c.Property("m33", &M::Get<&TMatrix::m33>, &M::Set<&TMatrix::m33>);
}

// --- Objects, collections, lists and string lists

namespace {

// Scripts keep objects in a TList as their handles, never as addresses: reading an item back
// needs no access to an object that may have gone.
void* AsListItem(int handle) {
    // The handle is widened through intptr_t into the pointer's bits and ListItemHandle narrows it
    // back, so handle 42 is stored as pointer value 42 and read back as 42; no object is looked up
    // either way.
    return reinterpret_cast<void*>(static_cast<intptr_t>(handle));
}
int ListItemHandle(void* item) {
    return static_cast<int>(reinterpret_cast<intptr_t>(item));
}
// A checked object argument as a list item.
void* ListItemArg(const TvukArgs& args, int index) {
    return AsListItem(HandleOf(args.Obj<TObject>(index)));
}

// An object attached to a string list item: remembered, so that reading it back never
// touches it after the script freed it.
TObject* StoredObjectArg(const TvukArgs& args, int index) {
    TObject* object = args.Obj<TObject>(index);
    // The address and handle are recorded while the object is alive, so the Objects property can
    // later return this handle through vukHandleOfStored even after the address has been freed.
    vukRememberObject(object);
    return object;
}

void BindObject(TvukScript* script) {
    // The root binding has an empty parent name. Create is called on the class the script names,
    // so the object made is of that class and has no owner; Free goes through vukFreeObject, which
    // raises instead of freeing an object that is neither adopted, nor a component with an owner,
    // nor an item in a collection.
    TvukClassBinder<TObject>(script, QString())
        .Constructor("constructor Create", [](const TClass* cls, TvukArgs&) { return cls->Create(nullptr); })
        .Method("procedure Free", [](TObject& self, TvukArgs&) { vukFreeObject(&self); })
        .Method("function ClassName: String", [](TObject& self, TvukArgs&) { return self.ClassName(); });
    TvukClassBinder<TPersistent>(script, QStringLiteral("TObject"))
        .Method("procedure Assign(Source: TPersistent)",
                [](TPersistent& self, TvukArgs& a) { self.Assign(a.Obj<TPersistent>(0)); });
    TvukClassBinder<TCollectionItem>(script, QStringLiteral("TPersistent"));
    // Items is the default property, so coll[i] reads Items(i); it has no setter, and Count is
    // read-only too.
    TvukClassBinder<TCollection>(script, QStringLiteral("TPersistent"))
        .Method("procedure Clear", [](TCollection& self, TvukArgs&) { self.Clear(); })
        .Property("Count", "Integer", [](TCollection& self) { return self.Count(); })
        .DefaultProperty("Items", "Integer", "TCollectionItem",
                         [](TCollection& self, TvukArgs& a) { return self.Items(a.Int(0)); });
}

void BindList(TvukScript* script) {
    // Add and Insert store the checked argument's handle; IndexOf and Remove instead read their
    // argument as a plain integer, which is compared with the stored handles, so no object is
    // looked up to find or remove an item.
    TvukClassBinder<TList>(script, QStringLiteral("TObject"))
        .Method("function Add(Item: TObject): Integer",
                [](TList& self, TvukArgs& a) { return self.Add(ListItemArg(a, 0)); })
        .Method("procedure Clear", [](TList& self, TvukArgs&) { self.Clear(); })
        .Method("procedure Delete(Index: Integer)", [](TList& self, TvukArgs& a) { self.Delete(a.Int(0)); })
        .Method("function IndexOf(Item: TObject): Integer",
                [](TList& self, TvukArgs& a) { return self.IndexOf(AsListItem(a.Int(0))); })
        .Method("procedure Insert(Index: Integer; Item: TObject)",
                [](TList& self, TvukArgs& a) { self.Insert(a.Int(0), ListItemArg(a, 1)); })
        .Method("function Remove(Item: TObject): Integer",
                [](TList& self, TvukArgs& a) { return self.Remove(AsListItem(a.Int(0))); })
        .Property("Count", "Integer", [](TList& self) { return self.Count(); })
        .DefaultProperty(
            "Items", "Integer", "TObject",
            [](TList& self, TvukArgs& a) { return ListItemHandle(self.Items(a.Int(0))); },
            [](TList& self, TvukArgs& a, const Variant& value) {
                // The assigned value is resolved to its object and back to that object's handle,
                // so the list holds a handle just as after Add; the getter returns it as an
                // integer.
                self.SetItems(a.Int(0), AsListItem(HandleOf(vukObjectOf(value))));
            });
}

// Objects attached through AddObject, InsertObject or the Objects setter are all remembered before
// the list holds their address; the Objects getter maps an address back through vukHandleOfStored,
// giving the remembered handle, the live handle for an address never remembered, or 0 for nil.
void BindStrings(TvukScript* script) {
    // Strings is the default property, so list[i] reads Strings(i) and writes through Put; Values
    // is indexed by a name string, while Names is indexed by position and is read-only.
    TvukClassBinder<TStrings>(script, QStringLiteral("TPersistent"))
        .Constructor("constructor Create", [](const TClass* cls, TvukArgs&) { return cls->Create(nullptr); })
        .Method("function Add(const S: string): Integer",
                [](TStrings& self, TvukArgs& a) { return self.Add(a.Str(0)); })
        .Method("function AddObject(const S: string; AObject: TObject): Integer",
                [](TStrings& self, TvukArgs& a) { return self.AddObject(a.Str(0), StoredObjectArg(a, 1)); })
        .Method("procedure Clear", [](TStrings& self, TvukArgs&) { self.Clear(); })
        .Method("procedure Delete(Index: Integer)",
                [](TStrings& self, TvukArgs& a) { self.Delete(a.Int(0)); })
        .Method("function IndexOf(const S: string): Integer",
                [](TStrings& self, TvukArgs& a) { return self.IndexOf(a.Str(0)); })
        .Method("function IndexOfName(const Name: string): Integer",
                [](TStrings& self, TvukArgs& a) { return self.IndexOfName(a.Str(0)); })
        .Method("function IndexOfObject(AObject: TObject): Integer",
                [](TStrings& self, TvukArgs& a) { return self.IndexOfObject(a.Obj<TObject>(0)); })
        .Method("procedure Insert(Index: Integer; const S: string)",
                [](TStrings& self, TvukArgs& a) { self.Insert(a.Int(0), a.Str(1)); })
        .Method(
            "procedure InsertObject(Index: Integer; const S: string; AObject: TObject)",
            [](TStrings& self, TvukArgs& a) { self.InsertObject(a.Int(0), a.Str(1), StoredObjectArg(a, 2)); })
        .Method("procedure LoadFromFile(const FileName: string)",
                [](TStrings& self, TvukArgs& a) { self.LoadFromFile(a.Str(0)); })
        .Method("procedure LoadFromStream(Stream: TStream)",
                [](TStrings& self, TvukArgs& a) { self.LoadFromStream(a.Ref<TStream>(0)); })
        .Method("procedure SaveToFile(const FileName: string)",
                [](TStrings& self, TvukArgs& a) { self.SaveToFile(a.Str(0)); })
        .Method("procedure Move(CurIndex, NewIndex: Integer)",
                [](TStrings& self, TvukArgs& a) { self.Move(a.Int(0), a.Int(1)); })
        .Method("procedure SaveToStream(Stream: TStream)",
                [](TStrings& self, TvukArgs& a) { self.SaveToStream(a.Ref<TStream>(0)); })
        .Property(
            "CommaText", "string", [](TStrings& self) { return self.CommaText(); },
            [](TStrings& self, const Variant& value) { self.SetCommaText(value.AsString()); })
        .Property("Count", "Integer", [](TStrings& self) { return self.Count(); })
        .IndexProperty("Names", "Integer", "string",
                       [](TStrings& self, TvukArgs& a) { return self.Names(a.Int(0)); })
        .IndexProperty(
            "Objects", "Integer", "TObject",
            [](TStrings& self, TvukArgs& a) { return vukHandleOfStored(self.Objects(a.Int(0))); },
            [](TStrings& self, TvukArgs& a, const Variant& value) {
                TObject* object = vukObjectOf(value);
                vukRememberObject(object);
                self.PutObject(a.Int(0), object);
            })
        .IndexProperty(
            "Values", "String", "string", [](TStrings& self, TvukArgs& a) { return self.Values(a.Str(0)); },
            [](TStrings& self, TvukArgs& a, const Variant& value) {
                // The assigned value is converted with AsString, so a number assigned here is
                // stored as its text.
                self.SetValue(a.Str(0), value.AsString());
            })
        .DefaultProperty(
            "Strings", "Integer", "string",
            [](TStrings& self, TvukArgs& a) { return self.Strings(a.Int(0)); },
            [](TStrings& self, TvukArgs& a, const Variant& value) { self.Put(a.Int(0), value.AsString()); })
        .Property(
            "Text", "string", [](TStrings& self) { return self.Text(); },
            [](TStrings& self, const Variant& value) { self.SetText(value.AsString()); });

    TvukClassBinder<TStringList>(script, QStringLiteral("TStrings"))
        .Method("function Find(s: String; var Index: Integer): Boolean",
                [](TStringList& self, TvukArgs& a) {
                    // The index is written back into the script's var argument 1 on every call
                    // that returns, whether or not the string was found.
                    int index = 0;
                    const bool found = self.Find(a.Str(0), index);
                    a.Set(1, Variant(index));
                    return found;
                })
        .Method("procedure Sort", [](TStringList& self, TvukArgs&) { self.Sort(); })
        .Property(
            "Duplicates", "TDuplicates", [](TStringList& self) { return self.Duplicates(); },
            [](TStringList& self, const Variant& value) {
                // A script's TDuplicates values are 0 for dupIgnore, 1 for dupAccept and 2 for
                // dupError, as the module registers them.
                self.SetDuplicates(vukEnumValue(value, dupError));
            })
        .Property(
            "Sorted", "Boolean", [](TStringList& self) { return self.Sorted(); },
            [](TStringList& self, const Variant& value) { self.SetSorted(value.AsBoolean()); });
}

// The module of the base classes.
class TFunctions : public TvukRTTIModule {
public:
    // All registration happens while the module is constructed: constants and enumerations first,
    // then the bindings, with vukBindObjects ahead of vukBindComponents, whose TComponent names
    // TPersistent as parent.
    explicit TFunctions(TvukScript* script) : TvukRTTIModule(script) {
        vukAddIntConsts(script, {{"fmCreate", 65280},
                                 {"fmOpenRead", 0},
                                 {"fmOpenWrite", 1},
                                 {"fmOpenReadWrite", 2},
                                 {"fmShareExclusive", 16},
                                 {"fmShareDenyWrite", 32},
                                 {"fmShareDenyNone", 48},
                                 {"soFromBeginning", 0},
                                 {"soFromCurrent", 1},
                                 {"soFromEnd", 2}});
        // Not a set, so values count up from 0: dupIgnore 0, dupAccept 1, dupError 2, and
        // poPortrait 0, poLandscape 1; each type name is registered as well.
        vukAddEnum(script, QStringLiteral("TDuplicates"), QStringLiteral("dupIgnore, dupAccept, dupError"));
        vukAddEnum(script, QStringLiteral("TPrinterOrientation"), QStringLiteral("poPortrait, poLandscape"));
        vukBindObjects(script);
        vukBindStreams(script);
        vukBindComponents(script);
        vukBindFmxObject(script);
        vukBindXMLClasses(script);
    }
};

} // namespace

void vukBindObjects(TvukScript* script) {
    // BindObject runs first, so TObject and TPersistent are bound before TList and TStrings name
    // them as parents.
    BindObject(script);
    BindList(script);
    BindStrings(script);
}

void vukBindComponents(TvukScript* script) {
    TvukClassBinder<TComponent>(script, QStringLiteral("TPersistent"))
        .Constructor("constructor Create(AOwner: TComponent)",
                     [](const TClass* cls, TvukArgs& a) { return cls->Create(a.Obj<TComponent>(0)); })
        .Property("Owner", "TComponent", [](TComponent& self) { return self.Owner(); });
    const QString persistent = QStringLiteral("TPersistent");
    // The wrappers get no members here; scripts reach their fields through the published
    // properties their DeclareClass methods declare.
    TvukClassBinder<TvukRectF>(script, persistent);
    TvukClassBinder<TvukMatrix>(script, persistent);
    TvukClassBinder<TvukPointF>(script, persistent);
    TvukClassBinder<TvukVector>(script, persistent);
}

TvukRTTIModuleClass vukClassesRTTI() {
    // The module class stands for TFunctions, so creating a module from it runs every registration
    // in that constructor.
    return vukModuleClass<TFunctions>();
}
