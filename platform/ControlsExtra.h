#pragma once
// The other controls scripts may create: the scroll box, value controls (progress bar,
// track bars, scroll bars, switch, dial), the expander, the splitter, the size grip, the
// busy indicator, the path label and the thumb.
#include "platform/Controls.h"
#include "platform/ControlsStandard.h"
#include "platform/Path.h"

class QAbstractSlider;
class QScrollArea;

enum TOrientation { orHorizontal, orVertical };
template <>
const TTypeInfo* TypeInfoOf<TOrientation>();

// A scrolling area: children sit on a content area that grows to hold them all.
class TScrollBox : public TPublished<TScrollBox, TStyledControl> {
public:
    explicit TScrollBox(TComponent* owner = nullptr);
    ~TScrollBox() override;
    static void DeclareClass(TDeclare& c);

    QWidget* ChildContainer() const override { return FContent; }
    // The size of the content area.
    TSizeF ContentBounds() const;
    TPointF ViewportPosition() const;
    void SetViewportPosition(TPointF position);

    void ChildBoundsChanged(TFmxObject* child) override;

protected:
    QRectF ClientArea() const override;
    void Realign() override;

private:
    QScrollArea* Area() const;

    QWidget* FContent; // owned by the scroll area
};

// A value between Min and Max shown by a Qt slider-like widget.
class TValueControl : public TPublished<TValueControl, TStyledControl> {
public:
    static void DeclareClass(TDeclare& c);

    float Min() const { return FMin; }
    void SetMin(float value);
    float Max() const { return FMax; }
    void SetMax(float value);
    // Kept between Min and Max.
    float Value() const { return FValue; }
    void SetValue(float value);
    TOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TOrientation orientation);

protected:
    TValueControl(TComponent* owner, QWidget* widget, float width, float height);
    // Shows range and value on the widget.
    virtual void ShowValue() = 0;
    // After the value changed (by code or by the user).
    virtual void ValueChanged() {}
    // The user moved the widget to a new value.
    void ValueFromWidget(float value);
    // The widget's whole positions between Min and Max.
    int Steps() const { return FSteps; }
    void SetSteps(int steps) { FSteps = steps; }
    int WidgetPosition() const;
    float ValueOfPosition(int position) const;

private:
    int FSteps = 10000;
    float FMin = 0;
    float FMax = 100;
    float FValue = 0;
    TOrientation FOrientation = orHorizontal;
};

class TProgressBar : public TPublished<TProgressBar, TValueControl> {
public:
    explicit TProgressBar(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

protected:
    void ShowValue() override;
};

// Track bars and scroll bars: OnChange after every change of the value, OnTracking while the
// user drags.
class TCustomTrack : public TPublished<TCustomTrack, TValueControl> {
public:
    static void DeclareClass(TDeclare& c);

    TNotifyEvent OnChange;
    TNotifyEvent OnTracking;

protected:
    TCustomTrack(TComponent* owner, QAbstractSlider* slider, float width, float height);
    void ShowValue() override;
    void ValueChanged() override;
    QAbstractSlider* Slider() const;
};

class TTrack : public TPublished<TTrack, TCustomTrack> {
public:
    explicit TTrack(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

class TTrackBar : public TPublished<TTrackBar, TCustomTrack> {
public:
    explicit TTrackBar(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

class TBitmapTrackBar : public TPublished<TBitmapTrackBar, TTrackBar> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class TScrollBar : public TPublished<TScrollBar, TCustomTrack> {
public:
    explicit TScrollBar(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    float ViewportSize() const { return FViewportSize; }
    void SetViewportSize(float size);
    float SmallChange() const { return FSmallChange; }
    void SetSmallChange(float change);

protected:
    void ShowValue() override;

private:
    float FViewportSize = 0;
    float FSmallChange = 1;
};

class TSmallScrollBar : public TPublished<TSmallScrollBar, TScrollBar> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// An on/off switch; OnSwitch after every change.
class TSwitch : public TPublished<TSwitch, TCustomTrack> {
public:
    explicit TSwitch(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    bool IsChecked() const { return Value() >= Max(); }
    void SetIsChecked(bool checked) { SetValue(checked ? Max() : Min()); }

    TNotifyEvent OnSwitch;

protected:
    void ValueChanged() override;
};

// A dial whose value is an angle in degrees.
class TArcDial : public TPublished<TArcDial, TValueControl> {
public:
    explicit TArcDial(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    TNotifyEvent OnChange;

protected:
    void ShowValue() override;
    void ValueChanged() override;
};

// A captioned area that folds its contents away; OnCheckChange when it folds or unfolds.
class TExpander : public TPublished<TExpander, TTextControl> {
public:
    explicit TExpander(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    bool IsExpanded() const { return FExpanded; }
    void SetIsExpanded(bool expanded);

    TNotifyEvent OnCheckChange;

protected:
    void ApplyText() override;
    QRectF ClientArea() const override;

private:
    bool FExpanded = true;
    float FExpandedHeight = 0;
};

class TExpanderButton : public TPublished<TExpanderButton, TCustomButton> {
public:
    explicit TExpanderButton(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

// A bar between aligned controls; dragging it resizes the control before it.
class TSplitter : public TPublished<TSplitter, TStyledControl> {
public:
    explicit TSplitter(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;

private:
    TControl* Neighbour() const;
    bool FDragging = false;
    TPointF FStart;
};

class TSizeGrip : public TPublished<TSizeGrip, TStyledControl> {
public:
    explicit TSizeGrip(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

// A busy indicator; it turns while Enabled.
class TAniIndicator : public TPublished<TAniIndicator, TStyledControl> {
public:
    explicit TAniIndicator(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};

// Shows its path scaled to fit, filled with its fill colour.
class TPathLabel : public TPublished<TPathLabel, TStyledControl> {
public:
    explicit TPathLabel(TComponent* owner = nullptr);
    ~TPathLabel() override;
    static void DeclareClass(TDeclare& c);

    TPathData* Data() const { return FData.get(); }
    void SetData(TPathData* data);
    TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(TAlphaColor color);
    void Paint(QPainter& painter, const QRectF& rect) override;

private:
    TObjectPtr<TPathData> FData;
    TAlphaColor FFillColor = claBlack;
};

// A small draggable handle.
class TThumb : public TPublished<TThumb, TStyledControl> {
public:
    explicit TThumb(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);
};
