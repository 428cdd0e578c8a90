/*
 * Implements the script object: a symbol table of named entries kept sorted by name, the routines
 * that register classes, components, routines, constants, enumerations, variables and types in it,
 * and the adding and removing of binding modules. Each entry records its name, the object, that
 * object seen as a variable, its ownership when owned, and a serial number from a rising counter.
 * Every change to the table bumps a version counter. Lookup tries this script first, then each
 * parent in turn. Statements refer to symbols, so the destructor, Clear and RollBack drop code
 * before the symbols it uses.
 */
#include "script/vuk_iinterpreter.h"

#include "platform/Exceptions.h"
#include "platform/ObjectsNames.h"
#include "platform/TypeInfo.h"
#include "script/vuk_iinterpreter_modules.h"
#include "script/vuk_iinterpreter_statements.h"
#include "script/vuk_iinterpreter_variables.h"
#include "script/vuk_itools_types.h"

#include <algorithm>

// Type information for the three event types, looked up by name, so that they can be described to
// the type system.
template <>
const TTypeInfo* TypeInfoOf<TvukRunLineEvent>() {
    return MethodTypeInfo<TvukRunLineEvent>(QStringLiteral("TvukRunLineEvent"));
}
template <>
const TTypeInfo* TypeInfoOf<TvukGetUnitEvent>() {
    return MethodTypeInfo<TvukGetUnitEvent>(QStringLiteral("TvukGetUnitEvent"));
}
template <>
const TTypeInfo* TypeInfoOf<TvukGetVariableValueEvent>() {
    return MethodTypeInfo<TvukGetVariableValueEvent>(QStringLiteral("TvukGetVariableValueEvent"));
}

// The script starts with an empty root statement and its own line list.
TvukScript::TvukScript(TComponent* AOwner)
    : TPublished(AOwner), FStatement(std::make_unique<TvukStatement>(this, QString(), QString())),
      FLines(Construct<TStringList>()) {}

void TvukScript::DeclareClass(TDeclare& c) {
    c.Name("TvukScript");
    // The cast picks the TStrings* overload of SetLines, since a second overload takes a
    // QStringList.
    c.Property("Lines", &TvukScript::Lines,
               static_cast<void (TvukScript::*)(TStrings*)>(&TvukScript::SetLines));
    c.Property("SyntaxType", &TvukScript::SyntaxType, &TvukScript::SetSyntaxType);
    c.Property("OnGetILUnit", &TvukScript::OnGetILUnit, &TvukScript::SetOnGetILUnit);
    c.Property("OnGetUnit", &TvukScript::OnGetUnit, &TvukScript::SetOnGetUnit);
    c.Property("OnRunLine", &TvukScript::OnRunLine, &TvukScript::SetOnRunLine);
    c.Property("OnGetVarValue", &TvukScript::OnGetVarValue, &TvukScript::SetOnGetVarValue);
}

// The lines are copied, not kept. Assigning the script's own list is skipped, because otherwise
// the Clear below would empty it before the copy read from it. A null value leaves the list empty.
void TvukScript::SetLines(TStrings* value) {
    if (value == FLines.get()) return;
    FLines->BeginUpdate();
    FLines->Clear();
    if (value) FLines->AddStrings(*value);
    FLines->EndUpdate();
}

void TvukScript::SetLines(const QStringList& value) {
    FLines->BeginUpdate();
    FLines->Clear();
    FLines->AddStrings(value);
    FLines->EndUpdate();
}

TvukScript::~TvukScript() {
    SetOnRunLine(nullptr);
    // Statements refer to symbols: they go first.
    FStatement.reset();
    // Erasing from the back moves no entries. EraseAt frees each owned object only after its entry
    // is gone.
    while (!FItems.empty())
        EraseAt(Count() - 1);
}

// --- Table

int TvukScript::LowerBound(const QString& name) const {
    // A binary search by CompareNames, so the table must stay sorted by that same comparison,
    // which Insert keeps. The result is Count() when every name sorts lower.
    auto it =
        std::lower_bound(FItems.begin(), FItems.end(), name, [](const Entry& entry, const QString& key) {
            return CompareNames(entry.Name, key) < 0;
        });
    return static_cast<int>(it - FItems.begin());
}

