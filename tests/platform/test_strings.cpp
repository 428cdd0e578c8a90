/*
 * Exercises the string list classes through their public interface: sorted insertion under the
 * duplicate and case rules, lookups, index and sorted-list errors, object slots and ownership,
 * line and delimited text, name=value pairs, change notifications, assignment, and loading and
 * saving in the text encodings. Each test builds its own lists. The helpers read a list back as a
 * QStringList, fill an unsorted list in a given order, and catch one exception type to compare its
 * message. The Tracked counter is a single static that every test shares, so the ownership test
 * first asserts that it is zero.
 */
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Strings.h"

#include <gtest/gtest.h>

namespace {

// Reads the items back as a plain list, so that whole contents compare in one EXPECT_EQ and are
// printed on failure.
QStringList Items(const TStrings& list) {
    return list.ToStringList();
}

// Builds a list with the default options, which are unsorted here, so the items keep the given
// order; tests that need sorting switch it on afterwards.
std::unique_ptr<TStringList> ListOf(const QStringList& items) {
    auto list = std::make_unique<TStringList>();
    list->AddStrings(items);
    return list;
}

// Runs the action and returns the message of an exception of type E. If nothing is thrown it
// returns "no exception", so a missing error fails the comparison instead of passing. Exceptions
// of other types are not caught and end the test.
template <typename E>
QString MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const E& e) {
        return e.Message();
    }
    return "no exception";
}

// Counts how many instances are alive, to see what an owning list frees.
struct Tracked : TObject {
    // Being an inline static, one counter exists for the whole program; each constructor raises it
    // and each destructor lowers it, so a nonzero value after a list dies means an object was not
    // freed.
    static inline int Alive = 0;
    Tracked() { ++Alive; }
    ~Tracked() override { --Alive; }
};

} // namespace

// Each case adds strings one by one to a sorted list. With dupIgnore and case-insensitive
// comparison, "b","A","a","c","B" gives A b c: "a" equals "A" and "B" equals "b", so both are
// dropped. With dupAccept a new equal item goes in front of the earlier one, giving a A B b c. The
// last case expects ä after z.
TEST(StringList, SortedAddHonoursDuplicatesAndCase) {
    struct Case {
        TDuplicates duplicates;
        bool caseSensitive;
        QStringList added;
        QStringList expected;
    } cases[] = {
        {dupIgnore, false, {"b", "A", "a", "c", "B"}, {"A", "b", "c"}},
        {dupAccept, false, {"b", "A", "a", "c", "B"}, {"a", "A", "B", "b", "c"}},
        {dupIgnore, true, {"b", "A", "a", "c", "B", "a"}, {"A", "a", "B", "b", "c"}},
        {dupAccept, true, {"x", "x", "X"}, {"X", "x", "x"}},
        {dupIgnore, false, {"ä", "z", "Ä", "a"}, {"a", "z", "ä"}},
    };
    // A fresh list per case; the options are set before any item is added, so every Add uses them.
    for (const Case& c : cases) {
        TStringList list;
        list.SetDuplicates(c.duplicates);
        list.SetCaseSensitive(c.caseSensitive);
        list.SetSorted(true);
        for (const QString& s : c.added)
            list.Add(s);
        // The streamed text names the input order of a failing case.
        EXPECT_EQ(Items(list), c.expected) << c.added.join(',').toStdString();
    }
}

TEST(StringList, DuplicatesRefusedOrIgnoredWithTheRightIndex) {
    TStringList list;
    list.SetSorted(true);
    list.AddStrings(QStringList{"a", "c", "e"});
    EXPECT_EQ(list.Add("C"), 1); // dupIgnore: the index of the equal item
    EXPECT_EQ(list.Count(), 3);
    // With dupError a sorted list raises on an equal item, yet "d" still goes in at index 2,
    // between "c" and "e".
    list.SetDuplicates(dupError);
    EXPECT_EQ(MessageOf<EStringListError>([&] { list.Add("e"); }), "String list does not allow duplicates");
    EXPECT_EQ(list.Add("d"), 2);
    // Unsorted lists accept anything.
    TStringList plain;
    plain.SetDuplicates(dupError);
    plain.Add("x");
    EXPECT_EQ(plain.Add("x"), 1);
}

