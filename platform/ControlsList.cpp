/*
 * Provides list box and combo box controls on top of QListWidget and QComboBox. Each keeps its
 * strings in its own TStringList, and any change to that list refills the widget through the
 * shared TItemsHost::Refill. The widget itself holds the selection. TListBoxItem objects are made
 * on demand per index and read and write through their host's strings and selection. The combo box
 * widget subclass reports when its list opens and closes.
 */
#include "platform/ControlsList.h"

#include "platform/Strings.h"

#include <QComboBox>
#include <QListWidget>
#include <utility>

// --- TItemsHost, TListBoxItem -------------------------------------------------------------

TListBoxItem* TItemsHost::ListItems(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    // The cache grows to the current count so any valid index has a slot; Refill empties it, so
    // cached items never outlive a refill.
    if (FItemObjects.size() < size_t(Count())) FItemObjects.resize(size_t(Count()));
    TObjectPtr<TListBoxItem>& item = FItemObjects[size_t(index)];
    // The const_cast lets a const lookup create and cache the item, which keeps a pointer back to
    // this host.
    if (!item) item.reset(Construct<TListBoxItem>(const_cast<TItemsHost*>(this), index));
    return item.get();
}

int TItemsHost::Count() const {
    return Items()->Count();
}

TListBoxItem* TItemsHost::Selected() const {
    return ListItems(ItemIndex());
}

template <typename Widget, typename Lost>
void TItemsHost::Refill(Widget* widget, Lost&& selectionLost) {
    // Cached item objects are dropped because after a refill their indices may name other strings.
    FItemObjects.clear();
    // The selection is read before the widget is cleared, since clearing loses it.
    const int index = ItemIndex();
    {
        // While blocked, clearing and refilling the widget emit no selection or index signals, so
        // OnChange does not fire for each intermediate step.
        const QSignalBlocker quiet(widget);
        widget->clear();
        widget->addItems(Items()->ToStringList());
        // The old selection is kept only if it is still in range: an index of 5 with 3 items left
        // becomes -1.
        SetItemIndex(index < Count() ? index : -1);
    }
    // Runs after the blocker is released, and reports just once, only if the selection actually
    // changed.
    if (ItemIndex() != index) selectionLost();
}

TListBoxItem::TListBoxItem() = default;

TListBoxItem::TListBoxItem(TItemsHost* host, int index) : FHost(host), FIndex(index) {}

void TListBoxItem::DeclareClass(TDeclare& c) {
    c.Name("TListBoxItem");
    c.Property("Data", &TListBoxItem::Data, &TListBoxItem::SetData).Stored(false);
    c.Property("Index", &TListBoxItem::Index, &TListBoxItem::SetIndex).Stored(false);
    c.Property("IsSelected", &TListBoxItem::IsSelected, &TListBoxItem::SetIsSelected).Stored(false);
    c.Property("Text", &TListBoxItem::Text, &TListBoxItem::SetText);
}

QString TListBoxItem::Text() const {
    return FHost ? FHost->Items()->Get(FIndex) : QString();
}

void TListBoxItem::SetText(const QString& text) {
    if (FHost) FHost->Items()->Put(FIndex, text);
}

TObject* TListBoxItem::Data() const {
    return FHost ? FHost->Items()->GetObject(FIndex) : nullptr;
}

void TListBoxItem::SetData(TObject* data) {
    if (FHost) FHost->Items()->PutObject(FIndex, data);
}

void TListBoxItem::SetIndex(int index) {
    if (FHost) FHost->Items()->Move(FIndex, index);
}

bool TListBoxItem::IsSelected() const {
    return FHost && FHost->IsItemSelected(FIndex);
}

void TListBoxItem::SetIsSelected(bool selected) {
    if (!FHost) return;
    // Selecting makes this the current item. Deselecting clears the selection only when this item
    // is the current one; otherwise nothing changes.
    if (selected)
        FHost->SetItemIndex(FIndex);
    else if (FHost->ItemIndex() == FIndex)
        FHost->SetItemIndex(-1);
}

// --- TCustomListBox ---------------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* owner)
    : TPublished(owner, new QListWidget, 200, 200), FItems(Construct<TStringList>()) {
    QListWidget* list = List();
    OnSignal(list, &QListWidget::itemSelectionChanged, [this] { OnChange(this); });
    // Edits to the strings, for example through Items() or a TListBoxItem, reach the widget only
    // through this handler.
    FItems->SetOnChange(TNotifyEvent(this, &TCustomListBox::ItemsChanged));
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::DeclareClass(TDeclare& c) {
    c.Name("TCustomListBox");
    c.Property("ItemIndex", &TCustomListBox::ItemIndex, &TCustomListBox::SetItemIndex).Default(-1);
    c.Property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems);
    c.Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).Default(false);
    c.Property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).Default(false);
    c.Property("OnChange", &TCustomListBox::OnChange, &TCustomListBox::OnChange);
}

QListWidget* TCustomListBox::List() const {
    return static_cast<QListWidget*>(Widget());
}

TStrings* TCustomListBox::Items() const {
    return FItems.get();
}

void TCustomListBox::SetItems(TStrings* items) {
    FItems->Assign(items);
}

void TCustomListBox::ItemsChanged(TObject*) {
    Refill(List(), [this] { OnChange(this); });
}

int TCustomListBox::ItemIndex() const {
    const int row = List()->currentRow();
    // A current row that is not selected, as after clearSelection, reports -1. ItemIndex therefore
    // means the current row only while it is selected.
    return row >= 0 && List()->item(row)->isSelected() ? row : -1;
}

