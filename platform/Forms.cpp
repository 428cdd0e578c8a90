/*
 * Wraps each form in a Qt top-level widget, TFormWidget, which passes close, paint, activation and
 * font changes back to the form through SafeCall. SafeCall sends any exception to
 * Application()->HandleException, so none reaches the Qt event loop. Show, Hide, Close and
 * ShowModal run user handlers, and afterwards compare ObjectFromHandle(handle) with this, because
 * a handler may have freed the form. ShowModal runs nested QEventLoops until FModalResult is set,
 * and SetModalResult quits the running loop. Release frees the form later, from a zero-delay
 * timer, and only once no modal loop of the form is running. The file also holds data modules, the
 * application object and the work-area helpers.
 */
#include "platform/Forms.h"

#include "platform/ControlsEvents.h"
#include "platform/ControlsFit.h"
#include "platform/ControlsStandard.h"
#include "platform/MessagePump.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

// The form's window: hands closing, painting and activation to the form.
class TCommonCustomForm::TFormWidget : public QWidget {
public:
    explicit TFormWidget(TCommonCustomForm* form) : FForm(form) {}
    // Clears the back pointer, so events that arrive while the form is being torn down do nothing.
    void Orphan() { FForm = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The form decides; it hides the window itself when it agrees.
        event->ignore();
        if (FForm) SafeCall(FForm, [this] { FForm->Close(); });
    }
    void paintEvent(QPaintEvent*) override {
        if (!FForm) return;
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        SafeCall(FForm, [&] { FForm->Paint(painter, QRectF(rect())); });
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        // Calls the base handler first, then passes only activation and font changes on to the
        // form.
        if (FForm && event->type() == QEvent::ActivationChange)
            SafeCall(FForm, [this] { FForm->Activated(isActiveWindow()); });
        // Qt hands a window its new font after its children took theirs.
        if (FForm && event->type() == QEvent::FontChange)
            SafeCall(FForm, [this] { FForm->ApplicationFontChanged(); });
    }

private:
    TCommonCustomForm* FForm;
};

// --- TCommonCustomForm -------------------------------------------------------------------

TCommonCustomForm::TCommonCustomForm(TComponent* owner)
    : TPublished(owner), FWidget(std::make_unique<TFormWidget>(this)),
      FFill(Construct<TBrush>(bkSolid, claWhite)), FCanvas(Construct<TCanvas>()) {
    FWidget->resize(640, 480);
    // FFill's OnChanged repaints the window, so a brush change shows without any other call.
    FEvents = std::make_unique<TWidgetEvents>(FWidget.get(), this, true);
    FFill->OnChanged = TNotifyEvent([this](TObject*) { FWidget->update(); }, this);
}

TCommonCustomForm::~TCommonCustomForm() {
    // ShowModal sees that the form has gone through ObjectFromHandle and returns mrCancel without
    // touching members.
    if (FModalLoop) FModalLoop->quit(); // freed while shown modal: ShowModal returns
    ReleaseChildren();
    TWidgetEvents::Dispose(std::move(FEvents));
    // The widget loses its form before it is disposed, so an event delivered during disposal finds
    // a null form.
    static_cast<TFormWidget*>(FWidget.get())->Orphan();
    DisposeWidget(std::move(FWidget));
}

