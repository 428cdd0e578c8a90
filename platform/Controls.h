#pragma once
// Controls that scripts and dialog pages create and drive: thin wrappers over Qt widgets that
// carry published-property tables, so that scripts and templates set them by name.
//
// - `TFmxObject`: the parent/children tree. A parent shows its children; when it goes, it
//   frees the children that have no owner (the platform's rule) and lets the others go (their
//   owners free them). Keep a reference to an unowned child safe with FreeNotification.
// - `TControl`: one Qt widget with geometry in floats (Position, Width, Height), alignment
//   inside the parent, visibility, enabled state, tab order, hint and cursor, and the input
//   events as method properties. A control without a parent keeps its widget hidden.
// - `TStyledControl`, `TTextControl`: the platform's intermediate classes; a text control has
//   Text, Font, FontColor, alignment and word wrap. On the program's own windows (a form that
//   FitsTexts) a text control shows the application font, with what its Font was given (a family,
//   size or style of its own) over it; elsewhere (dialog pages of templates, forms of scripts) it
//   shows its Font exactly.
//
// Qt's input reaches the events through an event filter; no exception ever crosses Qt's event
// loop: an exception in a handler goes to Application()->HandleException.
#include "platform/Canvas.h"
#include "platform/Component.h"
#include "platform/ControlsTypes.h"
#include "platform/Font.h"

#include <QFrame>
#include <QList>
#include <QWidget>
#include <memory>

class TCommonCustomForm;
class TPopupMenu;
class TWidgetEvents;

class TFmxObject : public TPublished<TFmxObject, TComponent> {
public:
    explicit TFmxObject(TComponent* owner = nullptr);
    ~TFmxObject() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    TFmxObject* Parent() const { return FParent; }
    // Moves the object under `parent` (nullptr: under none), as its last child. Raises
    // EInvalidOperation for the object itself or one of its children.
    void SetParent(TFmxObject* parent);
    int ChildrenCount() const { return int(FChildren.size()); }
    // EListError "List index out of bounds (%d)" outside the list.
    TFmxObject* Children(int index) const;
    const QList<TFmxObject*>& ChildList() const { return FChildren; }

    void AddObject(TFmxObject* object);
    void InsertObject(int index, TFmxObject* object);
    void RemoveObject(TFmxObject* object);
    void RemoveObject(int index);
    void Exchange(TFmxObject* object1, TFmxObject* object2);
    // Frees every child.
    void DeleteChildren();
    void BringToFront();
    void SendToBack();
    // The position among the parent's children; -1 without parent.
    int Index() const;
    void SetIndex(int index);

    // The form the object is on, or nullptr.
    TCommonCustomForm* ParentForm() const;
    // The widget that shows the children; nullptr when the object cannot hold controls.
    virtual QWidget* ChildContainer() const { return nullptr; }
    // Lays the aligned children out again.
    virtual void Realign() {}
    // A child control moved or changed its size (by code or by alignment).
    virtual void ChildBoundsChanged(TFmxObject* child);
    // True while the aligned children are being laid out.
    bool Aligning() const { return FAligning; }

protected:
    // After the parent changed / after a child was added, removed or moved.
    virtual void ParentChanged() {}
    virtual void ChildrenChanged() {}
    // Frees the unowned children and lets the others go; run before the object goes.
    void ReleaseChildren();
    bool IsReleasing() const { return FReleasing; }
    // Lays the children out by their Align within `area` (local coordinates).
    void AlignChildren(const QRectF& area);

    // Leaves the parent.
    void Detach();

private:
    void Attach(TFmxObject* parent, int index);

    TFmxObject* FParent = nullptr;
    QList<TFmxObject*> FChildren;
    bool FReleasing = false;
    bool FAligning = false;
};

// A position in floats, notifying its control of changes.
class TPosition : public TPublished<TPosition, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;

    float X() const { return FX; }
    void SetX(float x);
    float Y() const { return FY; }
    void SetY(float y);
    TPointF Point() const { return {FX, FY}; }
    void SetPoint(TPointF point);

    TNotifyEvent OnChange;

private:
    float FX = 0;
    float FY = 0;
};

