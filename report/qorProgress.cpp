// The progress window.
#include "report/qorProgress.h"

#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The progress windows opened and not yet gone, the newest last; only the newest shows.
QList<TqorProgress*>& OpenWindows() {
    // A function-local static, built on first use and shared by every progress window.
    static QList<TqorProgress*> windows;
    return windows;
}

} // namespace

void TqorProgress::DeclareClass(TDeclare& c) {
    c.Name("TqorProgress");
}

TqorProgress::TqorProgress(TComponent* owner)
    : TPublished(owner), Panel1(Construct<TPanel>(this)), LMessage(Construct<TLabel>(this)),
      Bar(Construct<TProgressBar>(this)), CancelB(Construct<TButton>(this)) {
    SetFitsTexts(true);
    SetBorderStyle(bsNone);
    SetPosition(poDesigned);
    // A fixed 271 by 147 window; Place centres it by this size.
    SetBounds(0, 0, 271, 147);
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    LMessage->SetParent(Panel1);
    LMessage->SetBounds(16, 11, 237, 20);
    LMessage->SetTextAlign(TTextAlign::taCenter);
    Bar->SetParent(Panel1);
    Bar->SetBounds(16, 37, 237, 17);
    Bar->SetOrientation(orHorizontal);
    Bar->SetMin(0);
    Bar->SetMax(100);
    Bar->SetValue(0);
    CancelB->SetParent(Panel1);
    CancelB->SetBounds(100, 64, 75, 25);
    CancelB->SetText(qorGet(2));
    CancelB->SetModalResult(mrCancel);
    CancelB->SetCancel(true);
    CancelB->OnClick = TNotifyEvent(this, &TqorProgress::CancelBClick);
}

void TqorProgress::BeforeDestruction() {
    // The window leaves the list before it is destroyed, so no dangling pointer stays there and
    // the window it covered shows again.
    Leave();
    inherited::BeforeDestruction();
}

void TqorProgress::Execute(int maxValue, const QString& msg, bool canceled, bool progress) {
    // Leaving first lets the same window run Execute again without being listed twice.
    Leave();
    QList<TqorProgress*>& open = OpenWindows();
    if (!open.isEmpty()) {
        // Covers the window of the work around this one, in the same place.
        FActiveForm = open.last()->FActiveForm;
        open.last()->Widget()->hide();
    } else {
        FActiveForm = QApplication::activeWindow();
    }
    open.append(this);
    FTerminated = false;
    FProgress = progress;
    CancelB->SetVisible(canceled);
    Bar->SetVisible(progress);
    // Without the bar, the message moves down to 35, into the space the bar would fill.
    LMessage->SetBounds(16, progress ? 15 : 35, 237, 20);
    Bar->SetMin(0);
    Bar->SetValue(0);
    Bar->SetMax(float(maxValue));
    FPosition = 0;
    SetMessage(msg);
    Place();
    Show();
}

void TqorProgress::Place() {
    QWidget* window = Widget();
    QRect area;
    if (FActiveForm && FActiveForm->isVisible() && FActiveForm != window)
        area = FActiveForm->frameGeometry();
    else if (const QScreen* screen = window->screen())
        area = screen->availableGeometry();
    // A form whose frame is 800 by 600 at 100,100 has its centre at 499,399, so the 271 by 147
    // window moves to 364,326.
    window->move(area.center() - QPoint(int(Width()) / 2, int(Height()) / 2));
}

void TqorProgress::Leave() {
    QList<TqorProgress*>& open = OpenWindows();
    const qsizetype index = open.indexOf(this);
    if (index < 0) return;
    open.removeAt(index);
    // The window this one covered shows again, where it was.
    if (index == open.size() && !open.isEmpty()) open.last()->Widget()->show();
}

void TqorProgress::Reset() {
    SetPosition(0);
}

void TqorProgress::Tick() {
    // Steps only while Min ≤ position < Max. With a max of 3, the position goes 0, 1, 2, 3 and
    // then stays at 3.
    if (FPosition < Bar->Max() && FPosition >= Bar->Min()) SetPosition(FPosition + 1);
}

void TqorProgress::SetMessage(const QString& value) {
    FMessage = value;
    LMessage->SetText(value);
    // repaint paints at once instead of waiting for the event loop, so the text shows while the
    // caller keeps working.
    LMessage->Widget()->repaint();
}

void TqorProgress::SetPosition(int value) {
    FPosition = value;
    Bar->SetValue(float(value));
    if (Visible()) Widget()->raise();
}

void TqorProgress::SetTerminated(bool value) {
    FTerminated = value;
    // Only true does more than set the flag: the window closes and leaves the list, which uncovers
    // the window before it.
    if (value) {
        Close();
        Leave();
    }
}

void TqorProgress::CancelBClick(TObject*) {
    SetTerminated(true);
}