void TCommonCustomForm::DeclareClass(TDeclare& c) {
    c.Name("TCommonCustomForm");
    c.Property("BorderStyle", &TCommonCustomForm::BorderStyle, &TCommonCustomForm::SetBorderStyle)
        .Default(bsSizeable);
    c.Property("Caption", &TCommonCustomForm::Caption, &TCommonCustomForm::SetCaption);
    c.Property("ClientHeight", &TCommonCustomForm::ClientHeight, &TCommonCustomForm::SetClientHeight);
    c.Property("ClientWidth", &TCommonCustomForm::ClientWidth, &TCommonCustomForm::SetClientWidth);
    c.Property("Fill", &TCommonCustomForm::Fill, &TCommonCustomForm::SetFill);
    c.Property("Height", &TCommonCustomForm::Height, &TCommonCustomForm::SetHeight);
    c.Property("Left", &TCommonCustomForm::Left, &TCommonCustomForm::SetLeft);
    // ModalResult and Visible are Stored(false), so they are read and set at run time but never
    // saved with the form.
    c.Property("ModalResult", &TCommonCustomForm::ModalResult, &TCommonCustomForm::SetModalResult)
        .Type(ModalResultTypeInfo())
        .Stored(false);
    c.Property("Position", &TCommonCustomForm::Position, &TCommonCustomForm::SetPosition)
        .Default(poDefaultPosOnly);
    c.Property("Top", &TCommonCustomForm::Top, &TCommonCustomForm::SetTop);
    c.Property("Visible", &TCommonCustomForm::Visible, &TCommonCustomForm::SetVisible).Stored(false);
    c.Property("Width", &TCommonCustomForm::Width, &TCommonCustomForm::SetWidth);
    c.Property("WindowState", &TCommonCustomForm::WindowState, &TCommonCustomForm::SetWindowState)
        .Default(wsNormal);
    c.Property("OnActivate", &TCommonCustomForm::OnActivate, &TCommonCustomForm::OnActivate);
    c.Property("OnClose", &TCommonCustomForm::OnClose, &TCommonCustomForm::OnClose);
    c.Property("OnCloseQuery", &TCommonCustomForm::OnCloseQuery, &TCommonCustomForm::OnCloseQuery);
    c.Property("OnCreate", &TCommonCustomForm::OnCreate, &TCommonCustomForm::OnCreate);
    c.Property("OnDeactivate", &TCommonCustomForm::OnDeactivate, &TCommonCustomForm::OnDeactivate);
    c.Property("OnDestroy", &TCommonCustomForm::OnDestroy, &TCommonCustomForm::OnDestroy);
    c.Property("OnHide", &TCommonCustomForm::OnHide, &TCommonCustomForm::OnHide);
    c.Property("OnKeyDown", &TCommonCustomForm::OnKeyDown, &TCommonCustomForm::OnKeyDown);
    c.Property("OnKeyUp", &TCommonCustomForm::OnKeyUp, &TCommonCustomForm::OnKeyUp);
    c.Property("OnMouseDown", &TCommonCustomForm::OnMouseDown, &TCommonCustomForm::OnMouseDown);
    c.Property("OnMouseMove", &TCommonCustomForm::OnMouseMove, &TCommonCustomForm::OnMouseMove);
    c.Property("OnMouseUp", &TCommonCustomForm::OnMouseUp, &TCommonCustomForm::OnMouseUp);
    c.Property("OnMouseWheel", &TCommonCustomForm::OnMouseWheel, &TCommonCustomForm::OnMouseWheel);
    c.Property("OnPaint", &TCommonCustomForm::OnPaint, &TCommonCustomForm::OnPaint);
    c.Property("OnResize", &TCommonCustomForm::OnResize, &TCommonCustomForm::OnResize);
    c.Property("OnShow", &TCommonCustomForm::OnShow, &TCommonCustomForm::OnShow);
}

void TCommonCustomForm::AfterConstruction() {
    inherited::AfterConstruction();
    // Unlike OnDestroy, this call is not wrapped in SafeCall, so an exception from OnCreate
    // reaches whoever constructed the form.
    OnCreate(this);
}

void TCommonCustomForm::BeforeDestruction() {
    // Wrapped in SafeCall, so a failing OnDestroy handler cannot stop destruction. The children
    // and events released here are released again by the destructor.
    SafeCall(this, [this] { OnDestroy(this); });
    ReleaseChildren();
    TWidgetEvents::Dispose(std::move(FEvents));
    FWidget->hide();
    inherited::BeforeDestruction();
}

void TCommonCustomForm::SetFitsTexts(bool fits) {
    if (fits == FFitsTexts) return;
    FFitsTexts = fits;
    // Each text control takes the new setting at once, so fitting can be switched on or off while
    // the form is open.
    ForEachControl<TTextControl>(this, [](TTextControl* text) { text->UpdateWidgetFont(); });
}

void TCommonCustomForm::ApplicationFontChanged() {
    if (!FFitsTexts) return;
    // The widgets follow by themselves; what was measured with the old font is measured again.
    ForEachControl<TTextControl>(this, [](TTextControl* text) { text->UpdateWidgetFont(true); });
    // A hidden form is fitted later, by Show.
    if (!FWidget->isVisible()) return;
    FitControlsToTexts(*this);
    KeepOnScreen();
}

