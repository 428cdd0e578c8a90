/*
 * Registers run-time type descriptions for the control enums, sets, event types and integer
 * ordinals, and turns Qt key codes, modifiers, mouse buttons and cursor ids into this library's
 * own values. Enums get their names listed in a fixed order, sets are built from their flag enum,
 * and event types are registered by name alone. The conversion functions are pure: each maps its
 * input through a range check, a table or a switch, and returns a neutral value (0, an empty set,
 * the arrow cursor) for anything it does not know.
 */
#include "platform/ControlsTypes.h"

#include <unordered_map>

template <>
const TTypeInfo* TypeInfoOf<TAlignLayout>() {
    return EnumTypeInfo<TAlignLayout>(
        "TAlignLayout",
        {"alNone",       "alTop",       "alLeft",   "alRight",    "alBottom",  "alMostTop",    "alMostBottom",
         "alMostLeft",   "alMostRight", "alClient", "alContents", "alCenter",  "alVertCenter", "alHorzCenter",
         "alHorizontal", "alVertical",  "alScale",  "alFit",      "alFitLeft", "alFitRight"});
}
template <>
const TTypeInfo* TypeInfoOf<TMouseButton>() {
    return EnumTypeInfo<TMouseButton>("TMouseButton", {"mbLeft", "mbRight", "mbMiddle"});
}
template <>
const TTypeInfo* TypeInfoOf<TShiftStateFlag>() {
    return EnumTypeInfo<TShiftStateFlag>("TShiftStateFlag",
                                         {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle",
                                          "ssDouble", "ssTouch", "ssPen", "ssCommand"});
}
template <>
const TTypeInfo* TypeInfoOf<TShiftState>() {
    // The set is described through its flag enum, so its member names come from the
    // TShiftStateFlag list above rather than being listed again.
    return SetTypeInfo<TShiftStateFlag>("TShiftState");
}
template <>
const TTypeInfo* TypeInfoOf<TCloseAction>() {
    return EnumTypeInfo<TCloseAction>("TCloseAction", {"caNone", "caHide", "caFree", "caMinimize"});
}
template <>
const TTypeInfo* TypeInfoOf<TFormBorderStyle>() {
    return EnumTypeInfo<TFormBorderStyle>(
        "TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsToolWindow", "bsSizeToolWin"});
}
template <>
const TTypeInfo* TypeInfoOf<TFormPosition>() {
    return EnumTypeInfo<TFormPosition>("TFormPosition",
                                       {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                        "poScreenCenter", "poDesktopCenter"});
}
template <>
const TTypeInfo* TypeInfoOf<TWindowState>() {
    return EnumTypeInfo<TWindowState>("TWindowState", {"wsNormal", "wsMinimized", "wsMaximized"});
}
template <>
const TTypeInfo* TypeInfoOf<TMouseEvent>() {
    // Event (method pointer) types carry only a name; there is no list of values to register.
    return MethodTypeInfo<TMouseEvent>("TMouseEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TMouseMoveEvent>() {
    return MethodTypeInfo<TMouseMoveEvent>("TMouseMoveEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TMouseWheelEvent>() {
    return MethodTypeInfo<TMouseWheelEvent>("TMouseWheelEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TKeyEvent>() {
    return MethodTypeInfo<TKeyEvent>("TKeyEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TKeyPressEvent>() {
    return MethodTypeInfo<TKeyPressEvent>("TKeyPressEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TCloseEvent>() {
    return MethodTypeInfo<TCloseEvent>("TCloseEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TCloseQueryEvent>() {
    return MethodTypeInfo<TCloseQueryEvent>("TCloseQueryEvent");
}
template <>
const TTypeInfo* TypeInfoOf<TOnPaintEvent>() {
    return MethodTypeInfo<TOnPaintEvent>("TOnPaintEvent");
}
const TTypeInfo* CanFocusEventTypeInfo() {
    // The function-local static is built once, on the first call, and C++ makes that start-up
    // thread-safe; every call then returns the same address.
    static const TTypeInfo info = TTypeInfo::Method(QStringLiteral("TCanFocusEvent"), typeid(TCanFocusEvent));
    return &info;
}

const TTypeInfo* CursorTypeInfo() {
    // TCursor is described as a plain integer of the signed 16-bit ordinal kind, not as an enum,
    // so it carries no value names.
    static const TTypeInfo info = TTypeInfo::Ordinal(QStringLiteral("TCursor"), tkInteger, otSWord);
    return &info;
}

const TTypeInfo* ModalResultTypeInfo() {
    // Same pattern as TCursor, but with the signed 32-bit ordinal kind.
    static const TTypeInfo info = TTypeInfo::Ordinal(QStringLiteral("TModalResult"), tkInteger, otSLong);
    return &info;
}

// Qt's codes for A..Z equal the ASCII capitals, so they pass through unchanged.
uint16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return uint16_t(qtKey); // 'A'..'Z'
    // Digits on the keypad move into the numpad range: Key_5 with KeypadModifier gives vk::Numpad0
    // + 5. Without the modifier the Qt code, which is the ASCII digit, is returned.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return uint16_t(modifiers.testFlag(Qt::KeypadModifier) ? vk::Numpad0 + (qtKey - Qt::Key_0) : qtKey);
    // Function keys keep their offset: Key_F3 is two past Key_F1, so it gives vk::F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return uint16_t(vk::F1 + (qtKey - Qt::Key_F1));
    // Only the switch below needs this flag; the digit case above tests the modifier itself.
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The table is built on the first call only. Several Qt codes share one value: a shifted and
    // an unshifted character on the same key (Semicolon and Colon) both give that key's code, as
    // do Tab/Backtab and Return/Enter.
    static const std::unordered_map<int, uint16_t> keys = {
        {Qt::Key_Backspace, vk::Back},
        {Qt::Key_Tab, vk::Tab},
        {Qt::Key_Backtab, vk::Tab},
        {Qt::Key_Clear, vk::Clear},
        {Qt::Key_Return, vk::Return},
        {Qt::Key_Enter, vk::Return},
        {Qt::Key_Shift, vk::Shift},
        {Qt::Key_Control, vk::Control},
        {Qt::Key_Alt, vk::Menu},
        {Qt::Key_Pause, vk::Pause},
        {Qt::Key_CapsLock, vk::Capital},
        {Qt::Key_Escape, vk::Escape},
        {Qt::Key_Space, vk::Space},
        {Qt::Key_PageUp, vk::Prior},
        {Qt::Key_PageDown, vk::Next},
        {Qt::Key_End, vk::End},
        {Qt::Key_Home, vk::Home},
        {Qt::Key_Left, vk::Left},
        {Qt::Key_Up, vk::Up},
        {Qt::Key_Right, vk::Right},
        {Qt::Key_Down, vk::Down},
        {Qt::Key_Print, vk::Snapshot},
        {Qt::Key_Insert, vk::Insert},
        {Qt::Key_Delete, vk::Delete},
        {Qt::Key_Help, vk::Help},
        {Qt::Key_Meta, vk::LWin},
        {Qt::Key_Menu, vk::Apps},
        {Qt::Key_NumLock, vk::NumLock},
        {Qt::Key_ScrollLock, vk::Scroll},
        // The punctuation keys of a US keyboard.
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Less, 188},
        {Qt::Key_Underscore, 189},
        {Qt::Key_Greater, 190},
        {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
    };
    // Keys that the keypad has as well.
    switch (qtKey) {
    // The asterisk maps to vk::Multiply whether or not the keypad modifier is set.
    case Qt::Key_Asterisk:
        return vk::Multiply;
    case Qt::Key_Plus:
        // Off the keypad, plus gives the same code as Key_Equal in the table, and minus, period
        // and slash likewise match the codes of their table neighbours.
        return keypad ? vk::Add : 187;
    case Qt::Key_Minus:
        return keypad ? vk::Subtract : 189;
    case Qt::Key_Period:
        return keypad ? vk::Decimal : 190;
    case Qt::Key_Slash:
        return keypad ? vk::Divide : 191;
    default:
        break;
    }
    const auto found = keys.find(qtKey);
    // Any key not matched above, such as an unlisted symbol, yields 0.
    return found == keys.end() ? 0 : found->second;
}

// Each modifier and button is tested on its own, so empty inputs give an empty set. The Meta
// modifier becomes ssCommand, and no path here sets ssDouble, ssTouch or ssPen.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState state;
    if (modifiers.testFlag(Qt::ShiftModifier)) state.Include(ssShift);
    if (modifiers.testFlag(Qt::AltModifier)) state.Include(ssAlt);
    if (modifiers.testFlag(Qt::ControlModifier)) state.Include(ssCtrl);
    if (modifiers.testFlag(Qt::MetaModifier)) state.Include(ssCommand);
    if (buttons.testFlag(Qt::LeftButton)) state.Include(ssLeft);
    if (buttons.testFlag(Qt::RightButton)) state.Include(ssRight);
    if (buttons.testFlag(Qt::MiddleButton)) state.Include(ssMiddle);
    return state;
}

Qt::CursorShape CursorShapeOf(TCursor cursor) {
    switch (cursor) {
    case crNone:
        return Qt::BlankCursor;
    case crCross:
        return Qt::CrossCursor;
    case crIBeam:
        return Qt::IBeamCursor;
    case crSizeNESW:
        return Qt::SizeBDiagCursor;
    case crSizeNS:
        return Qt::SizeVerCursor;
    case crSizeNWSE:
        return Qt::SizeFDiagCursor;
    case crSizeWE:
        return Qt::SizeHorCursor;
    case crUpArrow:
        return Qt::UpArrowCursor;
    case crHourGlass:
    // Several cursor ids share one Qt shape; both of these show the wait cursor.
    case crSQLWait:
        return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag:
        return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo:
        return Qt::ForbiddenCursor;
    case crHSplit:
        return Qt::SplitHCursor;
    case crVSplit:
        return Qt::SplitVCursor;
    case crAppStart:
        return Qt::BusyCursor;
    case crHelp:
        return Qt::WhatsThisCursor;
    case crHandPoint:
        return Qt::PointingHandCursor;
    case crSizeAll:
        return Qt::SizeAllCursor;
    // Every id without its own case, the default cursor among them, falls back to the arrow.
    default:
        return Qt::ArrowCursor;
    }
}
