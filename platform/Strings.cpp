// TStrings: everything built on the primitives of a string list.
#include "platform/Strings.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/ObjectsNames.h"
#include "platform/TypeInfo.h"

#include <algorithm>

namespace {

bool IsBlank(QChar c) {
    // Blank means any code up to the space, so tab, line breaks and other control characters count
    // too.
    return c.unicode() <= u' ';
}

// Wraps text in quotes and doubles each inner quote, so a"b with quote " becomes "a""b".
QString QuotedString(const QString& text, QChar quote) {
    QString result;
    result.reserve(text.size() + 2);
    result += quote;
    for (QChar c : text) {
        if (c == quote) result += quote;
        result += c;
    }
    result += quote;
    return result;
}

// Reads a quoted item starting at the opening quote at `pos`; doubled quotes stand for one.
// Leaves `pos` after the closing quote (or at the end when there is none).
QString ExtractQuoted(const QString& text, qsizetype& pos, QChar quote) {
    QString result;
    const qsizetype n = text.size();
    // Skips the opening quote.
    ++pos;
    while (pos < n) {
        if (text[pos] == quote) {
            ++pos;
            // A doubled quote falls through and adds one quote; a single one ends the item. For
            // "a""b",c the result is a"b and pos rests on the comma.
            if (pos >= n || text[pos] != quote) break;
        }
        result += text[pos];
        ++pos;
    }
    return result;
}

} // namespace

void TStrings::DeclareClass(TDeclare& c) {
    c.Name("TStrings");
}

TStrings::TStrings() = default;
TStrings::~TStrings() = default;

