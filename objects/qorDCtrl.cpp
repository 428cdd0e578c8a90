// The dialog controls' shared relays and event types, and their registration.
#include "objects/qorDCtrl.h"

#include "foundation/qorRes.h"
#include "objects/qorDCtrl_parts.h"
#include "platform/Controls.h"
#include "report/qorClass_report.h"
#include "report/qorDsgnIntf.h"

// Event properties hold procedure names; their type names tell the designer which signature.
const TTypeInfo* qorKeyEventTypeInfo() {
    // Each of these functions builds its descriptor once and returns the same address on every
    // call; the kind is a string because the property holds a procedure name.
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorKeyEvent"), tkUString);
    return &info;
}
const TTypeInfo* qorKeyPressEventTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorKeyPressEvent"), tkUString);
    return &info;
}
const TTypeInfo* qorMouseEventTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorMouseEvent"), tkUString);
    return &info;
}
const TTypeInfo* qorMouseMoveEventTypeInfo() {
    static const TTypeInfo info = TTypeInfo::Plain(QStringLiteral("TqorMouseMoveEvent"), tkUString);
    return &info;
}

// InitControl runs even when `control` is null; only the key-press relay is added on top of it.
void qorInitDialogControl(TqorDialogControl* self, TControl* control) {
    self->InitControl(control);
    if (!control) return;
    control->OnKeyPress = TKeyPressEvent(
        [self](TObject*, QChar& key) {
            auto* report = ObjectAs<TqorReport>(self->Report());
            // Without a report or a handler, the key passes through unchanged.
            if (!report || self->OnKeyPress.isEmpty()) return;
            // The key goes to the script as element 1 of a variant array, so the script can write
            // a new value back into it.
            Variant params = VarArrayOf({HandleOf(self), QString(key)});
            report->DoParamEvent(self->OnKeyPress, params, true);
            // The script may change the character or swallow it (an empty text).
            const QString text = VarArrayGet(params, {1}).AsString();
            // Only the first character of the returned text is kept.
            key = text.isEmpty() ? QChar() : text.at(0);
        },
        self);
}

void qorRunChangeHandler(TqorDialogControl* self, const QString& handler) {
    // A template being read sets texts and selections before the script exists.
    if (self->IsLoading()) return;
    // Runs only when the report resolves to a TqorReport.
    if (auto* report = ObjectAs<TqorReport>(self->Report())) report->DoNotifyEvent(self, handler, true);
}

// The key, read as Latin-1, is looked up in the shared resource table.
QString qorControlDescription(const char* key) {
    return qorResources()->Get(QString::fromLatin1(key));
}

void qorDCtrlInitialize() {
    // A function-local static is initialised once, even with concurrent callers, so registration
    // happens exactly once however often this is called.
    static const bool done = [] {
        TqorObjectCollection* objects = qorObjects();
        // Each class is paired with its image index for the designer.
        const std::pair<const TClass*, int> offered[] = {
            {TqorLabelControl::StaticClass(), 112},    {TqorEditControl::StaticClass(), 113},
            {TqorMemoControl::StaticClass(), 114},     {TqorButtonControl::StaticClass(), 115},
            {TqorCheckBoxControl::StaticClass(), 116}, {TqorRadioButtonControl::StaticClass(), 117},
            {TqorListBoxControl::StaticClass(), 118},  {TqorComboBoxControl::StaticClass(), 119},
            {TqorPanelControl::StaticClass(), 144},    {TqorGroupBoxControl::StaticClass(), 143},
            {TqorDateEditControl::StaticClass(), 145}, {TqorImageControl::StaticClass(), 103},
        };
        for (const auto& [cls, image] : offered)
            objects->RegisterObject1(cls, nullptr, QString(), QString(), 0, image, {});
        // No longer offered, but templates holding them still load.
        RegisterClasses({TqorBevelControl::StaticClass(), TqorBitBtnControl::StaticClass(),
                         TqorSpeedButtonControl::StaticClass()});
        // The value only drives the once-only initialisation; nothing reads it.
        return true;
    }();
    (void)done;
}
