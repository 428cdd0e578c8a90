// Property lists of one object and of a selection, and the choice of an editor per property.
#include "report/qorDsgnIntf_props.h"

#include "platform/ObjectsNames.h"
#include "report/qorClass.h"
#include "report/qorDsgnIntf.h"

#include <QHash>
#include <QSet>

namespace {

// How an item is matched across the lists of a selection: kind, name with its case, and for
// set elements the element.
struct TItemKey {
    TTypeKind Kind;
    QString Name;
    int Element;
    bool operator==(const TItemKey&) const = default;
};
// Mixes all three fields, so items that compare equal under the defaulted == land in the same QSet
// or QHash bucket.
size_t qHash(const TItemKey& key, size_t seed = 0) {
    return qHashMulti(seed, static_cast<int>(key.Kind), key.Name, key.Element);
}

// Element is -1 for every editor that is not a set element. A set's own item therefore never
// matches one of its element items, and element items of one set differ by their ordinal.
TItemKey KeyOf(TqorPropertyItem* item) {
    TqorPropertyEditor* editor = item->Editor();
    const TPropInfo* prop = editor->GetPropInfo();
    auto* element = ObjectAs<TqorSetElementProperty>(editor);
    return {prop->Kind(), prop->Name(), element ? element->Element : -1};
}

// Script events of report objects are strings whose type is named "Tqor...Event".
bool IsScriptEventType(const QString& typeName) {
    // Case is ignored for both checks, and the first "event" must sit at the very end.
    // "TqorClickEvent" lowers to "tqorclickevent", 14 characters, with "event" at 9 = 14 - 5, so
    // it counts.
    const QString lower = typeName.toLower();
    return lower.startsWith(u"tqor") && lower.indexOf(u"event") == lower.size() - 5;
}

// Sets and class-typed properties are decided in AddProperty. Every kind not listed here gets
// nullptr, which leaves its item without an editor.
const TClass* DefaultEditorOf(TTypeKind kind) {
    switch (kind) {
    case tkInteger:
        return TqorIntegerProperty::StaticClass();
    case tkChar:
    case tkWChar:
        return TqorCharProperty::StaticClass();
    case tkEnumeration:
        return TqorEnumProperty::StaticClass();
    case tkFloat:
        return TqorFloatProperty::StaticClass();
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return TqorStringProperty::StaticClass();
    default:
        return nullptr;
    }
}

} // namespace

// Script event types go straight to the event editor item. Otherwise items are scanned from the
// last registered. A class-bound item matches on class ancestry and property name alone, without
// looking at the type. A type-only item with a name matches type and name. A type-only item
// without a name is kept as fallback, and -1 means no item fits, so the caller uses its default.
int qorPropertyEditorIndex(const TTypeInfo* type, const TClass* cls, const QString& name) {
    TqorPropertyEditorCollection* editors = qorPropertyEditors();
    if (IsScriptEventType(type->Name())) return editors->EventEditorItem();
    int typeOnly = -1;
    for (int i = editors->Count() - 1; i >= 0; --i) {
        const TqorPropertyEditorItem* item = editors->Items(i);
        if (!item->ComponentClass) {
            if (item->PropertyType != type) continue;
            if (item->PropertyName.isEmpty())
                typeOnly = i; // the earliest such item wins unless something more specific does
            else if (SameName(item->PropertyName, name))
                return i;
        } else if (cls && cls->InheritsFrom(item->ComponentClass) && SameName(item->PropertyName, name)) {
            return i;
        }
    }
    return typeOnly;
}

// ---- TqorPropertyItem

void TqorPropertyItem::DeclareClass(TDeclare& c) {
    c.Name("TqorPropertyItem");
}

TqorPropertyItem::TqorPropertyItem(TCollection* collection) : TPublished(collection) {}

TqorPropertyItem::~TqorPropertyItem() = default;

// ---- TqorPropertyList

void TqorPropertyList::DeclareClass(TDeclare& c) {
    c.Name("TqorPropertyList");
}

