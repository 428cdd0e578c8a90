#pragma once
// The registries through which the designer, the add-in objects and the export filters
// announce themselves: report object classes with their toolbar categories (`qorObjects`),
// component editors (`qorComponentEditors`), property editors (`qorPropertyEditors`), export
// filter instances (`qorExportFilters`) and wizards (`qorWizards`), plus `qorHideProperties`
// and the base class of component editors.
//
// Each accessor returns the one registry of its kind, made empty on first use and freed at
// shutdown. The registries own their items; the classes, bitmaps and filters the items refer
// to belong to others. Removing items keeps the order of the rest.
//
//     qorObjects()->RegisterObject(TqorMemoView::StaticClass(), nullptr, QString());
//     qorComponentEditors()->Register(TqorMemoView::StaticClass(), &MakeMemoEditor);
//     std::unique_ptr<TqorComponentEditor> editor(
//         qorComponentEditors()->GetComponentEditor(memo, designer, menu));
#include "platform/Collection.h"
#include "platform/TypeInfoSet.h"

#include <QString>
#include <cstdint>
#include <memory>

class TBitmap;
class TMenuItem;
class TPopupMenu;
class TTypeInfo;
class TqorComponent;
class TqorCustomDesigner;
class TqorCustomExportFilter;

enum TqorObjectCategory { ctData, ctReport, ctDialog, ctDMP };
using TqorObjectCategories = TSet<TqorObjectCategory>;

// ---- objects

class TqorObjectItem : public TPublished<TqorObjectItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    const TClass* ClassRef = nullptr; // nullptr for a category entry
    TBitmap* ButtonBmp = nullptr;
    int ButtonImageIndex = -1;
    QString ButtonHint;
    QString CategoryName;
    uint16_t Flags = 0;
    TqorObjectCategories Category;
};

class TqorObjectCollection : public TPublished<TqorObjectCollection, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorObjectCollection();
    TqorObjectItem* Items(int index) const;

    // Ignored when the class is registered already with the same flags. A class is also
    // registered with the class registry, so templates create it by name. An empty category
    // of a class is derived: data for datasets and databases, dialog for dialog controls and
    // components, report for everything else.
    void RegisterObject1(const TClass* classRef, TBitmap* buttonBmp, const QString& buttonHint = QString(),
                         const QString& categoryName = QString(), uint16_t flags = 0, int imageIndex = -1,
                         TqorObjectCategories category = {});
    void RegisterObject(const TClass* classRef, TBitmap* buttonBmp, const QString& categoryName = QString());
    // A toolbar category with its button.
    void RegisterCategory(const QString& categoryName, TBitmap* buttonBmp, const QString& buttonHint,
                          int imageIndex = -1);
    void Unregister(const TClass* classRef);
};

// ---- component editors

// Edits a report object from the designer: a dialog (Edit) and items of its popup menu
// (GetMenuItems, then Execute with the picked item's tag and checked state).
class TqorComponentEditor : public TPublished<TqorComponentEditor, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    TqorComponentEditor(TqorComponent* component, TqorCustomDesigner* designer, TPopupMenu* menu);

    virtual bool Edit() { return false; }
    virtual bool HasEditor() { return false; }
    virtual void GetMenuItems() {}
    virtual bool Execute(int tag, bool checked);

    // A new item of Menu (owned by it) with the caption, tag and checked state.
    TMenuItem* AddItem(const QString& caption, int tag, bool checked = false);

    TqorComponent* Component() const { return FComponent; }
    TqorCustomDesigner* Designer() const { return FDesigner; }
    TPopupMenu* Menu() const { return FMenu; }

private:
    TqorComponent* FComponent;
    TqorCustomDesigner* FDesigner;
    TPopupMenu* FMenu;
};

// The "class" of a component editor: makes an editor for the three references.
using TqorComponentEditorClass = TqorComponentEditor* (*)(TqorComponent* component,
                                                          TqorCustomDesigner* designer, TPopupMenu* menu);