void TvukScript::Insert(const QString& name, TvukObject* object, std::unique_ptr<TvukObject> owned) {
    // In front of the entries of the same name: the newest of a name is found first.
    const int index = LowerBound(name);
    // Symbol holds the dynamic_cast result once, null for objects that are not variables. The
    // serial only grows, so entries added after a BuildMark have serials at or above the mark.
    // Example: with entries a, b, a second b goes to index 1, ahead of the older b.
    FItems.insert(FItems.begin() + index, Entry{name, object, dynamic_cast<TvukCustomVariable*>(object),
                                                std::move(owned), FNextSerial++});
    ++FTableVersion;
}

void TvukScript::EraseAt(int index) {
    // Take the entry out before freeing it: a destructor may look at the table.
    std::unique_ptr<TvukObject> owned = std::move(FItems[static_cast<size_t>(index)].Owned);
    FItems.erase(FItems.begin() + index);
    ++FTableVersion;
    owned.reset();
}

void TvukScript::Add(const QString& name, std::unique_ptr<TvukObject> item) {
    // AddedBy takes FAddedBy, which AddRTTI sets while modules register. This is how Clear,
    // ClearRTTI and RemoveItems tell entries apart.
    TvukObject* raw = item.get();
    if (auto* symbol = dynamic_cast<TvukCustomVariable*>(raw)) symbol->AddedBy = FAddedBy;
    Insert(name, raw, std::move(item));
}

// No ownership: erasing the entry leaves the object alive.
void TvukScript::AddUnowned(const QString& name, TvukCustomVariable* item) {
    Insert(name, item, nullptr);
}

// A linear search by identity, since no name is given. It hands back the entry's ownership, which
// is empty for unowned entries. An object that is not in the table goes to vukListIndexError with
// -1.
std::unique_ptr<TvukObject> TvukScript::Remove(TvukObject* item) {
    for (int i = 0; i < Count(); ++i) {
        if (FItems[static_cast<size_t>(i)].Object == item) {
            std::unique_ptr<TvukObject> owned = std::move(FItems[static_cast<size_t>(i)].Owned);
            FItems.erase(FItems.begin() + i);
            ++FTableVersion;
            return owned;
        }
    }
    vukListIndexError(-1);
}

void TvukScript::RemoveItems(const void* owner) {
    // Backwards, so an erase does not shift the entries still to be visited. Entries that are not
    // variables are never removed here.
    for (int i = Count() - 1; i >= 0; --i) {
        const Entry& entry = FItems[static_cast<size_t>(i)];
        if (entry.Symbol && entry.Symbol->AddedBy == owner) EraseAt(i);
    }
}

void TvukScript::ClearCode() {
    FStatement->Clear();
    FUnitLines.clear();
}

void TvukScript::ClearItems(const void* owner) {
    RemoveItems(owner);
    ClearCode();
}

void TvukScript::Clear() {
    // The code goes first: it refers to the symbols freed below.
    ClearCode();
    // The index moves on only for kept entries, because erasing slides the next entry into place.
    // Modules and symbols stamped by AddRTTI stay; everything else goes, including names the host
    // added.
    for (int i = 0; i < Count();) {
        const Entry& entry = FItems[static_cast<size_t>(i)];
        const bool keep = dynamic_cast<TvukRTTIModule*>(entry.Object) ||
                          (entry.Symbol && entry.Symbol->AddedBy == vukRTTIMarker());
        if (keep)
            ++i;
        else
            EraseAt(i);
    }
    FErrorPos.clear();
    FErrorMsg.clear();
    FErrorUnit.clear();
}

TvukScript::TBuildMark TvukScript::BuildMark() const {
    // A mark holds the next serial, the statement count and a copy of the unit lines; RollBack
    // restores all three.
    return {FNextSerial, FStatement->Count(), FUnitLines};
}

