/*
 * Lets scripts reach host objects, which scripts carry as integer handles that vukObjectOf turns
 * back into objects and checks against a class. Property helpers read and write a published
 * property through run-time type information, or call host callbacks for properties the host adds
 * itself. Method helpers pass their arguments in one of two ways: old-style callbacks get a
 * variant array whose changes flow back to var parameters, and new-style callbacks get the helper
 * itself. A class variable gets one member per published property, and its member search follows
 * ancestor names through its script's FindClass. Event helpers join an object's event property to
 * a script procedure through an adapter that the script's table owns.
 */
#include "script/vuk_iinterpreter_classes.h"

#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iconst.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_events.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_itools_types.h"

#include <span>

// Null, Empty and handle 0 all give nil without any class check. A nonzero handle with no live
// object raises EInvalidPointer. An object outside `required` raises EInvalidCast.
TObject* vukObjectOf(const Variant& value, const TClass* required) {
    if (value.IsNull() || value.IsEmpty()) return nullptr;
    const int handle = value.AsInteger();
    if (handle == 0) return nullptr;
    TObject* object = ObjectFromHandle(handle);
    if (!object) throw EInvalidPointer(QStringLiteral("Invalid pointer operation"));
    if (required && !object->InheritsFrom(required))
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return object;
}

// Never raises: a symbol that is not a class variable, Null or Empty, or a handle with no object
// all give false.
bool vukIsInstanceOf(const Variant& object, TvukCustomVariable* classSymbol) {
    auto* cls = dynamic_cast<TvukClassVariable*>(classSymbol);
    if (!cls || object.IsNull() || object.IsEmpty()) return false;
    TObject* instance = ObjectFromHandle(object.AsInteger());
    return instance && instance->InheritsFrom(cls->ClassRef);
}

// --- TvukPropertyHelper

TvukPropertyHelper::TvukPropertyHelper(const QString& name, TvukVarType typ, const QString& typeName,
                                       const TClass* classRef, bool isPublished)
    : TvukCustomHelper(name, typ, typeName), ClassRef(classRef), IsPublished(isPublished) {}

// One-entry cache per helper, keyed by the instance's actual class. An instance of a subclass
// triggers a fresh lookup, and a nil result is cached like any other.
const TPropInfo* TvukPropertyHelper::PropertyOf(TObject* instance) {
    // The property as the instance's actual class declares it, remembered for that class.
    const TClass* cls = instance->ClassType();
    if (cls != FCachedClass) {
        FCachedProp = cls->FindProperty(Name());
        FCachedClass = cls;
    }
    return FCachedProp;
}

