#pragma once
// Popup menus: a `TPopupMenu` holds `TMenuItem` children (in order) and shows them as a Qt menu
// at a screen position. The designer's component editors fill a popup menu with items whose
// tags say what each one does.
//
//     TPopupMenu* menu = Construct<TPopupMenu>(form);
//     auto* item = Construct<TMenuItem>(menu);
//     item->SetText(QStringLiteral("Auto width"));
//     menu->AddObject(item);
//     menu->Popup(x, y);     // runs the picked item's Click
//
// An item with the text "-" is a separator; an item holding items opens them as a submenu.
#include "platform/Controls.h"

class TMenuItem : public TPublished<TMenuItem, TFmxObject> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }
    bool IsChecked() const { return FIsChecked; }
    void SetIsChecked(bool value) { FIsChecked = value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value) { FEnabled = value; }
    // A hidden item is left out of the menu.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    // The menu items below this one (a submenu), in order.
    int ItemsCount() const;
    TMenuItem* Items(int index) const;
    // Runs OnClick.
    void Click();

    TNotifyEvent OnClick;

private:
    QString FText;
    bool FIsChecked = false;
    bool FEnabled = true;
    bool FVisible = true;
};

class TPopupMenu : public TPublished<TPopupMenu, TFmxObject> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;

    int ItemsCount() const;
    // The menu items among the children, in order; EListError outside them.
    TMenuItem* Items(int index) const;
    // Shows the items at the screen position and waits; the picked item's Click runs. Without
    // a screen (headless service) it shows nothing.
    void Popup(float x, float y);
};
