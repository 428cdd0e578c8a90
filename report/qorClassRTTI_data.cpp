// The report classes binding: wide-string lists, datasets, option objects, variables, styles
// and arrays.
#include "foundation/qorUnicodeUtils.h"
#include "report/qorClassRTTI_parts.h"
#include "report/qorClass_dataset.h"
#include "script/vuk_iclassesrtti_binder.h"

// Binds TWideStrings under TPersistent. Its script constructor builds a TqorWideStrings, not the
// bound class, and the file and stream methods call the TStrings versions explicitly.
void qorBindWideStrings(TvukScript* script) {
    using T = TWideStrings;
    // Files and streams are read with the encoding their byte-order mark names (UTF-8 without
    // one) and written in the encoding they were read with, so what a script saves it reads
    // back unchanged.
    TvukClassBinder<T>(script, QStringLiteral("TPersistent"))
        .Constructor("constructor Create",
                     [](const TClass*, TvukArgs&) -> TObject* { return Construct<TqorWideStrings>(); })
        .Method("function Add(const S: string): Integer",
                [](T& self, TvukArgs& a) { return self.Add(a.Str(0)); })
        .Method("function AddObject(const S: string; AObject: TObject): Integer",
                [](T& self, TvukArgs& a) {
                    // The object comes from the second argument, because the string is the first.
                    TObject* object = a.Obj<TObject>(1);
                    // The object goes to vukRememberObject before the list stores it, the same as
                    // in the Objects setter below.
                    vukRememberObject(object);
                    return self.AddObject(a.Str(0), object);
                })
        .Method("procedure Clear", [](T& self, TvukArgs&) { self.Clear(); })
        .Method("procedure Delete(Index: Integer)", [](T& self, TvukArgs& a) { self.Delete(a.Int(0)); })
        .Method("function IndexOf(const S: string): Integer",
                [](T& self, TvukArgs& a) { return self.IndexOf(a.Str(0)); })
        .Method("procedure Insert(Index: Integer; const S: string)",
                [](T& self, TvukArgs& a) { self.Insert(a.Int(0), a.Str(1)); })
        .Method("procedure LoadFromFile(const FileName: string)",
                [](T& self, TvukArgs& a) { self.TStrings::LoadFromFile(a.Str(0)); })
        .Method("procedure LoadFromStream(Stream: TStream)",
                [](T& self, TvukArgs& a) { self.TStrings::LoadFromStream(a.Ref<TStream>(0)); })
        .Method("procedure SaveToFile(const FileName: string)",
                [](T& self, TvukArgs& a) { self.TStrings::SaveToFile(a.Str(0)); })
        .Method("procedure SaveToStream(Stream: TStream)",
                [](T& self, TvukArgs& a) { self.TStrings::SaveToStream(a.Ref<TStream>(0)); })
        .Property("Count", "Integer", [](T& self) { return self.Count(); })
        .IndexProperty(
            "Objects", "Integer", "TObject",
            [](T& self, TvukArgs& a) { return vukHandleOfStored(self.Objects(a.Int(0))); },
            [](T& self, TvukArgs& a, const Variant& value) {
                // The script passes a variant, which is turned back into an object before it is
                // stored.
                TObject* object = vukObjectOf(value);
                vukRememberObject(object);
                self.PutObject(a.Int(0), object);
            })
        .DefaultProperty(
            "Strings", "Integer", "string", [](T& self, TvukArgs& a) { return self.Strings(a.Int(0)); },
            [](T& self, TvukArgs& a, const Variant& value) { self.Put(a.Int(0), value.AsString()); })
        .Property(
            "Text", "string", [](T& self) { return self.Text(); },
            [](T& self, const Variant& value) { self.SetText(value.AsString()); });
    // The class of text-object lines as their published properties name it.
    TvukClassBinder<TqorWideStrings>(script, QStringLiteral("TWideStrings"));
}

// Binds the dataset base class under TComponent. Each method forwards straight to the dataset.
// RecNo and the four indexed properties have getters only, so scripts can read them but not write
// them. The indexed properties take a field name as their index.
void qorBindDataSets(TvukScript* script) {
    using T = TqorDataSet;
    TvukClassBinder<T>(script, QStringLiteral("TComponent"))
        .Method("procedure Open", [](T& self, TvukArgs&) { self.Open(); })
        .Method("procedure Close", [](T& self, TvukArgs&) { self.Close(); })
        .Method("procedure First", [](T& self, TvukArgs&) { self.First(); })
        .Method("procedure Next", [](T& self, TvukArgs&) { self.Next(); })
        .Method("procedure Prior", [](T& self, TvukArgs&) { self.Prior(); })
        .Method("function Eof: Boolean", [](T& self, TvukArgs&) { return self.Eof(); })
        .Method("function FieldsCount: Integer", [](T& self, TvukArgs&) { return self.FieldsCount(); })
        .Method("function HasField(const fName: String): Boolean",
                [](T& self, TvukArgs& a) { return self.HasField(a.Str(0)); })
        .Method("function IsBlobField(const fName: String): Boolean",
                [](T& self, TvukArgs& a) { return self.IsBlobField(a.Str(0)); })
        .Method("function RecordCount: Integer", [](T& self, TvukArgs&) { return self.RecordCount(); })
        .Method("procedure GetFieldList(List: TStrings)",
                [](T& self, TvukArgs& a) { self.GetFieldList(&a.Ref<TStrings>(0)); })
        .Property("RecNo", "Integer", [](T& self) { return self.RecNo; })
        .IndexProperty("DisplayText", "String", "String",
                       [](T& self, TvukArgs& a) { return self.GetDisplayText(a.Str(0)); })
        .IndexProperty("DisplayWidth", "String", "Integer",
                       [](T& self, TvukArgs& a) { return self.GetDisplayWidth(a.Str(0)); })
        .IndexProperty("FieldType", "String", "TqorFieldType",
                       [](T& self, TvukArgs& a) { return self.GetFieldType(a.Str(0)); })
        .IndexProperty("Value", "String", "Variant",
                       [](T& self, TvukArgs& a) { return self.GetValue(a.Str(0)); });
    // The concrete dataset classes are registered under TqorDataSet with no members of their own,
    // so scripts reach them through the methods bound above.
    const QString dataSet = QStringLiteral("TqorDataSet");
    TvukClassBinder<TqorUserDataSet>(script, dataSet);
    TvukClassBinder<TqorCustomDBDataSet>(script, dataSet);
}