TEST(StringList, FindAndIndexOf) {
    TStringList list;
    list.SetDuplicates(dupAccept);
    list.SetSorted(true);
    list.AddStrings(QStringList{"b", "a", "b", "d", "B"}); // a B b b d
    // Find returns true with the index of the first equal item, or false with the insertion point:
    // "c" would go at 4 between b and d, and "zz" at 5, past the end.
    int index = -1;
    EXPECT_TRUE(list.Find("B", index));
    EXPECT_EQ(index, 1); // the first of the equal ones
    EXPECT_FALSE(list.Find("c", index));
    EXPECT_EQ(index, 4); // where it would go
    EXPECT_FALSE(list.Find("zz", index));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(list.IndexOf("D"), 4);
    EXPECT_EQ(list.IndexOf("c"), -1);

    // IndexOf scans an unsorted list in order, so case-insensitively "Y" at 1 is the first hit;
    // after SetCaseSensitive(true) only "y" at 2 matches.
    auto unsorted = ListOf({"x", "Y", "y"});
    EXPECT_EQ(unsorted->IndexOf("y"), 1);
    unsorted->SetCaseSensitive(true);
    EXPECT_EQ(unsorted->IndexOf("y"), 2);
    // On an empty list Find returns false and sets the index to 0.
    TStringList empty;
    EXPECT_FALSE(empty.Find("a", index));
    EXPECT_EQ(index, 0);
}

TEST(StringList, SortingIsStableAndCustomSortSeesTheOriginalList) {
    auto list = ListOf({"b", "B", "a", "b"});
    // Sort compares case-insensitively by default and keeps equal items in their original order,
    // so b, B, b stay as they were, after a.
    list->Sort();
    EXPECT_EQ(Items(*list), QStringList({"a", "b", "B", "b"}));
    // Switching on case sensitivity re-sorts a sorted list.
    list->SetSorted(true);
    list->SetCaseSensitive(true);
    EXPECT_EQ(Items(*list), QStringList({"a", "B", "b", "b"}));

    auto numbers = ListOf({"10", "9", "100", "1"});
    // The comparator receives the list and two indexes and returns a negative, zero or positive
    // result; comparing as integers gives 1 9 10 100, where text order would give 1 10 100 9.
    numbers->CustomSort(
        [](const TStringList& l, int a, int b) { return l.Get(a).toInt() - l.Get(b).toInt(); });
    EXPECT_EQ(Items(*numbers), QStringList({"1", "9", "10", "100"}));
}

