// Report variables: categories, lookups and the variables file.
#include "report/qorVariables.h"

#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "platform/Strings.h"
#include "tests/common/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// " A", x, y, " B", z: two categories, the first with two variables.
void Fill(TqorVariables& vars, const QStringList& names) {
    for (const QString& name : names)
        vars.Add()->SetName(name);
}

// Lists the item names in collection order, category headers included.
QStringList Names(const TqorVariables& vars) {
    QStringList names;
    for (int i = 0; i < vars.Count(); ++i)
        names << vars.Items(i)->Name();
    return names;
}

// Runs the fill on a fresh string list and returns its lines.
QStringList List(const std::function<void(TStrings*)>& fill) {
    TStringList list;
    fill(&list);
    return list.ToStringList();
}

TEST(Variables, LookupIgnoresCaseAndAppendsUnknownNames) {
    TqorVariables vars;
    Fill(vars, {" Cat", "Rate"});
    // Names match without case. A category header keeps its leading blank, so "Cat" without it
    // finds no item, and an unknown name passed to SetVariable is appended at the end.
    vars.SetVariable("RATE", 2);
    EXPECT_EQ(vars.GetVariable("rate"), Variant(2));
    EXPECT_TRUE(vars.GetVariable("Cat").IsNull()); // a category needs its blank
    EXPECT_EQ(vars.IndexOf(" cat"), 0);
    vars.SetVariable("New", 3);
    EXPECT_EQ(Names(vars), QStringList({" Cat", "Rate", "New"}));
    EXPECT_TRUE(vars.Add()->Value().IsNull());
}

TEST(Variables, AddVariablePlacesANewVariableAtTheEndOfItsCategory) {
    TqorVariables vars;
    Fill(vars, {" A", "x", "y", " B", "z"});
    // "a" finds the category " A" without case. The new variable goes just before the next header,
    // " B"; in the last category it is appended.
    vars.AddVariable("a", "w", 1);
    EXPECT_EQ(Names(vars), QStringList({" A", "x", "y", "w", " B", "z"}));
    vars.AddVariable("B", "v", 2); // the last category: appended
    EXPECT_EQ(Names(vars).last(), "v");
    // An unknown category adds nothing.
    vars.AddVariable("Missing", "u", 3);
    EXPECT_EQ(vars.IndexOf("u"), -1);
    vars.AddVariable("B", "x", 9); // exists in another category: only its value changes
    EXPECT_EQ(vars.IndexOf("x"), 1);
    EXPECT_EQ(vars.GetVariable("x"), Variant(9));
}

TEST(Variables, CategoryListsAndDeletion) {
    TqorVariables vars;
    Fill(vars, {"free", " A", "x", "y", " B", "z"});
    // Category names are listed without their blank. The empty category lists the variables that
    // come before the first header.
    EXPECT_EQ(List([&](TStrings* l) { vars.GetCategoriesList(l); }), QStringList({"A", "B"}));
    EXPECT_EQ(List([&](TStrings* l) { vars.GetVariablesList("", l); }), QStringList({"free"}));
    EXPECT_EQ(List([&](TStrings* l) { vars.GetVariablesList("a", l); }), QStringList({"x", "y"}));
    EXPECT_EQ(List([&](TStrings* l) { vars.GetVariablesList("None", l); }), QStringList());

    // Deleting a category removes its header and the variables under it, up to the next header.
    vars.DeleteCategory("A");
    EXPECT_EQ(Names(vars), QStringList({"free", " B", "z"}));
    vars.DeleteCategory("None");
    vars.DeleteVariable("B"); // names no category without its blank
    EXPECT_EQ(vars.Count(), 3);
    // The header's full name deletes only that item, so z stays.
    vars.DeleteVariable(" B");
    EXPECT_EQ(Names(vars), QStringList({"free", "z"}));
}

TEST(Variables, AnItemWithAnEmptyNameEndsACategoryListing) {
    TqorVariables vars;
    // The empty-named item ends category A. Listing A gives only x, and AddVariable inserts before
    // the empty item.
    Fill(vars, {" A", "x", "", "y"});
    EXPECT_EQ(List([&](TStrings* l) { vars.GetVariablesList("A", l); }), QStringList({"x"}));
    vars.AddVariable("A", "n", 1);
    EXPECT_EQ(Names(vars), QStringList({" A", "x", "n", "", "y"}));
}

