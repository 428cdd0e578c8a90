// The cross-tab dialog's lists: the dataset's fields, dragging entries between the field, row,
// column and cell lists, the expression editor on a double click, and the press zones that
// toggle subtotals and pick sort orders and functions.
#include "objects/qorCrossEditor.h"

#include "foundation/qorRes.h"
#include "objects/qorCross.h"
#include "platform/Strings.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report.h"
#include "report/qorClass_seams.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace {

// Press zones at the right of an entry, in list pixels (both ends excluded).
constexpr float TotalFrom = 118, TotalTo = 133;
constexpr float ChoiceFrom = 183, ChoiceTo = 198;

// The interval is open at both ends: x = 118 or x = 133 is outside the total zone, and x = 125 is
// inside it.
bool Within(float x, float from, float to) {
    return from < x && x < to;
}

// The drag payload is only the source list's object handle, written as decimal text. Source turns
// it back into the object, so a drag that lacks this format has no source and LBDragOver refuses
// it.
const char* const ListMimeType = "application/x-qor-crosstab-list";

// Drags of one list's selected entry onto the dialog's lists. Qt delivers the drag events to
// the list's viewport; the dialog's handlers take list coordinates.
class TListDrags : public QObject {
public:
    // The filter is parented to the list's widget, so Qt deletes it with the list. The form and
    // list are kept as handles and looked up on every event; when either lookup fails, events pass
    // on unchanged.
    TListDrags(TqorCrossEditorForm* form, TListBox* list)
        : QObject(list->Widget()), FForm(form->ObjectHandle()), FList(list->ObjectHandle()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* list = ObjectFromHandle<TListBox>(FList);
        auto* form = ObjectFromHandle<TqorCrossEditorForm>(FForm);
        if (!list || !form) return QObject::eventFilter(watched, event);
        auto* viewport = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press point is kept so that MouseMove can tell a drag from a click.
            FPressed = static_cast<QMouseEvent*>(event)->position().toPoint();
            break;
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            // A drag starts only while the left button is held, an entry is selected, and the
            // pointer has moved at least startDragDistance by Manhattan length. For example, with
            // a distance of 10, a move of 4 right and 5 down (9) is still a click.
            if (!(move->buttons() & Qt::LeftButton) || list->ItemIndex() < 0 ||
                (move->position().toPoint() - FPressed).manhattanLength() < QApplication::startDragDistance())
                break;
            auto* data = new QMimeData;
            data->setData(ListMimeType, QByteArray::number(FList));
            auto* drag = new QDrag(viewport);
            drag->setMimeData(data);
            // The event is consumed so that the list's own move handling does not also act on it.
            drag->exec(Qt::MoveAction);
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* over = static_cast<QDropEvent*>(event);
            TDragOperation operation = TDragOperation::None;
            // The dialog decides acceptance. Any operation other than None accepts the proposed
            // action; None makes the viewport ignore the event, so no drop is offered.
            SafeCall(form, [&] { form->LBDragOver(list, Source(*over), Point(viewport, *over), operation); });
            if (operation == TDragOperation::None)
                over->ignore();
            else
                over->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            SafeCall(form, [&] { form->LBDragDrop(list, Source(*drop), Point(viewport, *drop)); });
            // LBDragDrop has already moved the items between the lists, so the drop reports
            // IgnoreAction and the drag source removes nothing itself.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A missing format, or a handle that no longer resolves, gives a TDragObject with a null
    // source.
    static TDragObject Source(const QDropEvent& event) {
        const QMimeData* data = event.mimeData();
        return TDragObject(data && data->hasFormat(ListMimeType)
                               ? ObjectFromHandle(data->data(ListMimeType).toInt())
                               : nullptr);
    }
    TPointF Point(QWidget* viewport, const QDropEvent& event) const {
        // The viewport is mapped into the list widget's coordinates, which is the frame that
        // ItemByPoint in LBDragDrop expects.
        const QPoint at = viewport->mapTo(viewport->parentWidget(), event.position().toPoint());
        return TPointF(float(at.x()), float(at.y()));
    }

    int FForm;
    int FList;
    QPoint FPressed;
};

// Paints the marks of the entries (EntryMarks) in their press zones.
class TEntryMarksDelegate : public QStyledItemDelegate {
public:
    TEntryMarksDelegate(TqorCrossEditorForm* form, TListBox* list)
        : QStyledItemDelegate(list->Widget()), FForm(form->ObjectHandle()), FList(list->ObjectHandle()) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The normal entry is drawn first. The marks are then overlaid at fixed x positions that
        // do not depend on the row rectangle's left edge.
        QStyledItemDelegate::paint(painter, option, index);
        auto* form = ObjectFromHandle<TqorCrossEditorForm>(FForm);
        auto* list = ObjectFromHandle<TListBox>(FList);
        if (!form || !list) return;
        TqorCrossEditorForm::TEntryMarks marks;
        // If EntryMarks throws inside SafeCall, or returns empty marks for a list or row without
        // marks, the marks stay default and nothing is overlaid.
        SafeCall(form, [&] { marks = form->EntryMarks(list, index.row()); });
        const QRect& row = option.rect;
        if (marks.HasTotal) {
            QStyleOptionButton box;
            // The 11-pixel box is centred vertically. For a 17-pixel row with its top at 34, the
            // box top is 34 + (17 - 11) / 2 = 37.
            box.rect = QRect(int(TotalFrom) + 2, row.top() + (row.height() - 11) / 2, 11, 11);
            box.state = QStyle::State_Enabled | (marks.TotalVisible ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
        }
        if (marks.Choice.isEmpty()) return;
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                              : option.palette.text().color());
        // The text starts 2 pixels into the choice zone and runs to the row's right edge. Its
        // colour follows the selection state so that it stays readable on the highlight.
        painter->drawText(QRect(int(ChoiceFrom) + 2, row.top(), row.right() - int(ChoiceFrom), row.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, marks.Choice);
        painter->restore();
    }

private:
    int FForm;
    int FList;
};

// A resource text; `fallback` where the tables hold none (the key itself would show).
QString Text(const char* key, const char* fallback) {
    const QString name = QString::fromLatin1(key);
    const QString text = qorResources()->Get(name);
    // For example, Text("crSum", "Sum") gives "Sum" when the lookup hands back "crSum" unchanged.
    return text == name ? QString::fromLatin1(fallback) : text;
}

// The list's entries painted again with their marks (they are painted on the list's viewport).
void RepaintEntries(TListBox* list) {
    if (list) static_cast<QAbstractItemView*>(list->Widget())->viewport()->update();
}

// The entry's index with exactly that text, -1 for none.
int IndexOfText(TStrings* items, const QString& text) {
    // This is a linear scan, and the first match wins: with duplicate texts, the earliest index is
    // returned. LBDragDrop uses this to find the entry it deletes.
    for (int i = 0; i < items->Count(); ++i)
        if (items->Strings(i) == text) return i;
    return -1;
}

} // namespace

