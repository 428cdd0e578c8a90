#pragma once
// How pages and sheets fit each other when printing in the split and join modes: the number
// of sheets needed to cover a page, across and down, and whether a turned sheet needs fewer.
// Sizes are in millimetres; nothing here touches a printer.
//
//     TqorTiling tiles = qorSplitPage(420, 297, 210, 297);   // 2 across, 1 down, upright
//
// Join mode asks the same question the other way round: how many pages fit on a sheet, with
// the sheet as the "page" and the page as the "sheet".

// The sheets along one side: one more than fit whole, unless the whole ones fall short of
// the page by less than 11 mm (then the nearest whole number); from 1 to 10,000.
int qorTilesAlong(long double pageLength, long double sheetLength);

struct TqorTiling {
    int Across = 1;
    int Down = 1;
    // The sheet is turned (its width and height exchanged): it then needs strictly fewer tiles.
    bool Turned = false;

    int Count() const { return Across * Down; }
};

TqorTiling qorSplitPage(long double pageWidth, long double pageHeight, long double sheetWidth,
                        long double sheetHeight);