TEST(Variables, FileRoundTripKeepsOrderAndCategoriesValuesAsText) {
    TqorVariables vars;
    Fill(vars, {" Totals"});
    vars.SetVariable("Count", 5);
    vars.SetVariable("Title", "'A & B' <x>");
    vars.SetVariable("Empty", Null());
    TMemoryStream stream;
    vars.SaveToStream(stream);
    // Category headers and null values are written with no Value attribute.
    const QByteArray text = stream.Bytes();
    EXPECT_TRUE(text.contains("<variables>")) << text.constData();
    EXPECT_TRUE(text.contains("<item Name=\" Totals\"/>")) << text.constData();
    EXPECT_TRUE(text.contains("<item Name=\"Count\" Value=\"5\"/>")) << text.constData();
    EXPECT_TRUE(text.contains("<item Name=\"Empty\"/>")) << text.constData();

    TqorVariables read;
    // Set before loading to show that loading replaces every existing item.
    read.SetVariable("Stale", 1);
    stream.SetPosition(0);
    read.LoadFromStream(stream);
    EXPECT_EQ(Names(read), QStringList({" Totals", "Count", "Title", "Empty"}));
    // Values come back as text: 5 is read as "5".
    EXPECT_EQ(read.GetVariable("Count"), Variant("5"));
    EXPECT_EQ(read.GetVariable("Title"), Variant("'A & B' <x>"));
    EXPECT_TRUE(read.GetVariable("Empty").IsNull());
}

TEST(Variables, FilesOnDisk) {
    QTemporaryDir dir;
    const QString path = dir.filePath("vars.qd3");
    TqorVariables vars;
    vars.SetVariable("A", "1");
    vars.SaveToFile(path);
    TqorVariables read;
    read.LoadFromFile(path);
    EXPECT_EQ(read.GetVariable("A"), Variant("1"));
    // A missing file raises EFOpenError.
    EXPECT_THROW(read.LoadFromFile(dir.filePath("missing.qd3")), EFOpenError);
    // A folder that does not exist leaves nothing behind and raises.
    EXPECT_THROW(vars.SaveToFile(dir.filePath("no/such/vars.qd3")), Exception);
}

TEST(Variables, OtherDocumentsLoadNothing) {
    TqorVariables vars;
    vars.SetVariable("Stale", 1);
    // A document with another root empties the collection and loads nothing; text that is not XML
    // raises "Invalid file format" and also leaves it empty.
    TBytesStream other(QByteArray("<?xml version=\"1.0\"?><style><item Name=\"A\"/></style>"));
    vars.LoadFromStream(other);
    EXPECT_EQ(vars.Count(), 0);

    vars.SetVariable("Stale", 1);
    TBytesStream garbage(QByteArray("not a document"));
    try {
        vars.LoadFromStream(garbage);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid file format");
    }
    EXPECT_EQ(vars.Count(), 0);
}

TEST(Variables, ArrayIsADictionaryByText) {
    TqorArray array;
    // Keys are compared as text and without case: 5 is found as "5", and "key" replaces "Key", so
    // the count stays 2.
    array.SetVariable(5, "five");
    array.SetVariable("Key", 1);
    EXPECT_EQ(array.GetVariable("5"), Variant("five"));
    EXPECT_EQ(array.GetVariable("KEY"), Variant(1));
    array.SetVariable("key", 2);
    EXPECT_EQ(array.Count(), 2);
    EXPECT_EQ(array.GetVariable("Key"), Variant(2));
    EXPECT_TRUE(array.GetVariable("none").IsNull());
}

TEST(Variables, AssignCopiesOnlyFromVariables) {
    TqorVariables vars;
    TqorVariable* a = vars.Add();
    a->SetName("A");
    a->SetValue(1);
    TqorVariable* b = vars.Add();
    b->Assign(a);
    EXPECT_EQ(b->Name(), "A");
    EXPECT_EQ(b->Value(), Variant(1));
    // Assigning from something that is not a variable leaves the name and value as they were.
    b->Assign(&vars);
    EXPECT_EQ(b->Name(), "A");
}

} // namespace