namespace {

// TqorVariables and TqorArray: the same members, keyed by a name or by any value.
QString KeyOf(const TqorVariables&, TvukArgs& a) {
    // Overloads chosen by the collection's static type. For TqorVariables the key is the first
    // argument read as a string.
    return a.Str(0);
}
const Variant& KeyOf(const TqorArray&, TvukArgs& a) {
    // For TqorArray any value can be the key; the argument comes back by reference.
    return a.Value(0);
}

// Shared binding for both keyed collections, with TCollection as parent. The constructor creates
// the class the script named, with no owner. The default property Variables uses defaultProperty
// as its index type, so Variables['Total'] := 5 calls SetVariable with "Total" and 5.
template <typename T>
void BindVariables(TvukScript* script, const char* defaultProperty) {
    TvukClassBinder<T>(script, QStringLiteral("TCollection"))
        .Constructor("constructor Create", [](const TClass* cls, TvukArgs&) { return cls->Create(nullptr); })
        .DefaultProperty(
            "Variables", defaultProperty, "Variant",
            [](T& self, TvukArgs& a) { return self.GetVariable(KeyOf(self, a)); },
            [](T& self, TvukArgs& a, const Variant& value) { self.SetVariable(KeyOf(self, a), value); });
}

} // namespace

// Binds the option classes, variables, styles and arrays. Item classes are bound before the
// collections that return them.
void qorBindCollections(TvukScript* script) {
    const QString persistent = QStringLiteral("TPersistent");
    // Only the engine options get an explicit property, DestroyForms, read and written as a
    // Boolean.
    TvukClassBinder<TqorEngineOptions>(script, persistent)
        .Property(
            "DestroyForms", "Boolean", [](TqorEngineOptions& self) { return self.DestroyForms(); },
            [](TqorEngineOptions& self, const Variant& value) { self.SetDestroyForms(value.AsBoolean()); });
    // These option classes are registered under TPersistent with no added members.
    TvukClassBinder<TqorPrintOptions>(script, persistent);
    TvukClassBinder<TqorPreviewOptions>(script, persistent);
    TvukClassBinder<TqorReportOptions>(script, persistent);

    TvukClassBinder<TqorVariable>(script, QStringLiteral("TCollectionItem"));
    // The variables collection is indexed by name, so its index type is String.
    BindVariables<TqorVariables>(script, "String");
    TvukClassBinder<TqorStyleItem>(script, QStringLiteral("TCollectionItem"));
    using S = TqorStyles;
    // The styles constructor takes its report from the first argument.
    TvukClassBinder<S>(script, QStringLiteral("TCollection"))
        .Constructor(
            "constructor Create(AReport: TqorReport)",
            [](const TClass*, TvukArgs& a) -> TObject* { return Construct<S>(a.Obj<TqorReport>(0)); })
        // A style is changed through its own properties; a write to Items itself changes nothing.
        .DefaultProperty(
            "Items", "Integer", "TqorStyleItem", [](S& self, TvukArgs& a) { return self.Items(a.Int(0)); },
            [](S&, TvukArgs&, const Variant&) {})
        .Method("function Add: TqorStyleItem", [](S& self, TvukArgs&) { return self.Add(); })
        .Method("function Find(const Name: String): TqorStyleItem",
                [](S& self, TvukArgs& a) { return self.Find(a.Str(0)); })
        .Method("procedure Apply", [](S& self, TvukArgs&) { self.Apply(); })
        .Method("procedure GetList(List: TStrings)",
                [](S& self, TvukArgs& a) { self.GetList(&a.Ref<TStrings>(0)); })
        .Method("procedure LoadFromFile(const FileName: String)",
                [](S& self, TvukArgs& a) { self.LoadFromFile(a.Str(0)); })
        .Method("procedure LoadFromStream(Stream: TStream)",
                [](S& self, TvukArgs& a) { self.LoadFromStream(a.Ref<TStream>(0)); })
        .Method("procedure SaveToFile(const FileName: String)",
                [](S& self, TvukArgs& a) { self.SaveToFile(a.Str(0)); })
        .Method("procedure SaveToStream(Stream: TStream)",
                [](S& self, TvukArgs& a) { self.SaveToStream(a.Ref<TStream>(0)); });
    // The array is indexed by any Variant, matching the KeyOf overload for TqorArray.
    BindVariables<TqorArray>(script, "Variant");
}