void TStrings::IndexError(int index) const {
    throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void TStrings::Put(int index, const QString& text) {
    // The object is fetched before Delete, because afterwards the index names the next item.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

// Lists that store no objects report none and ignore PutObject.
TObject* TStrings::GetObject(int) const {
    return nullptr;
}

void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const QString& text, TObject* object) {
    Insert(index, text);
    PutObject(index, object);
}

int TStrings::Add(const QString& text) {
    const int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const QString& text, TObject* object) {
    const int index = Add(text);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    // The bracket makes a notifying list report one change for the whole batch rather than one per
    // item.
    Updating([&] {
        for (int i = 0, n = strings.Count(); i < n; ++i)
            AddObject(strings.Get(i), strings.GetObject(i));
    });
}

void TStrings::AddStrings(const QStringList& strings) {
    Updating([&] {
        for (const QString& s : strings)
            Add(s);
    });
}

void TStrings::Exchange(int index1, int index2) {
    Updating([&] {
        // The first item's text and object are saved before Put overwrites them.
        const QString text1 = Get(index1);
        TObject* object1 = GetObject(index1);
        Put(index1, Get(index2));
        PutObject(index1, GetObject(index2));
        Put(index2, text1);
        PutObject(index2, object1);
    });
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    Updating([&] {
        const QString text = Get(curIndex);
        TObject* object = GetObject(curIndex);
        // Detaching the object before Delete keeps a list that owns its objects from freeing the
        // one being moved.
        PutObject(curIndex, nullptr);
        // newIndex counts positions after the removal: moving 0 to 2 in a, b, c gives b, c, a.
        Delete(curIndex);
        InsertObject(newIndex, text, object);
    });
}

int TStrings::IndexOf(const QString& text) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), text) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const QString& name) const {
    for (int i = 0, n = Count(); i < n; ++i) {
        const QString item = Get(i);
        // Only the first separator splits, so "a=b=c" has the name "a". Items without a separator
        // never match.
        const qsizetype separator = item.indexOf(FNameValueSeparator);
        if (separator >= 0 && CompareStrings(item.left(separator), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    // Compares pointers, so a null object matches the first item that has none.
    for (int i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

void TStrings::Assign(TPersistent* source) {
    const auto* strings = ObjectAs<TStrings>(source);
    if (!strings) {
        TPersistent::Assign(source);
        return;
    }
    // Assigning a list to itself returns early because Clear would empty the source before
    // copying.
    if (strings == this) return;
    Updating([&] {
        Clear();
        FDelimiter = strings->FDelimiter;
        FQuoteChar = strings->FQuoteChar;
        FNameValueSeparator = strings->FNameValueSeparator;
        FStrictDelimiter = strings->FStrictDelimiter;
        FWriteBOM = strings->FWriteBOM;
        FEncoding = strings->FEncoding;
        AddStrings(*strings);
    });
}

QStringList TStrings::ToStringList() const {
    QStringList list;
    list.reserve(Count());
    for (int i = 0, n = Count(); i < n; ++i)
        list << Get(i);
    return list;
}

bool TStrings::Equals(const TStrings& other) const {
    if (Count() != other.Count()) return false;
    for (int i = 0, n = Count(); i < n; ++i)
        if (Get(i) != other.Get(i)) return false;
    return true;
}

void TStrings::BeginUpdate() {
    // Brackets nest by count. Only the first BeginUpdate and the matching last EndUpdate call
    // SetUpdateState.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // An EndUpdate without an open bracket is ignored, so the count never goes below zero.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const QString& s1, const QString& s2) const {
    return CompareNames(s1, s2);
}

// ---- text forms

QString TStrings::Text() const {
    QString result;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        result += Get(i);
        // For items a and b the text is "a\r\nb\r\n".
        result += QLatin1String("\r\n");
    }
    return result;
}

void TStrings::SetText(const QString& text) {
    Updating([&] {
        Clear();
        const qsizetype n = text.size();
        qsizetype pos = 0;
        while (pos < n) {
            const qsizetype start = pos;
            while (pos < n && text[pos] != u'\r' && text[pos] != u'\n')
                ++pos;
            Add(text.mid(start, pos - start));
            if (pos < n && text[pos] == u'\r') ++pos;
            // CR LF is consumed as one break, while a lone CR or LF each end one line. So
            // "a\r\n\r\nb" gives a, "", b, and "\n\r" gives two empty items.
            if (pos < n && text[pos] == u'\n') ++pos;
        }
    });
}

QString TStrings::CommaText() const {
    // Always uses comma, double quote and non-strict rules, whatever Delimiter, QuoteChar and
    // StrictDelimiter hold.
    return JoinDelimited(u',', u'"', false);
}

void TStrings::SetCommaText(const QString& text) {
    SplitDelimited(text, u',', u'"', false);
}

QString TStrings::DelimitedText() const {
    return JoinDelimited(FDelimiter, FQuoteChar, FStrictDelimiter);
}

void TStrings::SetDelimitedText(const QString& text) {
    SplitDelimited(text, FDelimiter, FQuoteChar, FStrictDelimiter);
}

QString TStrings::JoinDelimited(QChar delimiter, QChar quote, bool strict) const {
    const int n = Count();
    // Two quotes keep a lone empty item distinct from an empty list, which yields "". Reading the
    // two quotes back gives one empty item.
    if (n == 1 && Get(0).isEmpty()) return QString(2, quote);
    QString result;
    for (int i = 0; i < n; ++i) {
        const QString item = Get(i);
        const bool quoted = std::any_of(item.begin(), item.end(), [&](QChar c) {
            // Not strict, the items a b and c join as "a b",c. An empty item among others is
            // written as nothing, so a, "", b gives a,,b.
            return c == quote || c == delimiter || (!strict && IsBlank(c));
        });
        if (i > 0) result += delimiter;
        result += quoted ? QuotedString(item, quote) : item;
    }
    return result;
}

void TStrings::SplitDelimited(const QString& text, QChar delimiter, QChar quote, bool strict) {
    Updating([&] {
        Clear();
        const qsizetype n = text.size();
        qsizetype pos = 0;
        auto skipBlanks = [&] {
            if (!strict)
                while (pos < n && IsBlank(text[pos]))
                    ++pos;
        };
        skipBlanks();
        while (pos < n) {
            // A quoted item ends at its closing quote. Anything right after that quote starts a
            // new item.
            if (text[pos] == quote) {
                Add(ExtractQuoted(text, pos, quote));
            } else {
                const qsizetype start = pos;
                // Not strict, a blank ends an unquoted item just as the delimiter does, so a b,c
                // reads as three items: a, b and c.
                while (pos < n && (strict || !IsBlank(text[pos])) && text[pos] != delimiter)
                    ++pos;
                // An item may be empty: ",a" gives "" then a, and "a,,b" gives a, "", b.
                Add(text.mid(start, pos - start));
            }
            skipBlanks();
            if (pos < n && text[pos] == delimiter) {
                // Without this, "a," would give only a, since the loop ends with the text.
                if (pos + 1 == n) Add(QString()); // a final delimiter ends with an empty item
                ++pos;
                skipBlanks();
            }
        }
    });
}

// ---- name=value items

QString TStrings::Names(int index) const {
    const QString item = Get(index);
    const qsizetype separator = item.indexOf(FNameValueSeparator);
    return separator >= 0 ? item.left(separator) : QString();
}

QString TStrings::Values(const QString& name) const {
    const int index = IndexOfName(name);
    // Looks up the first matching name, so with the base compare the item "A=1" answers
    // Values("a").
    return index >= 0 ? ValueFromIndex(index) : QString();
}

void TStrings::SetValue(const QString& name, const QString& value) {
    const int index = IndexOfName(name);
    // An empty value deletes the item. If the name is absent, nothing happens.
    if (value.isEmpty()) {
        if (index >= 0) Delete(index);
        return;
    }
    // The item is built with the current separator.
    const QString item = name + FNameValueSeparator + value;
    if (index < 0)
        Add(item);
    else
        Put(index, item);
}

QString TStrings::ValueFromIndex(int index) const {
    const QString item = Get(index);
    const qsizetype separator = item.indexOf(FNameValueSeparator);
    // Takes everything after the first separator, so "a=b=c" has the value "b=c".
    return separator >= 0 ? item.mid(separator + 1) : QString();
}

void TStrings::SetValueFromIndex(int index, const QString& value) {
    if (value.isEmpty()) {
        if (index >= 0) Delete(index);
        return;
    }
    // A negative index appends a new empty item, whose name is "", so setting "x" this way adds
    // "=x".
    if (index < 0) index = Add(QString());
    Put(index, Names(index) + FNameValueSeparator + value);
}

// ---- files and streams

void TStrings::LoadFromBytes(const QByteArray& bytes, std::optional<TEncoding> encoding) {
    // With an explicit encoding, found already holds it, and only that encoding's mark is skipped.
    // Otherwise DecodeTextDetect fills found in.
    TEncoding found = encoding.value_or(TEncoding::Default);
    const QString text =
        encoding ? DecodeTextSkippingPreamble(bytes, *encoding) : DecodeTextDetect(bytes, found);
    // Decoding finishes before the list is touched. The remembered encoding is set inside the same
    // bracket as the new items.
    Updating([&] {
        SetText(text);
        FEncoding = found;
    });
}

void TStrings::LoadFromFile(const QString& fileName, std::optional<TEncoding> encoding) {
    LoadFromBytes(ReadFileBytes(fileName), encoding);
}

void TStrings::LoadFromStream(TStream& stream, std::optional<TEncoding> encoding) {
    LoadFromBytes(stream.ReadToEnd(), encoding);
}

QByteArray TStrings::Encoded(std::optional<TEncoding> encoding) const {
    const QString text = Text();
    // Default encodes as UTF-8 but has no preamble, so text loaded as unmarked UTF-8 is saved the
    // same way even with WriteBOM set.
    TEncoding used = encoding.value_or(FEncoding);
    // Text that Latin-1 cannot hold is written as UTF-8 rather than losing characters.
    if (!CanEncode(text, used)) used = TEncoding::Default;
    QByteArray bytes = FWriteBOM ? EncodingPreamble(used) : QByteArray();
    bytes += EncodeText(text, used);
    return bytes;
}

void TStrings::SaveToFile(const QString& fileName, std::optional<TEncoding> encoding) const {
    WriteFileBytes(fileName, Encoded(encoding));
}

void TStrings::SaveToStream(TStream& stream, std::optional<TEncoding> encoding) const {
    stream.WriteBuffer(Encoded(encoding));
}
