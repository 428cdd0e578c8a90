#pragma once
// The tab control: a row of tabs over a page area. Each `TTabItem` child is one tab (its Text
// is the caption) and the page shown below the row while that tab is active; the other pages
// are hidden. Controls put on a tab item appear on its page.
//
//     auto* tabs = Construct<TTabControl>(form);
//     tabs->SetParent(form);
//     auto* first = Construct<TTabItem>(tabs);
//     first->SetText("Data");
//     first->SetParent(tabs);            // the first tab becomes the active one
//     tabs->OnChange = TNotifyEvent(...); // after the user or code picked another tab
#include "platform/Controls.h"

class QTabBar;

class TTabItem : public TPublished<TTabItem, TTextControl> {
public:
    explicit TTabItem(TComponent* owner = nullptr);
    static void DeclareClass(TDeclare& c);

    bool IsSelected() const;

protected:
    void ApplyText() override;
};

class TTabControl : public TPublished<TTabControl, TStyledControl> {
public:
    explicit TTabControl(TComponent* owner = nullptr);
    ~TTabControl() override;
    static void DeclareClass(TDeclare& c);

    int TabCount() const;
    // EListError "List index out of bounds (%d)" outside the tabs.
    TTabItem* Tabs(int index) const;
    // The active tab, -1 without tabs. Another index within the tabs activates that tab and
    // fires OnChange; an index outside them is ignored.
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int index);
    TTabItem* ActiveTab() const { return FTabIndex < 0 ? nullptr : Tabs(FTabIndex); }
    void SetActiveTab(TTabItem* tab);
    // The height of the row of tabs.
    float TabHeight() const;

    // After the active tab changed.
    TNotifyEvent OnChange;

    // A tab's caption changed.
    void TabTextChanged();

protected:
    void ChildrenChanged() override;
    void Realign() override;
    void UpdateWidgetGeometry() override;

private:
    std::vector<TTabItem*> TabList() const;
    // Shows the captions and the active page.
    void SyncTabs();
    void TabPicked(int index);

    QTabBar* FBar; // owned by the widget
    int FTabIndex = -1;
    bool FSyncing = false;
};
