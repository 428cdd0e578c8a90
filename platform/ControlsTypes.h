#pragma once
// Types shared by the controls and forms that scripts and dialog pages drive: layout,
// mouse, keyboard, cursor and window enumerations with the platform's names and ordinals,
// the platform's virtual-key codes, and the event signatures of controls and forms.
#include "platform/CanvasTypes.h"
#include "platform/Interaction.h"
#include "platform/Variant.h"

#include <QChar>
#include <QStringList>
#include <cstdint>

class TCanvas;

enum TAlignLayout {
    alNone,
    alTop,
    alLeft,
    alRight,
    alBottom,
    alMostTop,
    alMostBottom,
    alMostLeft,
    alMostRight,
    alClient,
    alContents,
    alCenter,
    alVertCenter,
    alHorzCenter,
    alHorizontal,
    alVertical,
    alScale,
    alFit,
    alFitLeft,
    alFitRight
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag {
    ssShift,
    ssAlt,
    ssCtrl,
    ssLeft,
    ssRight,
    ssMiddle,
    ssDouble,
    ssTouch,
    ssPen,
    ssCommand
};
using TShiftState = TSet<TShiftStateFlag>;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsToolWindow, bsSizeToolWin };
enum TFormPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

// Mouse cursors, as the platform numbers them.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = -22;

// Virtual-key codes of the platform; letters and digits are their capital ASCII codes.
namespace vk {
constexpr uint16_t LButton = 1, RButton = 2, Cancel = 3, MButton = 4, Back = 8, Tab = 9, Clear = 12,
                   Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19, Capital = 20, Escape = 27,
                   Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39,
                   Down = 40, Print = 42, Snapshot = 44, Insert = 45, Delete = 46, Help = 47, LWin = 91,
                   RWin = 92, Apps = 93, Numpad0 = 96, Multiply = 106, Add = 107, Separator = 108,
                   Subtract = 109, Decimal = 110, Divide = 111, F1 = 112, NumLock = 144, Scroll = 145;
} // namespace vk

// The virtual-key code of a Qt key (0 for keys the platform has no code for).
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The shift state of keyboard modifiers and pressed mouse buttons.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// The Qt cursor shape of a platform cursor.
Qt::CursorShape CursorShapeOf(TCursor cursor);

// Whether an object still lives after handlers ran that may have freed it (a script's
// handler may free the control or form whose event it handles).
class TAlive {
public:
    explicit TAlive(const TObject* object) : FObject(object), FHandle(object->ObjectHandle()) {}
    explicit operator bool() const { return ObjectFromHandle(FHandle) == FObject; }

private:
    const TObject* FObject;
    int FHandle;
};

// What a drag carries: the object dragged, dropped file names, or a value.
struct TDragObject {
    explicit TDragObject(TObject* source = nullptr) : Source(source) {}
    TObject* Source;
    QStringList Files;
    Variant Data;
};

// Event signatures, as scripts' handlers receive them.
using TMouseEvent = TEvent<TObject* /*Sender*/, TMouseButton, TShiftState, float /*X*/, float /*Y*/>;
using TMouseMoveEvent = TEvent<TObject* /*Sender*/, TShiftState, float /*X*/, float /*Y*/>;
using TMouseWheelEvent = TEvent<TObject* /*Sender*/, TShiftState, int /*WheelDelta*/, bool& /*Handled*/>;
using TKeyEvent = TEvent<TObject* /*Sender*/, uint16_t& /*Key*/, QChar& /*KeyChar*/, TShiftState>;
using TKeyPressEvent = TEvent<TObject* /*Sender*/, QChar& /*Key*/>;
using TCloseEvent = TEvent<TObject* /*Sender*/, TCloseAction& /*Action*/>;
using TCloseQueryEvent = TEvent<TObject* /*Sender*/, bool& /*CanClose*/>;
using TOnPaintEvent = TEvent<TObject* /*Sender*/, TCanvas*, const TRectF& /*ARect*/>;
using TCanFocusEvent = TEvent<TObject* /*Sender*/, bool& /*ACanFocus*/>;

template <>
const TTypeInfo* TypeInfoOf<TAlignLayout>();
template <>
const TTypeInfo* TypeInfoOf<TMouseButton>();
template <>
const TTypeInfo* TypeInfoOf<TShiftStateFlag>();
template <>
const TTypeInfo* TypeInfoOf<TShiftState>();
template <>
const TTypeInfo* TypeInfoOf<TCloseAction>();
template <>
const TTypeInfo* TypeInfoOf<TFormBorderStyle>();
template <>
const TTypeInfo* TypeInfoOf<TFormPosition>();
template <>
const TTypeInfo* TypeInfoOf<TWindowState>();
template <>
const TTypeInfo* TypeInfoOf<TMouseEvent>();
template <>
const TTypeInfo* TypeInfoOf<TMouseMoveEvent>();
template <>
const TTypeInfo* TypeInfoOf<TMouseWheelEvent>();
template <>
const TTypeInfo* TypeInfoOf<TKeyEvent>();
template <>
const TTypeInfo* TypeInfoOf<TKeyPressEvent>();
template <>
const TTypeInfo* TypeInfoOf<TCloseEvent>();
template <>
const TTypeInfo* TypeInfoOf<TCloseQueryEvent>();
template <>
const TTypeInfo* TypeInfoOf<TOnPaintEvent>();
// TCanFocusEvent has TCloseQueryEvent's signature: its properties name their type with this.
const TTypeInfo* CanFocusEventTypeInfo();
// "TCursor" (a signed 16-bit ordinal) and "TModalResult" (an integer), for `.Type()`.
const TTypeInfo* CursorTypeInfo();
const TTypeInfo* ModalResultTypeInfo();