// How a widget's input reaches the platform events (implemented by controls and forms).
class TInputTarget {
public:
    virtual ~TInputTarget() = default;
    // The object an exception of a handler is reported for.
    virtual TObject* InputSender() = 0;
    virtual void MouseDown(TMouseButton button, TShiftState shift, float x, float y) = 0;
    virtual void MouseMove(TShiftState shift, float x, float y) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, float x, float y) = 0;
    virtual void MouseWheel(TShiftState shift, int wheelDelta, bool& handled) = 0;
    virtual void MouseEnter() = 0;
    virtual void MouseLeave() = 0;
    // A press and release of the left button inside (for widgets that do not click by
    // themselves) and a double click.
    virtual void MouseClick() = 0;
    virtual void DblClick() = 0;
    virtual void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) = 0;
    virtual void KeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) = 0;
    virtual void KeyPress(QChar& key) = 0;
    virtual void DoEnter() = 0;
    virtual void DoExit() = 0;
    virtual void Resized() = 0;
    // Painting: the whole painting of a TPaintWidget; over the painting of other widgets,
    // when PaintsOver says so.
    virtual void Paint(QPainter& painter, const QRectF& rect) = 0;
    virtual bool PaintsOver() const { return false; }
};

// Frees a control's or form's widget once the events Qt is delivering are done (a handler may
// free its own control); until then the widget is hidden and apart from every window.
void DisposeWidget(std::unique_ptr<QWidget> widget);

// Runs `body`; an exception it raises goes to Application()->HandleException for `sender`.
// Every path from Qt's event loop into handlers goes through it.
void SafeCall(TObject* sender, const std::function<void()>& body);

// A plain widget (a frame, so that panels can show one) whose painting the platform does.
class TPaintWidget : public QFrame {
public:
    explicit TPaintWidget(TInputTarget* target) : FTarget(target) {}
    // The target goes; the widget paints nothing more for it.
    void Orphan() { FTarget = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TInputTarget* FTarget;
};

class TControl : public TPublished<TControl, TFmxObject>, public TInputTarget {
public:
    explicit TControl(TComponent* owner = nullptr);
    ~TControl() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;

    QWidget* Widget() const { return FWidget.get(); }
    QWidget* ChildContainer() const override { return FWidget.get(); }

    // --- Geometry, in the parent's coordinates ---
    TPosition* Position() const { return FPosition.get(); }
    void SetPosition(TPosition* position) { FPosition->Assign(position); }
    float Width() const { return FWidth; }
    void SetWidth(float width) { SetBounds(FPosition->X(), FPosition->Y(), width, FHeight); }
    float Height() const { return FHeight; }
    void SetHeight(float height) { SetBounds(FPosition->X(), FPosition->Y(), FWidth, height); }
    virtual void SetBounds(float x, float y, float width, float height);
    TRectF BoundsRect() const;
    void SetBoundsRect(const TRectF& rect) { SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); }
    TRectF LocalRect() const { return TRectF(0, 0, FWidth, FHeight); }
    // In the coordinates of the form (or of the topmost parent).
    TRectF AbsoluteRect() const;
    TPointF LocalToAbsolute(TPointF point) const;
    TPointF AbsoluteToLocal(TPointF point) const;
    // Whether the point, in form coordinates, lies on the control.
    bool PointInObject(float x, float y) const;
    TAlignLayout Align() const { return FAlign; }
    void SetAlign(TAlignLayout align);

