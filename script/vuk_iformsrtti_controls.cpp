// Controls for scripts. The platform's controls have no styles, effects, carets of their own
// or drag and drop: style lookups find nothing, effects and carets do nothing, drag events are
// registered but never raised, and the flags with no platform field (AutoCapture,
// DisableFocusEffect, DisableDefaultAlign, AutoTranslate, BindingSource and the edits' ShowCaret
// and Typing) keep what a script writes so that it reads it back. A control's coordinates are
// its form's without scaling or rotation, so its absolute matrix is a translation.
#include "platform/Canvas.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "platform/Menus.h"
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_ievents.h"
#include "script/vuk_iformsrtti_parts.h"

#include <QHash>
#include <QPainter>

namespace {

// A process-wide map, built on first use, from an object's handle to the flags stored for it
// (property name to value). Every script and every object shares this single map.
QHash<int, QHash<QString, Variant>>& RememberedValues() {
    static QHash<int, QHash<QString, Variant>> values;
    return values;
}

} // namespace

// Reads the stored value without inserting anything. An unknown handle yields an empty inner map,
// so the fallback comes back in that case, just as it does for an unknown name.
Variant vukRememberedProperty(const TObject& object, const QString& name, const Variant& fallback) {
    return RememberedValues().value(object.ObjectHandle()).value(name, fallback);
}

// operator[] creates the inner map the first time a handle is seen. A second write to the same
// name replaces the earlier value.
void vukRememberProperty(const TObject& object, const QString& name, const Variant& value) {
    RememberedValues()[object.ObjectHandle()].insert(name, value);
}

