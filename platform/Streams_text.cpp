// Text encodings and the string stream.
#include "platform/Streams.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace {

// Default and UTF8 both map to UTF-8, as does any value the switch does not list, because control
// falls out of the switch to the final return.
QStringConverter::Encoding QtEncoding(TEncoding encoding) {
    switch (encoding) {
    case TEncoding::Unicode:
        return QStringConverter::Utf16LE;
    case TEncoding::BigEndianUnicode:
        return QStringConverter::Utf16BE;
    case TEncoding::Latin1:
        return QStringConverter::Latin1;
    case TEncoding::Default:
    case TEncoding::UTF8:
        break;
    }
    return QStringConverter::Utf8;
}

bool StartsWith(QByteArrayView bytes, QByteArrayView prefix) {
    // The size test comes first because first() needs the prefix to fit. An empty prefix always
    // matches.
    return bytes.size() >= prefix.size() && bytes.first(prefix.size()) == prefix;
}

} // namespace

// Returns the byte-order mark written ahead of text in each encoding. Default and Latin1 have
// none, so their bytes start directly with the text.
QByteArray EncodingPreamble(TEncoding encoding) {
    switch (encoding) {
    case TEncoding::UTF8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TEncoding::Unicode:
        return QByteArray("\xFF\xFE", 2);
    case TEncoding::BigEndianUnicode:
        return QByteArray("\xFE\xFF", 2);
    case TEncoding::Default:
    case TEncoding::Latin1:
        break;
    }
    return QByteArray();
}

QByteArray EncodeText(const QString& text, TEncoding encoding) {
    // Stateless makes each call independent, so no partial sequence carries over from an earlier
    // call.
    QStringEncoder encoder(QtEncoding(encoding), QStringConverter::Flag::Stateless);
    return encoder(text);
}

QString DecodeText(QByteArrayView bytes, TEncoding encoding) {
    // A mark inside the text is a character like any other; only DecodeText* strip marks.
    QStringDecoder decoder(QtEncoding(encoding),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes);
}

bool CanEncode(const QString& text, TEncoding encoding) {
    if (encoding != TEncoding::Latin1) return true;
    // Only Latin-1 can fail. Every UTF-16 code unit must be below 256, so "é" (233) fits but "€"
    // (0x20AC) does not.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 256; });
}

QString DecodeTextSkippingPreamble(QByteArrayView bytes, TEncoding encoding) {
    const QByteArray preamble = EncodingPreamble(encoding);
    if (!preamble.isEmpty() && StartsWith(bytes, preamble)) bytes = bytes.sliced(preamble.size());
    return DecodeText(bytes, encoding);
}

QString DecodeTextDetect(QByteArrayView bytes, TEncoding& found) {
    // The marks are tried in this order. The first one that prefixes the bytes fixes the encoding
    // and is cut off before decoding.
    for (TEncoding marked : {TEncoding::UTF8, TEncoding::Unicode, TEncoding::BigEndianUnicode}) {
        const QByteArray preamble = EncodingPreamble(marked);
        if (StartsWith(bytes, preamble)) {
            found = marked;
            return DecodeText(bytes.sliced(preamble.size()), marked);
        }
    }
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    // Empty input or any valid UTF-8 ends here as Default, so saving it again writes UTF-8 without
    // a mark. Bytes that are not valid UTF-8 fall back to Latin-1, which maps every byte to a
    // character.
    if (!utf8.hasError()) {
        found = TEncoding::Default;
        return text;
    }
    found = TEncoding::Latin1;
    return DecodeText(bytes, TEncoding::Latin1);
}

// ---- TStringStream

TStringStream::TStringStream(const QString& text, TEncoding encoding)
    : TStringStream(EncodeText(text, encoding), encoding) {}

TStringStream::TStringStream(const QByteArray& bytes, TEncoding encoding) : FEncoding(encoding) {
    WriteBuffer(bytes);
    // Reading starts at the first byte, whatever position writing the initial bytes left behind.
    FPosition = 0;
}

QString TStringStream::DataString() const {
    // Decodes the whole buffer regardless of the current position.
    return DecodeText(FData, FEncoding);
}

// count is in bytes, not characters: with Unicode encoding, ReadString(4) yields two characters.
QString TStringStream::ReadString(int64_t count) {
    return DecodeText(ReadBytes(count), FEncoding);
}

void TStringStream::WriteString(const QString& text) {
    // Writes the encoded text without a preamble.
    WriteBuffer(EncodeText(text, FEncoding));
}