void TCommonCustomForm::SetCaption(const QString& caption) {
    FCaption = caption;
    FWidget->setWindowTitle(caption);
}

void TCommonCustomForm::SetBounds(int left, int top, int width, int height) {
    // Left and Top read a window's outer corner (its frame's), so that is what they place: a
    // position read and written back stays where it was.
    FWidget->move(left, top);
    // Negative sizes become 0. Width and height are the client size, while move places the frame.
    FWidget->resize(std::max(width, 0), std::max(height, 0));
}

TPointF TCommonCustomForm::ClientToScreen(TPointF point) const {
    return TPointF(QPointF(FWidget->mapToGlobal(point.ToQt())));
}

TPointF TCommonCustomForm::ScreenToClient(TPointF point) const {
    return TPointF(QPointF(FWidget->mapFromGlobal(point.ToQt())));
}

void TCommonCustomForm::SetBorderStyle(TFormBorderStyle style) {
    FBorderStyle = style;
    ApplyWindowFlags();
}

void TCommonCustomForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        // Tool styles replace Qt::Window instead of adding to it. bsNone adds the frameless hint,
        // and every other style keeps a plain window.
        flags = Qt::Tool;
        break;
    default:
        break;
    }
    const bool visible = FWidget->isVisible();
    FWidget->setWindowFlags(flags); // hides the window
    // setWindowFlags hides the widget, so a window that was visible is shown again.
    if (visible) FWidget->show();
}

void TCommonCustomForm::SetWindowState(TWindowState state) {
    FWindowState = state;
    // While the window is hidden the state is only stored, and Show applies it later.
    if (!FWidget->isVisible()) return;
    FWidget->setWindowState(state == wsMaximized   ? Qt::WindowMaximized
                            : state == wsMinimized ? Qt::WindowMinimized
                                                   : Qt::WindowNoState);
}

void TCommonCustomForm::SetVisible(bool visible) {
    if (visible)
        Show();
    else
        Hide();
}

void TCommonCustomForm::CenterIfAsked() {
    if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poDefault) {
        const QRect area = WindowWorkArea(FWidget->geometry());
        // An empty area, with no GUI application or no screen, leaves the window where it is. The
        // offset uses the client size.
        if (!area.isEmpty()) FWidget->move(area.center() - QPoint(Width() / 2, Height() / 2));
    }
}

void TCommonCustomForm::KeepOnScreen() {
    // A maximized or full-screen window is the window system's to place.
    if (FWidget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    // The frame is the window system's: known once the window has shown, else taken as none.
    const QRect frame = FWidget->frameGeometry();
    const QRect client = FWidget->geometry();
    // Each margin is the gap between the frame and the client rectangle. They are all 0 until the
    // window system has drawn a frame.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    const QRect outer(Left(), Top(), Width() + margins.left() + margins.right(),
                      Height() + margins.top() + margins.bottom());
    const QRect area = WindowWorkArea(outer);
    if (area.isEmpty()) return;
    const QRect fitted = FitPlaceToArea(outer, area);
    if (fitted == outer) return;
    // The margins are taken off again, so SetBounds receives a client size and the frame's corner.
    SetBounds(fitted.left(), fitted.top(), fitted.width() - margins.left() - margins.right(),
              fitted.height() - margins.top() - margins.bottom());
}

void TCommonCustomForm::Show() {
    if (FWidget->isVisible()) return;
    CenterIfAsked();
    // The handle is read before OnShow, because the form may not exist once the handler returns.
    const int handle = ObjectHandle();
    OnShow(this);
    // The handler may have shown the form already, or freed it.
    if (ObjectFromHandle(handle) != this || FWidget->isVisible()) return;
    if (FFitsTexts) {
        // After OnShow, which may fill in texts or a kept size; a window that changed size is
        // centred again.
        const QSize before = FWidget->size();
        // Fitting can change the size, and KeepOnScreen then pulls the window back inside the work
        // area.
        FitControlsToTexts(*this);
        KeepOnScreen();
        if (FWidget->size() != before) CenterIfAsked();
    }
    FWidget->show();
    // The window system's frame is known now.
    if (FFitsTexts) KeepOnScreen();
    // Applies the WindowState that was stored while the form was hidden.
    SetWindowState(FWindowState);
    Realign();
}

