// The wide-string list of memo lines.
#include "foundation/qorUnicodeUtils.h"

#include "platform/Exceptions.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// Clear runs first, so the list holds exactly `strings` and none of the objects it held before.
TqorWideStrings* Fill(TqorWideStrings& list, const QStringList& strings) {
    list.Clear();
    for (const QString& s : strings)
        list.Add(s);
    return &list;
}

// The check passes only for an Exception with this message; with no exception a failure is added,
// and an exception of another type escapes and fails the test.
void ExpectBoundsError(const std::function<void()>& action) {
    try {
        action();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Wide String Out of Bounds");
    }
}

TEST(qorWideStrings, InsertInsertsAndPutReplaces) {
    TObject a, b;
    TqorWideStrings list;
    Fill(list, {"one", "two", "three"});
    list.PutObject(0, &a);
    list.PutObject(1, &b);

    // Insertion shifts the strings and their objects together; the new line at 0 has no object.
    list.Insert(0, "zero");
    EXPECT_EQ(list.ToStringList(), (QStringList{"zero", "one", "two", "three"}));
    EXPECT_EQ(list.GetObject(0), nullptr);
    EXPECT_EQ(list.GetObject(1), &a);
    EXPECT_EQ(list.GetObject(2), &b);
    // Inserting at Count appends, whereas Count + 1 and -1 are out of bounds.
    list.Insert(list.Count(), "four");
    EXPECT_EQ(list.Get(4), "four");

    list.Put(1, "ONE");
    EXPECT_EQ(list.Get(1), "ONE");
    EXPECT_EQ(list.GetObject(1), &a);
    // Put at Count appends like Add: the list grows from 5 to 6, and Put(7) then lies beyond it.
    list.Put(list.Count(), "five");
    EXPECT_EQ(list.Count(), 6);

    ExpectBoundsError([&] { list.Insert(list.Count() + 1, "x"); });
    ExpectBoundsError([&] { list.Insert(-1, "x"); });
    ExpectBoundsError([&] { list.Put(7, "x"); });
    // Calls that raise leave the list unchanged.
    EXPECT_EQ(list.Count(), 6);
}

TEST(qorWideStrings, ReadingOutsideTheListDoesNotRaise) {
    TObject a;
    TqorWideStrings list;
    Fill(list, {"a", "A"});
    // Reads out of range return an empty string or nullptr, and PutObject out of range does
    // nothing; only Delete out of range raises.
    EXPECT_EQ(list.Get(2), "");
    EXPECT_EQ(list.Get(-1), "");
    EXPECT_EQ(list.GetObject(5), nullptr);
    list.PutObject(5, &a);
    EXPECT_EQ(list.IndexOf("A"), 1);
    EXPECT_EQ(list.IndexOf("b"), -1);
    EXPECT_THROW(list.Delete(2), EListError);
    list.Delete(0);
    EXPECT_EQ(list.ToStringList(), QStringList{"A"});
}

