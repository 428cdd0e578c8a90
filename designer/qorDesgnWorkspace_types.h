#pragma once
// The vocabulary of the design workspace: what the designer is doing (selecting, inserting,
// dragging from the palette), the gesture in progress, the handle under the pointer, the grid
// kinds, and the object waiting to be inserted.
#include "platform/ControlsTypes.h"

#include <cstdint>

class TClass;

enum TqorDesignMode { dmSelect, dmInsert, dmDrag };

// The gesture in progress (scoped: the duplex modes already have a dmNone).
enum class TqorDesignMode1 {
    dmNone,
    dmMove,
    dmSize,
    dmSizeBand,
    dmScale,
    dmInplaceEdit,
    dmSelectionRect,
    dmInsertObject,
    dmInsertLine,
    dmMoveGuide,
    dmContainer
};

// The handle under the pointer: none, the four corners (top-left, bottom-right, top-right,
// bottom-left), the four edge middles (right, left, top, bottom), a diagonal line's two ends.
enum TqorCursorType { ct0, ct1, ct2, ct3, ct4, ct5, ct6, ct7, ct8, ct9, ct10 };

enum TqorGridType { gt1pt, gt1cm, gt1in, gtDialog, gtChar, gtNone };

// The object to insert, in page units; ComponentClass is null when nothing is being inserted.
struct TqorInsertion {
    const TClass* ComponentClass = nullptr;
    long double Left = 0;
    long double Top = 0;
    long double Width = 0;
    long double Height = 0;
    long double OriginalWidth = 0;
    long double OriginalHeight = 0;
    uint16_t Flags = 0;
};

// The mouse cursor that shows a handle.
TCursor qorCursorOf(TqorCursorType type);