// FDesigner is passed to every editor and sub-list this list makes.
TqorPropertyList::TqorPropertyList(TqorCustomDesigner* designer)
    : TPublished(TqorPropertyItem::StaticClass()), FDesigner(designer) {}

TqorPropertyItem* TqorPropertyList::Items(int index) const {
    return static_cast<TqorPropertyItem*>(TCollection::Items(index));
}

// Clears first, so calling it again replaces the items, and a null object leaves the list empty.
// Items whose property got no editor are removed afterwards, from the end so the remaining indices
// stay valid.
void TqorPropertyList::SetComponent(TPersistent* value) {
    Clear();
    FComponent = value;
    if (!value) return;
    for (const TPropInfo* prop : value->ClassType()->SortedProperties())
        AddProperty(value, prop);
    for (int i = Count() - 1; i >= 0; --i)
        if (!Items(i)->Editor()) Delete(i);
}

// The default follows the type kind, then sets, then class types: component classes become
// references by name, other persistent classes sub-object editors. The item is added even without
// an editor; SetComponent removes it later.
void TqorPropertyList::AddProperty(TPersistent* component, const TPropInfo* prop) {
    const TTypeKind kind = prop->Kind();
    const TClass* defaultClass = DefaultEditorOf(kind);
    if (kind == tkSet) defaultClass = TqorSetProperty::StaticClass();
    const TClass* valueClass = kind == tkClass ? prop->PropType()->ClassType() : nullptr;
    if (valueClass) {
        if (valueClass->InheritsFrom(TComponent::StaticClass()))
            defaultClass = TqorComponentProperty::StaticClass();
        else if (valueClass->InheritsFrom(TPersistent::StaticClass()))
            defaultClass = TqorClassProperty::StaticClass();
    }
    auto* item = Add<TqorPropertyItem>();
    if (!defaultClass) return;
    item->FEditor.reset(CreateEditor(component, prop, defaultClass));
    if (!item->FEditor) return;
    if (kind == tkSet) {
        // A set gets a sub-list over the same object, with one item per element.
        item->FSubProperty = SubList(component);
        item->FSubProperty->FillSetElements(component, prop);
    } else if (defaultClass == TqorClassProperty::StaticClass()) {
        auto* sub = ObjectAs<TPersistent>(GetObjectProp(component, prop));
        // A sub-object met again up the chain would list itself without end.
        if (!sub || InParentChain(sub)) return;
        item->FSubProperty = SubList(sub);
        item->FSubProperty->SetComponent(sub);
        // A sub-object with no listable property gets no sub-list.
        if (item->FSubProperty->Count() == 0) item->FSubProperty.reset();
    }
}

// One item per ordinal from the element type's MinValue to MaxValue. For example, Min 0 and Max 2
// give items for elements 0, 1 and 2, each with its own editor on the same object and property.
void TqorPropertyList::FillSetElements(TPersistent* component, const TPropInfo* prop) {
    const TTypeInfo* elementType = prop->PropType()->CompType();
    for (int element = elementType->MinValue(); element <= elementType->MaxValue(); ++element) {
        auto* item = Add<TqorPropertyItem>();
        TqorPropertyEditor* editor = CreateEditor(component, prop, TqorSetElementProperty::StaticClass());
        auto* elementEditor = ObjectAs<TqorSetElementProperty>(editor);
        if (!elementEditor) {
            // Only element editors know which element they edit.
            FreeObject(editor);
            elementEditor = Construct<TqorSetElementProperty>(FDesigner);
            elementEditor->AddComponent(component, prop);
        }
        elementEditor->Element = element;
        item->FEditor.reset(elementEditor);
    }
}

// A registered editor for the property's type, the object's class and the property name wins over
// defaultClass. The result is nullptr when neither gives a class or the class is not a
// TqorPropertyEditor. The new editor is created with the designer as owner and holds just this one
// object.
TqorPropertyEditor* TqorPropertyList::CreateEditor(TPersistent* component, const TPropInfo* prop,
                                                   const TClass* defaultClass) {
    const int index = qorPropertyEditorIndex(prop->PropType(), component->ClassType(), prop->Name());
    const TClass* editorClass = index < 0 ? defaultClass : qorPropertyEditors()->Items(index)->EditorClass;
    if (!editorClass || !editorClass->InheritsFrom(TqorPropertyEditor::StaticClass())) return nullptr;
    auto* editor = static_cast<TqorPropertyEditor*>(editorClass->Create(FDesigner));
    editor->AddComponent(component, prop);
    return editor;
}

