#pragma once
// Controls that list items: the list box and the combo box. `Items` holds the texts (and the
// objects attached to them); the widget follows every change of it. `ItemIndex` is the
// selected item, -1 for none.
#include "platform/Controls.h"

class QListWidget;
class QComboBox;
class TStringList;
class TStrings;
class TListBoxItem;

// What list items see of the control that lists them.
class TItemsHost {
public:
    virtual ~TItemsHost() = default;
    virtual TStrings* Items() const = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual bool IsItemSelected(int index) const = 0;

    // The item object of a row, made on first use; nullptr outside the list. Item objects go
    // when the items change.
    TListBoxItem* ListItems(int index) const;
    int Count() const;
    // The selected item, or nullptr.
    TListBoxItem* Selected() const;

protected:
    // Fills the widget (a list or combo box) with the items again, keeping the selected row
    // while it exists; `selectionLost` runs when it does not.
    template <typename Widget, typename Lost>
    void Refill(Widget* widget, Lost&& selectionLost);

private:
    mutable std::vector<TObjectPtr<TListBoxItem>> FItemObjects;
};

// One row of a list: its text, the object attached to it, its index and selection.
class TListBoxItem : public TPublished<TListBoxItem, TPersistent> {
public:
    TListBoxItem();
    TListBoxItem(TItemsHost* host, int index);
    static void DeclareClass(TDeclare& c);

    QString Text() const;
    void SetText(const QString& text);
    TObject* Data() const;
    void SetData(TObject* data);
    int Index() const { return FIndex; }
    // Moves the row to `index`.
    void SetIndex(int index);
    bool IsSelected() const;
    void SetIsSelected(bool selected);

private:
    TItemsHost* FHost = nullptr;
    int FIndex = -1;
};

class TCustomListBox : public TPublished<TCustomListBox, TStyledControl>, public TItemsHost {
public:
    explicit TCustomListBox(TComponent* owner = nullptr);
    ~TCustomListBox() override;
    static void DeclareClass(TDeclare& c);

    TStrings* Items() const override;
    void SetItems(TStrings* items);
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    bool IsItemSelected(int index) const override;
    bool MultiSelect() const;
    void SetMultiSelect(bool multiSelect);
    bool Sorted() const;
    void SetSorted(bool sorted);

    void Clear();
    void SelectAll();
    void ClearSelection();
    void SelectRange(TListBoxItem* item1, TListBoxItem* item2);
    void Exchange(TListBoxItem* item1, TListBoxItem* item2);
    TListBoxItem* ItemByIndex(int index) const { return ListItems(index); }
    // The item at the point (local coordinates), or nullptr.
    TListBoxItem* ItemByPoint(float x, float y) const;

    // After the selection changed.
    TNotifyEvent OnChange;

private:
    QListWidget* List() const;
    void ItemsChanged(TObject*);

    TObjectPtr<TStringList> FItems;
};

class TListBox : public TPublished<TListBox, TCustomListBox> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};

class TCustomComboBox : public TPublished<TCustomComboBox, TStyledControl>, public TItemsHost {
public:
    explicit TCustomComboBox(TComponent* owner = nullptr);
    ~TCustomComboBox() override;
    static void DeclareClass(TDeclare& c);

    TStrings* Items() const override;
    void SetItems(TStrings* items);
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    bool IsItemSelected(int index) const override { return index >= 0 && index == ItemIndex(); }

    void Clear();
    // Opens the list.
    void DropDown();

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

private:
    class TComboWidget;
    QComboBox* Combo() const;
    void ItemsChanged(TObject*);

    TObjectPtr<TStringList> FItems;
};

class TComboBox : public TPublished<TComboBox, TCustomComboBox> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