// All four lists accept drops and clear the other lists' selection on click. Only the rows,
// columns and cells lists edit expressions on double click and paint marks. Rows and columns open
// their menu on mouse down; cells open theirs on mouse up.
void TqorCrossEditorForm::WireLists() {
    // Wraps a member handler in a notify event bound to this form.
    const auto on = [this](void (TqorCrossEditorForm::*handler)(TObject*)) {
        return TNotifyEvent([this, handler](TObject* sender) { (this->*handler)(sender); }, this);
    };
    for (TListBox* list : {FieldsLB, RowsLB, ColumnsLB, CellsLB}) {
        list->OnClick = on(&TqorCrossEditorForm::LBClick);
        auto* view = static_cast<QAbstractItemView*>(list->Widget());
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(new TListDrags(this, list));
    }
    for (TListBox* list : {RowsLB, ColumnsLB, CellsLB})
        list->OnDblClick = on(&TqorCrossEditorForm::LBDblClick);
    for (TListBox* list : {RowsLB, ColumnsLB, CellsLB})
        static_cast<QAbstractItemView*>(list->Widget())->setItemDelegate(new TEntryMarksDelegate(this, list));
    for (TListBox* list : {RowsLB, ColumnsLB})
        list->OnMouseDown =
            TMouseEvent([this](TObject* sender, TMouseButton button, TShiftState shift, float x,
                               float y) { LBMouseDown(sender, button, shift, x, y); },
                        this);
    CellsLB->OnMouseUp = TMouseEvent([this](TObject* sender, TMouseButton button, TShiftState shift, float x,
                                            float y) { CellsLBMouseUp(sender, button, shift, x, y); },
                                     this);
}

