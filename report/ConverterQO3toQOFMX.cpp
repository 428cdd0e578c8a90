// The converter of older-edition templates: the load hooks and the colour conversion.
#include "report/ConverterQO3toQOFMX.h"

#include "report/qorClass.h"

#include <memory>

namespace {

// The older edition's "no colour".
constexpr uint32_t OldNoColor = 0x1FFFFFFF;

// Created on first use; it stays empty until qorConverterInitialize and is emptied again by
// qorConverterFinalize, so its state tells both functions whether the hooks are installed.
std::unique_ptr<TqorConverterEventsNew>& Instance() {
    static std::unique_ptr<TqorConverterEventsNew> instance;
    return instance;
}

} // namespace

TqorConverterAddIns& qorConverterAddIns() {
    static TqorConverterAddIns addIns;
    return addIns;
}

// The low byte moves to bits 16 to 23 and the third byte to the low byte, and the top byte is
// dropped for full opacity; for example, 0x00FF0000 gives red 0, green 0, blue 0xFF and so becomes
// 0xFF0000FF.
TAlphaColor TqorConverterEventsNew::ConvertColor(uint32_t bgr) {
    const uint32_t red = bgr & 0xFF;
    const uint32_t green = (bgr >> 8) & 0xFF;
    const uint32_t blue = (bgr >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

bool TqorConverterEventsNew::DoLoad(TqorReport* sender, TStream&) {
    // Cleared before the stream is read, so only a template whose reading sets the marker again
    // leaves it set.
    sender->ReportOptions()->IsFMXReport = false;
    return false;
}

void TqorConverterEventsNew::DoAfterLoad(TqorReport* sender) {
    // The conversion runs before the marker is set, because the marker is the only sign that the
    // template is an older one.
    if (!sender->ReportOptions()->IsFMXReport) CorrectProperties(sender);
    sender->ReportOptions()->IsFMXReport = true;
}

void TqorConverterEventsNew::ConvertViewObj(TqorView* view) {
    const uint32_t color = view->Color();
    // Both the older "no colour" and 0 stay 0 rather than becoming an opaque colour.
    view->SetColor(color == OldNoColor || color == 0 ? 0 : ConvertColor(color));
    // A font that follows a parent view's arrives converted through the parent's change (before
    // or after this view in the walk); converting it here too would convert it twice.
    if (!view->ParentFont() || !ObjectAs<TqorView>(view->Parent()))
        view->Font()->SetColor(ConvertColor(view->Font()->Color()));
    // The frame's colour setter paints its sides too: each side gets its own colour back,
    // converted once.
    TqorFrame* frame = view->Frame();
    const std::array<TqorFrameLine*, 4> sides{frame->LeftLine(), frame->TopLine(), frame->RightLine(),
                                              frame->BottomLine()};
    // The sides are read before the frame's setter overwrites them; reading them afterwards would
    // convert the frame's already converted colour again.
    std::array<TAlphaColor, 4> loaded{};
    for (size_t i = 0; i < sides.size(); ++i)
        loaded[i] = sides[i]->Color();
    frame->SetColor(ConvertColor(frame->Color()));
    for (size_t i = 0; i < sides.size(); ++i)
        sides[i]->SetColor(ConvertColor(loaded[i]));
}

void TqorConverterEventsNew::ConvertMemoView(TqorCustomMemoView* memo) {
    ConvertViewObj(memo);
    memo->Highlight()->SetColor(ConvertColor(memo->Highlight()->Color()));
}

void TqorConverterEventsNew::CorrectProperties(TqorReport* report) {
    // A copy: the report's own list is reused by the next walk.
    const QList<TqorComponent*> objects = report->AllObjects();
    const TqorConverterAddIns& addIns = qorConverterAddIns();
    for (TqorComponent* object : objects) {
        if (auto* view = ObjectAs<TqorView>(object)) ConvertViewObj(view);
        if (auto* memo = ObjectAs<TqorCustomMemoView>(object))
            memo->Highlight()->SetColor(ConvertColor(memo->Highlight()->Color()));
        // Both pointers stay null unless the gradient hook answers true, and only then are they
        // dereferenced.
        TAlphaColor* beginColor = nullptr;
        TAlphaColor* endColor = nullptr;
        if (addIns.Gradient && addIns.Gradient(object, beginColor, endColor)) {
            *beginColor = ConvertColor(*beginColor);
            *endColor = ConvertColor(*endColor);
        }
        // The parts are filled only by a cross-tab hook that answers true; nested objects get the
        // view conversion, and the memos in the seven lists also get the highlight.
        TqorCrossTabParts parts;
        if (addIns.CrossTab && addIns.CrossTab(object, parts)) {
            for (TqorComponent* nested : std::as_const(parts.NestedObjects))
                if (auto* view = ObjectAs<TqorView>(nested)) ConvertViewObj(view);
            for (const QList<TqorComponent*>& list : parts.MemoLists)
                for (TqorComponent* element : list)
                    if (auto* memo = ObjectAs<TqorCustomMemoView>(element)) ConvertMemoView(memo);
        }
    }
}

void qorConverterInitialize() {
    // A second call returns here, so the hooks are installed only once.
    if (Instance()) return;
    Instance() = std::make_unique<TqorConverterEventsNew>();
    TqorConverterEventsNew* converter = Instance().get();
    TqorConverterEvents& events = qorConverterEvents();
    // The lambda holds a raw pointer to the instance; it stays valid because the finalizer clears
    // this hook before it frees the instance.
    events.OnLoad = [converter](TqorReport* sender, TStream& stream) {
        return converter->DoLoad(sender, stream);
    };
    events.OnAfterLoad = TEvent<TqorReport*>(converter, &TqorConverterEventsNew::DoAfterLoad);
    events.Filter = QStringLiteral("*.qo3");
}

void qorConverterFinalize() {
    if (!Instance()) return;
    TqorConverterEvents& events = qorConverterEvents();
    // The hooks are cleared before the reset, so no load can reach a freed instance.
    events.OnLoad = nullptr;
    events.OnAfterLoad = nullptr;
    events.Filter.clear();
    Instance().reset();
}
