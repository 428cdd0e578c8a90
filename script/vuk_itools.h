#pragma once
// Free routines the script engine shares: the process-wide registry of script languages and
// the conversion of an error position to a point.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstddef>

// Adds a language under `name` with the whole XML text of its definition; registering a name
// again replaces the definition in place, so the language keeps its position.
void vukRegisterLanguage(const QString& name, const QString& grammar);
// The definition text of a language (names compare without regard to case). Raises Exception
// with SLangNotFound ("Language '%s' not found") for a name that is not registered.
QString vukGetLanguage(const QString& name);
// The registered names in registration order, without those that begin with "@".
void vukGetLanguageList(QStringList& list);
// Shutdown: forgets every language.
void vukFreeLanguages();
// A definition text kept in a static array, wrapped without a copy.
template <size_t N>
QString vukStaticText(const char16_t (&text)[N]) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(N - 1));
}

// "line:column" to a point: x the column, y the line; (0, 0) for an empty text. A part that
// is not a number raises EConvertError.
QPoint vukPosToPoint(const QString& errorPos);
