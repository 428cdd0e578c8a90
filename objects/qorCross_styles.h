#pragma once
// Styles of the cross-tab: colour, font and frame schemes for its template memos.
//
// A cross-tab style is a style set (`TqorStyles`) whose items are named after the kind of
// template memo they dress: "cellheader", "cell", "column", "colgrand" (the column grand
// total), "coltotal" (column subtotals), "row", "rowgrand", "rowtotal" and "corner".
// `TqorCustomCrossView::ApplyStyle` dresses the memos from a style; `GetStyle` captures their
// look into one. The cross-tab editor offers the styles of a style sheet: "crossstyles.xml" beside
// the program when that file exists, else a built-in sheet of ten styles.
//
//     TqorStyleSheet sheet;
//     qorLoadCrossStyleSheet(sheet, qorCrossStylesPath());
//     cross->ApplyStyle(*sheet.Find("Blue"));
//     qorSaveCrossStyle(sheet, *cross, "Mine", qorCrossStylesPath());
//
// Sheets of the older edition (the built-in one among them) store colours with red and blue
// the other way round, without alpha, and "none" as $1FFFFFFF; they are converted while read,
// so that their fills and texts show.
#include "platform/Geometry.h"

#include <QString>

class TqorCustomCrossView;
class TqorStyleSheet;
class TStream;

// ---- the editor's style sheet

// The built-in sheet: an older-edition style-sheet document of ten styles.
const QString& qorCrossBuiltInStyles();
// "crossstyles.xml" in `folder`, by default the folder of the running program.
QString qorCrossStylesPath(const QString& folder = QString());
// A colour of the older edition's form as a 32-bit colour: $1FFFFFFF ("none") gives 0 (no
// fill), anything else its red and blue exchanged and full alpha.
TAlphaColor qorColorFromOlderForm(uint32_t color);

// Replaces the sheet's styles with those of a style-sheet document. A stream that is no XML,
// or whose root is not "stylesheet", raises TqorInvalidXMLException "Invalid file format".
void qorReadCrossStyleSheet(TqorStyleSheet& sheet, TStream& stream);
// Replaces the sheet's styles with the file's, or with the built-in sheet when there is no
// file. A file that cannot be read falls back to the built-in sheet and says so once, until
// the file reads again.
void qorLoadCrossStyleSheet(TqorStyleSheet& sheet, const QString& path);
// Captures the cross-tab's look as the sheet's style `name` (a style of that name, case
// ignored, is replaced and takes the letter case given; else one is appended), then writes the
// whole sheet to `path`. An empty name changes nothing and gives False. A file that cannot be
// written raises; the sheet keeps the new style then.
bool qorSaveCrossStyle(TqorStyleSheet& sheet, const TqorCustomCrossView& cross, const QString& name,
                       const QString& path);
