#pragma once
// Helpers shared by the serializer's files.
#include <QByteArray>
#include <QString>

class TClass;
class TComponent;
class TPersistent;

// The text without one trailing CR LF.
QString qorRemoveTrailingLineBreak(const QString& text);
// The memo-line list class, whose lines travel as the memo's Text instead.
bool qorIsWideStringsClass(const TClass* cls);
// The object's own defined properties in the binary property-stream format; empty when it
// defines none.
QByteArray qorWriteDefinedProperties(TPersistent* obj, TComponent* root);
// Reads such data into the object; raises when the data cannot be read.
void qorReadDefinedProperties(TPersistent* obj, TComponent* root, const QByteArray& data);
// Sets the text of a memo-line list.
void qorSetWideStringsText(TPersistent* list, const QString& text);
