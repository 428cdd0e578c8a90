// TqorDesignerTabs and TqorDesignerMenuBar: the designer's tab strip and menu bar.
#include "designer/qorDesgn_controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>

// ---- tabs

void TqorDesignerTabs::DeclareClass(TDeclare& c) {
    c.Name("TqorDesignerTabs");
}

TqorDesignerTabs::TqorDesignerTabs(TComponent* owner) : TPublished(owner, new QTabBar, 200, 24) {
    QTabBar* bar = Bar();
    bar->setExpanding(false);
    bar->setDrawBase(false);
    // The handler is skipped when the bar reports the index it already has. A user's change away
    // from an existing tab asks OnChanging first; changes made while Updating is set, or made from
    // no tab (old index -1), do not ask.
    OnSignal(bar, &QTabBar::currentChanged, [this](int index) {
        if (index == FLastIndex) return;
        const int old = FLastIndex;
        if (!Updating && old >= 0 && OnChanging && !OnChanging()) {
            // Refused: back to the tab that was shown, without telling anyone.
            const QSignalBlocker block(Bar());
            Bar()->setCurrentIndex(old);
            return;
        }
        // The index is recorded even while Updating is set, but only a change made without
        // Updating reaches OnChange.
        FLastIndex = index;
        if (!Updating && OnChange) OnChange(index);
    });
}

QTabBar* TqorDesignerTabs::Bar() const {
    return static_cast<QTabBar*>(Widget());
}

int TqorDesignerTabs::Count() const {
    return Bar()->count();
}

int TqorDesignerTabs::TabIndex() const {
    return Bar()->currentIndex();
}

void TqorDesignerTabs::SetTabIndex(int index) {
    if (index == Bar()->currentIndex()) return;
    // std::exchange keeps the previous Updating value and restores it at the end, so a call made
    // while Updating is already set leaves it set.
    const bool was = std::exchange(Updating, true);
    Bar()->setCurrentIndex(index);
    // The index is read back from the bar instead of taken from the argument, so FLastIndex always
    // matches what the bar shows.
    FLastIndex = Bar()->currentIndex();
    Updating = was;
}

QString TqorDesignerTabs::TabText(int index) const {
    return Bar()->tabText(index);
}

void TqorDesignerTabs::SetTabText(int index, const QString& text) {
    Bar()->setTabText(index, text);
}

void TqorDesignerTabs::AddTab(const QString& text) {
    // Adding a tab can change the current index, for example the first tab becomes current;
    // Updating keeps that from reaching OnChanging and OnChange.
    const bool was = std::exchange(Updating, true);
    Bar()->addTab(text);
    FLastIndex = Bar()->currentIndex();
    Updating = was;
}

void TqorDesignerTabs::Clear() {
    const bool was = std::exchange(Updating, true);
    while (Bar()->count() > 0)
        Bar()->removeTab(Bar()->count() - 1);
    // With -1 as the last index, the next tab to become current skips OnChanging, because the
    // handler only asks when the old index is 0 or above.
    FLastIndex = -1;
    Updating = was;
}

// ---- menu bar

void TqorDesignerMenuBar::DeclareClass(TDeclare& c) {
    c.Name("TqorDesignerMenuBar");
}

TqorDesignerMenuBar::TqorDesignerMenuBar(TComponent* owner) : TPublished(owner, new QMenuBar, 400, 22) {
    // Qt is told not to use a native menu bar, so the bar stays inside the designer window instead
    // of moving to a platform-wide menu bar.
    Bar()->setNativeMenuBar(false);
}

QMenuBar* TqorDesignerMenuBar::Bar() const {
    return static_cast<QMenuBar*>(Widget());
}

TMenuItem* TqorDesignerMenuBar::AddMenu(const QString& text) {
    // The menu is owned by the bar and recorded in FMenus; it appears only after Rebuild.
    auto* menu = Construct<TMenuItem>(this);
    menu->SetText(text);
    FMenus.append(menu);
    return menu;
}

void TqorDesignerMenuBar::SetShortCut(TMenuItem* item, const QString& keys) {
    FShortCuts.insert(item, keys);
}

void TqorDesignerMenuBar::Fill(QMenu* menu, TMenuItem* parent) {
    // The menu is cleared first because Fill runs again each time the menu opens.
    menu->clear();
    for (int i = 0; i < parent->ItemsCount(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible()) continue;
        // An item whose text is "-" becomes a separator. Items that have children become submenus,
        // filled recursively.
        if (item->Text() == u"-") {
            menu->addSeparator();
            continue;
        }
        if (item->ItemsCount() > 0) {
            QMenu* submenu = menu->addMenu(item->Text());
            submenu->setEnabled(item->Enabled());
            Fill(submenu, item);
            continue;
        }
        QAction* action = menu->addAction(item->Text());
        // An action is checkable only while its item is checked, so only checked items show a
        // mark.
        action->setCheckable(item->IsChecked());
        action->setChecked(item->IsChecked());
        action->setEnabled(item->Enabled());
        if (auto keys = FShortCuts.constFind(item); keys != FShortCuts.constEnd())
            action->setShortcut(QKeySequence(*keys));
        // The handle is captured instead of the item pointer and is looked up when the action
        // fires, so an item that was freed in the meantime is simply not clicked.
        const int handle = item->ObjectHandle();
        QObject::connect(action, &QAction::triggered, action, [handle](bool) {
            // The item may have gone while the menu was open.
            if (auto* live = ObjectFromHandle<TMenuItem>(handle)) SafeCall(live, [live] { live->Click(); });
        });
    }
}

void TqorDesignerMenuBar::Rebuild() {
    QMenuBar* bar = Bar();
    // Clearing the bar also removes the menus it built before, together with their aboutToShow
    // connections, because those connections use each menu as their context.
    bar->clear();
    for (TMenuItem* top : FMenus) {
        if (!top->Visible()) continue;
        QMenu* menu = bar->addMenu(top->Text());
        Fill(menu, top);
        // Each opening refills the menu, so visibility, text, enabled and checked changes made
        // since Rebuild are shown.
        QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, top] { Fill(menu, top); });
    }
}
