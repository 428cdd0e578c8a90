#pragma once
// Streams of the run-time layer: the abstract TStream with its buffer and copy operations,
// memory streams, file streams (a created file is written through QSaveFile and takes the
// place of the old one when the stream is committed or freed), temporary file streams and
// string streams, plus the text encodings that string lists and string streams share.
// Reads and writes never go past the data: counts are clamped, the *Buffer forms raise.
#include "platform/Objects.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>

class QFileDevice;

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };
constexpr uint16_t soFromBeginning = 0;
constexpr uint16_t soFromCurrent = 1;
constexpr uint16_t soFromEnd = 2;

// File stream modes: one access mode, optionally or-ed with a share flag (accepted, not
// enforced), or fmCreate.
constexpr uint16_t fmCreate = 0xFF00;
constexpr uint16_t fmOpenRead = 0x0000;
constexpr uint16_t fmOpenWrite = 0x0001;
constexpr uint16_t fmOpenReadWrite = 0x0002;
constexpr uint16_t fmShareCompat = 0x0000;
constexpr uint16_t fmShareExclusive = 0x0010;
constexpr uint16_t fmShareDenyWrite = 0x0020;
constexpr uint16_t fmShareDenyRead = 0x0030;
constexpr uint16_t fmShareDenyNone = 0x0040;

class TStream : public TPublished<TStream, TObject> {
public:
    static void DeclareClass(TDeclare& c);
    ~TStream() override;

    // Reads up to `count` bytes at the position and moves past them; returns how many were read
    // (0 at the end, for a negative count, or when the stream cannot be read).
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    // Writes up to `count` bytes; returns how many were written.
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    // Moves the position; returns the new one, or -1 (position unchanged) for a target before 0.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual int64_t Position() const = 0;
    virtual int64_t Size() const = 0;
    // Raises EStreamError for streams whose size cannot change.
    virtual void SetSize(int64_t size);

    void SetPosition(int64_t position) { Seek(position, soBeginning); }

    // Exactly `count` bytes, or EReadError "Stream read error" / EWriteError "Stream write error".
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    void WriteBuffer(QByteArrayView bytes) { WriteBuffer(bytes.data(), bytes.size()); }
    // Up to `count` bytes from the position (fewer at the end).
    QByteArray ReadBytes(int64_t count);
    // Everything from the position to the end; EReadError beyond 2 GiB.
    QByteArray ReadToEnd();
    // Copies `count` bytes from `source`'s position; a count of 0 or less copies all of
    // `source` from its beginning. Raises EReadError when `source` has fewer bytes.
    int64_t CopyFrom(TStream& source, int64_t count);
};

// A stream in memory. Grows when written past its end; positions past the end read nothing.
class TMemoryStream : public TPublished<TMemoryStream, TStream> {
public:
    static void DeclareClass(TDeclare& c);
    TMemoryStream();
    ~TMemoryStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Position() const override { return FPosition; }
    int64_t Size() const override { return FData.size(); }
    // New bytes are zero; raises EStreamError "Out of memory while expanding memory stream"
    // beyond the largest memory stream (2 GiB) or when memory runs out.
    void SetSize(int64_t size) override;

    char* Memory() { return FData.data(); }
    const char* Memory() const { return FData.constData(); }
    // The contents (shared, no copy).
    const QByteArray& Bytes() const { return FData; }

    void Clear();
    // Replaces the contents by all of `stream` (from its beginning) or of the file; position 0.
    void LoadFromStream(TStream& stream);
    void LoadFromFile(const QString& fileName);
    // Writes all contents at `stream`'s position, or into the file through QSaveFile.
    void SaveToStream(TStream& stream) const;
    void SaveToFile(const QString& fileName) const;

protected:
    QByteArray FData;
    int64_t FPosition = 0;
};

// A memory stream over given bytes, position 0.
class TBytesStream : public TPublished<TBytesStream, TMemoryStream> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TBytesStream(QByteArray bytes = QByteArray());
};

// A stream over a file. Opening raises EFOpenError "Cannot open file \"%s\". %s", creating
// EFCreateError "Cannot create file \"%s\". %s". A stream made with fmCreate writes a new file
// beside the old one and replaces it on `Commit` or when freed; it cannot be read. A stream freed
// while an exception unwinds drops what it wrote and leaves the old file as it was.
class TFileStream : public TPublished<TFileStream, TStream> {
public:
    static void DeclareClass(TDeclare& c);
    TFileStream(const QString& fileName, uint16_t mode);
    ~TFileStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Position() const override;
    int64_t Size() const override;
    void SetSize(int64_t size) override;

    const QString& FileName() const { return FFileName; }
    // For fmCreate: puts the written file in place now. Raises EFCreateError when that fails.
    // Later writes raise. Nothing to do for other modes.
    void Commit();

protected:
    // Over a device opened for reading and writing; the file name is the device's.
    explicit TFileStream(std::unique_ptr<QFileDevice> openedDevice);

private:
    std::unique_ptr<QFileDevice> FFile;
    QString FFileName;
    bool FCanRead = false;
    bool FCanWrite = false;
    bool FCreating = false;
    // Exceptions in flight when the stream was made: more of them at destruction mean the
    // writer was cut short, so its half-written file must not replace the old one.
    int FUncaughtAtStart = std::uncaught_exceptions();
};

// A new, uniquely named file in `folder` (the system's temporary folder when empty), open for
// reading and writing and removed when the stream is freed. Raises EFCreateError.
class TTempFileStream : public TPublished<TTempFileStream, TFileStream> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TTempFileStream(const QString& folder = QString());
};

// Text encodings of string lists and string streams. `Default` is the system's 8-bit code page,
// UTF-8 here, written without a byte-order mark; `UTF8`, `Unicode` (UTF-16 little-endian) and
// `BigEndianUnicode` carry their mark; `Latin1` is the fallback for 8-bit text that is not UTF-8.
enum class TEncoding : uint8_t { Default, UTF8, Unicode, BigEndianUnicode, Latin1 };

QByteArray EncodingPreamble(TEncoding encoding);
// Characters that Latin-1 cannot hold become '?'.
QByteArray EncodeText(const QString& text, TEncoding encoding);
QString DecodeText(QByteArrayView bytes, TEncoding encoding);
// Whether every character of `text` survives `encoding`.
bool CanEncode(const QString& text, TEncoding encoding);
// Decodes bytes of unknown encoding: a byte-order mark decides; without one, UTF-8 when the
// bytes are valid UTF-8 (`Default`), Latin-1 otherwise. `found` receives the encoding.
QString DecodeTextDetect(QByteArrayView bytes, TEncoding& found);
// Decodes with a known encoding, skipping its byte-order mark when present.
QString DecodeTextSkippingPreamble(QByteArrayView bytes, TEncoding encoding);

// A memory stream holding text in an encoding (Default unless given).
class TStringStream : public TPublished<TStringStream, TMemoryStream> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TStringStream(const QString& text = QString(), TEncoding encoding = TEncoding::Default);
    explicit TStringStream(const QByteArray& bytes, TEncoding encoding = TEncoding::Default);

    TEncoding Encoding() const { return FEncoding; }
    // All bytes decoded.
    QString DataString() const;
    // Decodes up to `count` bytes from the position.
    QString ReadString(int64_t count);
    // Encodes and writes at the position.
    void WriteString(const QString& text);

private:
    TEncoding FEncoding;
};
