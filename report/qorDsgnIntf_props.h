#pragma once
// Property lists: what the object inspector shows for one object or for a selection. A list
// holds one item per published property (sorted by name) with the editor chosen for it;
// persistent sub-objects and sets carry a sub-list (the sub-object's properties, the set's
// elements). Everything comes from the classes' reflection tables.
//
//     TObjectPtr<TqorPropertyList> list = qorCreatePropertyList({memo, picture}, designer);
//     for (int i = 0; i < list->Count(); ++i) {
//         TqorPropertyEditor* editor = list->Items(i)->Editor();
//         show(editor->GetName(), editor->GetValue());   // the first object's value
//     }
//     list->Items(0)->Editor()->SetValue(text);          // written to both objects
//
// The editor of a property comes from the registry `qorPropertyEditors` (report/qorDsgnIntf.h)
// when an item there matches, else from its type kind: integers, characters, enumerations,
// floats, strings, sets, component references and persistent sub-objects have one; variants,
// 64-bit integers and events have none and are not listed.
#include "platform/Collection.h"
#include "report/qorDsgnIntf_editors.h"

#include <QList>

class TqorPropertyList;

class TqorPropertyItem : public TPublished<TqorPropertyItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPropertyItem(TCollection* collection = nullptr);
    ~TqorPropertyItem() override;

    TqorPropertyEditor* Editor() const { return FEditor.get(); }
    // The sub-object's properties or the set's elements; nullptr for other items.
    TqorPropertyList* SubProperty() const { return FSubProperty.get(); }
    bool Expanded = false; // kept for the inspector

private:
    friend class TqorPropertyList;
    TObjectPtr<TqorPropertyEditor> FEditor;
    TObjectPtr<TqorPropertyList> FSubProperty;
};

class TqorPropertyList : public TPublished<TqorPropertyList, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorPropertyList(TqorCustomDesigner* designer = nullptr);
    TqorPropertyItem* Items(int index) const;

    TPersistent* Component() const { return FComponent; }
    // Clears the list and fills it with the object's properties (nothing for nullptr).
    void SetComponent(TPersistent* value);
    TqorCustomDesigner* Designer() const { return FDesigner; }
    // The list this one is a sub-list of.
    TqorPropertyList* Parent() const { return FParent; }

    // Keeps the items with a multi-select editor whose property `other` lists too (same kind,
    // same name with its case); the order stays.
    void KeepCommon(const TqorPropertyList& other);
    // Adds the objects `other` edits to the editors of this list, item by matching item and
    // through the sub-lists. Items `other` cannot match go, since they could not edit all.
    void AddTargets(TqorPropertyList& other);

private:
    void AddProperty(TPersistent* component, const TPropInfo* prop);
    void FillSetElements(TPersistent* component, const TPropInfo* prop);
    // A new editor of the registered class, else of `defaultClass`; nullptr when the
    // registry hides the property.
    TqorPropertyEditor* CreateEditor(TPersistent* component, const TPropInfo* prop,
                                     const TClass* defaultClass);
    TObjectPtr<TqorPropertyList> SubList(TPersistent* component);
    bool InParentChain(const TPersistent* component) const;

    TPersistent* FComponent = nullptr;
    TqorCustomDesigner* FDesigner;
    TqorPropertyList* FParent = nullptr;
};

// The index of the registry item that decides the editor of property `name` of type `type`
// on an object of class `cls`, or -1 for the default by type. Report-object script events
// (string types named "Tqor...Event") go to the event editor.
int qorPropertyEditorIndex(const TTypeInfo* type, const TClass* cls, const QString& name);

// The property list of a selection: the properties every object has with a multi-select
// editor, whose editors read the first object and write all. Nullptr for no objects.
TObjectPtr<TqorPropertyList> qorCreatePropertyList(const QList<TPersistent*>& objects,
                                                   TqorCustomDesigner* designer);
