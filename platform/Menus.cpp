// Popup menus over QMenu.
#include "platform/Menus.h"

#include "platform/Interaction.h"
#include "platform/TypeInfo.h"

#include <QAction>
#include <QMenu>

// Publishes the item's properties with their default values.
void TMenuItem::DeclareClass(TDeclare& c) {
    c.Name("TMenuItem");
    c.Property("Text", &TMenuItem::Text, &TMenuItem::SetText);
    c.Property("IsChecked", &TMenuItem::IsChecked, &TMenuItem::SetIsChecked).Default(false);
    c.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    c.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    c.Property("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick);
}

void TMenuItem::Click() {
    OnClick(this);
}

namespace {

// Counts only children that are menu items; other children are skipped.
int MenuItemCount(const TFmxObject* parent) {
    int count = 0;
    for (TFmxObject* child : parent->ChildList())
        if (ObjectAs<TMenuItem>(child)) ++count;
    return count;
}

// Indexes count menu items only. For children [label, A, B], index 1 gives B. Raises the same
// EListError as TList.
TMenuItem* MenuItemAt(const TFmxObject* parent, int index) {
    int i = 0;
    for (TFmxObject* child : parent->ChildList())
        if (auto* item = ObjectAs<TMenuItem>(child); item && i++ == index) return item;
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void AddMenuItems(QMenu& menu, const TFmxObject* parent) {
    // The count is taken again on each pass, and MenuItemAt walks the children from the start each
    // time.
    for (int i = 0; i < MenuItemCount(parent); ++i) {
        TMenuItem* item = MenuItemAt(parent, i);
        if (!item->Visible()) continue;
        if (item->Text() == u"-") {
            menu.addSeparator();
            continue;
        }
        // An item with children becomes a submenu, filled recursively. Its own OnClick is never
        // offered.
        if (item->ItemsCount() > 0) {
            QMenu* submenu = menu.addMenu(item->Text());
            submenu->setEnabled(item->Enabled());
            AddMenuItems(*submenu, item);
            continue;
        }
        QAction* action = menu.addAction(item->Text());
        // Only a checked item is checkable, so unchecked items show no check box.
        action->setCheckable(item->IsChecked());
        action->setChecked(item->IsChecked());
        action->setEnabled(item->Enabled());
        // The action stores the item's handle, not a pointer, so Popup can look the item up again
        // after the menu closes.
        action->setData(item->ObjectHandle());
    }
}

} // namespace

int TMenuItem::ItemsCount() const {
    return MenuItemCount(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    return MenuItemAt(this, index);
}

void TPopupMenu::DeclareClass(TDeclare& c) {
    c.Name("TPopupMenu");
}

int TPopupMenu::ItemsCount() const {
    return MenuItemCount(this);
}

TMenuItem* TPopupMenu::Items(int index) const {
    return MenuItemAt(this, index);
}

void TPopupMenu::Popup(float x, float y) {
    // Without a screen nobody could pick an item: the menu would wait for ever.
    if (!dynamic_cast<TGuiInteraction*>(&Interaction())) return;
    QMenu menu;
    AddMenuItems(menu, this);
    // Blocks until the user picks or dismisses; dismissing returns null.
    QAction* picked = menu.exec(QPoint(qRound(x), qRound(y)));
    // The item may have gone while the menu was open.
    if (picked)
        if (auto* item = ObjectFromHandle<TMenuItem>(picked->data().toInt()))
            SafeCall(item, [&] { item->Click(); });
}
