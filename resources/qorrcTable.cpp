// Writes a string table in the stored form of the built-in tables.
#include "resources/qorrcTable.h"

#include <QString>

namespace {

// Writes each Unicode code point, not each UTF-16 unit, as a decimal reference; with twoLevels the
// "&" is itself written as "&#38;", so "A" becomes "&#38;#65;", one decoding leaves "&#65;" and
// the second gives "A".
QByteArray References(const QString& text, bool twoLevels) {
    QByteArray out;
    for (const char32_t code : text.toUcs4()) {
        out += twoLevels ? "&#38;#" : "&#";
        out += QByteArray::number(static_cast<uint>(code));
        out += ';';
    }
    return out;
}

QByteArray StoredText(const char* utf8, TqorrcEncoding encoding) {
    const QString text = QString::fromUtf8(utf8);
    switch (encoding) {
    case TqorrcEncoding::Plain:
        return text.toUtf8();
    case TqorrcEncoding::TwoLevel:
        return References(text, true);
    case TqorrcEncoding::ByLength: {
        QByteArray oneLevel = References(text, false);
        // The test is on the byte size of the one-level form: "Ok" gives "&#79;&#107;", 11 bytes,
        // and is kept; "Cancel" gives 33 bytes and is stored at two levels instead.
        return oneLevel.size() < 32 ? oneLevel : References(text, true);
    }
    }
    return QByteArray();
}

} // namespace

QByteArray qorrcBuildDocument(int codePage, std::span<const TqorrcEntry> entries, TqorrcEncoding encoding) {
    QByteArray document = "<?xml version=\"1.1\" encoding=\"utf-8\"?><Resources CodePage=\"";
    document += QByteArray::number(codePage);
    document += "\">";
    for (const TqorrcEntry& entry : entries) {
        document += "<StrRes Name=\"";
        document += entry.Name;
        document += "\" Text=\"";
        document += StoredText(entry.Text, encoding);
        document += "\"/>";
    }
    document += "</Resources> ";
    return document;
}