// Every bad index raises EStringListError, and its message carries the offending value; for
// Exchange and Move that is the bad one of the two indexes.
TEST(StringList, IndexAndSortedListErrors) {
    auto owned = ListOf({"a", "b"});
    TStringList& list = *owned;
    const struct {
        std::function<void()> action;
        QString message;
    } cases[] = {
        {[&] { list.Get(2); }, "List index out of bounds (2)"},
        {[&] { list.Get(-1); }, "List index out of bounds (-1)"},
        {[&] { list.Put(5, "x"); }, "List index out of bounds (5)"},
        {[&] { list.GetObject(2); }, "List index out of bounds (2)"},
        {[&] { list.Delete(2); }, "List index out of bounds (2)"},
        {[&] { list.Insert(3, "x"); }, "List index out of bounds (3)"},
        {[&] { list.Exchange(0, 7); }, "List index out of bounds (7)"},
        {[&] { list.Move(0, 2); }, "List index out of bounds (2)"},
        {[&] { list.ValueFromIndex(9); }, "List index out of bounds (9)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf<EStringListError>(c.action), c.message);
    EXPECT_THROW(list.Get(2), EListError); // the platform's base class catches it too

    // Once the list is sorted, calls that would choose a position themselves are refused, and the
    // refused calls leave the items as they were.
    list.SetSorted(true);
    for (auto action : std::initializer_list<std::function<void()>>{
             [&] { list.Insert(0, "x"); }, [&] { list.Put(0, "x"); }, [&] { list.Move(0, 1); }})
        EXPECT_EQ(MessageOf<EStringListError>(action), "Operation not allowed on sorted list");
    EXPECT_EQ(Items(list), QStringList({"a", "b"}));
}

// Objects travel with their strings: Move(0,2) turns one two three into two three one with &one
// now at 2. Put changes only the string, so "uno" keeps &one.
TEST(StringList, InsertDeleteMoveExchangeKeepObjects) {
    Tracked one, two;
    TStringList list;
    list.AddObject("one", &one);
    list.Add("three");
    list.InsertObject(1, "two", &two);
    EXPECT_EQ(Items(list), QStringList({"one", "two", "three"}));
    list.Move(0, 2);
    EXPECT_EQ(Items(list), QStringList({"two", "three", "one"}));
    EXPECT_EQ(list.Objects(2), &one);
    list.Move(2, 0);
    list.Exchange(0, 1);
    EXPECT_EQ(Items(list), QStringList({"two", "one", "three"}));
    EXPECT_EQ(list.IndexOfObject(&one), 1);
    list.Put(1, "uno");
    EXPECT_EQ(list.Objects(1), &one);
    // Delete removes the string together with its object pointer, so &two is no longer found.
    list.Delete(0);
    EXPECT_EQ(Items(list), QStringList({"uno", "three"}));
    EXPECT_EQ(list.IndexOfObject(&two), -1);
}

TEST(StringList, OwnedObjectsAreFreedWithTheirItems) {
    // Other tests create Tracked objects on the stack and share this counter, so it must be back
    // at zero here.
    ASSERT_EQ(Tracked::Alive, 0);
    {
        // The true argument makes the list own its objects. Delete frees the one at its index,
        // Move frees none, Clear frees the three left, and the destructor frees the one added
        // after Clear.
        TStringList list(true);
        for (int i = 0; i < 4; ++i)
            list.AddObject(QString::number(i), new Tracked);
        list.Delete(0);
        EXPECT_EQ(Tracked::Alive, 3);
        list.Move(0, 2); // moving does not free
        EXPECT_EQ(Tracked::Alive, 3);
        list.Clear();
        EXPECT_EQ(Tracked::Alive, 0);
        list.AddObject("last", new Tracked);
    }
    EXPECT_EQ(Tracked::Alive, 0);
}

// "\r\n" counts as one break, but "\n" followed by "\r" counts as two, which leaves an empty item
// between them. A break at the end opens no further item, so "\r\n" alone is one empty item;
// blanks are kept.
TEST(StringList, TextSplitsAtEveryLineBreakKind) {
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"  x  \n", {"  x  "}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetText(c.text);
        EXPECT_EQ(Items(list), c.items) << c.text.toStdString();
    }
    // Text writes CR LF after every item, the last one included, and nothing for an empty list.
    EXPECT_EQ(ListOf({"a", "", "b"})->Text(), "a\r\n\r\nb\r\n");
    EXPECT_EQ(TStringList().Text(), "");
}

// Writing quotes an item that holds a blank, a tab, the delimiter or the quote, and doubles the
// quotes inside it. An empty item among others is written as nothing, but a list of one empty item
// writes "" so that it reads back as one item and not none. In strict mode a blank alone no longer
// forces quotes.
TEST(StringList, DelimitedTextWritesThePlatformsQuoting) {
    const struct {
        QStringList items;
        QChar delimiter, quote;
        bool strict;
        QString text;
    } cases[] = {
        {{"a", "b c", "d\"e", ""}, ',', '"', false, R"(a,"b c","d""e",)"},
        {{""}, ',', '"', false, R"("")"},
        {{}, ',', '"', false, ""},
        {{"", ""}, ',', '"', false, ","},
        {{"a\tb", "x"}, ',', '"', false, "\"a\tb\",x"},
        {{"a b", "c,d", "e\"f"}, ',', '"', true, R"(a b,"c,d","e""f")"},
        {{"a;b", "it's", "plain"}, ';', '\'', false, "'a;b';'it''s';plain"},
    };
    for (const auto& c : cases) {
        auto list = ListOf(c.items);
        list->SetDelimiter(c.delimiter);
        list->SetQuoteChar(c.quote);
        list->SetStrictDelimiter(c.strict);
        EXPECT_EQ(list->DelimitedText(), c.text);
        // ...and reads back to the same items.
        TStringList back;
        back.SetDelimiter(c.delimiter);
        back.SetQuoteChar(c.quote);
        back.SetStrictDelimiter(c.strict);
        // Reading with the same settings must give back exactly the items that were written.
        back.SetDelimitedText(c.text);
        EXPECT_EQ(Items(back), c.items) << c.text.toStdString();
    }
}

// Without strict mode, blanks split items like the delimiter and are trimmed around them: "a b,c"
// gives three items. "a," gives an empty last item but "a, " does not; a leading delimiter gives
// an empty first one. Text after a closing quote starts a new item, an unterminated quote runs to
// the end, and control characters alone give no items.
TEST(StringList, DelimitedTextReadsLikeThePlatform) {
    const struct {
        QString text;
        bool strict;
        QStringList items;
    } cases[] = {
        {"a b,c", false, {"a", "b", "c"}},
        {"a b,c", true, {"a b", "c"}},
        {"  a ,  b  ", false, {"a", "b"}},
        {" a , b", true, {" a ", " b"}},
        {"a,", false, {"a", ""}},
        {"a, ", false, {"a"}},
        {",a", false, {"", "a"}},
        {"a,,b", false, {"a", "", "b"}},
        {R"("ab"cd,e)", false, {"ab", "cd", "e"}},
        {R"("unterminated)", false, {"unterminated"}},
        {R"("x""y","")", false, {"x\"y", ""}},
        {"\t\r\n", false, {}},
        {"", true, {}},
    };
    for (const auto& c : cases) {
        TStringList list;
        list.SetStrictDelimiter(c.strict);
        list.SetDelimitedText(c.text);
        EXPECT_EQ(Items(list), c.items) << c.text.toStdString() << (c.strict ? " strict" : "");
    }
}

// CommaText always splits on a comma with double quotes in non-strict mode, whatever ';', the
// single quote and strict mode say, and it leaves those settings in place. So "a b" splits in two,
// and "c;d" is written bare by CommaText but quoted by DelimitedText, whose delimiter is ';'.
TEST(StringList, CommaTextIgnoresTheListsOwnDelimiterSettings) {
    TStringList list;
    list.SetDelimiter(';');
    list.SetQuoteChar('\'');
    list.SetStrictDelimiter(true);
    list.SetCommaText(R"(a b,"c;d")");
    EXPECT_EQ(Items(list), QStringList({"a", "b", "c;d"}));
    EXPECT_EQ(list.CommaText(), "a,b,c;d");
    EXPECT_EQ(list.DelimitedText(), "a;b;'c;d'");
    EXPECT_EQ(list.Delimiter(), ';');
}

// Lookups by name ignore case and take the first match, so "width" gives 10 and not 20. An item
// without '=' has an empty name and value; "=orphan" has an empty name, which IndexOfName("")
// finds at 3.
TEST(StringList, NamesAndValues) {
    auto owned = ListOf({"Width=10", "empty=", "noseparator", "=orphan", "Width=20"});
    TStringList& list = *owned;
    EXPECT_EQ(list.Values("width"), "10");
    EXPECT_EQ(list.Values("empty"), "");
    EXPECT_EQ(list.Values("noseparator"), "");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Names(3), "");
    EXPECT_EQ(list.ValueFromIndex(2), "");
    EXPECT_EQ(list.ValueFromIndex(3), "orphan");
    EXPECT_EQ(list.IndexOfName("WIDTH"), 0);
    EXPECT_EQ(list.IndexOfName(""), 3);

    // SetValue replaces the value of the first matching item, and appends name=value when no item
    // matches.
    list.SetValue("Width", "15");
    list.SetValue("Height", "5");
    EXPECT_EQ(Items(list),
              QStringList({"Width=15", "empty=", "noseparator", "=orphan", "Width=20", "Height=5"}));
    list.SetValue("width", ""); // an empty value removes the first such item
    // An empty value for a name that is absent changes nothing.
    list.SetValue("absent", "");
    EXPECT_EQ(list.Values("Width"), "20");
    // After the removal "empty=" is at index 0. Values splits at the first '=' only, so "x=y"
    // reads back whole.
    list.SetValueFromIndex(0, "x=y");
    EXPECT_EQ(list.Get(0), "empty=x=y");
    EXPECT_EQ(list.Values("empty"), "x=y");

    // The new separator applies to later lookups, so "Key:Value" is split at ':'.
    list.SetNameValueSeparator(':');
    list.Add("Key:Value");
    EXPECT_EQ(list.Values("key"), "Value");
}

