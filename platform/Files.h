#pragma once
// Files and folders: the program's own folder, unique temporary files and folders, stored paths
// with either separator, and whole-file reads and writes. Every file written goes through
// QSaveFile, so a failed write leaves the old file as it was, a new file gets the permissions
// the process's umask gives and a replaced file keeps its own.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <memory>

// The folder of the running program (no trailing separator).
QString ProgramFolder();

// The system's folder for temporary files.
QString TempFolder();
// A new unique folder below `parent` (the system's temporary folder when empty), removed with
// its contents when the object goes. Raises EInOutError when it cannot be made.
std::unique_ptr<QTemporaryDir> CreateTempFolder(const QString& parent = QString());
// Makes a new, empty, uniquely named file in `folder` (the system's temporary folder when
// empty) and returns its path; the caller removes it. Raises EFCreateError when it cannot.
QString CreateTempFileName(const QString& folder = QString(), const QString& suffix = QString());

// A new, uniquely named file in `folder` (the system's temporary folder when empty), open for
// reading and writing and removed when the object goes. Raises EFCreateError when it cannot.
std::unique_ptr<QTemporaryFile> OpenTempFile(const QString& folder = QString(),
                                             const QString& suffix = QString());

// A stored path with "\" separators in the form of this system ("Data\a.xml" -> "Data/a.xml").
QString NormalizePath(const QString& path);
// `relative` (normalised) below `folder`; an absolute `relative` is returned as it is.
QString JoinPath(const QString& folder, const QString& relative);

// The whole file. Raises EFOpenError "Cannot open file \"%s\". %s".
QByteArray ReadFileBytes(const QString& fileName);
// Replaces the file's contents through QSaveFile. Raises EFCreateError
// "Cannot create file \"%s\". %s"; the old file stays untouched then.
void WriteFileBytes(const QString& fileName, const QByteArray& data);
// Replaces the file's contents with everything `source` holds (read from its start, piece by
// piece) through QSaveFile: for output that another writer had to make under a name of its
// own, such as a print device's file. Raises as WriteFileBytes does.
void WriteFileFrom(const QString& fileName, QIODevice& source);

// The platform's messages of the file errors.
QString CannotOpenFileMessage(const QString& fileName, const QString& reason);
QString CannotCreateFileMessage(const QString& fileName, const QString& reason);