namespace {

using Ctl = TControl;

// The shared body of every method bound here as a no-op; it ignores both the object and its
// arguments.
void Nothing(TObject&, TvukArgs&) {}

// The control's origin in form coordinates becomes a pure translation. For example, a control
// whose top-left lies at (10, 20) in its form yields a translation by 10 and 20.
TMatrix AbsoluteMatrix(const Ctl& control) {
    const TPointF origin = control.LocalToAbsolute(TPointF());
    return TMatrix::CreateTranslation(origin.X, origin.Y);
}

// Vectors: a point (W 1) moves with the control, a direction (W 0) does not.
TVector LocalToAbsoluteVector(const Ctl& control, const TVector& v) {
    // With an origin of (10, 20), the point (3, 4, 1) becomes (13, 24, 1), while the direction (3,
    // 4, 0) stays unchanged because W is 0.
    const TPointF origin = control.LocalToAbsolute(TPointF());
    return TVector{v.X + v.W * origin.X, v.Y + v.W * origin.Y, v.W};
}
TVector AbsoluteToLocalVector(const Ctl& control, const TVector& v) {
    // The inverse of the mapping above: the origin, scaled by W, is subtracted instead of added.
    const TPointF origin = control.LocalToAbsolute(TPointF());
    return TVector{v.X - v.W * origin.X, v.Y - v.W * origin.Y, v.W};
}

// Multiplies the control's opacity by that of each ancestor. The walk ends at the first parent
// that ObjectAs does not return as a control, so a 0.5 control inside a 0.5 panel gives 0.25.
float AbsoluteOpacity(const Ctl& control) {
    float opacity = 1;
    for (const Ctl* c = &control; c; c = ObjectAs<Ctl>(c->Parent()))
        opacity *= c->Opacity();
    return opacity;
}

// The control counts as visible only when it and every control ancestor up the same parent chain
// are visible.
bool ParentedVisible(const Ctl& control) {
    for (const Ctl* c = &control; c; c = ObjectAs<Ctl>(c->Parent()))
        if (!c->Visible()) return false;
    return true;
}

// The control's own area with its children's.
TRectF ChildrenRect(const Ctl& control) {
    // Starts from the local rectangle and unites it with the bounds of each child that is a
    // control; children that are not controls are left out.
    QRectF area = control.LocalRect().ToQt();
    for (TFmxObject* child : control.ChildList())
        if (auto* c = ObjectAs<Ctl>(child)) area = area.united(c->BoundsRect().ToQt());
    return TRectF(area);
}

// Renders the control's widget, children included, into the canvas's painter with its origin moved
// to the rectangle's top-left corner. Nothing is drawn when the canvas has no painter, and the
// AParent argument is not read.
void PaintTo(Ctl& self, TvukArgs& a) {
    TCanvas& canvas = a.Ref<TCanvas>(0);
    const TRectF rect = a.Rect(1);
    QPainter* painter = canvas.Painter();
    if (!painter) return;
    // save and restore keep the translation from carrying over into whatever the canvas draws
    // next.
    painter->save();
    painter->translate(rect.Left, rect.Top);
    self.Widget()->render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->restore();
}

// A flag the platform keeps no field for, remembered per object.
template <typename T>
void Remembered(TvukClassBinder<T>& c, const QString& name, const QString& type) {
    // The getter returns false until a value has been stored. The setter stores the value
    // converted to Boolean, so a script always reads back a Boolean whatever it assigned.
    c.Property(
        name, type, [name](T& self) { return vukRememberedProperty(self, name, Variant(false)); },
        [name](T& self, const Variant& value) {
            vukRememberProperty(self, name, Variant(value.AsBoolean()));
        });
}

// Binds TControl under TFmxObject. It registers methods from their script signatures, read-only
// properties and read-write properties, then the events; the no-op methods and the constant
// properties come from the behaviour described at the top of the file.
void BindControl(TvukScript* script) {
    TvukClassBinder<Ctl> c(script, QStringLiteral("TFmxObject"));
    c.Method("procedure AddObject(AObject: TFmxObject)",
             [](Ctl& self, TvukArgs& a) { self.AddObject(&a.Ref<TFmxObject>(0)); })
        .Method("procedure RemoveObject(AObject: TFmxObject)",
                [](Ctl& self, TvukArgs& a) { self.RemoveObject(&a.Ref<TFmxObject>(0)); })
        .Method("procedure SetBounds(X: Single; Y: Single; AWidth: Single; AHeight: Single)",
                [](Ctl& self, TvukArgs& a) {
                    // Script floats are narrowed to the platform's float before the call.
                    self.SetBounds(float(a.Float(0)), float(a.Float(1)), float(a.Float(2)),
                                   float(a.Float(3)));
                })
        .Method("function AbsoluteToLocal(P: TvukPointF): TvukPointF",
                [](Ctl& self, TvukArgs& a) { return self.AbsoluteToLocal(a.Point(0)); })
        .Method("function LocalToAbsolute(P: TvukPointF): TvukPointF",
                [](Ctl& self, TvukArgs& a) { return self.LocalToAbsolute(a.Point(0)); })
        .Method("function AbsoluteToLocalVector(P: TvukVector): TvukVector",
                [](Ctl& self, TvukArgs& a) { return AbsoluteToLocalVector(self, a.Vector(0)); })
        .Method("function LocalToAbsoluteVector(P: TvukVector): TvukVector",
                [](Ctl& self, TvukArgs& a) { return LocalToAbsoluteVector(self, a.Vector(0)); })
        .Method(
            "function PointInObject(X: Single; Y: Single): Boolean",
            [](Ctl& self, TvukArgs& a) { return self.PointInObject(float(a.Float(0)), float(a.Float(1))); })
        .Method("procedure ShowCaretProc()", Nothing)
        .Method("procedure SetCaretPos(APoint: TvukPointF)", Nothing)
        .Method("procedure SetCaretSize(ASize: TvukPointF)", Nothing)
        .Method("procedure SetCaretColor(AColor: TAlphaColor)", Nothing)
        .Method("procedure HideCaret()", Nothing)
        .Method("procedure BeginUpdate()", Nothing)
        .Method("procedure EndUpdate()", Nothing)
        .Method("procedure Realign()", [](Ctl& self, TvukArgs&) { static_cast<TFmxObject&>(self).Realign(); })
        .Method("procedure ApplyEffect()", Nothing)
        .Method("procedure UpdateEffects()", Nothing)
        .Method("procedure SetFocus()", [](Ctl& self, TvukArgs&) { self.SetFocus(); })
        .Method("procedure PaintTo(ACanvas: TCanvas; ARect: TvukRectF; AParent: TFmxObject)", PaintTo)
        .Method("procedure Repaint()", [](Ctl& self, TvukArgs&) { self.Repaint(); })
        .Method("procedure InvalidateRect(ARect: TvukRectF)",
                [](Ctl& self, TvukArgs& a) { self.Widget()->update(a.Rect(0).ToQt().toAlignedRect()); })
        .Method("procedure Lock()", Nothing)
        .Property("AbsoluteMatrix", "TvukMatrix", [](Ctl& self) { return AbsoluteMatrix(self); })
        .Property("AbsoluteOpacity", "Single", [](Ctl& self) { return AbsoluteOpacity(self); })
        .Property("AbsoluteWidth", "Single", [](Ctl& self) { return self.Width(); })
        .Property("AbsoluteHeight", "Single", [](Ctl& self) { return self.Height(); })
        .Property("AbsoluteScale", "TvukPointF", [](Ctl&) { return TPointF(1, 1); })
        .Property("AbsoluteEnabled", "Boolean", [](Ctl& self) { return self.AbsoluteEnabled(); })
        .Property("HasEffect", "Boolean", [](Ctl&) { return false; })
        .Property("HasDisablePaintEffect", "Boolean", [](Ctl&) { return false; })
        .Property("HasAfterPaintEffect", "Boolean", [](Ctl&) { return false; })
        .Property("ChildrenRect", "TvukRectF", [](Ctl& self) { return ChildrenRect(self); })
        .Property("InvertAbsoluteMatrix", "TvukMatrix",
                  [](Ctl& self) { return AbsoluteMatrix(self).Inverse(); })
        .Property("InPaintTo", "Boolean", [](Ctl&) { return false; })
        .Property("LocalRect", "TvukRectF", [](Ctl& self) { return self.LocalRect(); })
        .Property("AbsoluteRect", "TvukRectF", [](Ctl& self) { return self.AbsoluteRect(); })
        .Property("UpdateRect", "TvukRectF", [](Ctl& self) { return self.AbsoluteRect(); })
        .Property("ParentedRect", "TvukRectF", [](Ctl& self) { return self.BoundsRect(); })
        .Property("ParentedVisible", "Boolean", [](Ctl& self) { return ParentedVisible(self); })
        .Property("ClipRect", "TvukRectF", [](Ctl& self) { return self.LocalRect(); })
        .Property("Canvas", "TCanvas", [](Ctl& self) { return self.Canvas(); });
    // Registered in between the real properties; each of these three is backed by the shared map
    // rather than by the control.
    Remembered(c, QStringLiteral("AutoCapture"), QStringLiteral("Boolean"));
    c.Property(
        "CanFocus", "Boolean", [](Ctl& self) { return self.CanFocus(); },
        [](Ctl& self, const Variant& value) { self.SetCanFocus(value.AsBoolean()); });
    Remembered(c, QStringLiteral("DisableFocusEffect"), QStringLiteral("Boolean"));
    Remembered(c, QStringLiteral("DisableDefaultAlign"), QStringLiteral("Boolean"));
    // Both getter and setter pass straight through to the control; the script value is converted
    // to Integer.
    c.Property(
         "TabOrder", "Integer", [](Ctl& self) { return self.TabOrder(); },
         [](Ctl& self, const Variant& value) { self.SetTabOrder(value.AsInteger()); })
        .Property(
            "BoundsRect", "TvukRectF", [](Ctl& self) { return self.BoundsRect(); },
            [](Ctl& self, const Variant& value) {
                // The assigned value must be a TvukRectF object. When vukObjectOf finds none,
                // vukNilObjectError is called before the rectangle would be used.
                auto* rect = static_cast<TvukRectF*>(vukObjectOf(value, TvukRectF::StaticClass()));
                if (!rect) vukNilObjectError();
                self.SetBoundsRect(rect->GetRect());
            });
    // Event factories held once and reused by every event that shares a handler signature.
    const TvukEventClass notify = vukCreateEvent<TvukNotifyEvent>;
    const TvukEventClass dragDrop = vukCreateEvent<TvukDragDropEvent>;
    const TvukEventClass key = vukCreateEvent<TvukKeyEvent>;
    const TvukEventClass mouse = vukCreateEvent<TvukMouseEvent>;
    const TvukEventClass paint = vukCreateEvent<TvukOnPaintEvent>;
    // Each event gets the factory for its handler signature: the drag events share the drag-drop
    // or notify form, and key up and down share one.
    c.Event("OnDragEnter", dragDrop)
        .Event("OnDragLeave", notify)
        .Event("OnDragOver", vukCreateEvent<TvukDragOverEvent>)
        .Event("OnDragDrop", dragDrop)
        .Event("OnDragEnd", notify)
        .Event("OnKeyDown", key)
        .Event("OnKeyUp", key)
        .Event("OnClick", notify)
        .Event("OnDblClick", notify)
        .Event("OnCanFocus", vukCreateEvent<TvukCanFocusEvent>)
        .Event("OnEnter", notify)
        .Event("OnExit", notify)
        .Event("OnMouseDown", mouse)
        .Event("OnMouseMove", vukCreateEvent<TvukMouseMoveEvent>)
        .Event("OnMouseUp", mouse)
        .Event("OnMouseWheel", vukCreateEvent<TvukMouseWheelEvent>)
        .Event("OnMouseEnter", notify)
        .Event("OnMouseLeave", notify)
        .Event("OnPainting", paint)
        .Event("OnPaint", paint)
        .Event("OnResize", notify)
        .Event("OnApplyStyleLookup", notify);
}

// Binds TStyledControl under TControl. FindStyleResource always returns 0 to the script, and the
// two style methods do nothing.
void BindStyledControl(TvukScript* script) {
    TvukClassBinder<TStyledControl> c(script, QStringLiteral("TControl"));
    c.Method("function FindStyleResource(AStyleLookup: string): TFmxObject",
             [](TStyledControl&, TvukArgs&) { return 0; })
        .Method("procedure ApplyStyleLookup()", Nothing)
        .Method("procedure UpdateStyle()", Nothing)
        .Property(
            "BindingSource", "TStyledControl",
            [](TStyledControl& self) {
                // Before any assignment the property reads as 0.
                return vukRememberedProperty(self, QStringLiteral("BindingSource"), Variant(0));
            },
            [](TStyledControl& self, const Variant& value) {
                // Stores the handle of the object that vukObjectOf finds for the assigned value,
                // and the getter then returns that handle.
                TObject* source = vukObjectOf(value, TStyledControl::StaticClass());
                vukRememberProperty(self, QStringLiteral("BindingSource"), Variant(HandleOf(source)));
            });
    Remembered(c, QStringLiteral("AutoTranslate"), QStringLiteral("Boolean"));
}

// A control class whose members are all published or inherited, with its events.
template <typename T>
void Plain(TvukScript* script, const char* ancestor, std::initializer_list<const char*> notifyEvents = {}) {
    // Constructing the binder registers T under the named ancestor with no members of its own.
    // Each name in notifyEvents is then bound as a notify event.
    TvukClassBinder<T> c(script, QString::fromLatin1(ancestor));
    for (const char* event : notifyEvents)
        c.Event(QString::fromLatin1(event), vukCreateEvent<TvukNotifyEvent>);
}

} // namespace