// The factory of an editor class E.
template <typename E>
TqorComponentEditor* qorMakeComponentEditor(TqorComponent* component, TqorCustomDesigner* designer,
                                            TPopupMenu* menu) {
    return new E(component, designer, menu);
}

class TqorComponentEditorItem : public TPublished<TqorComponentEditorItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    const TClass* ComponentClass = nullptr;
    TqorComponentEditorClass ComponentEditor = nullptr;
};

class TqorComponentEditorCollection : public TPublished<TqorComponentEditorCollection, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorComponentEditorCollection();
    TqorComponentEditorItem* Items(int index) const;

    void Register(const TClass* componentClass, TqorComponentEditorClass componentEditor);
    void UnRegister(TqorComponentEditorClass componentEditor);
    // The editor of the item registered for the component's class exactly, else of the last
    // item registered for an ancestor of it; nullptr without one. The caller frees the editor.
    TqorComponentEditor* GetComponentEditor(TqorComponent* component, TqorCustomDesigner* designer,
                                            TPopupMenu* menu) const;
};

// ---- property editors (the lookup and the editors themselves come with the inspector model)

class TqorPropertyEditor;
// The "class" of a property editor; nullptr hides the property from the object inspector.
using TqorPropertyEditorClass = const TClass*;

class TqorPropertyEditorItem : public TPublished<TqorPropertyEditorItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    const TTypeInfo* PropertyType = nullptr;
    const TClass* ComponentClass = nullptr;
    QString PropertyName;
    TqorPropertyEditorClass EditorClass = nullptr;
};

class TqorPropertyEditorCollection : public TPublished<TqorPropertyEditorCollection, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorPropertyEditorCollection();
    TqorPropertyEditorItem* Items(int index) const;

    void Register(const TTypeInfo* propertyType, const TClass* componentClass, const QString& propertyName,
                  TqorPropertyEditorClass editorClass);
    // The editor of events; its index is remembered.
    void RegisterEventEditor(TqorPropertyEditorClass editorClass);
    void UnRegister(TqorPropertyEditorClass editorClass);
    // The index of the event editor's item, -1 while there is none. Kept valid when items go.
    int EventEditorItem() const { return FEventEditorItem; }

private:
    int FEventEditorItem = -1;
};

// Hides the properties named in `props` (separated by ";") of `classRef` and its descendants.
void qorHideProperties(const TClass* classRef, const QString& props);

// ---- export filters

class TqorExportFilterItem : public TPublished<TqorExportFilterItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    TqorCustomExportFilter* Filter = nullptr; // not owned
};

class TqorExportFilterCollection : public TPublished<TqorExportFilterCollection, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorExportFilterCollection();
    TqorExportFilterItem* Items(int index) const;

    // A nil filter or one listed already is ignored.
    void Register(TqorCustomExportFilter* filter);
    void Unregister(TqorCustomExportFilter* filter);
};

// ---- wizards

class TqorWizardItem : public TPublished<TqorWizardItem, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    const TClass* ClassRef = nullptr;
    TBitmap* ButtonBmp = nullptr;
    int ButtonImageIndex = -1;
    bool IsToolbarWizard = false;
};

class TqorWizardCollection : public TPublished<TqorWizardCollection, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorWizardCollection();
    TqorWizardItem* Items(int index) const;

    // Both ignore a class registered already.
    void Register(const TClass* classRef, TBitmap* buttonBmp, bool isToolbarWizard = false);
    void Register1(const TClass* classRef, int imageIndex);
    void Unregister(const TClass* classRef);

private:
    bool Contains(const TClass* classRef) const;
};

TqorObjectCollection* qorObjects();
TqorComponentEditorCollection* qorComponentEditors();
TqorPropertyEditorCollection* qorPropertyEditors();
TqorExportFilterCollection* qorExportFilters();
TqorWizardCollection* qorWizards();
// Frees the registries that exist; a later use makes them again, empty.
void qorFreeDesignRegistries();
