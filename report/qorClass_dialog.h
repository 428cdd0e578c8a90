#pragma once
// Objects of a template that are never printed.
//
// - `TqorDialogComponent`: the base of the non-visual components on data and dialog pages
//   (datasets, database connections). It measures 28 by 28, draws nothing (the designer draws
//   it) and never reaches a prepared page. Besides its published properties a template keeps
//   its position as the whole numbers `pLeft` and `pTop`.
// - `TqorDialogControl`: the base of the controls on a dialog page. Each wraps one platform
//   control, which a concrete control creates in its constructor and hands to `InitControl`:
//
//       TqorButtonControl::TqorButtonControl(TComponent* owner) : TPublished(owner) {
//           InitControl(Construct<TButton>());
//       }
//
//   From then on the report object and the platform control move, size, show and parent
//   together, the report font reaches every control, and the control's clicks, keys, mouse,
//   enter and exit reach the report's script procedures named by `OnClick` ... `OnMouseUp`.
#include "report/qorClass.h"

class TControl;
class TFmxObject;

class TqorDialogComponent : public TPublished<TqorDialogComponent, TqorReportComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDialogComponent(TComponent* owner = nullptr);
    ~TqorDialogComponent() override;

    void Draw(TCanvas*, long double, long double, long double, long double) override {}
    void DefineProperties(TFiler* filer) override;

    // A platform component the object owns and frees; none by default.
    TComponent* Component() const { return FComponent.get(); }
    void SetComponent(TComponent* component) { FComponent.reset(component); }
    // The designer's icon.
    int ImageIndex = 0;

private:
    TObjectPtr<TComponent> FComponent;
};

// Script procedure names of the input events of dialog controls.
using TqorKeyEvent = QString;
using TqorKeyPressEvent = QString;
using TqorMouseEvent = QString;
using TqorMouseMoveEvent = QString;

// What a dialog page offers its controls: the platform object they appear on (its window).
// Dialog pages implement it; controls placed directly on such a page go onto that object.
class TqorDialogControlHost {
public:
    virtual ~TqorDialogControlHost() = default;
    virtual TFmxObject* DialogControlParent() = 0;
};

class TqorDialogControl : public TPublished<TqorDialogControl, TqorReportComponent> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDialogControl(TComponent* owner = nullptr);
    ~TqorDialogControl() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // Takes `control` (the object owns and frees it), binds its input to the script events
    // and places it under the platform parent of the current parent.
    void InitControl(TControl* control);
    TControl* Control() const { return FControl; }

    void SetParent(TqorComponent* parent) override;
    // Move and size the control too: to the rounded position and size.
    void SetLeft(long double value) override;
    void SetTop(long double value) override;
    void SetWidth(long double value) override;
    void SetHeight(long double value) override;
    void SetVisible(bool value) override;
    // Paints the control at (AbsLeft, AbsTop), unscaled.
    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;

    // The text of a text control; "" (and ignored) for other controls.
    QString Caption() const;
    void SetCaption(const QString& value);
    // True without a control.
    bool Enabled() const;
    void SetEnabled(bool value);
    // Whether the control takes the focus on its turn in the tab order.
    bool TabStop() const;
    void SetTabStop(bool value);
    // Platform controls show no hints here: always "" and False.
    QString Hint() const { return QString(); }
    void SetHint(const QString&) {}
    bool ShowHint() const { return false; }
    void SetShowHint(bool) {}

    TqorNotifyEvent OnClick;
    TqorNotifyEvent OnDblClick;
    TqorNotifyEvent OnEnter;
    TqorNotifyEvent OnExit;
    TqorKeyEvent OnKeyDown;
    TqorKeyEvent OnKeyUp;
    // Kept for the concrete controls; no platform notification is bound to it here.
    TqorKeyPressEvent OnKeyPress;
    TqorMouseEvent OnMouseDown;
    TqorMouseEvent OnMouseUp;
    TqorMouseMoveEvent OnMouseMove;
    // The host application's; not used by the base class.
    TNotifyEvent OnActivate;

protected:
    void FontChanged(TObject* sender) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void PlaceControl();
    void MoveControl();
    void SizeControl();
    void ApplyFont();
    // The event bridge.
    void NotifyScript(const QString& eventName);
    void KeyToScript(const QString& eventName, uint16_t& key, TShiftState shift);
    void MouseToScript(const QString& eventName, Variant params);

    TControl* FControl = nullptr;
};