namespace {

// Class properties come back as handles, character properties as one-character strings, and short
// or ansi strings as varString. Unlisted kinds such as methods give Null.
Variant ReadPublished(TObject* instance, const TPropInfo* prop) {
    switch (prop->Kind()) {
    case tkInteger:
    case tkEnumeration:
    case tkSet:
        return Variant(GetOrdProp(instance, prop));
    case tkClass:
        return Variant(HandleOf(GetObjectProp(instance, prop)));
    case tkInt64:
        return Variant(static_cast<long long>(GetInt64Prop(instance, prop)));
    case tkFloat:
        return Variant(static_cast<double>(GetFloatProp(instance, prop)));
    case tkChar:
    case tkWChar:
        // The ordinal becomes one UTF-16 unit.
        return Variant(QString(QChar(static_cast<char16_t>(GetOrdProp(instance, prop)))));
    case tkString:
    case tkLString:
        return Variant::FromString(GetStrProp(instance, prop), varString);
    case tkWString:
    case tkUString:
        return Variant(GetStrProp(instance, prop));
    case tkVariant:
        return GetVariantProp(instance, prop);
    default:
        return Null();
    }
}

// An unsigned 32-bit property (a colour) takes every 32-bit pattern: $FF0000FF lies above the
// signed range.
int OrdinalOf(const TPropInfo* prop, const Variant& value) {
    // AsInt64 keeps values above the signed range, and the casts keep the bit pattern: 4278190335
    // ($FF0000FF) is stored as -16776961.
    if (prop->PropType()->OrdType() == otULong)
        return static_cast<int>(static_cast<uint32_t>(value.AsInt64()));
    return value.AsInteger();
}

void WritePublished(TObject* instance, const TPropInfo* prop, bool asBoolean, const Variant& value) {
    switch (prop->Kind()) {
    case tkInteger:
    case tkEnumeration:
    case tkSet:
        // A property typed fvtBool is written as 1 or 0 from the value's truth; any other ordinal
        // goes through OrdinalOf.
        SetOrdProp(instance, prop, asBoolean ? (value.AsBoolean() ? 1 : 0) : OrdinalOf(prop, value));
        break;
    case tkClass: {
        // No class is required here, so SetObjectProp decides compatibility; when it refuses the
        // object, the call raises EInvalidCast.
        TObject* object = vukObjectOf(value);
        if (!SetObjectProp(instance, prop, object))
            throw EInvalidCast(QStringLiteral("Invalid class typecast"));
        break;
    }
    case tkInt64:
        SetInt64Prop(instance, prop, value.AsInt64());
        break;
    case tkFloat:
        SetFloatProp(instance, prop, value.AsDouble());
        break;
    case tkChar:
    case tkWChar: {
        // An empty text has no first character: the property keeps its value.
        const QString text = VarToStr(value);
        if (!text.isEmpty()) SetOrdProp(instance, prop, text.at(0).unicode());
        break;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        SetStrProp(instance, prop, value.AsString());
        break;
    case tkVariant:
        SetVariantProp(instance, prop, value);
        break;
    // Unlisted kinds are ignored without error.
    default:
        break;
    }
}

} // namespace

// ParentValue holds the handle of the object the member is read on. A published helper whose
// instance is nil falls through to the callbacks. The old-style callback wins over the new one,
// and with neither the result stays Null.
Variant TvukPropertyHelper::GetValue() {
    TObject* instance = vukObjectOf(ParentValue, ClassRef);
    Variant result = Null();
    if (IsPublished && instance) {
        if (const TPropInfo* prop = PropertyOf(instance)) result = ReadPublished(instance, prop);
    } else if (OnGetValue) {
        result = OnGetValue(instance, ClassRef, UppercaseName());
    } else if (OnGetValueNew) {
        result = OnGetValueNew(instance, ClassRef, UppercaseName(), this);
    }
    // Any non-Null result other than 0 becomes true: ordinal 1 gives true, 0 gives false. Null
    // passes through unchanged.
    if (Typ == fvtBool && !result.IsNull()) result = Variant(!(result == Variant(0)));
    return result;
}

void TvukPropertyHelper::SetValue(const Variant& value) {
    // At run time an assignment to a read-only member does nothing instead of raising.
    if (IsReadOnly) return;
    TObject* instance = vukObjectOf(ParentValue, ClassRef);
    if (IsPublished && instance) {
        if (const TPropInfo* prop = PropertyOf(instance))
            WritePublished(instance, prop, Typ == fvtBool, value);
    } else if (OnSetValue) {
        OnSetValue(instance, ClassRef, UppercaseName(), value);
    } else if (OnSetValueNew) {
        OnSetValueNew(instance, ClassRef, UppercaseName(), value, this);
    }
}

// --- TvukMethodHelper

TvukMethodHelper::TvukMethodHelper(const QString& name, TvukVarType typ, const QString& typeName)
    : TvukCustomHelper(name, typ, typeName), FSetValue(Null()),
      FGetName(UppercaseName() + QLatin1String(".GET")), FSetName(UppercaseName() + QLatin1String(".SET")) {}

// The declaration is parsed into a temporary variable, which gives up its name, type, macro flag
// and parameter items. FParams is then sized with one Null per parameter, so a routine with two
// parameters gets a two-element array.
std::unique_ptr<TvukMethodHelper> TvukMethodHelper::Create(const QString& syntax, TvukScript* script) {
    std::unique_ptr<TvukCustomVariable> declaration = ParseMethodSyntax(syntax, script);
    std::unique_ptr<TvukMethodHelper> helper(
        new TvukMethodHelper(declaration->Name(), declaration->Typ, declaration->TypeName));
    helper->IsMacro = declaration->IsMacro;
    helper->Syntax = syntax;
    helper->TakeItems(*declaration);
    std::vector<Variant> empty(static_cast<size_t>(helper->ParamCount()), Null());
    helper->FParams = VarArrayOf(std::span<const Variant>(empty.data(), empty.size()));
    return helper;
}

// FConstructClass is reset on each call so a class from an earlier constructor call does not
// linger.
TObject* TvukMethodHelper::Instance() {
    FConstructClass = nullptr;
    // A constructor called on a class name: the callback makes the object.
    if (IsConstructor) {
        // A constructor reached through a class symbol has no instance. It returns nil and leaves
        // the class in FConstructClass for the callback to construct.
        if (auto* cls = dynamic_cast<TvukClassVariable*>(ParentRef)) {
            FConstructClass = cls->ClassRef;
            return nullptr;
        }
    }
    return vukObjectOf(ParentValue, ClassRef);
}

// Parameter i is copied into array element i before the host sees the array.
Variant TvukMethodHelper::CallOld(TObject* instance, const QString& name) {
    for (int i = 0; i < ParamCount(); ++i)
        VarArrayPut(FParams, Param(i)->GetValue(), {i});
    Variant result = OnCall(instance, ClassRef, name, FParams);
    // Changes the host made to the array reach the script's var arguments.
    if (VarIsArray(FParams)) {
        // Only elements up to the array's current high bound are copied back. If the host leaves a
        // shorter array, later var arguments keep their values; if it leaves no array, none are
        // copied back.
        const int high = VarArrayHighBound(FParams, 1);
        for (int i = 0; i < ParamCount() && i <= high; ++i)
            if (Param(i)->IsVarParam) Param(i)->SetValue(VarArrayGet(FParams, {i}));
    }
    return result;
}

Variant TvukMethodHelper::GetValue() {
    TObject* instance = Instance();
    // Index properties call the host with "NAME.GET" when read and "NAME.SET" when written, so one
    // callback serves both directions. Both names are built in the constructor.
    const QString& name = IndexMethod ? FGetName : UppercaseName();
    if (OnCall) return CallOld(instance, name);
    if (OnCallNew) return OnCallNew(instance, ClassRef, name, this);
    // With no callback at all, the call yields 0.
    return Variant(0);
}

void TvukMethodHelper::SetValue(const Variant& value) {
    // Only index and default properties accept assignment; assigning to any other method is
    // ignored.
    if (!IndexMethod) return;
    TObject* instance = vukObjectOf(ParentValue, ClassRef);
    if (OnCall) {
        // Old-style setters get the indexes followed by the assigned value. Cells[1, 2] := 'x'
        // passes (1, 2, 'x') under "CELLS.SET".
        std::vector<Variant> values;
        values.reserve(static_cast<size_t>(ParamCount()) + 1);
        for (int i = 0; i < ParamCount(); ++i)
            values.push_back(Param(i)->GetValue());
        values.push_back(value);
        Variant params = VarArrayOf(std::span<const Variant>(values.data(), values.size()));
        OnCall(instance, ClassRef, FSetName, params);
    } else if (OnCallNew) {
        // New-style setters read the assigned value through GetVParam(ParamCount()). The Reset
        // guard returns it to Null when the callback ends, even by an exception.
        FSetValue = value;
        struct Reset {
            Variant& Value;
            ~Reset() { Value = Null(); }
        } reset{FSetValue};
        OnCallNew(instance, ClassRef, FSetName, this);
    }
}

Variant TvukMethodHelper::GetVParam(int index) const {
    // The index just past the last parameter is the value being assigned; outside SetValue it is
    // Null.
    if (index == ParamCount()) return FSetValue;
    return GetParam(index)->GetValue();
}

void TvukMethodHelper::SetVParam(int index, const Variant& value) {
    GetParam(index)->SetValue(value);
}

// --- Components and events

TvukComponentHelper::TvukComponentHelper(TComponent* component)
    : TvukCustomHelper(component->Name(), fvtClass, component->ClassName()), FComponent(HandleOf(component)) {
}

// Returns the handle taken when the helper was made.
Variant TvukComponentHelper::GetValue() {
    return Variant(FComponent);
}

TvukEventHelper::TvukEventHelper(const QString& name, const TClass* classRef, TvukEventClass event)
    : TvukCustomHelper(name, fvtString, QString()), ClassRef(classRef), Event(event) {}

// Does nothing when there is no instance. Otherwise the assigned value is turned into text and
// used as the handler's name.
void TvukEventHelper::SetValue(const Variant& value) {
    TObject* instance = vukObjectOf(ParentValue, ClassRef);
    if (!instance) return;
    const TPropInfo* prop = GetPropInfo(instance, Name());
    const QString text = VarToStr(value);
    // The text "0", which includes the number 0, detaches the handler by writing an empty method.
    if (text == QLatin1String("0")) {
        if (prop) SetMethodProp(instance, prop, TMethod());
        return;
    }
    // Prog->Find searches this script and then its parents; a name that is not a script procedure
    // raises SEventError.
    auto* handler = Prog ? dynamic_cast<TvukProcVariable*>(Prog->Find(text)) : nullptr;
    if (!handler) throw Exception(SEventError);
    // The adapter goes into Prog's table under an empty name, so the table owns it. It is added
    // even when the object lacks the property, but it is installed only when the property exists.
    TvukCustomEvent* adapter = Prog->Add(QString(), Event(instance, handler));
    if (prop) adapter->Install(prop);
}

// --- TvukClassVariable

namespace {

// typeName is cleared first, so kinds without a type name return it empty. Enumerations named
// Boolean or bool become fvtBool, sets count as enums under their type name, and unlisted kinds
// fall back to fvtInt.
TvukVarType KindOf(const TPropInfo* prop, QString& typeName) {
    typeName.clear();
    const TTypeInfo* type = prop->PropType();
    switch (prop->Kind()) {
    case tkInteger:
        return fvtInt;
    case tkInt64:
        return fvtInt64;
    case tkEnumeration:
        typeName = type->Name();
        if (SameName(typeName, u"Boolean") || SameName(typeName, u"bool")) return fvtBool;
        return fvtEnum;
    case tkSet:
        typeName = type->Name();
        return fvtEnum;
    case tkFloat:
        return fvtFloat;
    case tkChar:
    case tkWChar:
        return fvtChar;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return fvtString;
    case tkVariant:
        return fvtVariant;
    case tkClass:
        typeName = type->ClassType() ? type->ClassType()->ClassName() : QString();
        return fvtClass;
    default:
        return fvtInt;
    }
}

} // namespace

// Members follow SortedProperties order, and method-kind (event) properties are skipped.
TvukClassVariable::TvukClassVariable(const TClass* cls, const QString& ancestor)
    : TvukCustomVariable(cls->ClassName(), fvtClass, cls->ClassName()), Ancestor(ancestor), ClassRef(cls) {
    for (const TPropInfo* prop : cls->SortedProperties()) {
        if (prop->Kind() == tkMethod) continue;
        QString typeName;
        const TvukVarType kind = KindOf(prop, typeName);
        auto member = std::make_unique<TvukPropertyHelper>(prop->Name(), kind, typeName, cls, true);
        // A property without a setter cannot be assigned: refused when the script compiles.
        member->IsReadOnly = !prop->IsWritable();
        AddMember(std::move(member));
    }
    // A single unnamed Variant parameter lets the class name be called with one argument, as
    // ClassName(x); GetValue consumes it.
    Add(std::make_unique<TvukParamItem>(QString(), fvtVariant, QString(), true, false));
}

// The argument is read and then reset to Null, so a later use without an argument gives 0. Null or
// Empty give 0. Any other value is only checked by vukObjectOf, which raises for a foreign class,
// and is returned unchanged.
Variant TvukClassVariable::GetValue() {
    TvukParamItem* param = Param(0);
    const Variant argument = param->GetValue();
    param->SetValue(Null());
    if (argument.IsNull() || argument.IsEmpty()) return Variant(0);
    vukObjectOf(argument, ClassRef);
    return argument;
}

// Members are matched with SameName, first in this class and then in each ancestor found by name
// in Prog. The search stops at an empty ancestor name, a class without a script, an unknown
// ancestor, or a class that names itself.
TvukCustomHelper* TvukClassVariable::Find(const QString& name) const {
    for (const TvukClassVariable* cls = this; cls;) {
        for (int i = 0; i < cls->MembersCount(); ++i) {
            TvukCustomHelper* member = cls->GetMembers(i);
            if (SameName(member->Name(), name)) return member;
        }
        if (cls->Ancestor.isEmpty() || !cls->Prog) break;
        const TvukClassVariable* ancestor = cls->Prog->FindClass(cls->Ancestor);
        if (ancestor == cls) break;
        cls = ancestor;
    }
    return nullptr;
}

TvukMethodHelper* TvukClassVariable::NewMethod(const QString& syntax) {
    TvukMethodHelper* method = AddMember(TvukMethodHelper::Create(syntax, Prog));
    // ClassRef lets Instance and the setters resolve ParentValue against this class.
    method->ClassRef = ClassRef;
    return method;
}

void vukSetCallback(TvukMethodHelper* method, const TvukCallMethodEvent& callEvent) {
    method->OnCall = callEvent;
}

void vukSetCallback(TvukMethodHelper* method, const TvukCallMethodNewEvent& callEvent) {
    method->OnCallNew = callEvent;
}

template <typename Event>
TvukMethodHelper* TvukClassVariable::AddMember(const QString& syntax, const Event& callEvent, MemberKind kind,
                                               bool readOnly) {
    TvukMethodHelper* method = NewMethod(syntax);
    vukSetCallback(method, callEvent);
    method->IsReadOnly = readOnly;
    method->IsConstructor = kind == mkConstructor;
    // A default property is also an index property, and DefProperty points to the latest one
    // added.
    method->IndexMethod = kind == mkIndex || kind == mkDefault;
    if (kind == mkDefault) DefProperty = method;
    return method;
}

TvukMethodHelper* TvukClassVariable::AddMethod(const QString& syntax, const TvukCallMethodEvent& callEvent) {
    return AddMember(syntax, callEvent, mkMethod);
}

TvukMethodHelper* TvukClassVariable::AddMethod(const QString& syntax,
                                               const TvukCallMethodNewEvent& callEvent) {
    return AddMember(syntax, callEvent, mkMethod);
}

// Whatever the first word is, it is replaced by "function", and the result type Constructor is
// appended.
QString TvukClassVariable::ConstructorDeclaration(const QString& syntax) {
    // "constructor Create(AOwner: TComponent)" -> "function Create(AOwner: TComponent): Constructor"
    const qsizetype blank = syntax.indexOf(u' ');
    const QString rest = blank < 0 ? QString() : syntax.mid(blank);
    return QLatin1String("function") + rest + QLatin1String(": Constructor");
}

TvukMethodHelper* TvukClassVariable::AddConstructor(const QString& syntax,
                                                    const TvukCallMethodEvent& callEvent) {
    return AddMember(ConstructorDeclaration(syntax), callEvent, mkConstructor);
}

TvukMethodHelper* TvukClassVariable::AddConstructor(const QString& syntax,
                                                    const TvukCallMethodNewEvent& callEvent) {
    return AddMember(ConstructorDeclaration(syntax), callEvent, mkConstructor);
}

// Non-published helpers go through the host callbacks. The type text is resolved with StrToVarType
// against Prog and is also kept as the type name.
TvukPropertyHelper* TvukClassVariable::NewProperty(const QString& name, const QString& typ, bool readOnly) {
    auto property = std::make_unique<TvukPropertyHelper>(name, StrToVarType(typ, Prog), typ, ClassRef, false);
    property->IsReadOnly = readOnly;
    return AddMember(std::move(property));
}

TvukPropertyHelper* TvukClassVariable::AddProperty(const QString& name, const QString& typ,
                                                   const TvukGetValueEvent& getEvent,
                                                   const TvukSetValueEvent& setEvent) {
    // A property without a setter callback is read-only.
    TvukPropertyHelper* property = NewProperty(name, typ, !setEvent);
    property->OnGetValue = getEvent;
    property->OnSetValue = setEvent;
    return property;
}

TvukPropertyHelper* TvukClassVariable::AddPropertyEx(const QString& name, const QString& typ,
                                                     const TvukGetValueNewEvent& getEvent,
                                                     const TvukSetValueNewEvent& setEvent) {
    TvukPropertyHelper* property = NewProperty(name, typ, !setEvent);
    property->OnGetValueNew = getEvent;
    property->OnSetValueNew = setEvent;
    return property;
}

QString TvukClassVariable::IndexDeclaration(const QString& name, const QString& params, const QString& typ) {
    // Parameter i is "p" + i: "function Cells(p0: Integer; p1: Integer): String".
    QStringList parameters;
    // Pieces are split on commas, empty pieces are skipped and each type is trimmed. An empty list
    // gives "function Name(): typ".
    const QStringList types = params.split(u',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < types.size(); ++i)
        parameters.append(QStringLiteral("p%1: %2").arg(i).arg(types[i].trimmed()));
    return QStringLiteral("function %1(%2): %3").arg(name, parameters.join(QLatin1String("; ")), typ);
}

TvukMethodHelper* TvukClassVariable::AddIndexProperty(const QString& name, const QString& params,
                                                      const QString& typ,
                                                      const TvukCallMethodEvent& callEvent, bool readOnly) {
    return AddMember(IndexDeclaration(name, params, typ), callEvent, mkIndex, readOnly);
}

TvukMethodHelper* TvukClassVariable::AddIndexProperty(const QString& name, const QString& params,
                                                      const QString& typ,
                                                      const TvukCallMethodNewEvent& callEvent,
                                                      bool readOnly) {
    return AddMember(IndexDeclaration(name, params, typ), callEvent, mkIndex, readOnly);
}

TvukMethodHelper* TvukClassVariable::AddDefaultProperty(const QString& name, const QString& params,
                                                        const QString& typ,
                                                        const TvukCallMethodEvent& callEvent, bool readOnly) {
    return AddMember(IndexDeclaration(name, params, typ), callEvent, mkDefault, readOnly);
}

TvukMethodHelper* TvukClassVariable::AddDefaultProperty(const QString& name, const QString& params,
                                                        const QString& typ,
                                                        const TvukCallMethodNewEvent& callEvent,
                                                        bool readOnly) {
    return AddMember(IndexDeclaration(name, params, typ), callEvent, mkDefault, readOnly);
}

TvukEventHelper* TvukClassVariable::AddEvent(const QString& name, TvukEventClass event) {
    return AddMember(std::make_unique<TvukEventHelper>(name, ClassRef, event));
}

TvukComponentHelper* TvukClassVariable::AddComponent(TComponent* component) {
    return AddMember(std::make_unique<TvukComponentHelper>(component));
}
