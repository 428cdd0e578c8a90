#pragma once
// Report variables: named values in an ordered collection, grouped into categories.
//
// `TqorVariables` is what a report carries as its `Variables` and what the process-wide
// `qorGlobalVariables` holds. The order of the items matters: an item whose name begins with a
// blank is a category ("␠Totals" names the category Totals), and the items after it, up to the
// next category or an item with an empty name, are its variables. Items before the first
// category belong to none. Names compare without regard to case.
//
//     TqorVariables vars;
//     vars.Add()->SetName(QStringLiteral(" Totals"));
//     vars.AddVariable(QStringLiteral("Totals"), QStringLiteral("Sum"), 0);
//     vars.SetVariable(QStringLiteral("Title"), QStringLiteral("'Sales'"));   // appended
//     vars.SaveToFile(path);                                   // a variables file (qd3)
//
// A variables file is an XML document with the root "variables" and one child "item" per
// variable, category items included, whose attributes are the item's `Name` and `Value` as the
// object serializer writes them (values come back as text). `TqorArray` is the same collection
// used as a dictionary keyed by a value's text, without categories.
#include "platform/Collection.h"
#include "platform/Variant.h"

#include <QString>

class TStream;
class TStrings;
class TqorXMLItem;

class TqorVariable : public TPublished<TqorVariable, TCollectionItem> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorVariable(TCollection* collection = nullptr);

    // Copies `Name` and `Value` of another variable; other sources are ignored.
    void Assign(TPersistent* source) override;

    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    const Variant& Value() const { return FValue; }
    void SetValue(const Variant& value) { FValue = value; }
    // An item whose name begins with a blank names a category.
    bool IsCategory() const { return FName.startsWith(u' '); }

private:
    QString FName;
    Variant FValue = Null();
};

class TqorVariables : public TPublished<TqorVariables, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorVariables();

    TqorVariable* Add();
    TqorVariable* Insert(int index);
    TqorVariable* Items(int index) const;

    // The first item of that name (case ignored), -1 for none. Categories are found only with
    // their leading blank.
    int IndexOf(const QString& name) const;
    // Variables[Name]: the value, Null for an unknown name. Writing an unknown name appends a
    // variable at the end (into the last category, when there are categories).
    Variant GetVariable(const QString& name) const;
    void SetVariable(const QString& name, const Variant& value);

    // Sets the value of the variable `name` wherever it stands; otherwise adds it as the last
    // variable of `category`. Nothing happens when the category does not exist.
    void AddVariable(const QString& category, const QString& name, const Variant& value);
    // Frees the category item and its variables; nothing for an unknown category.
    void DeleteCategory(const QString& name);
    void DeleteVariable(const QString& name);
    // The category names, without their leading blank, in order.
    void GetCategoriesList(TStrings* list, bool clearList = true) const;
    // The names of the variables of `category`; with an empty category, those before the first
    // category. An unknown category gives an empty list.
    void GetVariablesList(const QString& category, TStrings* list) const;

    // A variables file. Loading empties the collection first; a document whose root is not
    // "variables" loads nothing and raises nothing; a stream that is no XML document raises
    // "Invalid file format".
    void LoadFromFile(const QString& fileName);
    void LoadFromStream(TStream& stream);
    void LoadFromXMLItem(TqorXMLItem* item, bool oldXMLFormat = false);
    // Saving writes through a QSaveFile, so a failed write leaves the old file whole.
    void SaveToFile(const QString& fileName) const;
    void SaveToStream(TStream& stream) const;
    void SaveToXMLItem(TqorXMLItem* item) const;

private:
    // The index of the category item " " + name, -1 for none.
    int CategoryIndex(const QString& name) const;
    // The index just past the variables that follow `index`: the next category item, the next
    // item with an empty name, or Count.
    int ListingEnd(int index) const;
};

// A dictionary from a key, matched by its text without regard to case, to a value.
class TqorArray : public TPublished<TqorArray, TCollection> {
public:
    static void DeclareClass(TDeclare& c);
    TqorArray();

    TqorVariable* Items(int index) const;
    int IndexOf(const Variant& name) const;
    Variant GetVariable(const Variant& key) const;
    void SetVariable(const Variant& key, const Variant& value);
};

// The variables every report sees; created at start-up of the report layer.
TqorVariables* qorGlobalVariables();
