// Report variables, their categories and the variables file.
#include "report/qorVariables.h"

#include "foundation/qorXML.h"
#include "foundation/qorXMLSerializer.h"
#include "platform/Files.h"
#include "platform/ObjectsNames.h"
#include "platform/Streams.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"

namespace {

const QString RootName = QStringLiteral("variables");
const QString ItemName = QStringLiteral("item");

// A category is stored as a variable whose name is the category's with a leading space, so
// "Totals" becomes " Totals". A space-led or empty name starts a new listing.
QString CategoryItemName(const QString& category) {
    return u' ' + category;
}

} // namespace

// ---- TqorVariable

void TqorVariable::DeclareClass(TDeclare& c) {
    c.Name("TqorVariable");
    c.Property("Name", &TqorVariable::Name, &TqorVariable::SetName);
    c.Property("Value", &TqorVariable::Value, &TqorVariable::SetValue);
}

TqorVariable::TqorVariable(TCollection* collection) : TPublished(collection) {}

// Copies only from another TqorVariable; any other source leaves this one unchanged.
void TqorVariable::Assign(TPersistent* source) {
    if (auto* other = ObjectAs<TqorVariable>(source)) {
        FName = other->FName;
        FValue = other->FValue;
    }
}

// ---- TqorVariables

void TqorVariables::DeclareClass(TDeclare& c) {
    c.Name("TqorVariables");
}

TqorVariables::TqorVariables() : TPublished(TqorVariable::StaticClass()) {}

TqorVariable* TqorVariables::Add() {
    return static_cast<TqorVariable*>(TCollection::Add());
}

TqorVariable* TqorVariables::Insert(int index) {
    return static_cast<TqorVariable*>(TCollection::Insert(index));
}

TqorVariable* TqorVariables::Items(int index) const {
    return static_cast<TqorVariable*>(TCollection::Items(index));
}

// A linear search over all items, category entries included; categories are found through this
// too, by their space-led names.
int TqorVariables::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameName(Items(i)->Name(), name)) return i;
    return -1;
}

Variant TqorVariables::GetVariable(const QString& name) const {
    const int i = IndexOf(name);
    // A missing name reads as Null.
    return i >= 0 ? Items(i)->Value() : Null();
}

void TqorVariables::SetVariable(const QString& name, const Variant& value) {
    const int i = IndexOf(name);
    // A new name is appended at the end of the collection, which puts it in the listing of
    // whichever category comes last.
    TqorVariable* item = i >= 0 ? Items(i) : Add();
    if (i < 0) item->SetName(name);
    item->SetValue(value);
}

int TqorVariables::CategoryIndex(const QString& name) const {
    return IndexOf(CategoryItemName(name));
}

// Finds where the listing after index ends: at the first following item with an empty or space-led
// name, or at Count. For " A", "x", "y", " B", "z", ListingEnd(0) is 3 and ListingEnd(3) is 5.
int TqorVariables::ListingEnd(int index) const {
    int i = index + 1;
    while (i < Count()) {
        const QString& name = Items(i)->Name();
        if (name.isEmpty() || name.startsWith(u' ')) break;
        ++i;
    }
    return i;
}

void TqorVariables::AddVariable(const QString& category, const QString& name, const Variant& value) {
    const int categoryIndex = CategoryIndex(category);
    if (categoryIndex < 0) return;
    // A name already present anywhere, even under another category, only takes the new value and
    // stays where it is.
    if (const int existing = IndexOf(name); existing >= 0) {
        Items(existing)->SetValue(value);
        return;
    }
    const int end = ListingEnd(categoryIndex);
    // When the listing runs to the end of the collection, Add appends; otherwise the new item goes
    // just before the next category.
    TqorVariable* item = end < Count() ? Insert(end) : Add();
    item->SetName(name);
    item->SetValue(value);
}

void TqorVariables::DeleteCategory(const QString& name) {
    const int categoryIndex = CategoryIndex(name);
    if (categoryIndex < 0) return;
    const int end = ListingEnd(categoryIndex);
    // Deleting from the back keeps the lower indexes valid. For the example above, it removes
    // items 2, 1 and then 0, the category entry last.
    for (int i = end - 1; i >= categoryIndex; --i)
        Delete(i);
}