void TvukScript::RollBack(const TBuildMark& mark) {
    // Statements first: they refer to the symbols.
    FStatement->Truncate(mark.Statements);
    FUnitLines = mark.UnitLines;
    // Every entry with a serial at or above the mark was added after it. Example: with a mark at
    // 10, entries 10 and 11 are erased and entry 9 stays.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems[static_cast<size_t>(i)].Serial >= mark.Serial) EraseAt(i);
}

TvukObject* TvukScript::GetItem(int index) const {
    if (index < 0 || index >= Count()) vukListIndexError(index);
    return FItems[static_cast<size_t>(index)].Object;
}

const QString& TvukScript::GetItemName(int index) const {
    if (index < 0 || index >= Count()) vukListIndexError(index);
    return FItems[static_cast<size_t>(index)].Name;
}

TvukCustomVariable* TvukScript::FindLocal(const QString& name) const {
    const int index = LowerBound(name);
    // LowerBound lands on the first and newest entry of the name, or else on a later name or the
    // end; the compare rejects those cases. An entry of that name that is not a variable gives
    // null.
    if (index >= Count()) return nullptr;
    const Entry& entry = FItems[static_cast<size_t>(index)];
    if (CompareNames(entry.Name, name) != 0) return nullptr;
    return entry.Symbol;
}

TvukCustomVariable* TvukScript::Find(const QString& name) const {
    // A parent is searched only when nothing nearer matches, so a name in this script hides the
    // same name in a parent.
    for (const TvukScript* script = this; script; script = script->FParent)
        if (TvukCustomVariable* symbol = script->FindLocal(name)) return symbol;
    return nullptr;
}

TvukClassVariable* TvukScript::FindClass(const QString& name) const {
    return dynamic_cast<TvukClassVariable*>(Find(name));
}

Variant TvukScript::GetVariable(const QString& name) const {
    TvukCustomVariable* symbol = Find(name);
    // Null() when no symbol of that name exists here or in any parent.
    return symbol ? symbol->GetValue() : Null();
}

void TvukScript::SetVariable(const QString& name, const Variant& value) {
    // An existing symbol is set, possibly a parent's; otherwise a Variant variable is added to
    // this script.
    if (TvukCustomVariable* symbol = Find(name))
        symbol->SetValue(value);
    else
        AddVariable(name, QStringLiteral("Variant"), value);
}

// --- Registration

TvukClassVariable* TvukScript::AddClass(const TClass* cls, const QString& ancestor) {
    // A class name already visible, here or in a parent, gives null and adds nothing.
    if (Find(cls->ClassName())) return nullptr;
    auto symbol = std::make_unique<TvukClassVariable>(cls, ancestor);
    symbol->Prog = this;
    // The new class takes its ancestor's default property when the ancestor is registered.
    if (TvukClassVariable* parentClass = FindClass(ancestor)) symbol->DefProperty = parentClass->DefProperty;
    return Add(cls->ClassName(), std::move(symbol));
}

void TvukScript::AddComponent(TComponent* form) {
    if (!form) return;
    TvukClassVariable* cls = FindClass(form->ClassName());
    if (!cls) {
        // Forms and data modules are registered on the fly; other components are not.
        for (const QString& ancestor : {QStringLiteral("TForm"), QStringLiteral("TDataModule")}) {
            const TClass* base = GetClass(ancestor);
            if (base && form->InheritsFrom(base)) {
                cls = AddClass(form->ClassType(), ancestor);
                break;
            }
        }
        if (!cls) return;
    }
    // Each owned component is added to the class, then the form itself as an object variable under
    // its name; AddVariable skips that step when the name is already visible.
    for (TComponent* component : form->ComponentList())
        cls->AddComponent(component);
    AddObject(form->Name(), form);
}

void TvukScript::AddForm(TComponent* form) {
    AddComponent(form);
}

template <typename Event>
void TvukScript::AddRoutine(const QString& syntax, const Event& callEvent, const QString& category,
                            const QString& description) {
    // Create reads the signature text; the name comes from it, and an empty description falls back
    // to that name.
    std::unique_ptr<TvukMethodHelper> method = TvukMethodHelper::Create(syntax, this);
    vukSetCallback(method.get(), callEvent);
    method->Category = category;
    method->Description = description.isEmpty() ? method->Name() : description;
    const QString name = method->Name();
    Add(name, std::move(method));
}

