// Forms, data modules and the application object for scripts.
#include "platform/Forms.h"
#include "script/vuk_iclassesrtti.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_ievents.h"
#include "script/vuk_iformsrtti_parts.h"

namespace {

using F = TCommonCustomForm;

// Registers TCommonCustomForm with TFmxObject as its script ancestor. Each lambda reads its
// arguments from TvukArgs by position, so the order of parameters in each declaration string must
// match the indices the lambda reads. For example, SetBounds takes left, top, width and height
// from indices 0 to 3.
void BindCommonForm(TvukScript* script) {
    TvukClassBinder<F>(script, QStringLiteral("TFmxObject"))
        // The form's virtual constructor with the owner; the second argument is not used.
        .Constructor("constructor CreateNew(AOwner: TComponent; Dummy: Integer = 0)",
                     [](const TClass* cls, TvukArgs& a) { return cls->Create(a.Obj<TComponent>(0)); })
        .Method("procedure SetBounds(ALeft: Integer; ATop: Integer; AWidth: Integer; AHeight: Integer)",
                [](F& self, TvukArgs& a) { self.SetBounds(a.Int(0), a.Int(1), a.Int(2), a.Int(3)); })
        .Method("function ClientToScreen(Point: TvukPointF): TvukPointF",
                [](F& self, TvukArgs& a) { return self.ClientToScreen(a.Point(0)); })
        .Method("function ScreenToClient(Point: TvukPointF): TvukPointF",
                [](F& self, TvukArgs& a) { return self.ScreenToClient(a.Point(0)); })
        .Method("function CloseQuery(): Boolean", [](F& self, TvukArgs&) { return self.CloseQuery(); })
        .Method("function ClientRect(): TvukRectF", [](F& self, TvukArgs&) { return self.ClientRect(); })
        .Method("procedure Release()", [](F& self, TvukArgs&) { self.Release(); })
        .Method("procedure Close()", [](F& self, TvukArgs&) { self.Close(); })
        .Method("procedure Show()", [](F& self, TvukArgs&) { self.Show(); })
        .Method("procedure Hide()", [](F& self, TvukArgs&) { self.Hide(); })
        .Method("function ShowModal(): TModalResult", [](F& self, TvukArgs&) { return self.ShowModal(); })
        .Method("procedure CloseModal()", [](F& self, TvukArgs&) { self.CloseModal(); })
        .Method("procedure Invalidate()", [](F& self, TvukArgs&) { self.Invalidate(); })
        .Method("procedure BeginUpdate()", [](F& self, TvukArgs&) { self.BeginUpdate(); })
        .Method("procedure EndUpdate()", [](F& self, TvukArgs&) { self.EndUpdate(); });
}

// Registers the events and two properties of TCustomForm with TCommonCustomForm as its ancestor.
// Close, close query and paint each get their own event class. Every other event here is a plain
// notification. Canvas has no setter, so scripts can only read it.
void BindCustomForm(TvukScript* script) {
    // Built once and reused for the seven plain notification events below.
    const TvukEventClass notify = vukCreateEvent<TvukNotifyEvent>;
    TvukClassBinder<TCustomForm>(script, QStringLiteral("TCommonCustomForm"))
        .Event("OnActivate", notify)
        .Event("OnClose", vukCreateEvent<TvukCloseEvent>)
        .Event("OnCloseQuery", vukCreateEvent<TvukCloseQueryEvent>)
        .Event("OnCreate", notify)
        .Event("OnDestroy", notify)
        .Event("OnDeactivate", notify)
        .Event("OnHide", notify)
        .Event("OnPaint", vukCreateEvent<TvukOnPaintEvent>)
        .Event("OnShow", notify)
        .Event("OnResize", notify)
        .Property("Canvas", "TCanvas", [](TCustomForm& self) { return self.Canvas(); })
        .Property(
            "ModalResult", "Integer", [](TCustomForm& self) { return self.ModalResult(); },
            [](TCustomForm& self, const Variant& value) { self.SetModalResult(value.AsInteger()); });
}

} // namespace

// Each class names the class bound just before it as its ancestor: TCommonCustomForm, then
// TCustomForm, then TForm. This order therefore registers every ancestor before its descendants.
void vukBindForms(TvukScript* script) {
    BindCommonForm(script);
    BindCustomForm(script);
    // TForm and TDataModule get no members of their own, so scripts see only what their ancestors
    // bind.
    TvukClassBinder<TForm>(script, QStringLiteral("TCustomForm"));
    TvukClassBinder<TDataModule>(script, QStringLiteral("TComponent"));
    // Of the application object, only ProcessMessages is exposed. It takes no arguments and
    // returns nothing.
    TvukClassBinder<TApplication>(script, QStringLiteral("TComponent"))
        .Method("procedure ProcessMessages", [](TApplication& self, TvukArgs&) { self.ProcessMessages(); });
}