// Fills the field list with the chosen dataset's field names, or empties it when the entry holds
// no dataset. It then empties the row, column and cell lists. A null sender skips ReflectChanges.
void TqorCrossEditorForm::DatasetCBClick(TObject* sender) {
    const int index = DatasetCB->ItemIndex();
    // With no selection or an empty combo, every list is left untouched.
    if (index < 0 || DatasetCB->Items()->Count() == 0) return;
    if (auto* dataSet = ObjectAs<TqorDataSet>(DatasetCB->Items()->Objects(index)))
        dataSet->GetFieldList(FieldsLB->Items());
    else
        FieldsLB->Items()->Clear();
    RowsLB->Items()->Clear();
    ColumnsLB->Items()->Clear();
    CellsLB->Items()->Clear();
    if (sender) ReflectChanges(nullptr, true);
}

// ---- dragging

void TqorCrossEditorForm::LBDragOver(TObject*, const TDragObject& data, TPointF, TDragOperation& operation) {
    // Only a dataset cross-tab takes its fields from the lists; a script one names them itself.
    auto* source = ObjectAs<TListBox>(data.Source);
    // Drags from any other source, including a null one, are refused.
    const bool ours = source == FieldsLB || source == RowsLB || source == ColumnsLB || source == CellsLB;
    // An empty source list, or a cross-tab that is not a TqorDBCrossView, also gives None.
    operation = ours && source->Count() > 0 && ObjectAs<TqorDBCrossView>(FCross) ? TDragOperation::Move
                                                                                 : TDragOperation::None;
}

void TqorCrossEditorForm::LBDragDrop(TObject* sender, const TDragObject& data, TPointF point) {
    auto* source = ObjectAs<TListBox>(data.Source);
    auto* target = ObjectAs<TListBox>(sender);
    TDragOperation operation = TDragOperation::None;
    // Runs the same acceptance test as the hover, so the drop is refused under the same
    // conditions. A refused operation also covers a null source, so source is only dereferenced
    // after that check.
    LBDragOver(sender, data, point, operation);
    if (operation == TDragOperation::None || !target || source->ItemIndex() < 0) return;
    // Within one list, the selected entry is exchanged with the entry under the pointer, or with
    // the last entry when the drop lands below all entries. Reordering the field list does
    // nothing.
    if (source == target) {
        if (target != FieldsLB) {
            TListBoxItem* under = target->ItemByPoint(point.X, point.Y);
            if (!under) under = target->ListItems(target->Count() - 1);
            target->Exchange(target->Selected(), under);
        }
    } else {
        // Between lists, the text leaves any list except the field list and joins any list except
        // the field list. So a drag out of the field list copies, and a drag onto it only removes.
        const QString text = source->Items()->Strings(source->ItemIndex());
        if (source != FieldsLB) source->Items()->Delete(IndexOfText(source->Items(), text));
        if (target != FieldsLB) target->Items()->Add(text);
    }
    // Both lists are passed on. For a reorder, this runs twice on the same list.
    ReflectChanges(source, true);
    ReflectChanges(target, true);
}

