// The window of a dialog page.
#include "report/qorDialogForm.h"

#include "platform/TypeInfo.h"

#include <QEvent>
#include <QWidget>

// Qt's moves and resizes of the shown window, turned into one OnModify per batch.
class TqorDialogForm::TGeometryWatch : public QObject {
public:
    explicit TGeometryWatch(TqorDialogForm* form) : FForm(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool changed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (changed && FForm->Widget()->isVisible() && !FPending) {
            FPending = true;
            // Queued on this object: dropped when the form goes first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    FPending = false;
                    if (FForm->Widget()->isVisible()) SafeCall(FForm, [this] { FForm->OnModify(FForm); });
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TqorDialogForm* FForm;
    bool FPending = false;
};

void TqorDialogForm::DeclareClass(TDeclare& c) {
    c.Name("TqorDialogForm");
}

TqorDialogForm::TqorDialogForm(TComponent* owner)
    : TPublished(owner), ThreadSafe(owner && owner->Tag() == ThreadSafeTag),
      FGeometryWatch(std::make_unique<TGeometryWatch>(this)) {
    OnCloseQuery = TCloseQueryEvent(this, &TqorDialogForm::FormCloseQuery);
    Widget()->installEventFilter(FGeometryWatch.get());
}

TqorDialogForm::~TqorDialogForm() {
    Widget()->removeEventFilter(FGeometryWatch.get());
}

void TqorDialogForm::FormCloseQuery(TObject*, bool& canClose) {
    canClose = false;
}
