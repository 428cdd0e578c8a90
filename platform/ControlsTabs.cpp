/*
 * The tab control keeps the active index in FTabIndex and works out its tabs on demand from its
 * TTabItem children, in child order. SyncTabs makes the Qt tab bar match them (count, captions,
 * current tab), shows only the active page and calls Realign, which puts the bar at the top and
 * every page below it. User picks on the bar come back through TabPicked into SetTabIndex, which
 * fires OnChange; FSyncing keeps the bar's own signals during SyncTabs from counting as picks. Tab
 * items report caption changes to their control.
 */
#include "platform/ControlsTabs.h"

#include "platform/TypeInfo.h"

#include <QTabBar>
#include <utility>

// --- TTabItem ------------------------------------------------------------------------------

TTabItem::TTabItem(TComponent* owner) : TPublished(owner, nullptr, 200, 100) {}

void TTabItem::DeclareClass(TDeclare& c) {
    c.Name("TTabItem");
    c.Property("IsSelected", &TTabItem::IsSelected);
}

bool TTabItem::IsSelected() const {
    auto* tabs = ObjectAs<TTabControl>(Parent());
    // A tab item that is not a child of a tab control is never selected.
    return tabs && tabs->ActiveTab() == this;
}

void TTabItem::ApplyText() {
    // The caption is shown only in the control's tab bar, so the control updates the bar.
    if (auto* tabs = ObjectAs<TTabControl>(Parent())) tabs->TabTextChanged();
}

// --- TTabControl ---------------------------------------------------------------------------

TTabControl::TTabControl(TComponent* owner)
    : TPublished(owner, nullptr, 200, 200), FBar(new QTabBar(Widget())) {
    FBar->setDrawBase(true);
    FBar->setExpanding(false);
    OnSignal(FBar, &QTabBar::currentChanged, [this](int index) { TabPicked(index); });
}

TTabControl::~TTabControl() = default;

void TTabControl::DeclareClass(TDeclare& c) {
    c.Name("TTabControl");
    c.Property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex).Default(-1);
}

// Built afresh on each call; children that are not tab items are skipped, so with children panel,
// tab, tab the tabs have indices 0 and 1.
std::vector<TTabItem*> TTabControl::TabList() const {
    std::vector<TTabItem*> tabs;
    for (TFmxObject* child : ChildList())
        if (auto* tab = ObjectAs<TTabItem>(child)) tabs.push_back(tab);
    return tabs;
}

int TTabControl::TabCount() const {
    return int(TabList().size());
}

TTabItem* TTabControl::Tabs(int index) const {
    const std::vector<TTabItem*> tabs = TabList();
    if (index < 0 || index >= int(tabs.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return tabs[size_t(index)];
}

void TTabControl::SetTabIndex(int index) {
    // The current index and indices outside the tabs are ignored, so OnChange fires only on a real
    // change and -1 can never be set here.
    if (index < 0 || index >= TabCount() || index == FTabIndex) return;
    FTabIndex = index;
    SyncTabs();
    OnChange(this);
}

void TTabControl::SetActiveTab(TTabItem* tab) {
    const std::vector<TTabItem*> tabs = TabList();
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i] == tab) SetTabIndex(int(i));
}

float TTabControl::TabHeight() const {
    return float(FBar->sizeHint().height());
}

void TTabControl::TabTextChanged() {
    SyncTabs();
}

void TTabControl::TabPicked(int index) {
    // SyncTabs's removeTab, addTab and setCurrentIndex make the bar emit currentChanged; ignored
    // while syncing, they cannot re-enter SetTabIndex.
    if (!FSyncing) SetTabIndex(index);
}

void TTabControl::ChildrenChanged() {
    // A control tree that loses the active tab falls back to the first one.
    const int count = TabCount();
    // Example: with three tabs and the third active, removing it gives count 2 and index 1;
    // removing all gives -1, and the first tab added to an empty control gives 0.
    if (FTabIndex >= count) FTabIndex = count - 1;
    if (FTabIndex < 0 && count > 0) FTabIndex = 0;
    inherited::ChildrenChanged();
    SyncTabs();
}

void TTabControl::SyncTabs() {
    // Nothing is synced while the control is being released.
    if (IsReleasing()) return;
    const std::vector<TTabItem*> tabs = TabList();
    {
        // The earlier flag is kept and put back, so a nested sync does not clear the outer one.
        const bool wasSyncing = std::exchange(FSyncing, true);
        // Extra bar tabs go from the end, existing ones are retitled and missing ones added,
        // leaving one bar tab per tab item in the same order.
        while (FBar->count() > int(tabs.size()))
            FBar->removeTab(FBar->count() - 1);
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (int(i) >= FBar->count())
                FBar->addTab(tabs[i]->Text());
            else
                FBar->setTabText(int(i), tabs[i]->Text());
        }
        FBar->setCurrentIndex(FTabIndex);
        FSyncing = wasSyncing;
    }
    for (size_t i = 0; i < tabs.size(); ++i)
        tabs[i]->SetVisible(int(i) == FTabIndex);
    Realign();
}

void TTabControl::Realign() {
    if (IsReleasing()) return;
    const float barHeight = TabHeight();
    // The bar spans the full width at its hinted height; every page gets the rest below it, never
    // a negative height.
    FBar->setGeometry(0, 0, int(Width()), int(barHeight));
    for (TTabItem* tab : TabList())
        tab->SetBounds(0, barHeight, Width(), std::max(Height() - barHeight, 0.0f));
}

void TTabControl::UpdateWidgetGeometry() {
    inherited::UpdateWidgetGeometry();
    // The bar and pages are placed again whenever the control's own geometry changes.
    Realign();
}
