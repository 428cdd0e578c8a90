/*
 * Holds an INI file in memory as lines before the first section plus an ordered list of sections,
 * each an ordered list of key lines and other lines, with a TNameIndex beside each list for lookup
 * by name. The constructor loads the file and parses it with SetLines. Reads and writes work on
 * that model, and the typed readers and writers convert through ReadString and WriteString.
 * WriteString, EraseSection, DeleteKey and ClearAll end by calling Modified, which does nothing
 * here and in TMemIniFile but writes the whole file at once in TIniFile. GetLines turns the model
 * back into lines for WriteToFile.
 */
#include "platform/IniFiles.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/ObjectsNames.h"
#include "platform/Strings.h"
#include "platform/TypeInfo.h"

#include <QFileInfo>
#include <algorithm>

namespace {

bool IsQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

bool IsQuotedValue(const QString& value) {
    // At least two characters are needed, so a lone quote stays as it is, and both ends must hold
    // the same quote: "'a\"" is not unquoted.
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

QString Unquoted(const QString& value) {
    return IsQuotedValue(value) ? value.mid(1, value.size() - 2) : value;
}

// Quotes a value that reading would otherwise change: outer blanks or an outer pair of quotes.
QString Stored(const QString& value) {
    // A value such as " a" is written as "\" a\"". Reading trims the text, which leaves it alone,
    // and then Unquoted gives back " a".
    const bool changes =
        IsQuotedValue(value) || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    return changes ? u'"' + value + u'"' : value;
}

// The other decimal separator, so a file written under another locale still reads.
TFormatSettings WithOtherSeparator(const TFormatSettings& settings) {
    TFormatSettings other = settings;
    // With '.' as the decimal and ',' as the thousands separator, the copy gets ',' as decimal.
    // The thousands separator would then clash, so it becomes '.'.
    other.DecimalSeparator = settings.DecimalSeparator == u'.' ? u',' : u'.';
    if (other.ThousandSeparator == other.DecimalSeparator)
        other.ThousandSeparator = settings.DecimalSeparator;
    return other;
}

// Returns -1 for anything that is not a hexadecimal digit, which is the signal for
// ReadBinaryStream to stop.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

TCustomIniFile::TCustomIniFile(const QString& fileName, std::optional<TEncoding> encoding)
    : FFileName(fileName), FEncoding(encoding.value_or(TEncoding::Default)) {
    // FEncoding stays the one given, or Default, unless a file is loaded; it is then replaced by
    // the encoding the loaded list reports, and WriteToFile saves with it.
    if (fileName.isEmpty() || !QFileInfo::exists(NormalizePath(fileName))) return;
    TStringList lines;
    lines.LoadFromFile(fileName, encoding);
    FEncoding = lines.Encoding();
    SetLines(lines);
}

TCustomIniFile::~TCustomIniFile() = default;

void TCustomIniFile::DeclareClass(TDeclare& c) {
    c.Name("TCustomIniFile");
}
void TMemIniFile::DeclareClass(TDeclare& c) {
    c.Name("TMemIniFile");
}
void TIniFile::DeclareClass(TDeclare& c) {
    c.Name("TIniFile");
}

// ---- the model

template <typename T>
auto TCustomIniFile::TNameIndex<T>::Find(QStringView name) const -> std::optional<Iterator> {
    const auto found = FFirst.find(name);
    if (found == FFirst.end()) return std::nullopt;
    return found->second.Entry;
}

template <typename T>
void TCustomIniFile::TNameIndex<T>::Add(Iterator entry) {
    // try_emplace stores {entry, 0} only when the name is new, and the count rises either way.
    // With two "Path" keys, Count is 2 and Entry stays the first one.
    ++FFirst.try_emplace(entry->Name, TFirst{entry, 0}).first->second.Count;
}

template <typename T>
void TCustomIniFile::TNameIndex<T>::Remove(Iterator entry, Iterator end) {
    const auto found = FFirst.find(entry->Name);
    // The map key is a view of the entry's own Name, so the node is taken out and re-keyed to the
    // next entry of that name before the erased entry's string disappears.
    if (--found->second.Count == 0) {
        FFirst.erase(found);
        return;
    }
    // The others of the name all come after the first.
    auto next = std::next(entry);
    while (next != end && !(next->Named() && SameName(next->Name, entry->Name)))
        ++next;
    auto node = FFirst.extract(found);
    if (next == end) return;
    node.key() = next->Name;
    node.mapped().Entry = next;
    FFirst.insert(std::move(node));
}

auto TCustomIniFile::FindSection(QStringView name) const -> std::optional<TSectionIterator> {
    return FSectionIndex.Find(name);
}

auto TCustomIniFile::FindKey(const TIniSection& section, QStringView ident) -> std::optional<TLineIterator> {
    return section.Keys.Find(ident);
}

TCustomIniFile::TIniSection& TCustomIniFile::AddSection(const QString& name) {
    FSections.emplace_back();
    // List iterators stay valid when other elements are added or erased, which is what lets the
    // index keep this one.
    const auto added = std::prev(FSections.end());
    added->Name = name;
    FSectionIndex.Add(added);
    return *added;
}

void TCustomIniFile::SetLines(const TStrings& lines) {
    FPreamble.clear();
    FSections.clear();
    FSectionIndex.Clear();
    TIniSection* current = nullptr;
    for (int i = 0, n = lines.Count(); i < n; ++i) {
        // Lines are trimmed and blank lines dropped, so blank lines do not survive a round trip.
        // GetLines only adds one after each section.
        const QString line = lines.Get(i).trimmed();
        if (line.isEmpty()) continue;
        // "[]" opens a section with an empty name. Text before the first bracketed line, keys
        // included, goes to FPreamble unparsed.
        if (line.front() == u'[' && line.back() == u']') {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A repeated section continues the first.
            const auto found = FindSection(name);
            // The lines of a repeated header are appended to the first section, so on writing they
            // appear under that first header only.
            current = found ? &**found : &AddSection(name);
        } else if (!current) {
            FPreamble << line;
        } else {
            const qsizetype separator = line.indexOf(u'=');
            // A line starting with ';', or with no '=', is kept whole as an Other line. For
            // example, "a = \"x\"" becomes key "a" with value x.
            if (line.front() == u';' || separator < 0) {
                current->Lines.push_back(TIniLine{TLineKind::Other, line, QString()});
            } else {
                current->Lines.push_back(TIniLine{TLineKind::Key, line.left(separator).trimmed(),
                                                  Unquoted(line.mid(separator + 1).trimmed())});
                current->Keys.Add(std::prev(current->Lines.end()));
            }
        }
    }
}

void TCustomIniFile::GetLines(TStrings& lines) const {
    lines.BeginUpdate();
    lines.Clear();
    lines.AddStrings(FPreamble);
    for (const TIniSection& section : FSections) {
        lines.Add(u'[' + section.Name + u']');
        for (const TIniLine& line : section.Lines)
            lines.Add(line.Kind == TLineKind::Key ? line.Name + u'=' + Stored(line.Value) : line.Name);
        lines.Add(QString());
    }
    lines.EndUpdate();
}

void TCustomIniFile::ClearAll() {
    FPreamble.clear();
    FSections.clear();
    FSectionIndex.Clear();
    Modified();
}

void TCustomIniFile::WriteToFile() const {
    // With no file name the contents live only in memory; UpdateFile and TIniFile's writes do
    // nothing.
    if (FFileName.isEmpty()) return;
    TStringList lines;
    GetLines(lines);
    lines.SaveToFile(FFileName, FEncoding);
}

void TCustomIniFile::Modified() {}

void TCustomIniFile::UpdateFile() {
    WriteToFile();
}

// ---- strings and lists

QString TCustomIniFile::ReadString(const QString& section, const QString& ident,
                                   const QString& defaultValue) const {
    const auto s = FindSection(section);
    const auto line = s ? FindKey(**s, ident) : std::nullopt;
    // Only a missing section or key gives the default; a key with an empty value returns the empty
    // string.
    return line ? (*line)->Value : defaultValue;
}

void TCustomIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    const auto found = FindSection(section);
    // The section is looked up under the name as given, but a new one is stored under the trimmed
    // name. The same applies to ident below.
    TIniSection& s = found ? **found : AddSection(section.trimmed());
    if (const auto line = FindKey(s, ident)) {
        (*line)->Value = value;
    } else {
        // After the section's last key, so trailing comments stay in front of the next section.
        auto lastKey =
            std::find_if(s.Lines.rbegin(), s.Lines.rend(), [](const TIniLine& l) { return l.Named(); });
        s.Keys.Add(s.Lines.insert(lastKey.base(), TIniLine{TLineKind::Key, ident.trimmed(), value}));
    }
    Modified();
}

void TCustomIniFile::ReadSection(const QString& section, TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    if (const auto s = FindSection(section))
        for (const TIniLine& line : (*s)->Lines)
            if (line.Named()) strings.Add(line.Name);
    strings.EndUpdate();
}

void TCustomIniFile::ReadSections(TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    for (const TIniSection& s : FSections)
        strings.Add(s.Name);
    strings.EndUpdate();
}

void TCustomIniFile::ReadSectionValues(const QString& section, TStrings& strings) const {
    strings.BeginUpdate();
    strings.Clear();
    if (const auto s = FindSection(section))
        for (const TIniLine& line : (*s)->Lines)
            if (line.Named()) strings.Add(line.Name + u'=' + line.Value);
    strings.EndUpdate();
}

void TCustomIniFile::EraseSection(const QString& section) {
    const auto found = FindSection(section);
    if (!found) return;
    // The index is updated before the erase because its key views the section's Name, and Remove
    // needs the section still in the list to look for a later one.
    FSectionIndex.Remove(*found, FSections.end());
    FSections.erase(*found);
    Modified();
}

void TCustomIniFile::DeleteKey(const QString& section, const QString& ident) {
    const auto s = FindSection(section);
    const auto line = s ? FindKey(**s, ident) : std::nullopt;
    if (!line) return;
    (*s)->Keys.Remove(*line, (*s)->Lines.end());
    (*s)->Lines.erase(*line);
    Modified();
}

bool TCustomIniFile::SectionExists(const QString& section) const {
    return FindSection(section).has_value();
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& ident) const {
    const auto s = FindSection(section);
    return s && FindKey(**s, ident);
}

// ---- typed values

int32_t TCustomIniFile::ReadInteger(const QString& section, const QString& ident,
                                    int32_t defaultValue) const {
    // Trimming lets a quoted value such as "\" 12\"", which reads back as " 12", still parse as
    // 12.
    return StrToIntDef(ReadString(section, ident, QString()).trimmed(), defaultValue);
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& ident, int32_t value) {
    WriteString(section, ident, QString::number(value));
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    // A missing or non-integer value gives the default through ReadInteger's own default: "2"
    // reads as true, and "true" gives the default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString& section, const QString& ident, double defaultValue) const {
    const QString text = ReadString(section, ident, QString());
    long double value = 0;
    if (text.isEmpty()) return defaultValue;
    // The current settings are tried first. Under '.' as decimal, "1,5" fails there and is then
    // read as 1.5 with ',' as decimal.
    if (TryStrToFloat(text, value, FormatSettings()) ||
        TryStrToFloat(text, value, WithOtherSeparator(FormatSettings())))
        return double(value);
    return defaultValue;
}

void TCustomIniFile::WriteFloat(const QString& section, const QString& ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

namespace {

using TDateParser = bool (*)(const QString&, TDateTime&, const TFormatSettings&);

TDateTime ParsedOr(const QString& text, TDateParser parse, TDateTime defaultValue) {
    TDateTime value = 0;
    // An empty text gives the default without calling the parser. Unlike ReadFloat, only the
    // current format settings are tried.
    return !text.isEmpty() && parse(text, value, FormatSettings()) ? value : defaultValue;
}

} // namespace

TDateTime TCustomIniFile::ReadDate(const QString& section, const QString& ident,
                                   TDateTime defaultValue) const {
    return ParsedOr(ReadString(section, ident, QString()), TryStrToDate, defaultValue);
}

void TCustomIniFile::WriteDate(const QString& section, const QString& ident, TDateTime value) {
    WriteString(section, ident, DateToStr(value));
}

TDateTime TCustomIniFile::ReadTime(const QString& section, const QString& ident,
                                   TDateTime defaultValue) const {
    return ParsedOr(ReadString(section, ident, QString()), TryStrToTime, defaultValue);
}

void TCustomIniFile::WriteTime(const QString& section, const QString& ident, TDateTime value) {
    WriteString(section, ident, TimeToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(const QString& section, const QString& ident,
                                       TDateTime defaultValue) const {
    return ParsedOr(ReadString(section, ident, QString()), TryStrToDateTime, defaultValue);
}

void TCustomIniFile::WriteDateTime(const QString& section, const QString& ident, TDateTime value) {
    WriteString(section, ident, DateTimeToStr(value));
}

int TCustomIniFile::ReadBinaryStream(const QString& section, const QString& ident, TStream& value) const {
    const QString text = ReadString(section, ident, QString());
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    // i + 1 < size ignores a trailing odd character: "4A6" yields one byte, 0x4A, and returns 1. A
    // missing key writes nothing and returns 0.
    for (qsizetype i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) break;
        bytes += char(high * 16 + low);
    }
    const int64_t position = value.Position();
    value.WriteBuffer(bytes);
    // Restoring the position lets the caller read the new bytes straight after the call.
    value.SetPosition(position);
    return int(bytes.size());
}

void TCustomIniFile::WriteBinaryStream(const QString& section, const QString& ident, TStream& value) {
    const int64_t position = value.Position();
    const QByteArray bytes = value.ReadToEnd();
    // The stream's position is put back, so the caller sees it unchanged after the write.
    value.SetPosition(position);
    WriteString(section, ident, QString::fromLatin1(bytes.toHex().toUpper()));
}

// ---- the two kinds of file

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Clear() {
    // For TMemIniFile the Modified that ClearAll calls does nothing, so the file keeps its old
    // contents until UpdateFile.
    ClearAll();
}

TIniFile::~TIniFile() = default;

void TIniFile::UpdateFile() {
    try {
        WriteToFile();
    } catch (const EStreamError&) {
        throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FileName()));
    }
}

void TIniFile::Modified() {
    // Every change rewrites the whole file from the model.
    UpdateFile();
}