TEST(qorWideStrings, TextAndLineBreaks) {
    // U+2028, the Unicode line separator.
    const QString ls(QChar(0x2028));
    struct TCase {
        QString Text;
        QStringList Lines;
    };
    // A CR after an LF starts a second break, but a separator right after CRLF does not. A final
    // break adds no empty line, a lone CRLF gives one empty line, and an empty text gives no
    // lines.
    const TCase cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\n" + ls + "b", {"a", "b"}},
        {"a" + ls + "b" + ls, {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
    };
    TqorWideStrings list;
    for (const TCase& c : cases) {
        list.SetText(c.Text);
        EXPECT_EQ(list.ToStringList(), c.Lines) << c.Text.toStdString();
        // Text ends every line, including the last, with CRLF.
        QString joined;
        for (const QString& line : c.Lines)
            joined += line + "\r\n";
        EXPECT_EQ(list.Text(), joined) << c.Text.toStdString();
    }
    Fill(list, {"a", "", "b"});
    EXPECT_EQ(list.Text(), "a\r\n\r\nb\r\n");
    list.Clear();
    EXPECT_EQ(list.Text(), "");
}

// Setting a text, changing the lines and setting the same text again gives its lines again, with
// no objects, and the text follows every change.
TEST(qorWideStrings, TheSameTextAgainUndoesChanges) {
    TObject a;
    TqorWideStrings list;
    const std::function<void()> changes[] = {
        [&] { list.Put(0, "x"); }, [&] { list.PutObject(0, &a); }, [&] { list.Insert(1, "x"); },
        [&] { list.Delete(0); },   [&] { list.Add("x"); },         [&] { list.Clear(); },
    };
    for (const auto& change : changes) {
        // The same two lines in CRLF form and in LF form.
        for (const QString text : {"a\r\nb\r\n", "a\nb"}) {
            list.SetText(text);
            change();
            // Text is rebuilt from the changed lines; it is empty when the list is, as after
            // Clear.
            EXPECT_EQ(list.Text(),
                      QStringList(list.ToStringList()).join("\r\n") + (list.Count() ? "\r\n" : ""));
            // The text equals the one set just before, yet the lines are split again and the
            // object dropped.
            list.SetText(text);
            EXPECT_EQ(list.ToStringList(), (QStringList{"a", "b"}));
            EXPECT_EQ(list.GetObject(0), nullptr);
            EXPECT_EQ(list.Text(), "a\r\nb\r\n");
        }
    }
}

// Any run of texts set and lines changed leaves the lines, objects and text that splitting
// each text afresh and making the same changes gives.
TEST(qorWideStrings, LinesFollowEveryRunOfTextsAndChanges) {
    TObject a;
    const QString texts[] = {"a\r\nb\r\n", "x\ny", "", "one\r\n", "a\r\nb\r\n\r\n"};
    // A fixed seed makes the 3000 steps repeat exactly.
    std::mt19937 random(3);
    TqorWideStrings list;
    QStringList lines;
    std::vector<TObject*> objects;
    for (int step = 0; step < 3000; ++step) {
        // Values 0 to 2 set a text, so half the steps do; 3 to 5 change the lines.
        switch (random() % 6) {
        case 3:
            if (!lines.isEmpty()) list.Put(0, lines[0] = "p");
            break;
        case 4:
            if (!lines.isEmpty()) list.PutObject(0, objects[0] = &a);
            break;
        case 5:
            list.Add("n");
            lines.append("n");
            objects.push_back(nullptr);
            break;
        default: {
            const QString& text = texts[random() % std::size(texts)];
            list.SetText(text);
            TqorWideStrings fresh;
            fresh.SetText(text);
            lines = fresh.ToStringList();
            // A freshly split text carries no objects.
            objects.assign(static_cast<size_t>(lines.size()), nullptr);
        }
        }
        ASSERT_EQ(list.ToStringList(), lines) << step;
        for (int i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list.GetObject(i), objects[static_cast<size_t>(i)]) << step;
        ASSERT_EQ(list.Text(), lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n") << step;
    }
}

TEST(qorWideStrings, StreamsHoldUtf16OrEightBitText) {
    // "x", CR, LF and "é" in UTF-16LE.
    const QByteArray utf16("x\0\r\0\n\0\xE9\0", 8);
    struct TCase {
        QByteArray Bytes;
        QStringList Lines;
    };
    // FF FE followed by text selects UTF-16LE, and valid UTF-8 is decoded as UTF-8. Invalid UTF-8
    // falls back to one character per byte, so E9 becomes "é" and a lone mark becomes two letters.
    const TCase cases[] = {
        {QByteArray("\xFF\xFE", 2) + utf16, {"x", QString::fromUtf8("é")}},
        {"x\r\n\xC3\xA9", {"x", QString::fromUtf8("é")}},
        {"x\r\n\xE9", {"x", QString::fromUtf8("é")}},           // no valid UTF-8: one character per byte
        {QByteArray("\xFF\xFE", 2), {QString::fromUtf8("ÿþ")}}, // a lone mark is 8-bit text
        {"ab", {"ab"}},
        {"", {}},
    };
    TqorWideStrings list;
    for (const TCase& c : cases) {
        // The four leading bytes are skipped, so loading starts at the current position and must
        // consume the rest of the stream.
        TBytesStream stream(QByteArray("skip") + c.Bytes);
        stream.SetPosition(4);
        list.LoadFromStream(stream);
        EXPECT_EQ(list.ToStringList(), c.Lines) << c.Bytes.toHex().toStdString();
        EXPECT_EQ(stream.Position(), stream.Size());
    }

    Fill(list, {"a", QString::fromUtf8("ü€")});
    TMemoryStream saved;
    // Lines are saved as UTF-16LE with no byte-order mark, each ending in CR LF; "€" (U+20AC) is
    // stored as AC 20.
    list.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), QByteArray("a\0\r\0\n\0\xFC\0\xAC\x20\r\0\n\0", 14));
    saved.SetPosition(0);
    TqorWideStrings read;
    read.LoadFromWStream(saved);
    EXPECT_EQ(read.ToStringList(), list.ToStringList());
}