// Keeps at most one selection across the four lists, so a later press zone or menu acts only on
// the list just clicked.
void TqorCrossEditorForm::LBClick(TObject* sender) {
    for (TListBox* list : {FieldsLB, RowsLB, ColumnsLB, CellsLB})
        if (list != sender) list->SetItemIndex(-1);
}

// Works only for a dataset cross-tab whose report has a designer. The designer's expression editor
// opens on the entry's text, and a non-empty result replaces the entry; an empty result leaves it
// as it was.
void TqorCrossEditorForm::LBDblClick(TObject* sender) {
    auto* list = ObjectAs<TListBox>(sender);
    auto* report = FCross ? ObjectAs<TqorReport>(FCross->Report()) : nullptr;
    if (!list || list->ItemIndex() < 0 || !report || !report->Designer || !ObjectAs<TqorDBCrossView>(FCross))
        return;
    const int index = list->ItemIndex();
    const QString expression = report->Designer->InsertExpression(list->Items()->Strings(index));
    if (expression.isEmpty()) return;
    list->Items()->Put(index, expression);
    ReflectChanges(list, true);
}

// ---- press zones and their menus

int TqorCrossEditorForm::SelectedLevel(const TListBox* list) const {
    // Returns the list's selected index if qorIsCrossLevel accepts it. It returns -1 for no list,
    // no selection, or a rejected index.
    const int index = list ? list->ItemIndex() : -1;
    return qorIsCrossLevel(index) ? index : -1;
}

TqorCrossEditorForm::TEntryMarks TqorCrossEditorForm::EntryMarks(const TListBox* list, int index) const {
    TEntryMarks marks;
    // Other lists, out-of-range rows and indices that qorIsCrossLevel rejects get empty marks: no
    // checkbox and no text.
    if (!FCross || !list || index < 0 || index >= list->Count() || !qorIsCrossLevel(index)) return marks;
    if (list == CellsLB) {
        static const char* const functions[][2] = {{"crNone", "None"}, {"crSum", "Sum"},
                                                   {"crMin", "Min"},   {"crMax", "Max"},
                                                   {"crAvg", "Avg"},   {"crCount", "Count"}};
        // The stored function value indexes this table directly, so its rows follow the
        // enumeration order cfNone to cfCount.
        const auto& function = functions[FCross->CellFunctions(index)];
        marks.Choice = Text(function[0], function[1]);
        return marks;
    }
    if (list != RowsLB && list != ColumnsLB) return marks;
    const bool rows = list == RowsLB;
    const TqorCrossMemoList& totals =
        FCross->MemoList(rows ? TqorCrossMemoKind::RowTotal : TqorCrossMemoKind::ColumnTotal);
    // The innermost level has no subtotal.
    const int levels = rows ? FCross->RowLevels() : FCross->ColumnLevels();
    // Entry i's subtotal is total memo i + 1. With 3 row levels and enough totals, entries 0 and 1
    // get boxes tied to totals 1 and 2, and entry 2 gets none.
    marks.HasTotal = index + 1 < levels && index + 1 < static_cast<int>(totals.size());
    marks.TotalVisible = marks.HasTotal && totals[static_cast<size_t>(index + 1)]->Visible();
    static const char* const orders[][2] = {
        {"crAsc", "A-Z"}, {"crDesc", "Z-A"}, {"crNone", "None"}, {"crGroup", "Grouping"}};
    // The stored sort value picks the row of this table. For example, value 1 shows the crDesc
    // text, with "Z-A" as the fallback.
    const auto& order = orders[rows ? FCross->RowSort(index) : FCross->ColumnSort(index)];
    marks.Choice = Text(order[0], order[1]);
    return marks;
}

