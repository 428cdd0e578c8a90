// The designer registries and the component editor base.
#include "report/qorDsgnIntf.h"

#include "foundation/qorUtils.h"
#include "platform/Menus.h"
#include "platform/ObjectsNames.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"

namespace {

// The category kinds live in other parts of the report layer; they are known here by name.
bool DescendsFromClassNamed(const TClass* cls, QStringView name) {
    // Walks from the class itself up through ClassParent until it runs out, so a class named
    // exactly TqorDataSet matches as well as its descendants. Names are compared with SameName,
    // not class pointers.
    for (const TClass* c = cls; c; c = c->ClassParent())
        if (SameName(c->ClassName(), name)) return true;
    return false;
}

// The checks run in a fixed order: data, then dialog, then report. A class that descends from one
// of the data names and also from a dialog name gets ctData. ctDMP is never derived; only a caller
// can pass it.
TqorObjectCategories DerivedCategory(const TClass* cls) {
    if (DescendsFromClassNamed(cls, u"TqorDataSet") || DescendsFromClassNamed(cls, u"TqorCustomDatabase"))
        return {ctData};
    if (DescendsFromClassNamed(cls, u"TqorDialogControl") ||
        DescendsFromClassNamed(cls, u"TqorDialogComponent"))
        return {ctDialog};
    return {ctReport};
}

// Frees every item for which `match` holds, keeping the order of the others.
template <typename Item, typename Match>
void DeleteWhere(TCollection& collection, Match match) {
    // Runs from the end so that Delete(i) shifts only items already visited. For example, with
    // items 0..3 where 1 and 2 match, it deletes 2 and then 1, leaving 0 and 3 in their order.
    for (int i = collection.Count() - 1; i >= 0; --i)
        if (match(static_cast<Item*>(collection.Items(i)))) collection.Delete(i);
}

// One slot per registry. Each is null until its accessor first runs, and null again after
// qorFreeDesignRegistries.
struct TRegistries {
    TObjectPtr<TqorObjectCollection> Objects;
    TObjectPtr<TqorComponentEditorCollection> ComponentEditors;
    TObjectPtr<TqorPropertyEditorCollection> PropertyEditors;
    TObjectPtr<TqorExportFilterCollection> ExportFilters;
    TObjectPtr<TqorWizardCollection> Wizards;
};

// Kept for the whole run: a filter destroyed late at exit still finds its registry.
TRegistries& Registries() {
    // The struct is allocated once and its pointer is never deleted, so no destructor runs on it
    // at exit. Initializing a function-local static is thread-safe in C++.
    static TRegistries* const registries = new TRegistries;
    return *registries;
}

template <typename T>
T* Registry(TObjectPtr<T>& slot) {
    // Builds the collection on first use, and again after qorFreeDesignRegistries has reset the
    // slot. So the accessors never return nullptr, but they may return a new, empty collection.
    if (!slot) slot.reset(Construct<T>());
    return slot.get();
}

} // namespace

// ---- objects

void TqorObjectItem::DeclareClass(TDeclare& c) {
    c.Name("TqorObjectItem");
}

void TqorObjectCollection::DeclareClass(TDeclare& c) {
    c.Name("TqorObjectCollection");
}

TqorObjectCollection::TqorObjectCollection() : TPublished(TqorObjectItem::StaticClass()) {}

TqorObjectItem* TqorObjectCollection::Items(int index) const {
    return static_cast<TqorObjectItem*>(TCollection::Items(index));
}

void TqorObjectCollection::RegisterObject1(const TClass* classRef, TBitmap* buttonBmp,
                                           const QString& buttonHint, const QString& categoryName,
                                           uint16_t flags, int imageIndex, TqorObjectCategories category) {
    // Only class entries are checked for duplicates; category entries (null class) are always
    // appended. Both class and flags must match, so the same class with other flags gets a second
    // item.
    if (classRef)
        for (int i = 0; i < Count(); ++i)
            if (Items(i)->ClassRef == classRef && Items(i)->Flags == flags) return;
    if (classRef) {
        RegisterClass(classRef);
        // The category is derived only when the caller passes it empty. An explicit set such as
        // {ctDMP} is kept as given.
        if (category.IsEmpty()) category = DerivedCategory(classRef);
    }
    // Add makes an item of the class given to the constructor (TqorObjectItem), which is what
    // makes this cast sound.
    auto* item = static_cast<TqorObjectItem*>(Add());
    item->ClassRef = classRef;
    item->ButtonBmp = buttonBmp;
    item->ButtonImageIndex = imageIndex;
    item->ButtonHint = buttonHint;
    item->CategoryName = categoryName;
    item->Flags = flags;
    item->Category = category;
}

void TqorObjectCollection::RegisterObject(const TClass* classRef, TBitmap* buttonBmp,
                                          const QString& categoryName) {
    // Takes no hint, flags 0 and image index -1, and leaves the category to be derived from the
    // class.
    RegisterObject1(classRef, buttonBmp, QString(), categoryName, 0, -1, {});
}