// Each single edit fires one OnChanging and one OnChange, with the list as sender; SetText
// replaces all items inside one update bracket and reports one change.
TEST(StringList, ChangeEventsAreBracketedByUpdates) {
    TStringList list;
    int changing = 0, changed = 0;
    list.SetOnChanging([&](TObject*) { ++changing; });
    list.SetOnChange([&](TObject* sender) {
        EXPECT_EQ(sender, &list);
        ++changed;
    });
    list.Add("a");
    list.Delete(0);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(changing, 2);
    list.SetText("a\nb\nc"); // one bracket, one change
    EXPECT_EQ(changed, 3);
    // Brackets nest by counting: the Add inside reports no change until the second EndUpdate
    // brings the count back to zero.
    list.BeginUpdate();
    list.BeginUpdate();
    list.Add("d");
    list.EndUpdate();
    EXPECT_EQ(changed, 3);
    list.EndUpdate();
    EXPECT_EQ(changed, 4);
    list.EndUpdate(); // unbalanced: ignored
    EXPECT_EQ(changed, 4);
    // A failure inside a bracket still closes it.
    list.SetSorted(true);
    // Loading "x\nx" into a sorted dupError list throws on the second x; an UpdateCount of 0
    // afterwards shows the bracket was closed on the way out.
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.SetText("x\nx"), EStringListError);
    EXPECT_EQ(list.UpdateCount(), 0);
}

