#pragma once
// Host classes: the class symbol TvukClassVariable with its members (properties, methods,
// owned components, events) and the operations with which binding modules and the report
// describe host classes to scripts.
//
// Objects travel in script values as their handles. Every use of a handle as an object goes
// through vukObjectOf, which accepts nil and raises for a handle that names no live object or
// an object of another class; no stale or forged reference reaches a callback.
#include "platform/Objects.h"
#include "script/vuk_iinterpreter_symbols.h"

#include <functional>
#include <memory>

class TComponent;
class TPropInfo;
class TvukCustomEvent;
class TvukMethodHelper;
class TvukProcVariable;
class TvukPropertyHelper;

// Host callbacks. Names arrive in upper case; indexed-property accessors with ".GET" or ".SET"
// appended. `classType` is the class under which the member was registered. The instance is
// nullptr for nil and for free routines: a callback must test it.
using TvukCallMethodEvent = std::function<Variant(TObject* instance, const TClass* classType,
                                                  const QString& methodName, Variant& params)>;
using TvukCallMethodNewEvent = std::function<Variant(TObject* instance, const TClass* classType,
                                                     const QString& methodName, TvukMethodHelper* caller)>;
using TvukGetValueEvent =
    std::function<Variant(TObject* instance, const TClass* classType, const QString& propName)>;
using TvukSetValueEvent = std::function<void(TObject* instance, const TClass* classType,
                                             const QString& propName, const Variant& value)>;
using TvukGetValueNewEvent = std::function<Variant(TObject* instance, const TClass* classType,
                                                   const QString& propName, TvukPropertyHelper* caller)>;
using TvukSetValueNewEvent =
    std::function<void(TObject* instance, const TClass* classType, const QString& propName,
                       const Variant& value, TvukPropertyHelper* caller)>;
// The adapter class of an event member: makes the adapter for an instance and a handler.
using TvukEventClass = std::unique_ptr<TvukCustomEvent> (*)(TObject* instance, TvukProcVariable* handler);

// The live object a script value names: nullptr for nil (0, Null, Empty); raises
// EInvalidPointer for a handle of no live object and EInvalidCast for an object that does not
// inherit from `required` (when given).
TObject* vukObjectOf(const Variant& value, const TClass* required = nullptr);
// Whether the value names a live object of the class symbol's class or a descendant; a null or
// dead reference gives false.
bool vukIsInstanceOf(const Variant& object, TvukCustomVariable* classSymbol);

// A property member: a published property read and written through the reflection tables, or
// one served by host callbacks.
class TvukPropertyHelper : public TvukCustomHelper {
public:
    TvukPropertyHelper(const QString& name, TvukVarType typ, const QString& typeName, const TClass* classRef,
                       bool isPublished);

    Variant GetValue() override;
    void SetValue(const Variant& value) override;

    const TClass* ClassRef;
    bool IsPublished;
    TvukGetValueEvent OnGetValue;
    TvukSetValueEvent OnSetValue;
    TvukGetValueNewEvent OnGetValueNew;
    TvukSetValueNewEvent OnSetValueNew;

private:
    const TPropInfo* PropertyOf(TObject* instance);
    const TClass* FCachedClass = nullptr;
    const TPropInfo* FCachedProp = nullptr;
};

// A method, constructor, indexed property or free routine, made from its declaration text.
class TvukMethodHelper : public TvukCustomHelper {
public:
    static std::unique_ptr<TvukMethodHelper> Create(const QString& syntax, TvukScript* script);

    // Calls the host with the arguments already in the parameters.
    Variant GetValue() override;
    // A write to an indexed property ("...SET"); other members ignore writes.
    void SetValue(const Variant& value) override;

    // For new-style callbacks: the argument at a position; the parameter count gives the value
    // being assigned by an indexed write.
    Variant GetVParam(int index) const;
    // Returns a var argument to the script.
    void SetVParam(int index, const Variant& value);
    // While a constructor is called on a class name: the class the script named, which the
    // callback creates (the instance is nullptr then); nullptr otherwise.
    const TClass* ConstructClass() const noexcept { return FConstructClass; }

    QString Category;
    const TClass* ClassRef = nullptr;
    QString Description;
    bool IndexMethod = false;
    bool IsConstructor = false;
    TvukCallMethodEvent OnCall;
    TvukCallMethodNewEvent OnCallNew;
    QString Syntax;

private:
    TvukMethodHelper(const QString& name, TvukVarType typ, const QString& typeName);
    TObject* Instance();
    Variant CallOld(TObject* instance, const QString& name);

