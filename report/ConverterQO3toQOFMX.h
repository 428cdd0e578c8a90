#pragma once
// The converter of templates of the older desktop edition. Those store colours as
// blue-green-red values (red in the low byte, the high byte unused or special); this system
// stores ARGB. The converter hooks into every template load (`qorConverterEvents`): before the
// template is read it clears the report's marker `ReportOptions.IsFMXReport`, which every
// template this system writes sets again; when the marker is still clear after reading, the
// template is an older one and its colours are converted in place. Nothing else of an older
// template changes, and a converted template saves with the marker, so it converts once.
//
//     qorConverterInitialize();                 // at start-up, after the report classes
//     report->LoadFromFile(QStringLiteral("old.qo3"));   // colours arrive converted
//
// The add-in objects reach the converter through `qorConverterAddIns`: the gradient object
// hands over its two colours, the cross-tab its nested objects and its seven memo lists.
#include "platform/Geometry.h"

#include <QList>
#include <array>
#include <functional>

class TStream;
class TqorComponent;
class TqorCustomMemoView;
class TqorReport;
class TqorView;

// The parts of a cross-tab the converter converts: the objects placed inside its memos
// (GetNestedObjects) and its memo lists in the order CellMemos, CellHeaderMemos, ColumnMemos,
// ColumnTotalMemos, CornerMemos, RowMemos, RowTotalMemos.
struct TqorCrossTabParts {
    QList<TqorComponent*> NestedObjects;
    std::array<QList<TqorComponent*>, 7> MemoLists;
};

// Filled in by the add-in modules at start-up; empty hooks mean the add-in is not linked.
struct TqorConverterAddIns {
    // False when `object` is no gradient; else the addresses of its BeginColor and EndColor,
    // which the converter reads and writes directly.
    std::function<bool(TqorComponent* object, TAlphaColor*& beginColor, TAlphaColor*& endColor)> Gradient;
    // False when `object` is no cross-tab; else its parts.
    std::function<bool(TqorComponent* object, TqorCrossTabParts& parts)> CrossTab;
};
TqorConverterAddIns& qorConverterAddIns();

// The two load hooks; one instance lives from start-up to shutdown.
class TqorConverterEventsNew {
public:
    // Clears the marker; reads nothing, so the normal load runs (False).
    bool DoLoad(TqorReport* sender, TStream& stream);
    // Converts when the marker is still clear, then sets it.
    void DoAfterLoad(TqorReport* sender);

    // Every object of the report, including the add-ins' parts.
    void CorrectProperties(TqorReport* report);
    // Fill, font and frame colours.
    void ConvertViewObj(TqorView* view);
    // ConvertViewObj and the highlight colour.
    void ConvertMemoView(TqorCustomMemoView* memo);

    // Blue-green-red to opaque ARGB: C(0x000000FF) = 0xFFFF0000, C(0x00123456) = 0xFF563412.
    static TAlphaColor ConvertColor(uint32_t bgr);
};

// Installs the hooks into qorConverterEvents (with the file filter "*.qo3"); once.
void qorConverterInitialize();
// Removes them again and frees the instance.
void qorConverterFinalize();