TEST(qorWideStrings, Files) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    TqorWideStrings list;
    Fill(list, {"first", QString::fromUtf8("zweite Zeile ß")});
    list.SaveToFile(path);
    TqorWideStrings read;
    Fill(read, {"kept"});
    // A missing file raises EFOpenError and leaves the list's previous lines in place.
    EXPECT_THROW(read.LoadFromFile(dir.filePath("missing.txt")), EFOpenError);
    EXPECT_EQ(read.ToStringList(), QStringList{"kept"});
    read.LoadFromFile(path);
    EXPECT_EQ(read.ToStringList(), list.ToStringList());
    TFileStream file(path, fmOpenRead);
    // A saved file starts with the FF FE mark, followed by the first line in UTF-16LE.
    EXPECT_EQ(file.ReadBytes(4), QByteArray("\xFF\xFE"
                                            "f\0",
                                            4));
}

TEST(qorWideStrings, ComponentStreamForm) {
    TqorWideStrings list;
    const auto write = [&] {
        TMemoryStream stream;
        TWriter writer(stream);
        list.DefineProperties(&writer);
        return stream.Bytes();
    };
    // An empty list writes no property at all.
    EXPECT_EQ(write(), QByteArray());
    Fill(list, {"a", QString::fromUtf8("aé"), ""});
    // The lengths count UTF-8 bytes, so "aé" has length 3.
    const QByteArray written("\x05UTF8W\x01"
                             "\x06\x01"
                             "a"
                             "\x14\x03\0\0\0"
                             "a\xC3\xA9"
                             "\x12\0\0\0\0"
                             "\0",
                             24);
    EXPECT_EQ(write(), written);

    struct TCase {
        QByteArray Bytes;
        QStringList Lines;
        bool Fails;
    };
    // The list's own output reads back, and so do the "Strings" and "UTF8" forms. In the last case
    // there is no list start after the name, yet "old" is gone, so the lines are cleared before
    // the malformed part is found.
    const TCase cases[] = {
        {written, {"a", QString::fromUtf8("aé"), ""}, false},
        {QByteArray("\x07Strings\x01\x06\x02hi\x0C\x02\0\0\0yo\x12\x01\0\0\0\xE9\0\0", 28),
         {"hi", "yo", QString::fromUtf8("é")},
         false},
        {QByteArray("\x04UTF8\x01\x06\x02\xC3\xA9\0", 11), {QString::fromUtf8("é")}, false},
        // Malformed data raises; what was read before stays.
        {QByteArray("\x05UTF8W\x01\x06\x01"
                    "a\x02\x05\0",
                    13),
         {"a"},
         true},
        {QByteArray("\x05UTF8W\x06\x01"
                    "a",
                    9),
         {},
         true},
    };
    for (const TCase& c : cases) {
        TqorWideStrings read;
        // Reading replaces the existing lines rather than appending to them.
        Fill(read, {"old"});
        TBytesStream stream(c.Bytes);
        TReader reader(stream);
        if (c.Fails)
            EXPECT_THROW(reader.ReadProperties(&read), EReadError) << c.Bytes.toHex().toStdString();
        else
            reader.ReadProperties(&read);
        EXPECT_EQ(read.ToStringList(), c.Lines) << c.Bytes.toHex().toStdString();
    }
}

TEST(qorWideStrings, AssignCopiesStringsAndObjects) {
    TObject a;
    TStringList source;
    source.AddObject("x", &a);
    source.Add("y");
    TqorWideStrings list;
    Fill(list, {"old"});
    // Assign replaces "old" and takes both the strings and the object pointers; the same works
    // from a TqorWideStrings and back into a TStringList.
    list.Assign(&source);
    EXPECT_EQ(list.ToStringList(), (QStringList{"x", "y"}));
    EXPECT_EQ(list.GetObject(0), &a);

    TqorWideStrings copy;
    copy.Assign(&list);
    EXPECT_EQ(copy.ToStringList(), (QStringList{"x", "y"}));
    EXPECT_EQ(copy.GetObject(0), &a);

    TStringList back;
    back.Assign(&copy);
    EXPECT_EQ(back.ToStringList(), (QStringList{"x", "y"}));
    EXPECT_EQ(back.GetObject(0), &a);
}

} // namespace
