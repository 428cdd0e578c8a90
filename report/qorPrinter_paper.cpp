// The table of standard paper sizes.
#include "report/qorPrinter.h"

namespace {

// Numbers as printers know them; sizes in tenths of a millimetre, portrait as listed (a few
// fan-fold and envelope sizes are wider than high).
constexpr TPaperInfo PaperTable[] = {
    {1, u"Letter", 2159, 2794},
    {2, u"Letter Small", 2159, 2794},
    {3, u"Tabloid", 2794, 4318},
    {4, u"Ledger", 4318, 2794},
    {5, u"Legal", 2159, 3556},
    {6, u"Statement", 1397, 2159},
    {7, u"Executive", 1842, 2667},
    {8, u"A3", 2970, 4200},
    {9, u"A4", 2100, 2970},
    {10, u"A4 Small", 2100, 2970},
    {11, u"A5", 1480, 2100},
    {12, u"B4 (JIS)", 2500, 3540},
    {13, u"B5 (JIS)", 1820, 2570},
    {14, u"Folio", 2159, 3302},
    {15, u"Quarto", 2150, 2750},
    {16, u"10x14", 2540, 3556},
    {17, u"11x17", 2794, 4318},
    {18, u"Note", 2159, 2794},
    {19, u"Envelope #9", 984, 2254},
    {20, u"Envelope #10", 1048, 2413},
    {21, u"Envelope #11", 1143, 2635},
    {22, u"Envelope #12", 1207, 2794},
    {23, u"Envelope #14", 1270, 2921},
    {24, u"C size sheet", 4318, 5588},
    {25, u"D size sheet", 5588, 8636},
    {26, u"E size sheet", 8636, 11176},
    {27, u"Envelope DL", 1100, 2200},
    {28, u"Envelope C5", 1620, 2290},
    {29, u"Envelope C3", 3240, 4580},
    {30, u"Envelope C4", 2290, 3240},
    {31, u"Envelope C6", 1140, 1620},
    {32, u"Envelope C65", 1140, 2290},
    {33, u"Envelope B4", 2500, 3530},
    {34, u"Envelope B5", 1760, 2500},
    {35, u"Envelope B6", 1760, 1250},
    {36, u"Envelope Italy", 1100, 2300},
    {37, u"Envelope Monarch", 984, 1905},
    {38, u"6 3/4 Envelope", 920, 1651},
    {39, u"US Std Fanfold", 3778, 2794},
    {40, u"German Std Fanfold", 2159, 3048},
    {41, u"German Legal Fanfold", 2159, 3302},
    {42, u"B4 (ISO)", 2500, 3530},
    {43, u"Japanese Postcard", 1000, 1480},
    {44, u"9x11", 2286, 2794},
    {45, u"10x11", 2540, 2794},
    {46, u"15x11", 3810, 2794},
    {47, u"Envelope Invite", 2200, 2200},
    {50, u"Letter Extra", 2355, 3048},
    {51, u"Legal Extra", 2355, 3810},
    {52, u"Tabloid Extra", 2969, 4572},
    {53, u"A4 Extra", 2354, 3223},
    {54, u"Letter Transverse", 2101, 2794},
    {55, u"A4 Transverse", 2100, 2970},
    {56, u"Letter Extra Transverse", 2355, 3048},
    {57, u"SuperA/A4", 2270, 3560},
    {58, u"SuperB/A3", 3050, 4870},
    {59, u"Letter Plus", 2159, 3223},
    {60, u"A4 Plus", 2100, 3300},
    {61, u"A5 Transverse", 1480, 2100},
    {62, u"B5 (JIS) Transverse", 1820, 2570},
    {63, u"A3 Extra", 3220, 4450},
    {64, u"A5 Extra", 1740, 2350},
    {65, u"B5 (ISO) Extra", 2010, 2760},
    {66, u"A2", 4200, 5940},
    {67, u"A3 Transverse", 2970, 4200},
    {68, u"A3 Extra Transverse", 3220, 4450},
};
// The table skips numbers 48 and 49, so it holds 47 rows for 1 to 47 and 19 for 50 to 68. Adding
// or removing a row must change this count, or the build fails.
static_assert(std::size(PaperTable) == 66);

} // namespace

// Hands callers the whole table as a read-only view over the static array, which lives for the
// whole run of the program.
std::span<const TPaperInfo> qorPaperTable() {
    return PaperTable;
}

// A linear search by paper number. On a match it fills both outputs in millimetres and returns
// true: row 9, 2100 by 2970, gives 210.0 by 297.0. A number with no row, such as 48, returns false
// and leaves width and height untouched, so callers may preset them.
bool qorGetPaperDimensions(int paperSize, long double& width, long double& height) {
    for (const TPaperInfo& row : PaperTable)
        if (row.Typ == paperSize) {
            // Tenths of a millimetre are divided by 10 as long double, so an odd tenth such as
            // 2159 keeps its 215.9.
            width = row.X / 10.0L;
            height = row.Y / 10.0L;
            return true;
        }
    return false;
}