void TCommonCustomForm::Hide() {
    // Setting mrCancel quits the modal loop, and ShowModal itself hides the window. OnHide then
    // runs only once, from ShowModal.
    if (FModalLevel > 0 && FModalResult == mrNone) {
        // Hiding a modal form ends its modal loop, which hides it.
        SetModalResult(mrCancel);
        return;
    }
    if (!FWidget->isVisible()) return;
    const int handle = ObjectHandle();
    OnHide(this);
    // The window is hidden only when OnHide did not free the form.
    if (ObjectFromHandle(handle) == this) FWidget->hide();
}

bool TCommonCustomForm::CloseQuery() {
    bool canClose = true;
    // canClose starts as true, so a form without an OnCloseQuery handler always closes.
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCommonCustomForm::Close() {
    // A modal form only records mrCancel, and only when no result exists yet. CloseModal then runs
    // inside ShowModal's loop.
    if (FModalLevel > 0) {
        if (FModalResult == mrNone) SetModalResult(mrCancel);
        return;
    }
    const int handle = ObjectHandle();
    if (!CloseQuery() || ObjectFromHandle(handle) != this) return;
    // The default action is caHide, so OnClose only needs to change it to free, minimize or
    // refuse.
    TCloseAction action = caHide;
    OnClose(this, action);
    if (ObjectFromHandle(handle) != this) return; // the handler freed the form
    switch (action) {
    case caHide:
        Hide();
        break;
    case caFree:
        Hide();
        Release();
        break;
    case caMinimize:
        FWidget->showMinimized();
        break;
    case caNone:
        break;
    }
}

// Runs once FModalResult is set. A refused CloseQuery or caNone resets the result to mrNone, so
// ShowModal keeps waiting. caFree releases the form, and that waits while the form is modal.
// caHide and caMinimize keep the result, so ShowModal returns it.
void TCommonCustomForm::CloseModal() {
    const int handle = ObjectHandle();
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        if (ObjectFromHandle(handle) == this) OnClose(this, action);
    }
    if (ObjectFromHandle(handle) != this) return; // a handler freed the form
    if (action == caNone)
        FModalResult = mrNone;
    else if (action == caFree)
        Release();
}

void TCommonCustomForm::SetModalResult(TModalResult result) {
    FModalResult = result;
    // Only a real result ends the loop. Setting mrNone leaves the form waiting.
    if (FModalLoop && result != mrNone) FModalLoop->quit();
}

TModalResult TCommonCustomForm::ShowModal() {
    // A form already inside ShowModal, or already shown, cannot become modal.
    if (FModalLevel > 0 || FWidget->isVisible())
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    const int handle = ObjectHandle();
    FModalResult = mrNone;
    ++FModalLevel;
    FWidget->setWindowModality(Qt::ApplicationModal);
    // Undoes the modal setup: one level less, window hidden, modality removed. It runs on a normal
    // return and on an exception.
    const auto leave = [this] {
        --FModalLevel;
        FWidget->hide();
        FWidget->setWindowModality(Qt::NonModal);
    };
    try {
        Show();
        for (;;) {
            // Returns without calling leave, because the form's members no longer exist.
            if (ObjectFromHandle(handle) != this) return mrCancel; // a handler freed the form
            // Terminate sets Terminated, so every open modal form ends with mrCancel.
            if (Application()->Terminated()) FModalResult = mrCancel;
            // A window that was hidden some other way, with no result, counts as cancelled.
            if (FModalResult == mrNone && !FWidget->isVisible()) FModalResult = mrCancel;
            if (FModalResult == mrNone) {
                QEventLoop loop;
                FModalLoop = &loop;
                // The nested loop runs until SetModalResult, Terminate or the destructor quits it.
                // The loop then checks everything again, because an event may have set any of
                // these conditions.
                loop.exec(QEventLoop::DialogExec);
                // A handler may have freed the form while it waited.
                if (ObjectFromHandle(handle) != this) return mrCancel;
                // Cleared only after the check above, because writing to a freed form is not
                // possible.
                FModalLoop = nullptr;
                continue;
            }
            CloseModal();
            if (ObjectFromHandle(handle) != this) return mrCancel;
            // If CloseModal reset the result to mrNone, the loop waits again. Any other result
            // ends ShowModal.
            if (FModalResult != mrNone) break;
        }
    } catch (...) {
        FModalLoop = nullptr;
        leave();
        throw;
    }
    // OnHide runs before leave hides the window, and FModalResult is returned after leave.
    OnHide(this);
    leave();
    return FModalResult;
}