TEST(StringList, AssignCopiesItemsOptionsAndRules) {
    Tracked object;
    TStringList source;
    source.SetCaseSensitive(true);
    source.SetSorted(true);
    source.AddStrings(QStringList{"b", "a", "A"});
    source.PutObject(0, &object);
    source.SetDelimiter(';');

    // Assign copies the items, objects, case sensitivity, sorting and delimiter, and replaces
    // "old". The target starts case-insensitive, so the options must be taken over before the
    // items go in, or "a" and "A" would merge under dupIgnore.
    TStringList target; // case-insensitive: it must not merge "a" and "A" while copying
    target.SetSorted(true);
    target.Add("old");
    target.Assign(&source);
    EXPECT_EQ(Items(target), Items(source));
    EXPECT_EQ(target.Objects(0), &object);
    EXPECT_TRUE(target.CaseSensitive());
    EXPECT_TRUE(target.Sorted());
    EXPECT_EQ(target.Delimiter(), ';');
    // Assigning a list to itself keeps its three items.
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 3);
}

// Each encoding shows in the first bytes written: UTF-8 and UTF-16 in both byte orders with their
// byte order marks, and Default as UTF-8 bytes without one. Loading detects the encoding and
// stores it, and saving without an argument writes it again.
TEST(StringList, FilesRoundTripInEveryEncoding) {
    auto folder = CreateTempFolder();
    const QString name = folder->filePath("list.txt");
    const QStringList items{"Grüße", "日本", "", "last"};
    const struct {
        TEncoding encoding;
        QByteArray start;
    } cases[] = {
        {TEncoding::Default, "Gr\xC3\xBC"},
        {TEncoding::UTF8, "\xEF\xBB\xBFGr"},
        {TEncoding::Unicode, QByteArray("\xFF\xFEG\0", 4)},
        {TEncoding::BigEndianUnicode, QByteArray("\xFE\xFF\0G", 4)},
    };
    for (const auto& c : cases) {
        ListOf(items)->SaveToFile(name, c.encoding);
        EXPECT_TRUE(ReadFileBytes(name).startsWith(c.start)) << int(c.encoding);
        TStringList back;
        back.LoadFromFile(name);
        EXPECT_EQ(Items(back), items);
        EXPECT_EQ(back.Encoding(), c.encoding);
        back.SaveToFile(name); // the encoding found is the one written again
        EXPECT_TRUE(ReadFileBytes(name).startsWith(c.start));
    }
}

