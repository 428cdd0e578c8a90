// Drops from a data tree onto text boxes.
#include "designer/qorDataTreeDrop.h"

#include "designer/qorDataTree.h"
#include "designer/qorEditDialog.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsTree.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QEvent>

namespace {

// Qt's drag events of the box (and of its viewport, where a scrolling box receives them).
class TDropFilter : public QObject {
public:
    // Handles rather than pointers are kept, so a filter that outlives the box or the tree finds
    // them gone and offers no text.
    TDropFilter(QObject* parent, TControl* box, TqorDataTreeForm* tree,
                std::function<void(const QString&)> insert)
        : QObject(parent), FBox(box->ObjectHandle()), FTree(tree->ObjectHandle()),
          FInsert(std::move(insert)) {}

protected:
    // Every drag event is consumed (returns true), so the box's own drop handling never runs.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            // The drag is accepted only when the tree gives a text for it.
            if (Text(*drag).isEmpty())
                drag->ignore();
            else
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString text = Text(*drop);
            // The text is inserted only while the box still exists.
            if (auto* box = ObjectFromHandle<TControl>(FBox); box && !text.isEmpty())
                SafeCall(box, [&] { FInsert(text); });
            // The drop is accepted with no action.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    // Empty once the box or the tree is gone.
    QString Text(const QDropEvent& event) const {
        auto* tree = ObjectFromHandle<TqorDataTreeForm>(FTree);
        if (!tree || !ObjectFromHandle<TControl>(FBox)) return QString();
        QString text;
        // The dragged object is taken from the drag's MIME data.
        SafeCall(tree, [&] { text = qorDataTreeDropText(tree, DragObjectOf(event.mimeData()).Source); });
        return text;
    }

    int FBox;
    int FTree;
    std::function<void(const QString&)> FInsert;
};

} // namespace

QString qorDataTreeDropText(TqorDataTreeForm* tree, const TObject* source) {
    // The dragged source only decides whether to accept. The text is that of the selected entry,
    // which is the dragged one.
    if (!tree || !source || !tree->IsDragSource(source)) return QString();
    return tree->GetFieldName();
}

void qorAcceptDataTreeDrops(TControl* box, TqorDataTreeForm* tree,
                            std::function<void(const QString&)> insert) {
    QWidget* widget = box->Widget();
    // The filter is parented to the widget, so it is destroyed along with it.
    auto* filter = new TDropFilter(widget, box, tree, std::move(insert));
    widget->setAcceptDrops(true);
    widget->installEventFilter(filter);
    // A scrolling box receives drags on its viewport, so the same filter also watches there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(filter);
    }
}

void qorInsertIntoExpression(TMemo* memo, const QString& text) {
    if (text.isEmpty()) return;
    qorInsertIntoMemo(memo, text);
    memo->SetFocus();
}

TObjectPtr<TqorDataTreeForm> qorExpressionDataTree(TqorReport* report, TControl* panel, TMemo* memo) {
    // With no owner the form is not designer-owned, so it never stores collapsed datasets for
    // others.
    TObjectPtr<TqorDataTreeForm> tree(Construct<TqorDataTreeForm>(nullptr));
    tree->SetReport(report);
    tree->MainDataPanel->SetParent(panel);
    tree->MainDataPanel->SetAlign(alClient);
    TqorDataTreeForm* shown = tree.get();
    // The handler is bound with `memo`, and it inserts the selected entry's text on a double
    // click.
    tree->MainDataPanel->OnDblClick =
        TNotifyEvent([memo, shown](TObject*) { qorInsertIntoExpression(memo, shown->GetFieldName()); }, memo);
    qorAcceptDataTreeDrops(memo, shown, [memo](const QString& text) { qorInsertIntoExpression(memo, text); });
    // The trees are filled last, after the report and the panel are set.
    tree->UpdateItems();
    return tree;
}
