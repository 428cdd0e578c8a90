#pragma once
// What the designer's colour and line pickers choose from, without a window: the process-wide
// table of 48 colours (6 rows of 8; the last row holds custom colours, $FF808080 marking a free
// slot), adding a custom colour, and which cell, row or button lies under a point of a picker.
//
//     const int item = qorColorItemAt(x, y);          // a cell, the button, or none
//     if (item == qorColorButton) qorAddCustomColor(current);
//     else if (item >= 0) current = qorColorTable()[item];
#include "platform/ControlsTypes.h"

#include <array>

constexpr int qorColorCount = 48;
constexpr int qorFirstCustomColor = 40;
constexpr TAlphaColor qorFreeColorSlot = 0xFF808080;
// What a point over a picker hits besides a cell or row.
constexpr int qorNoItem = -1;
constexpr int qorColorButton = qorColorCount;

// The colour selector: 18-pixel cells from (5, 5); its size.
constexpr int qorColorCell = 18;
constexpr int qorColorSelectorWidth = 155;
constexpr int qorColorSelectorHeight = 143;
// The line selector: 16-pixel rows from y = 5, one per frame style up to the double line.
constexpr int qorLineRow = 16;
constexpr int qorLineStyleCount = 6;
constexpr int qorLineSelectorWidth = 98;
constexpr int qorLineSelectorHeight = 106;

std::array<TAlphaColor, qorColorCount>& qorColorTable();
// Puts a colour the table lacks into the first free custom slot; when none is free the custom
// colours move down one place, the oldest dropped, and it goes last.
void qorAddCustomColor(TAlphaColor color);
// The cell index (row x 8 + column) or qorColorButton under a point of the colour selector;
// qorNoItem outside the picker or left of or above the first cell.
int qorColorItemAt(float x, float y);
// The frame style row under a point of the line selector (below the last row: the last);
// qorNoItem outside the picker or above the first row.
int qorLineItemAt(float x, float y);