TEST(StringList, EightBitTextAndEncodingFallbacks) {
    auto folder = CreateTempFolder();
    const QString name = folder->filePath("latin.txt");
    // These bytes load as Latin-1, and that encoding is kept on saving, with CR LF added after the
    // last line.
    WriteFileBytes(name, "Gr\xFC\xDF"
                         "e\r\nx");
    TStringList list;
    list.LoadFromFile(name);
    EXPECT_EQ(Items(list), QStringList({"Grüße", "x"}));
    EXPECT_EQ(list.Encoding(), TEncoding::Latin1);
    list.SaveToFile(name);
    EXPECT_EQ(ReadFileBytes(name), QByteArray("Gr\xFC\xDF"
                                              "e\r\nx\r\n"));
    // A character Latin-1 cannot hold: written as UTF-8 instead of being lost.
    list.Add("€");
    list.SaveToFile(name);
    TStringList back;
    back.LoadFromFile(name);
    EXPECT_EQ(back.Get(2), "€");
    // No mark when asked; an explicit encoding skips its own mark.
    list.SetWriteBOM(false);
    // Encoded returns the list as bytes in the given encoding; with WriteBOM off the UTF-8 mark is
    // left out.
    EXPECT_FALSE(list.Encoded(TEncoding::UTF8).startsWith("\xEF\xBB\xBF"));
    // The stream starts with a UTF-8 mark, and loading with UTF8 named skips it, so the single
    // item is "z" with no mark character in front.
    TBytesStream stream(QByteArray("\xEF\xBB\xBFz"));
    back.LoadFromStream(stream, TEncoding::UTF8);
    EXPECT_EQ(Items(back), QStringList({"z"}));
}

// Loading reads from the stream's current position, so "skip|" is left out. Saving writes where
// loading stopped, at the end, so the items are appended with CR LF breaks.
TEST(StringList, StreamsLoadFromThePositionAndFailuresKeepTheList) {
    TMemoryStream stream;
    stream.WriteBuffer(QByteArray("skip|one\ntwo"));
    stream.SetPosition(5);
    TStringList list;
    list.LoadFromStream(stream);
    EXPECT_EQ(Items(list), QStringList({"one", "two"}));
    list.SaveToStream(stream);
    EXPECT_EQ(stream.Bytes(), "skip|one\ntwoone\r\ntwo\r\n");

    auto folder = CreateTempFolder();
    // A file that cannot be opened or created raises its own error, and the list keeps its items
    // either way.
    EXPECT_THROW(list.LoadFromFile(folder->filePath("missing.txt")), EFOpenError);
    EXPECT_THROW(list.SaveToFile(folder->filePath("no/dir/x.txt")), EFCreateError);
    EXPECT_EQ(Items(list), QStringList({"one", "two"}));
}
