/*
 * Adapts platform events to script procedures. Each adapter's DoEvent packs the platform's
 * arguments into Variants and runs the handler through TvukScriptEvent::Run. Only if the handler
 * ran and still exists does it read the var parameters back with Returned. It then converts them
 * to the platform's types, raising the range error for codes that do not fit. TvukDragObject and
 * the rectangle and point wrappers are created for each call and freed when DoEvent returns.
 */
#include "script/vuk_ievents.h"

#include "platform/Canvas.h"
#include "platform/Strings.h"
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_iinterpreter_variables.h"

// --- TvukDragObject

TvukDragObject::TvukDragObject() : FFiles(Construct<TStringList>()) {}

// The delegating constructor creates the file list first. The record is then copied and its file
// names go into the list, which from then on is the copy scripts edit.
TvukDragObject::TvukDragObject(const TDragObject& dragObject) : TvukDragObject() {
    FRecord = dragObject;
    FFiles->AddStrings(dragObject.Files);
}

TvukDragObject::~TvukDragObject() = default;

void TvukDragObject::DeclareClass(TDeclare& c) {
    c.Name("TvukDragObject");
    c.Property("Source", &TvukDragObject::Source, &TvukDragObject::SetSource);
    c.Property("Data", &TvukDragObject::Data, &TvukDragObject::SetData);
    c.Property("Files", &TvukDragObject::Files);
}

TDragObject TvukDragObject::GetRect() {
    return *GetRectP();
}

TDragObject* TvukDragObject::GetRectP() {
    // Scripts change the Files list, not the record, so each read copies the list back into the
    // record. The pointer refers to this object's own record and is valid only as long as the
    // object lives.
    FRecord.Files = FFiles->ToStringList();
    return &FRecord;
}

// --- The common part

bool TvukScriptEvent::Run(std::initializer_list<Variant> arguments) {
    TvukProcVariable* handler = Handler();
    // A handler that is already running is not entered again. Returning false tells the adapters
    // to leave their var arguments as the platform passed them.
    if (!handler || handler->Executing()) return false;
    CallHandler(arguments);
    // The handler may have gone with its script while it ran.
    return Handler() != nullptr;
}

bool TvukScriptEvent::Returned(int index, Variant& value) {
    TvukProcVariable* handler = Handler();
    // A handler declared with fewer parameters than the event passes leaves the platform's value
    // unchanged for the ones it lacks.
    if (!handler || index >= handler->ParamCount()) return false;
    value = handler->Param(index)->GetValue();
    return true;
}

Variant TvukScriptEvent::Shift(TShiftState shift) {
    return Variant(static_cast<int>(shift.Bits() & 0xFF));
}

namespace {

Variant Object(TObject* object) {
    return Variant(HandleOf(object));
}

// A key or character code the handler left; it must fit 16 bits.
uint16_t CodeOf(const Variant& value) {
    const int code = value.AsInteger();
    // Values outside 0..65535, such as 70000 or -1, raise the range error rather than being
    // truncated.
    if (code < 0 || code > 0xFFFF) vukRangeError();
    return static_cast<uint16_t>(code);
}

// A character the handler left: a text gives its first character (none: the character 0), a
// number the character of that code.
QChar CharacterOf(const Variant& value) {
    if (VarIsStr(value)) {
        const QString text = value.AsString();
        return text.isEmpty() ? QChar(0) : text.front();
    }
    // Any other value goes through CodeOf, so a number such as 13 gives the character of code 13,
    // and an out-of-range number raises.
    return QChar(static_cast<char16_t>(CodeOf(value)));
}

} // namespace

// --- The adapters

void TvukNotifyEvent::DoEvent(TObject* sender) {
    Run({Object(sender)});
}

void TvukMouseEvent::DoEvent(TObject* sender, TMouseButton button, TShiftState shift, float x, float y) {
    Run({Object(sender), Variant(static_cast<int>(button)), Shift(shift), Variant(x), Variant(y)});
}

void TvukMouseMoveEvent::DoEvent(TObject* sender, TShiftState shift, float x, float y) {
    Run({Object(sender), Shift(shift), Variant(x), Variant(y)});
}

void TvukKeyEvent::DoEvent(TObject* sender, uint16_t& key, QChar& keyChar, TShiftState shift) {
    // Parameter 1 is the key and parameter 2 the character. Each is stored back only when the
    // handler declares that parameter.
    if (!Run({Object(sender), Variant(static_cast<int>(key)), Variant(QString(keyChar)), Shift(shift)}))
        return;
    Variant value;
    if (Returned(1, value)) key = CodeOf(value);
    if (Returned(2, value)) keyChar = CharacterOf(value);
}

void TvukCloseEvent::DoEvent(TObject* sender, TCloseAction& action) {
    Variant value;
    // The action changes only when the handler ran and declares parameter 1; its value is
    // converted back through vukEnumValue.
    if (Run({Object(sender), Variant(static_cast<int>(action))}) && Returned(1, value))
        action = vukEnumValue(value, caMinimize);
}

void TvukCloseQueryEvent::DoEvent(TObject* sender, bool& canClose) {
    Variant value;
    if (Run({Object(sender), Variant(canClose)}) && Returned(1, value)) canClose = value.AsBoolean();
}

void TvukMouseWheelEvent::DoEvent(TObject* sender, TShiftState shift, int wheelDelta, bool& handled) {
    Variant value;
    // Handled is parameter 3; it is read back only after a completed run.
    if (Run({Object(sender), Shift(shift), Variant(wheelDelta), Variant(handled)}) && Returned(3, value))
        handled = value.AsBoolean();
}

void TvukOnPaintEvent::DoEvent(TObject* sender, TCanvas* canvas, const TRectF& rect) {
    // The rectangle object lives for this call only, also when the handler raises.
    TObjectPtr<TvukRectF> wrapper(Construct<TvukRectF>(rect));
    Run({Object(sender), Object(canvas), Object(wrapper.get())});
}

void TvukCanFocusEvent::DoEvent(TObject* sender, bool& canFocus) {
    Variant value;
    if (Run({Object(sender), Variant(canFocus)}) && Returned(1, value)) canFocus = value.AsBoolean();
}

void TvukDragOverEvent::DoEvent(TObject* sender, const TDragObject& data, const TPointF& point,
                                bool& accept) {
    // The drag object and point wrappers are owned here and freed on return. Changes the handler
    // makes to them do not reach data, which is const.
    TObjectPtr<TvukDragObject> dragObject(Construct<TvukDragObject>(data));
    TObjectPtr<TvukPointF> at(Construct<TvukPointF>(point));
    Variant value;
    if (Run({Object(sender), Object(dragObject.get()), Object(at.get()), Variant(accept)}) &&
        Returned(3, value))
        accept = value.AsBoolean();
}

void TvukDragDropEvent::DoEvent(TObject* sender, const TDragObject& data, const TPointF& point) {
    TObjectPtr<TvukDragObject> dragObject(Construct<TvukDragObject>(data));
    TObjectPtr<TvukPointF> at(Construct<TvukPointF>(point));
    Run({Object(sender), Object(dragObject.get()), Object(at.get())});
}