namespace {

// Frees the form from the event loop once no modal loop of it runs.
void ReleaseLater(int handle) {
    // Without an application instance there is no event loop to wait for, so the form is freed at
    // once.
    if (!QCoreApplication::instance()) {
        FreeObject(ObjectFromHandle(handle));
        return;
    }
    QTimer::singleShot(0, qApp, [handle] {
        auto* form = ObjectFromHandle<TCommonCustomForm>(handle);
        if (!form) return;
        // A form still inside ShowModal is checked again on a later timer turn. Freeing it now
        // would pull the object out from under the running loop.
        if (form->IsModal())
            ReleaseLater(handle);
        else
            SafeCall(form, [form] { FreeObject(form); });
    });
}

} // namespace

void TCommonCustomForm::Release() {
    // Stops a second Release from scheduling a second free.
    if (FReleasePending) return;
    FReleasePending = true;
    ReleaseLater(ObjectHandle());
}

void TCommonCustomForm::EndUpdate() {
    // Nested BeginUpdate calls are counted. Only the call that brings the count to zero realigns,
    // and an EndUpdate at zero does nothing.
    if (FUpdating > 0 && --FUpdating == 0) Realign();
}

TControl* TCommonCustomForm::ActiveControl() const {
    // Walks from the focused widget up through its parents until it reaches the form's widget. The
    // first widget that has a control decides: that control if it belongs to this form, else
    // nullptr.
    for (const QWidget* w = QApplication::focusWidget(); w && w != FWidget.get(); w = w->parentWidget())
        if (TControl* control = ControlOfWidget(w)) return control->ParentForm() == this ? control : nullptr;
    return nullptr;
}

void TCommonCustomForm::ChildrenChanged() {
    // Raising the children in list order puts later children above earlier ones.
    for (TFmxObject* child : ChildList())
        if (auto* control = ObjectAs<TControl>(child)) control->Widget()->raise();
    Realign();
}

void TCommonCustomForm::Realign() {
    // Skipped while the form is being released or inside BeginUpdate. The children fill the whole
    // client area.
    if (!IsReleasing() && FUpdating == 0) AlignChildren(QRectF(0, 0, Width(), Height()));
}

// --- Input ---

void TCommonCustomForm::MouseDown(TMouseButton button, TShiftState shift, float x, float y) {
    OnMouseDown(this, button, shift, x, y);
}

void TCommonCustomForm::MouseMove(TShiftState shift, float x, float y) {
    OnMouseMove(this, shift, x, y);
}

void TCommonCustomForm::MouseUp(TMouseButton button, TShiftState shift, float x, float y) {
    OnMouseUp(this, button, shift, x, y);
}

void TCommonCustomForm::MouseWheel(TShiftState shift, int wheelDelta, bool& handled) {
    OnMouseWheel(this, shift, wheelDelta, handled);
}

void TCommonCustomForm::KeyDown(uint16_t& key, QChar& keyChar, TShiftState shift) {
    // Return presses the first visible, enabled Default button, and Escape the first visible,
    // enabled Cancel button, in ForEachControl order. Setting key to 0 consumes the key, and
    // OnKeyDown is not called.
    if (key == vk::Return || key == vk::Escape) {
        TCustomButton* pressed = nullptr;
        ForEachControl<TCustomButton>(this, [&](TCustomButton* button) {
            if (!pressed && button->Visible() && button->AbsoluteEnabled() &&
                (key == vk::Return ? button->Default() : button->Cancel()))
                pressed = button;
        });
        if (pressed) {
            pressed->Click();
            key = 0;
            return;
        }
    }
    OnKeyDown(this, key, keyChar, shift);
}

void TCommonCustomForm::KeyUp(uint16_t& key, QChar& keyChar, TShiftState shift) {
    OnKeyUp(this, key, keyChar, shift);
}

