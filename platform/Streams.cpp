/*
 * Implements exact-size reads and writes, bounded whole-stream reads and chunked copying in
 * TStream, built only on the virtual Read, Write, Seek, Position and Size that each stream type
 * supplies. TMemoryStream keeps its bytes in a QByteArray with a separate position that may lie
 * past the end; reads there return nothing, and writes grow the data and zero-fill the gap.
 * TFileStream wraps a QFile, or for fmCreate a QSaveFile that replaces the target only when
 * committed explicitly or destroyed with no new exception in flight. Memory streams are capped at
 * the int32 maximum, and every seek goes through SeekTarget, so negative or overflowing targets
 * become -1.
 */
#include "platform/Streams.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/TypeInfo.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

// The largest memory stream: as much as the platform's 32-bit streams could hold, and a bound
// that keeps a script's stray position from asking for terabytes.
constexpr int64_t MaxMemoryStreamSize = std::numeric_limits<int32_t>::max();

[[noreturn]] void MemoryStreamTooLarge() {
    throw EStreamError(QStringLiteral("Out of memory while expanding memory stream"));
}

// base + offset, or -1 when the sum is negative or does not fit.
int64_t SeekTarget(int64_t base, int64_t offset) {
    int64_t target = 0;
    // __builtin_add_overflow is a GCC/Clang builtin that reports signed overflow instead of
    // wrapping. Example: base 10 with offset -11 gives -1 through the negative check.
    if (__builtin_add_overflow(base, offset, &target) || target < 0) return -1;
    return target;
}

} // namespace

// ---- class information

void TStream::DeclareClass(TDeclare& c) {
    c.Name("TStream");
}
void TMemoryStream::DeclareClass(TDeclare& c) {
    c.Name("TMemoryStream");
}
void TBytesStream::DeclareClass(TDeclare& c) {
    c.Name("TBytesStream");
}
void TFileStream::DeclareClass(TDeclare& c) {
    c.Name("TFileStream");
}
void TTempFileStream::DeclareClass(TDeclare& c) {
    c.Name("TTempFileStream");
}
void TStringStream::DeclareClass(TDeclare& c) {
    c.Name("TStringStream");
}

// ---- TStream

TStream::~TStream() = default;

void TStream::SetSize(int64_t) {
    throw EStreamError(QStringLiteral("Stream size cannot be changed"));
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
    // A zero count never calls Read; a negative count or a short read raises.
    if (count < 0 || (count > 0 && Read(buffer, count) != count))
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        throw EWriteError(QStringLiteral("Stream write error"));
}

QByteArray TStream::ReadBytes(int64_t count) {
    // A position past the end makes available 0 rather than negative. Example: size 10, position
    // 8, count 5 gives 2 bytes, and the result is trimmed again to what Read actually returned.
    const int64_t available = std::max<int64_t>(0, Size() - Position());
    count = std::clamp<int64_t>(count, 0, std::min(available, MaxMemoryStreamSize));
    QByteArray bytes(count, Qt::Uninitialized);
    bytes.truncate(Read(bytes.data(), count));
    return bytes;
}

QByteArray TStream::ReadToEnd() {
    // A position past the end gives a negative rest, which ReadBytes clamps to an empty result.
    const int64_t rest = Size() - Position();
    if (rest > MaxMemoryStreamSize)
        throw EReadError(QStringLiteral("Stream read error")); // more than fits in memory
    return ReadBytes(rest);
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
    if (count <= 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr int64_t chunk = 64 * 1024;
    // Data moves in chunks of 64 KiB, so 150 KiB copies as 64, 64 and 22 KiB. A short source
    // raises in ReadBuffer after the earlier chunks have already been written.
    QByteArray buffer(std::min(count, chunk), Qt::Uninitialized);
    for (int64_t left = count; left > 0;) {
        const int64_t n = std::min(left, chunk);
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.constData(), n);
        left -= n;
    }
    return count;
}

// ---- TMemoryStream