void TCustomListBox::SetItemIndex(int index) {
    QListWidget* list = List();
    // Returning early avoids redoing a selection that is already in place, which would emit the
    // selection signal again.
    if (index == ItemIndex()) return;
    // Out-of-range indices clear both the selection and the current row, so ItemIndex then reads
    // -1.
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
    } else {
        // ClearAndSelect also drops any other rows selected in multi-select mode.
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
}

bool TCustomListBox::IsItemSelected(int index) const {
    const QListWidgetItem* item = List()->item(index);
    return item && item->isSelected();
}

bool TCustomListBox::MultiSelect() const {
    return List()->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TCustomListBox::SetMultiSelect(bool multiSelect) {
    List()->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
}

bool TCustomListBox::Sorted() const {
    return FItems->Sorted();
}

void TCustomListBox::SetSorted(bool sorted) {
    FItems->SetSorted(sorted);
}

void TCustomListBox::Clear() {
    FItems->Clear();
}

void TCustomListBox::SelectAll() {
    if (MultiSelect()) List()->selectAll();
}

void TCustomListBox::ClearSelection() {
    List()->clearSelection();
}

void TCustomListBox::SelectRange(TListBoxItem* item1, TListBoxItem* item2) {
    if (!item1 || !item2) return;
    // The two items may be given in either order: items at 7 and 3 select rows 3 through 7.
    const int from = std::min(item1->Index(), item2->Index()), to = std::max(item1->Index(), item2->Index());
    // Without multi-select, the range collapses to its last row.
    if (!MultiSelect()) {
        SetItemIndex(to);
        return;
    }
    // Rows are added to the existing selection, not replacing it.
    for (int row = from; row <= to; ++row)
        if (QListWidgetItem* item = List()->item(row)) item->setSelected(true);
}

void TCustomListBox::Exchange(TListBoxItem* item1, TListBoxItem* item2) {
    if (item1 && item2) FItems->Exchange(item1->Index(), item2->Index());
}

TListBoxItem* TCustomListBox::ItemByPoint(float x, float y) const {
    // itemAt works in viewport coordinates, while x and y are given relative to the list widget.
    const QPoint at = List()->viewport()->mapFrom(List(), QPointF(x, y).toPoint());
    // A point over no item gives row -1, for which ListItems returns null.
    return ListItems(List()->row(List()->itemAt(at)));
}

void TListBox::DeclareClass(TDeclare& c) {
    c.Name("TListBox");
}

// --- TCustomComboBox --------------------------------------------------------------------------

// A combo box that tells when its list opens and closes.
class TCustomComboBox::TComboWidget : public QComboBox {
public:
    // FControl is the owning control. Orphan clears it so later popup calls reach no destroyed
    // control.
    explicit TComboWidget(TCustomComboBox* control) : FControl(control) {}
    void Orphan() { FControl = nullptr; }
    void showPopup() override {
        // OnDropDown runs before the list opens, so a handler can still change the items it will
        // show.
        if (FControl) SafeCall(FControl, [this] { FControl->OnDropDown(FControl); });
        QComboBox::showPopup();
        // Only a list opened here counts as open, which is what lets hidePopup tell real closings
        // apart.
        FPopupOpen = true;
    }
    // Qt also calls this when the box is hidden or moved to another parent; only a list that
    // was open closes up.
    void hidePopup() override {
        QComboBox::hidePopup();
        // std::exchange reads and clears the flag in one step, so OnCloseUp fires once per
        // opening.
        if (!std::exchange(FPopupOpen, false)) return;
        if (FControl) SafeCall(FControl, [this] { FControl->OnCloseUp(FControl); });
    }

private:
    TCustomComboBox* FControl;
    bool FPopupOpen = false;
};

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TPublished(owner, new TComboWidget(this), 100, 22), FItems(Construct<TStringList>()) {
    QComboBox* combo = Combo();
    // Refill blocks this signal while it rebuilds the items, then reports a lost selection itself.
    OnSignal(combo, &QComboBox::currentIndexChanged, [this](int) { OnChange(this); });
    FItems->SetOnChange(TNotifyEvent(this, &TCustomComboBox::ItemsChanged));
}

TCustomComboBox::~TCustomComboBox() {
    // After this the widget can no longer call back into this control.
    static_cast<TComboWidget*>(Combo())->Orphan();
}

void TCustomComboBox::DeclareClass(TDeclare& c) {
    c.Name("TCustomComboBox");
    c.Property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
    c.Property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems);
    c.Property("OnChange", &TCustomComboBox::OnChange, &TCustomComboBox::OnChange);
    c.Property("OnCloseUp", &TCustomComboBox::OnCloseUp, &TCustomComboBox::OnCloseUp);
    c.Property("OnDropDown", &TCustomComboBox::OnDropDown, &TCustomComboBox::OnDropDown);
}

QComboBox* TCustomComboBox::Combo() const {
    return static_cast<QComboBox*>(Widget());
}

TStrings* TCustomComboBox::Items() const {
    return FItems.get();
}

void TCustomComboBox::SetItems(TStrings* items) {
    FItems->Assign(items);
}

void TCustomComboBox::ItemsChanged(TObject*) {
    Refill(Combo(), [this] { OnChange(this); });
}

int TCustomComboBox::ItemIndex() const {
    return Combo()->currentIndex();
}

void TCustomComboBox::SetItemIndex(int index) {
    // Any index out of range becomes -1, which leaves no entry chosen.
    Combo()->setCurrentIndex(index >= 0 && index < Combo()->count() ? index : -1);
}

void TCustomComboBox::Clear() {
    FItems->Clear();
}

void TCustomComboBox::DropDown() {
    Combo()->showPopup();
}

void TComboBox::DeclareClass(TDeclare& c) {
    c.Name("TComboBox");
}