// Every ancestor named in this function is bound before any class that names it; for instance
// TCustomButton comes before TButton, TSpeedButton and TExpanderButton.
void vukBindControls(TvukScript* script) {
    // The type of every control's published Position, and what drag handlers receive.
    TvukClassBinder<TPosition>(script, QStringLiteral("TPersistent"));
    TvukClassBinder<TvukDragObject>(script, QStringLiteral("TPersistent"));
    BindControl(script);
    BindStyledControl(script);
    Plain<TTextControl>(script, "TStyledControl");
    Plain<TPanel>(script, "TStyledControl");
    Plain<TCalloutPanel>(script, "TPanel");
    Plain<TLabel>(script, "TTextControl");
    Plain<TCustomButton>(script, "TTextControl");
    Plain<TButton>(script, "TCustomButton");
    Plain<TSpeedButton>(script, "TCustomButton");
    Plain<TCheckBox>(script, "TTextControl", {"OnChange"});
    Plain<TRadioButton>(script, "TTextControl", {"OnChange"});
    Plain<TGroupBox>(script, "TTextControl");
    Plain<TStatusBar>(script, "TStyledControl");
    Plain<TToolBar>(script, "TStyledControl");
    Plain<TSizeGrip>(script, "TStyledControl");
    Plain<TSplitter>(script, "TStyledControl");
    Plain<TProgressBar>(script, "TStyledControl");
    Plain<TThumb>(script, "TStyledControl");
    // The track classes declared below inherit these two events from TCustomTrack; TSwitch adds
    // OnSwitch to them.
    Plain<TCustomTrack>(script, "TStyledControl", {"OnChange", "OnTracking"});
    Plain<TTrack>(script, "TCustomTrack");
    Plain<TTrackBar>(script, "TCustomTrack");
    Plain<TBitmapTrackBar>(script, "TTrackBar");
    Plain<TSwitch>(script, "TCustomTrack", {"OnSwitch"});
    Plain<TScrollBar>(script, "TStyledControl", {"OnChange"});
    Plain<TSmallScrollBar>(script, "TScrollBar");
    Plain<TAniIndicator>(script, "TStyledControl");
    Plain<TArcDial>(script, "TStyledControl", {"OnChange"});
    Plain<TExpanderButton>(script, "TCustomButton");
    Plain<TExpander>(script, "TTextControl", {"OnCheckChange"});
    Plain<TImageControl>(script, "TStyledControl", {"OnChange"});
    Plain<TPathLabel>(script, "TStyledControl");
    // The type of every control's PopupMenu.
    Plain<TMenuItem>(script, "TFmxObject", {"OnClick"});
    // The popup menu is the one class in this function with a method of its own: it shows the menu
    // at the given X and Y after narrowing both to float.
    TvukClassBinder<TPopupMenu>(script, QStringLiteral("TFmxObject"))
        .Method("procedure Popup(X: Single; Y: Single)",
                [](TPopupMenu& self, TvukArgs& a) { self.Popup(float(a.Float(0)), float(a.Float(1))); });
}
