#pragma once
// Two controls of the designer window that the GUI layer lacks: the page tab strip
// `TqorDesignerTabs` (over a QTabBar) and the main menu bar `TqorDesignerMenuBar` (over a
// QMenuBar, showing the `TMenuItem` trees below it).
//
//     auto* tabs = Construct<TqorDesignerTabs>(form);
//     tabs->OnChanging = [&] { return mayLeave; };   // false keeps the current tab
//     tabs->OnChange = [&](int index) { ... };
//     tabs->AddTab("Code");
//
//     auto* bar = Construct<TqorDesignerMenuBar>(form);
//     auto* file = bar->AddMenu("File");               // a TMenuItem; add items below it
#include "platform/Menus.h"

#include <functional>

class QMenu;
class QMenuBar;
class QTabBar;

class TqorDesignerTabs : public TPublished<TqorDesignerTabs, TStyledControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDesignerTabs(TComponent* owner = nullptr);

    int Count() const;
    int TabIndex() const;
    // Selects the tab without asking OnChanging; OnChange runs when the index changes.
    void SetTabIndex(int index);
    QString TabText(int index) const;
    void SetTabText(int index, const QString& text);
    void AddTab(const QString& text);
    void Clear();
    // While set, changes by code do not reach OnChange.
    bool Updating = false;

    // Asked before the user leaves a tab; false keeps it.
    std::function<bool()> OnChanging;
    std::function<void(int)> OnChange;

private:
    QTabBar* Bar() const;
    int FLastIndex = -1;
};

class TqorDesignerMenuBar : public TPublished<TqorDesignerMenuBar, TStyledControl> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorDesignerMenuBar(TComponent* owner = nullptr);

    // A top-level menu; its items are TMenuItem children of it.
    TMenuItem* AddMenu(const QString& text);
    // Builds the Qt menus again from the items (texts, states); each menu is also rebuilt
    // just before it opens.
    void Rebuild();
    // A key sequence ("Ctrl+S") for an item; works while the menu bar's window is active.
    void SetShortCut(TMenuItem* item, const QString& keys);

private:
    QMenuBar* Bar() const;
    void Fill(QMenu* menu, TMenuItem* parent);
    QList<TMenuItem*> FMenus;
    QHash<TMenuItem*, QString> FShortCuts;
};
