#pragma once
// The form of the built-in string tables. Each table is kept in the source as a list of keys
// and texts as the program shows them, and handed to the resource-string manager as one XML
// document of one line of 7-bit ASCII: the header with version "1.1", the root `Resources`
// with its `CodePage`, one `StrRes` element (`Name`, then `Text`) per entry in list order, and
// the closing tag followed by one blank. Language files (*.qoc) have the same form.
//
// The manager decodes every text twice (once as an attribute, once more as a text), so a
// table stores its texts in one of three ways:
//
//     Plain     the characters themselves (a table whose texts need no escaping);
//     TwoLevel  every character as "&#38;#" + code + ";", which the two decodings undo;
//     ByLength  every character as "&#" + code + ";" when that whole form is shorter than
//               32 characters, otherwise at two levels as above.
//
//     static const QByteArray document = qorrcBuildDocument(932, Entries, TqorrcEncoding::TwoLevel);
//     qorResources()->AddXML(document);
#include <QByteArray>
#include <span>

// One entry: the key and the text in UTF-8, exactly as `qorResources()->Get` returns it
// (apart from one leading "!", which the lookup removes).
struct TqorrcEntry {
    const char* Name;
    const char* Text;
};

enum class TqorrcEncoding { Plain, TwoLevel, ByLength };

QByteArray qorrcBuildDocument(int codePage, std::span<const TqorrcEntry> entries, TqorrcEncoding encoding);