    Variant FSetValue;
    Variant FParams; // the argument array of old-style callbacks, kept between calls
    const TClass* FConstructClass = nullptr;
    QString FGetName;
    QString FSetName;
};

// A component owned by a form or data module: reading yields its handle.
class TvukComponentHelper : public TvukCustomHelper {
public:
    explicit TvukComponentHelper(TComponent* component);
    Variant GetValue() override;

private:
    int FComponent; // the handle: a freed component reads as a dead reference
};

// An event property: assigning a script procedure's name installs an adapter that calls it.
class TvukEventHelper : public TvukCustomHelper {
public:
    TvukEventHelper(const QString& name, const TClass* classRef, TvukEventClass event);

    Variant GetValue() override { return Variant(QString()); }
    void SetValue(const Variant& value) override;

    const TClass* ClassRef;
    TvukEventClass Event;
};

// Stores a callback of either style in the member.
void vukSetCallback(TvukMethodHelper* method, const TvukCallMethodEvent& callEvent);
void vukSetCallback(TvukMethodHelper* method, const TvukCallMethodNewEvent& callEvent);

// The script-side description of a host class.
class TvukClassVariable : public TvukCustomVariable {
public:
    // Its published properties (not events) become members at once, sorted by name.
    TvukClassVariable(const TClass* cls, const QString& ancestor);

    // A typecast: the argument unchanged (checked to be nil or a live object of the class);
    // without argument, 0: the constructor member that follows makes the object.
    Variant GetValue() override;

    TvukMethodHelper* AddMethod(const QString& syntax, const TvukCallMethodEvent& callEvent);
    TvukMethodHelper* AddMethod(const QString& syntax, const TvukCallMethodNewEvent& callEvent);
    TvukMethodHelper* AddConstructor(const QString& syntax, const TvukCallMethodEvent& callEvent);
    TvukMethodHelper* AddConstructor(const QString& syntax, const TvukCallMethodNewEvent& callEvent);
    // Read-only exactly when no setter is given.
    TvukPropertyHelper* AddProperty(const QString& name, const QString& typ,
                                    const TvukGetValueEvent& getEvent,
                                    const TvukSetValueEvent& setEvent = nullptr);
    TvukPropertyHelper* AddPropertyEx(const QString& name, const QString& typ,
                                      const TvukGetValueNewEvent& getEvent,
                                      const TvukSetValueNewEvent& setEvent = nullptr);
    // `params` is a comma text of index types.
    TvukMethodHelper* AddIndexProperty(const QString& name, const QString& params, const QString& typ,
                                       const TvukCallMethodEvent& callEvent, bool readOnly = false);
    TvukMethodHelper* AddIndexProperty(const QString& name, const QString& params, const QString& typ,
                                       const TvukCallMethodNewEvent& callEvent, bool readOnly = false);
    TvukMethodHelper* AddDefaultProperty(const QString& name, const QString& params, const QString& typ,
                                         const TvukCallMethodEvent& callEvent, bool readOnly = false);
    TvukMethodHelper* AddDefaultProperty(const QString& name, const QString& params, const QString& typ,
                                         const TvukCallMethodNewEvent& callEvent, bool readOnly = false);
    TvukEventHelper* AddEvent(const QString& name, TvukEventClass event);
    TvukComponentHelper* AddComponent(TComponent* component);

    // The first member of the name in member order, else the ancestors' (case ignored).
    TvukCustomHelper* Find(const QString& name) const;
    int MembersCount() const noexcept { return FMembers.Count(); }
    TvukCustomHelper* GetMembers(int index) const {
        return static_cast<TvukCustomHelper*>(FMembers.ItemAt(index));
    }

    QString Ancestor;
    const TClass* ClassRef;
    TvukCustomHelper* DefProperty = nullptr; // one of the members
    TvukScript* Prog = nullptr;              // the script that registered the class

private:
    template <typename T>
    T* AddMember(std::unique_ptr<T> member) {
        return FMembers.Add(std::move(member));
    }
    enum MemberKind { mkMethod, mkConstructor, mkIndex, mkDefault };
    TvukMethodHelper* NewMethod(const QString& syntax);
    template <typename Event>
    TvukMethodHelper* AddMember(const QString& syntax, const Event& callEvent, MemberKind kind,
                                bool readOnly = false);
    TvukPropertyHelper* NewProperty(const QString& name, const QString& typ, bool readOnly);
    static QString IndexDeclaration(const QString& name, const QString& params, const QString& typ);
    static QString ConstructorDeclaration(const QString& syntax);

    TvukItemList FMembers;
};