void TvukScript::AddMethod(const QString& syntax, const TvukCallMethodNewEvent& callEvent,
                           const QString& category, const QString& description) {
    AddRoutine(syntax, callEvent, category, description);
}

void TvukScript::AddMethod(const QString& syntax, const TvukCallMethodEvent& callEvent,
                           const QString& category, const QString& description) {
    AddRoutine(syntax, callEvent, category, description);
}

void TvukScript::AddObject(const QString& name, TObject* obj) {
    // A null object still registers, with the type TObject.
    AddVariable(name, obj ? obj->ClassName() : QStringLiteral("TObject"), Variant(HandleOf(obj)));
}

void TvukScript::AddConst(const QString& name, const QString& typ, const Variant& value) {
    // An existing name, even a parent's, stops the constant, so the first definition stays.
    if (Find(name)) return;
    auto constant = std::make_unique<TvukVariable>(name, StrToVarType(typ, this), typ);
    constant->SetValue(value);
    constant->IsReadOnly = true;
    Add(name, std::move(constant));
}

namespace {

void AddEnumeration(TvukScript* script, const QString& typ, const QString& names, bool asSet) {
    script->Add(typ, std::make_unique<TvukVariable>(typ, fvtEnum, typ));
    // The names are a comma text; empty items name nothing.
    TStringList items;
    items.SetCommaText(names);
    // Enumerations count 0, 1, 2; sets use bits 1, 2, 4. Example: "Red, , Green" as a set gives
    // Red=1 and Green=2, because the empty item is skipped before the value moves on.
    int value = asSet ? 1 : 0;
    for (int i = 0; i < items.Count(); ++i) {
        const QString name = items.Get(i).trimmed();
        if (name.isEmpty()) continue;
        auto item = std::make_unique<TvukVariable>(name, fvtEnum, typ);
        item->SetValue(Variant(value));
        item->IsReadOnly = true;
        // Added without the Find check that other routines use, so an item that repeats an
        // existing name hides that name instead of being skipped.
        script->Add(name, std::move(item));
        value = asSet ? value * 2 : value + 1;
    }
}

} // namespace

void TvukScript::AddEnum(const QString& typ, const QString& names) {
    AddEnumeration(this, typ, names, false);
}

void TvukScript::AddEnumSet(const QString& typ, const QString& names) {
    AddEnumeration(this, typ, names, true);
}

void TvukScript::AddVariable(const QString& name, const QString& typ, const Variant& value) {
    if (Find(name)) return;
    auto variable = std::make_unique<TvukVariable>(name, StrToVarType(typ, this), typ);
    variable->SetValue(value);
    // The script's current value handler is copied into the new variable.
    variable->OnGetVarValue = FOnGetVarValue;
    Add(name, std::move(variable));
}

void TvukScript::AddType(const QString& typeName, TvukVarType parentType) {
    if (Find(typeName)) return;
    Add(typeName, std::make_unique<TvukTypeVariable>(typeName, parentType, QString()));
}

// --- Binding modules

void TvukScript::AddRTTI() {
    if (FRTTIAdded) return;
    TvukRTTIModuleList* modules = vukRTTIModules();
    FAddedBy = vukRTTIMarker();
    // The guard resets FAddedBy on every exit, including an exception from a module, so later
    // additions are not stamped as bindings.
    struct ResetOwner {
        TvukScript* Script;
        ~ResetOwner() { Script->FAddedBy = nullptr; }
    } reset{this};
    for (int i = 0; modules && i < modules->Count(); ++i)
        Add(QString(), (*modules)[i](this));
    FRTTIAdded = true;
}

void TvukScript::ClearRTTI() {
    if (!FRTTIAdded) return;
    for (int i = Count() - 1; i >= 0; --i) {
        const Entry& entry = FItems[static_cast<size_t>(i)];
        // The same test that Clear uses to keep entries, used here to remove them.
        if (dynamic_cast<TvukRTTIModule*>(entry.Object) ||
            (entry.Symbol && entry.Symbol->AddedBy == vukRTTIMarker()))
            EraseAt(i);
    }
    FRTTIAdded = false;
}
