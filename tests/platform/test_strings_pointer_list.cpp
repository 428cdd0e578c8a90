// TList, and how the list and stream classes appear to the class machinery.
#include "platform/Exceptions.h"
#include "platform/IniFiles.h"
#include "platform/List.h"
#include "platform/Strings.h"

#include <gtest/gtest.h>

namespace {

// Reads the stored pointers back as integers, so whole lists compare as vectors and print on
// failure.
std::vector<intptr_t> Items(const TList& list) {
    std::vector<intptr_t> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(reinterpret_cast<intptr_t>(list.Items(i)));
    return items;
}

// Turns a small integer into a pointer value; the test only stores, compares and sorts these
// values.
void* P(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

} // namespace

// After the inserts the list is 0 1 2 3 4; Move(0,3) gives 1 2 3 0 4; Move(4,0) and Exchange(1,2)
// give 4 2 1 3 0. Remove deletes only the first P(2), at 1, and returns its index, or -1 when the
// pointer is absent.
TEST(PointerList, EditingOperations) {
    TList list;
    for (intptr_t i : {1, 2, 3})
        list.Add(P(i));
    list.Insert(0, P(0));
    list.Insert(4, P(4));
    EXPECT_EQ(Items(list), std::vector<intptr_t>({0, 1, 2, 3, 4}));
    list.Move(0, 3);
    EXPECT_EQ(Items(list), std::vector<intptr_t>({1, 2, 3, 0, 4}));
    list.Move(4, 0);
    list.Exchange(1, 2);
    EXPECT_EQ(Items(list), std::vector<intptr_t>({4, 2, 1, 3, 0}));
    list.Add(P(2));
    EXPECT_EQ(list.Remove(P(2)), 1); // the first occurrence
    EXPECT_EQ(list.Remove(P(99)), -1);
    EXPECT_EQ(list.IndexOf(P(2)), 4);
    list.Delete(0);
    // After Delete and SetItems the list is nil 3 0 2, and Add appends one more nil; Pack then
    // drops every null entry, P(0) among them.
    list.SetItems(0, nullptr);
    list.Add(nullptr);
    list.Pack();
    EXPECT_EQ(Items(list), std::vector<intptr_t>({3, 2})); // P(0) is nil too
    list.Sort(
        [](void* a, void* b) { return int(reinterpret_cast<intptr_t>(a) - reinterpret_cast<intptr_t>(b)); });
    EXPECT_EQ(Items(list), std::vector<intptr_t>({2, 3}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Errors are EListError with the bad index or capacity in the message. Last() works on the
// one-item list, so the error in that case comes from First() on an empty list. Capacity may go
// neither below Count (0 < 1) nor up to 1 << 30.
TEST(PointerList, BoundsAndCapacity) {
    TList list;
    list.Add(P(1));
    const struct {
        std::function<void()> action;
        QString message;
    } cases[] = {
        {[&] { list.Items(1); }, "List index out of bounds (1)"},
        {[&] { list.Items(-1); }, "List index out of bounds (-1)"},
        {[&] { list.Insert(2, nullptr); }, "List index out of bounds (2)"},
        {[&] { list.Delete(5); }, "List index out of bounds (5)"},
        {[&] { list.Exchange(0, 1); }, "List index out of bounds (1)"},
        {[&] { list.Move(0, 3); }, "List index out of bounds (3)"},
        {[&] {
             list.Last();
             TList().First();
         },
         "List index out of bounds (0)"},
        {[&] { list.SetCapacity(0); }, "List capacity out of bounds (0)"},
        {[&] { list.SetCapacity(int32_t(1) << 30); }, "List capacity out of bounds (1073741824)"},
    };
    for (const auto& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << "no error for " << c.message.toStdString();
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    // The capacity is at least the amount asked for; lowering it back to Count keeps the item.
    list.SetCapacity(100);
    EXPECT_GE(list.Capacity(), 100);
    list.SetCapacity(1);
    EXPECT_EQ(list.Count(), 1);
}

// The class metadata reports the class name and ancestry, and whether the virtual constructor may
// create the class.
TEST(PointerList, ListsAndStreamsAreClassesScriptsCanHold) {
    EXPECT_EQ(TStringList::StaticClass()->ClassName(), "TStringList");
    EXPECT_TRUE(TStringList::StaticClass()->InheritsFrom(TPersistent::StaticClass()));
    EXPECT_FALSE(TStrings::StaticClass()->CanCreate());    // abstract
    EXPECT_FALSE(TFileStream::StaticClass()->CanCreate()); // needs a file name
    EXPECT_TRUE(TMemIniFile::StaticClass()->InheritsFrom(TCustomIniFile::StaticClass()));
    EXPECT_FALSE(TIniFile::StaticClass()->InheritsFrom(TMemIniFile::StaticClass()));

    // The virtual constructor, as a script's TStringList.Create uses it: an empty list that
    // does not own objects, reachable through its handle while it lives.
    TObjectPtr<TObject> made(TStringList::StaticClass()->Create(nullptr));
    auto* list = ObjectAs<TStringList>(made.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_FALSE(list->OwnsObjects());
    // A live object is found through its handle; once made is reset and the list is destroyed, the
    // same handle yields nullptr.
    EXPECT_EQ(ObjectFromHandle<TStrings>(list->ObjectHandle()), list);
    const int handle = list->ObjectHandle();
    made.reset();
    EXPECT_EQ(ObjectFromHandle(handle), nullptr);

    TObjectPtr<TObject> stream(TMemoryStream::StaticClass()->Create(nullptr));
    EXPECT_EQ(stream->ClassName(), "TMemoryStream");
    EXPECT_TRUE(stream->InheritsFrom<TStream>());
}
