// Writing item trees to a stream.
#include "foundation/qorXML.h"

#include "foundation/qorXML_stream.h"

#include <algorithm>

namespace {

constexpr size_t FlushLimit = 64 * 1024;
constexpr std::string_view Header = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>";
constexpr std::string_view LazyMarker = "ld=\"0\"";

bool IsWhiteSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Names and texts that would read back as something else are refused rather than written
// broken: a name ends at white space, '/' at either end of it makes a closing or childless
// tag, "<!--" opens a comment, and '<' or '>' anywhere ends the tag.
void CheckWritable(const TqorXMLItem* item) {
    const QString& name = item->Name();
    const bool badName = name.isEmpty() || name.startsWith(u'/') || name.endsWith(u'/') ||
                         name.startsWith(u"!--") || std::any_of(name.begin(), name.end(), [](QChar c) {
                             return IsWhiteSpace(c) || c == u'<' || c == u'>';
                         });
    if (badName) throw TqorInvalidXMLException(QStringLiteral("Invalid item name \"%1\"").arg(name));
    const QString& text = item->Text();
    // A final '/' would make a tag with children or a value childless.
    const bool closesTag =
        text.endsWith(u'/') && !item->Unloadable() && (item->Count() > 0 || !item->Value().isEmpty());
    if (closesTag || text.contains(u'<') || text.contains(u'>'))
        throw TqorInvalidXMLException(QStringLiteral("Invalid attribute text of item \"%1\"").arg(name));
}

} // namespace

TqorXMLWriter::TqorXMLWriter(QIODevice* stream) : FStream(stream), FWritePosition(stream->pos()) {
    FBuffer.reserve(FlushLimit + 4096);
}

TqorXMLWriter::TqorXMLWriter(TStream* stream) : TqorXMLWriter(std::make_unique<TqorStreamDevice>(*stream)) {}

TqorXMLWriter::TqorXMLWriter(std::unique_ptr<QIODevice> device) : TqorXMLWriter(device.get()) {
    FOwnedDevice = std::move(device);
}

TqorXMLWriter::~TqorXMLWriter() = default;

void TqorXMLWriter::AppendUtf8(QStringView text) {
    const char16_t* p = text.utf16();
    const char16_t* end = p + text.size();
    while (p < end) {
        const char16_t c = *p++;
        if (c < 0x80) {
            FBuffer += static_cast<char>(c);
        } else if (c < 0x800) {
            FBuffer += static_cast<char>(0xC0 | (c >> 6));
            FBuffer += static_cast<char>(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            const char32_t code = QChar::surrogateToUcs4(c, *p++);
            FBuffer += static_cast<char>(0xF0 | (code >> 18));
            FBuffer += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            FBuffer += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            FBuffer += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form; it becomes the replacement character.
            const char16_t unit = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
            FBuffer += static_cast<char>(0xE0 | (unit >> 12));
            FBuffer += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            FBuffer += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
}

void TqorXMLWriter::EndLine() {
    if (FAutoIndent) FBuffer += "\r\n";
    if (FBuffer.size() > FlushLimit) Flush();
}

void TqorXMLWriter::Flush() {
    if (FBuffer.empty()) return;
    // Fetching an unloaded item may have moved the stream when it is also the source.
    if (!FStream->isSequential() && FStream->pos() != FWritePosition) FStream->seek(FWritePosition);
    const qint64 size = static_cast<qint64>(FBuffer.size());
    if (FStream->write(FBuffer.data(), size) != size) throw EWriteError(QStringLiteral("Stream write error"));
    FWritePosition += size;
    FBuffer.clear();
}

void TqorXMLWriter::WriteHeader() {
    FBuffer += Header;
    EndLine();
}

void TqorXMLWriter::WriteStartTag(const TqorXMLItem* item, int level) {
    CheckWritable(item);
    FBuffer.append(static_cast<size_t>(level), ' ');
    FBuffer += '<';
    AppendUtf8(item->Name());
    const QString& text = item->Text();
    if (!text.isEmpty() || item->Unloadable()) {
        if (!text.startsWith(u' ')) FBuffer += ' ';
        AppendUtf8(text);
        // The marker stands as an attribute of its own, where the reader looks for it.
        if (item->Unloadable()) {
            if (!text.isEmpty() && !text.endsWith(u' ')) FBuffer += ' ';
            FBuffer += LazyMarker;
        }
    }
    if (item->Count() > 0) {
        FBuffer += '>';
    } else if (item->Value().isEmpty()) {
        FBuffer += "/>";
    } else {
        FBuffer += '>';
        AppendUtf8(qorStrToXML(item->Value()));
        FBuffer += "</";
        AppendUtf8(item->Name());
        FBuffer += '>';
    }
    EndLine();
}

void TqorXMLWriter::WriteEndTag(const TqorXMLItem* item, int level) {
    FBuffer.append(static_cast<size_t>(level), ' ');
    FBuffer += "</";
    AppendUtf8(item->Name());
    FBuffer += '>';
    EndLine();
}

void TqorXMLWriter::WriteRootItem(TqorXMLItem* rootItem) {
    struct TFrame {
        TqorXMLItem* Item;
        int Next;
        bool Fetched; // read back for writing only: dropped again afterwards
    };
    std::vector<TFrame> open;
    const auto writeItem = [&](TqorXMLItem* item) {
        bool fetched = false;
        if (FDocument && item->Unloadable() && !item->Loaded()) {
            FDocument->LoadItem(item);
            fetched = true;
        }
        const int level = FAutoIndent ? static_cast<int>(open.size()) * 2 : 0;
        WriteStartTag(item, level);
        if (item->Count() > 0)
            open.push_back({item, 0, fetched});
        else if (fetched)
            item->Clear();
    };
    writeItem(rootItem);
    while (!open.empty()) {
        TFrame& top = open.back();
        if (top.Next < top.Item->Count()) {
            writeItem(top.Item->Items(top.Next++));
            continue;
        }
        TqorXMLItem* item = top.Item;
        const bool fetched = top.Fetched;
        open.pop_back();
        WriteEndTag(item, FAutoIndent ? static_cast<int>(open.size()) * 2 : 0);
        if (fetched) item->Clear();
    }
    Flush();
}