TMemoryStream::TMemoryStream() = default;
TMemoryStream::~TMemoryStream() = default;

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
    // Reading at or past the end returns 0 rather than raising.
    if (count <= 0 || FPosition >= Size()) return 0;
    const int64_t n = std::min(count, Size() - FPosition);
    std::memcpy(buffer, FData.constData() + FPosition, size_t(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
    if (count <= 0) return 0;
    // An end that overflows int64 writes nothing and returns 0, which WriteBuffer turns into a
    // write error.
    const int64_t end = SeekTarget(FPosition, count);
    if (end < 0) return 0;
    // Writing past the end grows the data first, and SetSize zero-fills the gap. Example: size 4,
    // position 10, writing 2 bytes gives size 12 with bytes 4 to 9 zero. The position is saved
    // around SetSize so the copy starts where the write began.
    if (end > Size()) {
        const int64_t position = FPosition;
        SetSize(end);
        FPosition = position;
    }
    std::memcpy(FData.data() + FPosition, buffer, size_t(count));
    FPosition = end;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
    // Positions past the end are allowed; only negative or overflowing targets are refused.
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? FPosition : Size();
    const int64_t target = SeekTarget(base, offset);
    if (target >= 0) FPosition = target;
    return target;
}

void TMemoryStream::SetSize(int64_t size) {
    // Applies the cap, and a bad_alloc from resize becomes the same EStreamError. After shrinking,
    // the position moves back to the new end.
    if (size < 0 || size > MaxMemoryStreamSize) MemoryStreamTooLarge();
    try {
        const int64_t old = Size();
        FData.resize(size);
        if (size > old) std::memset(FData.data() + old, 0, size_t(size - old));
    } catch (const std::bad_alloc&) {
        MemoryStreamTooLarge();
    }
    FPosition = std::min(FPosition, size);
}

void TMemoryStream::Clear() {
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& stream) {
    // The whole source is read from its beginning, and ReadBuffer raises if it delivers fewer
    // bytes than its Size.
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    SetSize(size);
    stream.ReadBuffer(FData.data(), size);
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const QString& fileName) {
    QByteArray bytes = ReadFileBytes(fileName);
    // File contents over the cap raise before they replace the current data.
    if (bytes.size() > MaxMemoryStreamSize) MemoryStreamTooLarge();
    FData = std::move(bytes);
    FPosition = 0;
}

void TMemoryStream::SaveToStream(TStream& stream) const {
    stream.WriteBuffer(FData);
}

void TMemoryStream::SaveToFile(const QString& fileName) const {
    WriteFileBytes(fileName, FData);
}

TBytesStream::TBytesStream(QByteArray bytes) {
    if (bytes.size() > MaxMemoryStreamSize) MemoryStreamTooLarge();
    FData = std::move(bytes);
}

// ---- TFileStream

TFileStream::TFileStream(const QString& fileName, uint16_t mode) : FFileName(fileName) {
    const QString path = NormalizePath(fileName);
    // fmCreate sets every bit of the high byte, so it is tested as a whole mask. The share flags
    // in bits 4 to 6 are never read.
    if ((mode & fmCreate) == fmCreate) {
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly))
            throw EFCreateError(CannotCreateFileMessage(fileName, file->errorString()));
        FFile = std::move(file);
        FCanWrite = FCreating = true;
        return;
    }
    // The low two bits select the access mode; 3 is not a defined mode and raises.
    const int access = mode & 3;
    if (access == 3) throw EFOpenError(CannotOpenFileMessage(fileName, QStringLiteral("Invalid file mode")));
    // fmOpenWrite leaves FCanRead false even though the device is opened read-write, so Read
    // returns 0.
    FCanRead = access != fmOpenWrite;
    FCanWrite = access != fmOpenRead;
    // A write-only QFile would truncate; the platform's fmOpenWrite keeps the contents.
    const QIODevice::OpenMode openMode =
        FCanWrite ? QIODevice::ReadWrite | QIODevice::ExistingOnly : QIODevice::ReadOnly;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(openMode)) throw EFOpenError(CannotOpenFileMessage(fileName, file->errorString()));
    FFile = std::move(file);
}

TFileStream::TFileStream(std::unique_ptr<QFileDevice> openedDevice)
    : FFile(std::move(openedDevice)), FFileName(FFile->fileName()), FCanRead(true), FCanWrite(true) {}

TFileStream::~TFileStream() {
    // Only fmCreate streams hold a QSaveFile that must be finished.
    if (!FCreating) return;
    auto* file = static_cast<QSaveFile*>(FFile.get());
    // More exceptions in flight than at construction means the stream is destroyed during
    // unwinding, so the new file is dropped and the old one stays. A failed commit can only be
    // warned about, since a destructor must not throw.
    if (std::uncaught_exceptions() > FUncaughtAtStart) {
        file->cancelWriting();
        return;
    }
    if (!file->commit())
        qWarning("File \"%s\" could not be written: %s", qPrintable(FFileName),
                 qPrintable(FFile->errorString()));
}

void TFileStream::Commit() {
    if (!FCreating) return;
    // Clearing FCreating stops the destructor from committing a second time; clearing FCanWrite
    // makes later Write calls return 0, so WriteBuffer raises.
    FCreating = false;
    FCanWrite = false;
    if (!static_cast<QSaveFile*>(FFile.get())->commit())
        throw EFCreateError(CannotCreateFileMessage(FFileName, FFile->errorString()));
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
    if (!FCanRead || count <= 0) return 0;
    // QIODevice returns -1 on error, and clamping it to 0 turns that into a short read that
    // ReadBuffer reports.
    return std::max<int64_t>(0, FFile->read(static_cast<char*>(buffer), count));
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
    if (!FCanWrite || count <= 0) return 0;
    return std::max<int64_t>(0, FFile->write(static_cast<const char*>(buffer), count));
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin) {
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? FFile->pos() : FFile->size();
    const int64_t target = SeekTarget(base, offset);
    // A seek the device refuses also yields -1, as in the memory stream.
    if (target < 0 || !FFile->seek(target)) return -1;
    return target;
}

int64_t TFileStream::Position() const {
    return FFile->pos();
}

int64_t TFileStream::Size() const {
    return FFile->size();
}

void TFileStream::SetSize(int64_t size) {
    // Requires write access. After shrinking below the position, the position moves to the new
    // end.
    if (!FCanWrite || size < 0 || !FFile->resize(size))
        throw EStreamError(
            QStringLiteral("Cannot change the size of \"%1\". %2").arg(FFileName, FFile->errorString()));
    if (FFile->pos() > size) FFile->seek(size);
}

TTempFileStream::TTempFileStream(const QString& folder)
    : TPublished(OpenTempFile(folder, QStringLiteral(".tmp"))) {}