void TCommonCustomForm::Resized() {
    // Aligns first, so OnResize sees the children already in their new places.
    Realign();
    OnResize(this);
}

void TCommonCustomForm::Paint(QPainter& painter, const QRectF& rect) {
    // The fill is painted first, so OnPaint draws on top of the background.
    if (FFill->IsVisible()) painter.fillRect(rect, FFill->ToQBrush(rect));
    PaintWithCanvas(this, *FCanvas, painter,
                    [&](const TAlive&) { OnPaint(this, FCanvas.get(), TRectF(rect)); });
}

void TCommonCustomForm::Activated(bool active) {
    if (active)
        OnActivate(this);
    else
        OnDeactivate(this);
}

void TCustomForm::DeclareClass(TDeclare& c) {
    c.Name("TCustomForm");
}

void TForm::DeclareClass(TDeclare& c) {
    c.Name("TForm");
}

// --- TDataModule ----------------------------------------------------------------------------

void TDataModule::DeclareClass(TDeclare& c) {
    c.Name("TDataModule");
    c.Property("OnCreate", &TDataModule::OnCreate, &TDataModule::OnCreate);
    c.Property("OnDestroy", &TDataModule::OnDestroy, &TDataModule::OnDestroy);
}

void TDataModule::AfterConstruction() {
    inherited::AfterConstruction();
    OnCreate(this);
}

void TDataModule::BeforeDestruction() {
    SafeCall(this, [this] { OnDestroy(this); });
    inherited::BeforeDestruction();
}

// --- TApplication ---------------------------------------------------------------------------

void TApplication::DeclareClass(TDeclare& c) {
    c.Name("TApplication");
}

void TApplication::ProcessMessages() {
    ::ProcessMessages();
}

void TApplication::HandleException(TObject* sender, const Exception& exception) {
    // EAbort is silent by design: it is neither reported nor passed to OnException.
    if (dynamic_cast<const EAbort*>(&exception)) return;
    try {
        // An assigned OnException handler replaces the default message box.
        if (OnException.Assigned())
            OnException(sender, exception);
        else
            ShowException(exception);
    } catch (...) {
        // The report itself failed; nothing may leave towards the event loop.
        qWarning("Unhandled exception: %s", exception.what());
    }
}

void TApplication::ShowException(const Exception& exception) {
    MessageDlg(exception.Message(), mtError, {mbOK});
}

void TApplication::Terminate() {
    // Setting the flag first lets each running ShowModal turn it into mrCancel when its loop
    // returns.
    FTerminated = true;
    // Not quit(), which first asks every window to close: a form's window leaves closing to the
    // form and turns Qt's request down, so an open modal window would keep the program running.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

TApplication* Application() {
    // Created on first use and kept for the rest of the program.
    static TObjectPtr<TApplication> application(Construct<TApplication>());
    return application.get();
}

// --- The screens' work area -------------------------------------------------------------------

QRect WindowWorkArea(const QRect& place) {
    // Without a GUI application there are no screens. The empty rectangle tells callers to leave
    // the window where it is.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    // Uses the screen under the centre of the rectangle, or else the primary screen.
    const QScreen* screen = QGuiApplication::screenAt(place.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The rectangle is shrunk to fit the area and then moved inside it. Place (-50, 20, 1200x800) in
// area (0, 0, 1920x1040) keeps 1200x800. Left becomes clamp(-50, 0, 720) = 0 and top becomes
// clamp(20, 0, 240) = 20.
QRect FitPlaceToArea(const QRect& place, const QRect& area) {
    const int width = std::min(place.width(), area.width());
    const int height = std::min(place.height(), area.height());
    const int left = std::clamp(place.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(place.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

void SafeCall(TObject* sender, const std::function<void()>& body) {
    // Platform exceptions pass through unchanged. std::exception text is converted from UTF-8, and
    // anything else becomes "Unknown exception". All of them go to HandleException.
    try {
        body();
    } catch (const Exception& exception) {
        Application()->HandleException(sender, exception);
    } catch (const std::exception& exception) {
        Application()->HandleException(sender, Exception(QString::fromUtf8(exception.what())));
    } catch (...) {
        Application()->HandleException(sender, Exception(QStringLiteral("Unknown exception")));
    }
}
