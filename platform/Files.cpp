/*
 * Finds the program's folder and the system's temporary folder, makes unique temporary files and
 * folders, turns stored paths with backslashes into forward-slash paths, and reads or replaces
 * whole files. Paths are normalised before Qt sees them, while error messages keep the name as the
 * caller gave it. Writers go through QSaveFile, so nothing reaches the target until commit
 * succeeds. Write failures raise EFCreateError with text from CannotCreateFileMessage, and read
 * failures raise EFOpenError with text from CannotOpenFileMessage.
 */
#include "platform/Files.h"

#include "platform/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString ProgramFolder() {
    // applicationDirPath needs a QCoreApplication; before one exists, or when it yields an empty
    // string, the fallback below is used.
    if (QCoreApplication::instance()) {
        const QString folder = QCoreApplication::applicationDirPath();
        if (!folder.isEmpty()) return folder;
    }
    // Without an application object: the folder of the running executable, else the current one.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // canonicalFilePath resolves the /proc/self/exe link to the executable and is empty when that
    // link cannot be resolved; the current folder is used then.
    const QString target = self.canonicalFilePath();
    return target.isEmpty() ? QDir::currentPath() : QFileInfo(target).absolutePath();
}

QString TempFolder() {
    return QDir::tempPath();
}

std::unique_ptr<QTemporaryDir> CreateTempFolder(const QString& parent) {
    const QString base = parent.isEmpty() ? TempFolder() : NormalizePath(parent);
    // QTemporaryDir replaces the trailing XXXXXX with random characters, and the application's
    // name prefixes it when set: under /tmp, "app-XXXXXX" gives a folder such as /tmp/app-a1B2c3.
    const QString templateName =
        QDir(base).filePath(QCoreApplication::applicationName().isEmpty()
                                ? QStringLiteral("qor-XXXXXX")
                                : QCoreApplication::applicationName() + QStringLiteral("-XXXXXX"));
    auto folder = std::make_unique<QTemporaryDir>(templateName);
    // isValid is false when the folder could not be made, and errorString then holds Qt's reason.
    if (!folder->isValid())
        throw EInOutError(QStringLiteral("Cannot create a temporary folder in \"%1\". %2")
                              .arg(base, folder->errorString()));
    return folder;
}

std::unique_ptr<QTemporaryFile> OpenTempFile(const QString& folder, const QString& suffix) {
    const QString base = folder.isEmpty() ? TempFolder() : NormalizePath(folder);
    auto file = std::make_unique<QTemporaryFile>(QDir(base).filePath(QStringLiteral("qor-XXXXXX") + suffix));
    // open() is what creates the uniquely named file; until it succeeds fileName() is empty, so
    // the message names the template instead.
    if (!file->open())
        throw EFCreateError(CannotCreateFileMessage(file->fileTemplate(), file->errorString()));
    return file;
}

QString CreateTempFileName(const QString& folder, const QString& suffix) {
    std::unique_ptr<QTemporaryFile> file = OpenTempFile(folder, suffix);
    // Without this, the unique_ptr would delete the file as the function returns. The file is
    // closed but stays on disk for the caller to remove.
    file->setAutoRemove(false);
    return file->fileName();
}

QString NormalizePath(const QString& path) {
    QString result = path;
    // Only backslashes change: "Data\a.xml" becomes "Data/a.xml", while doubled slashes and ".."
    // pass through untouched.
    result.replace(u'\\', u'/');
    return result;
}

QString JoinPath(const QString& folder, const QString& relative) {
    const QString rel = NormalizePath(relative);
    // An empty folder or an absolute relative path gives the normalised relative path alone, so
    // ("base", "/etc/a") gives "/etc/a".
    if (folder.isEmpty() || QDir::isAbsolutePath(rel)) return rel;
    return QDir(NormalizePath(folder)).filePath(rel);
}

QByteArray ReadFileBytes(const QString& fileName) {
    QFile file(NormalizePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(CannotOpenFileMessage(fileName, file.errorString()));
    QByteArray data = file.readAll();
    // readAll does not signal failure itself, so the device error is checked afterwards. A read
    // failure is reported with the same open message.
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(CannotOpenFileMessage(fileName, file.errorString()));
    return data;
}

void WriteFileBytes(const QString& fileName, const QByteArray& data) {
    QSaveFile file(NormalizePath(fileName));
    // A short write counts as failure. Leaving without commit discards QSaveFile's temporary file,
    // so the target keeps its old contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
}

void WriteFileFrom(const QString& fileName, QIODevice& source) {
    QSaveFile file(NormalizePath(fileName));
    // The source is always read from its start, whatever its current position. A source that
    // cannot seek fails here, and the message carries the target file's error string.
    if (!file.open(QIODevice::WriteOnly) || !source.seek(0))
        throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
    // Reading one mebibyte at a time bounds the memory used for large sources.
    constexpr qint64 pieceSize = qint64(1) << 20;
    while (!source.atEnd()) {
        const QByteArray piece = source.read(pieceSize);
        // An empty read before atEnd means the source failed. The message takes the error of
        // whichever side broke.
        if (piece.isEmpty() || file.write(piece) != piece.size())
            throw EFCreateError(CannotCreateFileMessage(fileName, piece.isEmpty() ? source.errorString()
                                                                                  : file.errorString()));
    }
    if (!file.commit()) throw EFCreateError(CannotCreateFileMessage(fileName, file.errorString()));
}

QString CannotOpenFileMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason);
}

QString CannotCreateFileMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason);
}