// Ticks each item whose tag equals tag and clears the rest. A tag of -1 clears every item unless
// some item carries -1.
void TqorCrossEditorForm::CheckMenu(TPopupMenu* menu, int tag) {
    for (int i = 0; i < menu->ItemsCount(); ++i)
        menu->Items(i)->SetIsChecked(menu->Items(i)->Tag() == tag);
}

namespace {

void PopupAt(TPopupMenu* menu, TControl* control, float x, float y) {
    // Converts the press point from control coordinates to screen coordinates, so the menu opens
    // at the pointer.
    const QPoint at = control->Widget()->mapToGlobal(QPointF(x, y).toPoint());
    menu->Popup(float(at.x()), float(at.y()));
}

} // namespace

void TqorCrossEditorForm::LBMouseDown(TObject* sender, TMouseButton, TShiftState, float x, float y) {
    auto* list = ObjectAs<TListBox>(sender);
    if (!FCross || (list != RowsLB && list != ColumnsLB)) return;
    // The list is remembered here because SortMIClick receives only the menu item, not the list.
    FCurList = list;
    const int index = list->ItemIndex();
    const bool rows = list == RowsLB;
    if (Within(x, TotalFrom, TotalTo)) {
        // The subtotal below the level; with no selection the grand total. The innermost
        // level has none.
        const TqorCrossMemoList& totals =
            FCross->MemoList(rows ? TqorCrossMemoKind::RowTotal : TqorCrossMemoKind::ColumnTotal);
        // Only the size check guards the toggle here. No selection (-1) reaches totals[0]; an
        // index whose successor lies past the list toggles nothing.
        if (index + 1 < static_cast<int>(totals.size())) {
            TqorCustomMemoView* total = totals[static_cast<size_t>(index + 1)];
            total->SetVisible(!total->Visible());
        }
    } else if (Within(x, ChoiceFrom, ChoiceTo)) {
        const int level = SelectedLevel(list);
        // Without a valid level, the tag is -1 and every sort item is unticked.
        CheckMenu(SortPopup, level < 0 ? -1 : rows ? FCross->RowSort(level) : FCross->ColumnSort(level));
        PopupAt(SortPopup, list, x, y);
    }
    // Repaints after either zone so that a toggled checkbox shows. ReflectChanges gets false here,
    // unlike the drag and expression paths.
    RepaintEntries(list);
    ReflectChanges(list, false);
}

// Cells open their function menu on release, and only for a valid selected level, with the level's
// current function ticked.
void TqorCrossEditorForm::CellsLBMouseUp(TObject*, TMouseButton, TShiftState, float x, float y) {
    const int level = SelectedLevel(CellsLB);
    if (!FCross || level < 0 || !Within(x, ChoiceFrom, ChoiceTo)) return;
    CheckMenu(FuncPopup, FCross->CellFunctions(level));
    PopupAt(FuncPopup, CellsLB, x, y);
}

void TqorCrossEditorForm::FuncMIClick(TObject* sender) {
    const int level = SelectedLevel(CellsLB);
    auto* item = ObjectAs<TMenuItem>(sender);
    if (!FCross || level < 0 || !item) return;
    // The item's tag is stored as the function value, so the function menu's tags must be
    // TqorCrossFunction values.
    FCross->SetCellFunctions(level, static_cast<TqorCrossFunction>(item->Tag()));
    RepaintEntries(CellsLB);
    RepaintPreview();
}

void TqorCrossEditorForm::SortMIClick(TObject* sender) {
    const int level = SelectedLevel(FCurList);
    auto* item = ObjectAs<TMenuItem>(sender);
    if (!FCross || level < 0 || !item) return;
    // The sort menu's tags are taken directly as TqorCrossSortOrder values.
    const auto order = static_cast<TqorCrossSortOrder>(item->Tag());
    // Only the column list sets the column sort; every other list, including rows, sets the row
    // sort.
    if (FCurList == ColumnsLB)
        FCross->SetColumnSort(level, order);
    else
        FCross->SetRowSort(level, order);
    RepaintEntries(FCurList);
    RepaintPreview();
}