void TqorVariables::DeleteVariable(const QString& name) {
    if (const int i = IndexOf(name); i >= 0) Delete(i);
}

void TqorVariables::GetCategoriesList(TStrings* list, bool clearList) const {
    if (clearList) list->Clear();
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsCategory()) list->Add(Items(i)->Name().mid(1, 255));
}

void TqorVariables::GetVariablesList(const QString& category, TStrings* list) const {
    list->Clear();
    // An empty category means the items before the first category entry: start is -1, so
    // ListingEnd scans from 0. An unknown category leaves the list empty.
    const int start = category.isEmpty() ? -1 : CategoryIndex(category);
    if (!category.isEmpty() && start < 0) return;
    const int end = ListingEnd(start);
    for (int i = start + 1; i < end; ++i)
        list->Add(Items(i)->Name());
}

void TqorVariables::LoadFromFile(const QString& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TqorVariables::LoadFromStream(TStream& stream) {
    // The collection is cleared first; if the root element is not named "variables", it stays
    // empty.
    Clear();
    TqorXMLDocument document;
    document.LoadFromStream(stream);
    if (SameName(document.Root()->Name(), RootName)) LoadFromXMLItem(document.Root(), document.OldVersion());
}

void TqorVariables::LoadFromXMLItem(TqorXMLItem* item, bool oldXMLFormat) {
    Clear();
    TqorXMLSerializer serializer;
    serializer.SetOldFormat(oldXMLFormat);
    for (int i = 0; i < item->Count(); ++i) {
        TqorXMLItem* child = item->Items(i);
        // Only children named "item" are read. Each becomes a new variable filled by the
        // serializer, in the format the document's version calls for.
        if (SameName(child->Name(), ItemName)) serializer.XMLToObj(child->Text(), Add());
    }
}

void TqorVariables::SaveToFile(const QString& fileName) const {
    TMemoryStream stream;
    SaveToStream(stream);
    // The whole document is built in memory first and then written in one go.
    WriteFileBytes(fileName, stream.Bytes());
}

void TqorVariables::SaveToStream(TStream& stream) const {
    TqorXMLDocument document;
    document.SetAutoIndent(true);
    document.Root()->SetName(RootName);
    SaveToXMLItem(document.Root());
    document.SaveToStream(stream);
}

void TqorVariables::SaveToXMLItem(TqorXMLItem* item) const {
    TqorXMLSerializer serializer;
    for (int i = 0; i < Count(); ++i) {
        TqorXMLItem* child = item->Add(ItemName);
        child->SetText(serializer.ObjToXML(Items(i)).mid(1));
    }
}

// ---- TqorArray

void TqorArray::DeclareClass(TDeclare& c) {
    c.Name("TqorArray");
}

TqorArray::TqorArray() : TPublished(TqorVariable::StaticClass()) {}

TqorVariable* TqorArray::Items(int index) const {
    return static_cast<TqorVariable*>(TCollection::Items(index));
}

int TqorArray::IndexOf(const Variant& name) const {
    // Keys compare as strings, so the number 1 and the text "1" find the same item.
    const QString key = VarToStr(name);
    for (int i = 0; i < Count(); ++i)
        if (SameName(Items(i)->Name(), key)) return i;
    return -1;
}

Variant TqorArray::GetVariable(const Variant& key) const {
    const int i = IndexOf(key);
    return i >= 0 ? Items(i)->Value() : Null();
}

void TqorArray::SetVariable(const Variant& key, const Variant& value) {
    const int i = IndexOf(key);
    TqorVariable* item = i >= 0 ? Items(i) : static_cast<TqorVariable*>(Add());
    if (i < 0) item->SetName(VarToStr(key));
    item->SetValue(value);
}

TqorVariables* qorGlobalVariables() {
    // Created on the first call and shared for the rest of the program.
    static TObjectPtr<TqorVariables> variables(Construct<TqorVariables>());
    return variables.get();
}
