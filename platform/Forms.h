#pragma once
// Forms that scripts and dialog pages create, show and close, the application object and
// data modules.
//
// A form is a top-level Qt widget holding controls. `ShowModal` runs a local event loop until
// the form's ModalResult is set (by a button with a ModalResult, by Close, or by code) and the
// form agrees to close (CloseQuery, OnClose); it returns the modal result. Tests close modal
// forms themselves (from OnShow or a queued call), so nothing waits for a user.
#include "platform/Controls.h"
#include "platform/Exceptions.h"

#include <QWidget>

class QEventLoop;

class TCommonCustomForm : public TPublished<TCommonCustomForm, TFmxObject>, public TInputTarget {
public:
    // The platform's CreateNew: a form without stored contents.
    explicit TCommonCustomForm(TComponent* owner = nullptr);
    ~TCommonCustomForm() override;
    static void DeclareClass(TDeclare& c);
    void AfterConstruction() override;
    void BeforeDestruction() override;

    QWidget* Widget() const { return FWidget.get(); }
    QWidget* ChildContainer() const override { return FWidget.get(); }

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    int Left() const { return FWidget->x(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    int Top() const { return FWidget->y(); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    int Width() const { return FWidget->width(); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    int Height() const { return FWidget->height(); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    // The client area is the widget: the window frame is the window system's.
    int ClientWidth() const { return Width(); }
    void SetClientWidth(int width) { SetWidth(width); }
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int height) { SetHeight(height); }
    void SetBounds(int left, int top, int width, int height);
    TRectF ClientRect() const { return TRectF(0, 0, float(Width()), float(Height())); }
    TPointF ClientToScreen(TPointF point) const;
    TPointF ScreenToClient(TPointF point) const;
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TFormPosition Position() const { return FPosition; }
    void SetPosition(TFormPosition position) { FPosition = position; }
    TWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TWindowState state);
    // The background.
    TBrush* Fill() const { return FFill.get(); }
    void SetFill(TBrush* brush) { FFill->Assign(brush); }
    // The canvas the paint event draws on (a canvas without device outside painting).
    TCanvas* Canvas() const { return FCanvas.get(); }

    bool Visible() const { return FWidget->isVisible(); }
    void SetVisible(bool visible);
    // OnShow, then the window appears (centred for poScreenCenter and poDesktopCenter), its
    // controls fitted to their texts first and the window kept on the screen when it FitsTexts.
    void Show();
    // OnHide, then the window goes.
    void Hide();
    // Modal: sets the modal result to mrCancel. Otherwise asks CloseQuery and OnClose and acts
    // on the close action (hide, free, minimize or nothing).
    void Close();
    // OnCloseQuery's answer (true when unhandled).
    bool CloseQuery();
    // Shows the form and waits until it closes; returns the modal result. EInvalidOperation
    // for a form that is already visible.
    TModalResult ShowModal();
    // The closing step of a modal form: CloseQuery and OnClose; a refusal keeps it open.
    void CloseModal();
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult result);
    bool IsModal() const { return FModalLevel > 0; }
    // Frees the form once the events being handled are done.
    void Release();
    void Invalidate() { FWidget->update(); }
    // The program's own windows: their text controls show the application font (with what
    // their own fonts were given over it) and grow to their texts before they show
    // (platform/ControlsFit.h), and again when the application font changes while they show.
    // Windows laid out by templates and scripts keep their fonts and geometry.
    bool FitsTexts() const { return FFitsTexts; }
    void SetFitsTexts(bool fits);
    // Shrinks the window to the work area of its screen (WindowWorkArea), frame included, and
    // moves it inside: for sizes and places kept from an earlier run, perhaps on another screen
    // or at another scale. The program's own windows do it when they show and when they grow.
    void KeepOnScreen();
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();

    // The control that has the focus, or nullptr.
    TControl* ActiveControl() const;

    // --- Input, as for controls ---
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseWheel(TShiftState shift, int wheelDelta, bool& handled) override;
    void MouseEnter() override {}
    void MouseLeave() override {}
    void MouseClick() override {}
    void DblClick() override {}
    // Return presses the default button, Escape the cancel button, before OnKeyDown.
    void KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void KeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) override;
    void KeyPress(QChar&) override {}
    void DoEnter() override {}
    void DoExit() override {}
    void Resized() override;
    void Paint(QPainter& painter, const QRectF& rect) override;
    TObject* InputSender() override { return this; }
    // The window became active or inactive.
    void Activated(bool active);

    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnHide;
    TOnPaintEvent OnPaint;
    TNotifyEvent OnShow;
    TNotifyEvent OnResize;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;

protected:
    void ChildrenChanged() override;
    void Realign() override;

private:
    class TFormWidget;
    void ApplyWindowFlags();
    void CenterIfAsked();
    // The application font changed (the window's font follows it).
    void ApplicationFontChanged();

    std::unique_ptr<QWidget> FWidget;
    std::unique_ptr<class TWidgetEvents> FEvents;
    TObjectPtr<TBrush> FFill;
    TObjectPtr<TCanvas> FCanvas;
    QString FCaption;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TFormPosition FPosition = poDefaultPosOnly;
    TWindowState FWindowState = wsNormal;
    TModalResult FModalResult = mrNone;
    int FModalLevel = 0;
    QEventLoop* FModalLoop = nullptr;
    bool FReleasePending = false;
    bool FFitsTexts = false;
    int FUpdating = 0;
};

class TCustomForm : public TPublished<TCustomForm, TCommonCustomForm> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class TForm : public TPublished<TForm, TCustomForm> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

// A container of non-visual components.
class TDataModule : public TPublished<TDataModule, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
};

using TExceptionEvent = TEvent<TObject* /*Sender*/, const Exception& /*E*/>;

// The application object: pending messages, and the report of exceptions that reach the event
// loop (an EAbort is silent; others go to OnException, or to an error message box).
class TApplication : public TPublished<TApplication, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);

    void ProcessMessages();
    // Never raises.
    void HandleException(TObject* sender, const Exception& exception);
    void ShowException(const Exception& exception);
    bool Terminated() const { return FTerminated; }
    // Ends modal loops and asks the event loop to end.
    void Terminate();

    TExceptionEvent OnException;

private:
    bool FTerminated = false;
};

// The process-wide application object, made on first use.
TApplication* Application();

// The part of the screens a window at `place` may cover: the available area (without panels
// and docks) of the screen under the place's centre, else of the primary screen; empty when
// there is no screen.
QRect WindowWorkArea(const QRect& place);
// `place` no larger than `area` and moved inside it, as little as it takes.
QRect FitPlaceToArea(const QRect& place, const QRect& area);

// Registers the control, form, application and common dialog classes (and the drawing
// classes) with the class registry, so that scripts and stored files find them by name. Safe
// to call more than once.
void RegisterFormsClasses();