void TqorObjectCollection::RegisterCategory(const QString& categoryName, TBitmap* buttonBmp,
                                            const QString& buttonHint, int imageIndex) {
    // A null class skips both the duplicate check and class registration. The category stays
    // empty, because derivation needs a class.
    RegisterObject1(nullptr, buttonBmp, buttonHint, categoryName, 0, imageIndex, {});
}

void TqorObjectCollection::Unregister(const TClass* classRef) {
    // Removes every item of the class, whatever its flags, including a class registered twice with
    // different flags.
    DeleteWhere<TqorObjectItem>(*this, [&](TqorObjectItem* item) { return item->ClassRef == classRef; });
}

// ---- component editors

void TqorComponentEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorComponentEditor");
}

TqorComponentEditor::TqorComponentEditor(TqorComponent* component, TqorCustomDesigner* designer,
                                         TPopupMenu* menu)
    : FComponent(component), FDesigner(designer), FMenu(menu) {}

// The base editor has no menu actions, so it reports that nothing was done.
bool TqorComponentEditor::Execute(int, bool) {
    return false;
}

// FMenu must be non-null. The item is constructed with the menu as owner and also added to it, so
// the caller does not free it.
TMenuItem* TqorComponentEditor::AddItem(const QString& caption, int tag, bool checked) {
    auto* item = Construct<TMenuItem>(FMenu);
    item->SetText(caption);
    item->SetTag(tag);
    item->SetIsChecked(checked);
    FMenu->AddObject(item);
    return item;
}

void TqorComponentEditorItem::DeclareClass(TDeclare& c) {
    c.Name("TqorComponentEditorItem");
}

void TqorComponentEditorCollection::DeclareClass(TDeclare& c) {
    c.Name("TqorComponentEditorCollection");
}

TqorComponentEditorCollection::TqorComponentEditorCollection()
    : TPublished(TqorComponentEditorItem::StaticClass()) {}

TqorComponentEditorItem* TqorComponentEditorCollection::Items(int index) const {
    return static_cast<TqorComponentEditorItem*>(TCollection::Items(index));
}

// There is no duplicate check, so registering a class twice adds two items. The earlier exact item
// is the one GetComponentEditor finds.
void TqorComponentEditorCollection::Register(const TClass* componentClass,
                                             TqorComponentEditorClass componentEditor) {
    auto* item = static_cast<TqorComponentEditorItem*>(Add());
    item->ComponentClass = componentClass;
    item->ComponentEditor = componentEditor;
}

void TqorComponentEditorCollection::UnRegister(TqorComponentEditorClass componentEditor) {
    DeleteWhere<TqorComponentEditorItem>(
        *this, [&](TqorComponentEditorItem* item) { return item->ComponentEditor == componentEditor; });
}

// Example: items [TqorView→A, TqorMemoView→B] with a TqorMemoView component. Item 0 is an
// ancestor, so match becomes A; item 1 is exact, so match becomes B and the loop stops.
TqorComponentEditor* TqorComponentEditorCollection::GetComponentEditor(TqorComponent* component,
                                                                       TqorCustomDesigner* designer,
                                                                       TPopupMenu* menu) const {
    if (!component) return nullptr;
    const TClass* cls = component->ClassType();
    TqorComponentEditorItem* match = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TqorComponentEditorItem* item = Items(i);
        if (item->ComponentClass == cls) {
            match = item;
            break;
        }
        // Among ancestors, the last registered one wins, not the nearest in the hierarchy. An
        // exact match found later still overrides it.
        if (cls->InheritsFrom(item->ComponentClass)) match = item;
    }
    // If the chosen item has a null factory, the result is nullptr; the lookup does not fall back
    // to an earlier match.
    return match && match->ComponentEditor ? match->ComponentEditor(component, designer, menu) : nullptr;
}

// ---- property editors

void TqorPropertyEditorItem::DeclareClass(TDeclare& c) {
    c.Name("TqorPropertyEditorItem");
}

void TqorPropertyEditorCollection::DeclareClass(TDeclare& c) {
    c.Name("TqorPropertyEditorCollection");
}

TqorPropertyEditorCollection::TqorPropertyEditorCollection()
    : TPublished(TqorPropertyEditorItem::StaticClass()) {}

TqorPropertyEditorItem* TqorPropertyEditorCollection::Items(int index) const {
    return static_cast<TqorPropertyEditorItem*>(TCollection::Items(index));
}

void TqorPropertyEditorCollection::Register(const TTypeInfo* propertyType, const TClass* componentClass,
                                            const QString& propertyName,
                                            TqorPropertyEditorClass editorClass) {
    auto* item = static_cast<TqorPropertyEditorItem*>(Add());
    item->PropertyType = propertyType;
    item->ComponentClass = componentClass;
    item->PropertyName = propertyName;
    item->EditorClass = editorClass;
}

// The item is appended, so its index is Count() - 1. A second call points the index at the newer
// item, and the older item stays registered.
void TqorPropertyEditorCollection::RegisterEventEditor(TqorPropertyEditorClass editorClass) {
    Register(nullptr, nullptr, QString(), editorClass);
    FEventEditorItem = Count() - 1;
}