// The parent link lets InParentChain walk up; the caller fills the list afterwards.
TObjectPtr<TqorPropertyList> TqorPropertyList::SubList(TPersistent* component) {
    TObjectPtr<TqorPropertyList> sub(Construct<TqorPropertyList>(FDesigner));
    sub->FParent = this;
    sub->FComponent = component;
    return sub;
}

// Checks this list's own object too, then each parent's.
bool TqorPropertyList::InParentChain(const TPersistent* component) const {
    for (const TqorPropertyList* list = this; list; list = list->FParent)
        if (list->FComponent == component) return true;
    return false;
}

// Deletes, from the end, each item whose editor lacks paMultiSelect or whose key the other list
// does not have. It is called both ways before AddTargets, so both lists hold the same keys.
void TqorPropertyList::KeepCommon(const TqorPropertyList& other) {
    QSet<TItemKey> present;
    for (int i = 0; i < other.Count(); ++i)
        present.insert(KeyOf(other.Items(i)));
    for (int i = Count() - 1; i >= 0; --i) {
        TqorPropertyItem* item = Items(i);
        if (!item->Editor()->GetAttributes().Contains(paMultiSelect) || !present.contains(KeyOf(item)))
            Delete(i);
    }
}

// For each item, finds the other list's item with the same key and appends all of its objects to
// this item's editor, so one SetValue writes every object. The first object stays the one values
// are read from. Sub-lists are trimmed to each other and merged the same way, down the tree.
void TqorPropertyList::AddTargets(TqorPropertyList& other) {
    QHash<TItemKey, TqorPropertyItem*> byKey;
    for (int i = 0; i < other.Count(); ++i)
        byKey.insert(KeyOf(other.Items(i)), other.Items(i));
    for (int i = Count() - 1; i >= 0; --i) {
        TqorPropertyItem* item = Items(i);
        TqorPropertyItem* match = byKey.value(KeyOf(item));
        if (!match) {
            Delete(i);
            continue;
        }
        TqorPropertyEditor* from = match->Editor();
        for (int k = 0; k < from->ComponentCount(); ++k)
            item->Editor()->AddComponent(from->GetComponent(k), from->GetPropInfo(k));
        TqorPropertyList* sub = item->SubProperty();
        if (!sub) continue;
        if (!match->SubProperty()) {
            // A sub-list would write only some of the objects.
            item->FSubProperty.reset();
            continue;
        }
        sub->KeepCommon(*match->SubProperty());
        match->SubProperty()->KeepCommon(*sub);
        sub->AddTargets(*match->SubProperty());
    }
}

// Builds one list per object, then takes the first as the result. The first loop shrinks the
// result to the keys every object has. The second loop trims each other list to the result, merges
// its objects into the result's editors and frees it. For objects A, B and C, the result holds A's
// items with editors on A, B and C in that order. An empty selection gives nullptr.
TObjectPtr<TqorPropertyList> qorCreatePropertyList(const QList<TPersistent*>& objects,
                                                   TqorCustomDesigner* designer) {
    if (objects.isEmpty()) return nullptr;
    std::vector<TObjectPtr<TqorPropertyList>> lists;
    lists.reserve(static_cast<size_t>(objects.size()));
    for (TPersistent* object : objects) {
        lists.emplace_back(Construct<TqorPropertyList>(designer));
        lists.back()->SetComponent(object);
    }
    TObjectPtr<TqorPropertyList> result = std::move(lists.front());
    for (size_t i = 1; i < lists.size(); ++i)
        result->KeepCommon(*lists[i]);
    for (size_t i = 1; i < lists.size(); ++i) {
        lists[i]->KeepCommon(*result);
        result->AddTargets(*lists[i]);
        lists[i].reset();
    }
    return result;
}
