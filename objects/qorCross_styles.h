#pragma once
// Styles of the cross-tab: colour, font and frame schemes for its template memos.
//
// A cross-tab style is a style set (`TqorStyles`) whose items are named after the kind of
// template memo they dress: "cellheader", "cell", "column", "colgrand" (the column grand
// total), "coltotal" (column subtotals), "row", "rowgrand", "rowtotal" and "corner".
// `qorCrossApplyStyle` dresses the memos from a style; `qorCrossGetStyle` captures their look
// into one. The cross-tab editor offers the styles of a style sheet: "crossstyles.xml" beside
// the program when that file exists, else a built-in sheet of ten styles.
//
//     TqorStyleSheet sheet;
//     qorLoadCrossStyleSheet(sheet, qorCrossStylesPath());
//     qorCrossApplyStyle(cross->Templates(), *sheet.Find("Blue"));
//
// Sheets of the older edition (the built-in one among them) store colours with red and blue
// the other way round, without alpha, and "none" as $1FFFFFFF; they are converted while read,
// so that their fills and texts show.
#include "objects/qorCross_header.h"

#include "platform/Geometry.h"

#include <QString>

class TqorStyles;
class TqorStyleSheet;
class TStream;

// The seven template memo lists of a cross-tab, as the styles walk them.
struct TqorCrossTemplates {
    const TqorCrossMemoList& CellHeaders;
    const TqorCrossMemoList& Cells;
    const TqorCrossMemoList& Columns;
    // Entry 0 is the grand total; the list is as long as `Columns`.
    const TqorCrossMemoList& ColumnTotals;
    const TqorCrossMemoList& Rows;
    const TqorCrossMemoList& RowTotals;
    const TqorCrossMemoList& Corners;
};

// Every memo takes colour, font and frame from the item of its kind; a memo whose kind the
// style lacks keeps its look. Text, alignment, format and size stay.
void qorCrossApplyStyle(const TqorCrossTemplates& memos, const TqorStyles& style);
// Writes the look of the first memo of each kind (the second total memo for "coltotal" and
// "rowtotal") into the item of that name, adding the item when missing. Items of kinds without
// such a memo, and items of other names, keep their values.
void qorCrossGetStyle(const TqorCrossTemplates& memos, TqorStyles& style);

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