void TqorPropertyEditorCollection::UnRegister(TqorPropertyEditorClass editorClass) {
    // The event editor's index follows the items that go before it.
    for (int i = Count() - 1; i >= 0; --i) {
        // Deleting backwards keeps the indices still to visit valid. Example: with the event
        // editor at 3, deleting item 1 moves it to 2, deleting item 3 sets -1, and deleting item 4
        // leaves it at 3.
        if (Items(i)->EditorClass != editorClass) continue;
        Delete(i);
        if (i == FEventEditorItem)
            FEventEditorItem = -1;
        else if (i < FEventEditorItem)
            --FEventEditorItem;
    }
}

// Splits props on ";" and registers each name with no property type and a null editor class, which
// the alias comment defines as hidden.
void qorHideProperties(const TClass* classRef, const QString& props) {
    QStringList names;
    qorSetCommaText(props, names, u';');
    for (const QString& name : std::as_const(names))
        qorPropertyEditors()->Register(nullptr, classRef, name, nullptr);
}

// ---- export filters

void TqorExportFilterItem::DeclareClass(TDeclare& c) {
    c.Name("TqorExportFilterItem");
}

void TqorExportFilterCollection::DeclareClass(TDeclare& c) {
    c.Name("TqorExportFilterCollection");
}

TqorExportFilterCollection::TqorExportFilterCollection() : TPublished(TqorExportFilterItem::StaticClass()) {}

TqorExportFilterItem* TqorExportFilterCollection::Items(int index) const {
    return static_cast<TqorExportFilterItem*>(TCollection::Items(index));
}

void TqorExportFilterCollection::Register(TqorCustomExportFilter* filter) {
    // Filters are compared by pointer identity, so two distinct instances of the same filter class
    // are both listed.
    if (!filter) return;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Filter == filter) return;
    // The collection holds only the pointer; the filter's lifetime stays with its creator.
    static_cast<TqorExportFilterItem*>(Add())->Filter = filter;
}

void TqorExportFilterCollection::Unregister(TqorCustomExportFilter* filter) {
    DeleteWhere<TqorExportFilterItem>(*this,
                                      [&](TqorExportFilterItem* item) { return item->Filter == filter; });
}

// ---- wizards

void TqorWizardItem::DeclareClass(TDeclare& c) {
    c.Name("TqorWizardItem");
}

void TqorWizardCollection::DeclareClass(TDeclare& c) {
    c.Name("TqorWizardCollection");
}

TqorWizardCollection::TqorWizardCollection() : TPublished(TqorWizardItem::StaticClass()) {}

TqorWizardItem* TqorWizardCollection::Items(int index) const {
    return static_cast<TqorWizardItem*>(TCollection::Items(index));
}

bool TqorWizardCollection::Contains(const TClass* classRef) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ClassRef == classRef) return true;
    return false;
}

void TqorWizardCollection::Register(const TClass* classRef, TBitmap* buttonBmp, bool isToolbarWizard) {
    // Contains compares only ClassRef, so a class added through Register1 is not added again
    // through Register, even with a bitmap.
    if (Contains(classRef)) return;
    auto* item = static_cast<TqorWizardItem*>(Add());
    item->ClassRef = classRef;
    item->ButtonBmp = buttonBmp;
    item->IsToolbarWizard = isToolbarWizard;
}

void TqorWizardCollection::Register1(const TClass* classRef, int imageIndex) {
    // Leaves ButtonBmp null and IsToolbarWizard false; only the image index identifies the button.
    if (Contains(classRef)) return;
    auto* item = static_cast<TqorWizardItem*>(Add());
    item->ClassRef = classRef;
    item->ButtonImageIndex = imageIndex;
}

void TqorWizardCollection::Unregister(const TClass* classRef) {
    DeleteWhere<TqorWizardItem>(*this, [&](TqorWizardItem* item) { return item->ClassRef == classRef; });
}

// ---- the registries

TqorObjectCollection* qorObjects() {
    // Every accessor goes through Registry, which makes the collection on first call.
    return Registry(Registries().Objects);
}

TqorComponentEditorCollection* qorComponentEditors() {
    return Registry(Registries().ComponentEditors);
}

TqorPropertyEditorCollection* qorPropertyEditors() {
    return Registry(Registries().PropertyEditors);
}

TqorExportFilterCollection* qorExportFilters() {
    return Registry(Registries().ExportFilters);
}

TqorWizardCollection* qorWizards() {
    return Registry(Registries().Wizards);
}

// Resets each slot, which frees the collection and its items. The TRegistries struct itself stays,
// so later accessor calls rebuild empty collections. Pointers obtained from the accessors before
// this call must not be used afterwards.
void qorFreeDesignRegistries() {
    TRegistries& r = Registries();
    r.Objects.reset();
    r.ComponentEditors.reset();
    r.PropertyEditors.reset();
    r.ExportFilters.reset();
    r.Wizards.reset();
}