    // --- State ---
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Enabled, and every parent control too.
    bool AbsoluteEnabled() const;
    float Opacity() const { return FOpacity; }
    void SetOpacity(float opacity);
    // The position in the parent's tab order; setting it moves the control there.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int tabOrder);
    bool CanFocus() const { return FCanFocus; }
    void SetCanFocus(bool canFocus);
    bool IsFocused() const;
    void SetFocus();
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool show);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    // The menu a right press shows in place of the control's own; forgotten when it is freed.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    void Repaint();
    // The canvas a paint event draws on (a canvas without device outside painting).
    TCanvas* Canvas() const { return FCanvas.get(); }

    // --- What user input runs: the control's reaction, then its event ---
    virtual void Click();
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseWheel(TShiftState shift, int wheelDelta, bool& handled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseClick() override;
    void DblClick() override;
    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void KeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void KeyPress(QChar& key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resized() override;
    void Paint(QPainter& painter, const QRectF& rect) override;
    // True when paint events are assigned; a class that paints over its widget says so too.
    bool PaintsOver() const override { return OnPainting.Assigned() || OnPaint.Assigned(); }
    TObject* InputSender() override { return this; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TOnPaintEvent OnPainting;
    TOnPaintEvent OnPaint;
    TCanFocusEvent OnCanFocus;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    // Takes the widget; `clicksItself`: the widget reports clicks through a signal (buttons)
    // rather than through mouse presses.
    TControl(TComponent* owner, QWidget* widget, float width, float height, bool clicksItself = false);
    void ParentChanged() override;
    void ChildrenChanged() override;
    void Realign() override;
    // The area, in local coordinates, in which aligned children are laid out.
    virtual QRectF ClientArea() const;
    // Applies the geometry to the widget (a derived class may add to it).
    virtual void UpdateWidgetGeometry();
    // Runs `handler` on every `signal` of `sender` (a part of the widget) while the control
    // lives, reporting its exceptions like every event handler.
    template <typename Sender, typename Signal, typename Handler>
    void OnSignal(Sender* sender, Signal signal, Handler handler) {
        QObject::connect(sender, signal, SignalContext(),
                         [this, handler](auto... args) { SafeCall(this, [&] { handler(args...); }); });
    }

private:
    void PositionChanged(TObject*);
    void UpdateTabChain();
    QObject* SignalContext() const;

    std::unique_ptr<QWidget> FWidget;
    std::unique_ptr<TWidgetEvents> FEvents;
    std::unique_ptr<QObject> FSignals; // the receiver of the widget's signals
    TObjectPtr<TPosition> FPosition;
    TObjectPtr<TCanvas> FCanvas;
    float FWidth;
    float FHeight;
    TAlignLayout FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    float FOpacity = 1;
    int FTabOrder = -1;
    bool FCanFocus;
    QString FHint;
    bool FShowHint = false;
    TCursor FCursor = crDefault;
    TPopupMenu* FPopupMenu = nullptr;
};

class TStyledControl : public TPublished<TStyledControl, TControl> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class TTextControl : public TPublished<TTextControl, TStyledControl> {
public:
    ~TTextControl() override;
    static void DeclareClass(TDeclare& c);

    const QString& Text() const { return FText; }
    void SetText(const QString& text);
    TFont* Font() const { return FFont.get(); }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(TAlphaColor color);
    TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TTextAlign align);
    TTextAlign VertTextAlign() const { return FVertTextAlign; }
    void SetVertTextAlign(TTextAlign align);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool wordWrap);
    // Shows the font again as the form the control is on asks (see above); `always`: also when
    // that did not change, after the application font did.
    void UpdateWidgetFont(bool always = false);

protected:
    TTextControl(TComponent* owner, QWidget* widget, float width, float height, bool clicksItself = false);
    // Shows the text, alignment and word wrap on the widget.
    virtual void ApplyText() = 0;
    virtual void ApplyAlignment() {}
    // After the widget took a new font, which may change the room the text needs.
    virtual void ApplyFont() {}
    // Takes the text the user typed into the widget.
    void TextFromWidget(const QString& text) { FText = text; }

private:
    void FontChanged(TObject*);

    QString FText;
    TObjectPtr<TFont> FFont;
    TAlphaColor FFontColor = claBlack;
    bool FFollowsApplicationFont = false;
    TTextAlign FTextAlign = TTextAlign::taLeading;
    TTextAlign FVertTextAlign = TTextAlign::taCenter;
    bool FWordWrap = false;
};

// Calls `action` with every object of class T below `root` (children first to last, each
// before its own children).
template <typename T, typename Action>
void ForEachControl(const TFmxObject* root, Action&& action) {
    for (TFmxObject* child : root->ChildList()) {
        if (auto* object = ObjectAs<T>(child)) action(object);
        ForEachControl<T>(child, action);
    }
}

// The control whose widget this is, or nullptr.
TControl* ControlOfWidget(const QWidget* widget);

// The Qt alignment flags of the platform's horizontal and vertical text alignments.
Qt::Alignment AlignmentOf(TTextAlign horizontal, TTextAlign vertical);
