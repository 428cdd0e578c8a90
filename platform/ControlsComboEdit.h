#pragma once
// TComboEdit: a one-line edit with a drop-down list of texts to pick from. The text is the
// user's to type; picking an item puts the item's text into it. `Items` holds the texts;
// `ItemIndex` is the first item equal to the text, -1 when none is.
//
// Change events as the edit's: OnChangeTracking follows every change of the text, OnChange a
// finished change (a text set by code, an item picked, Return, or the focus leaving).
#include "platform/Controls.h"

class QComboBox;
class TStringList;
class TStrings;

class TComboEdit : public TPublished<TComboEdit, TTextControl> {
public:
    explicit TComboEdit(TComponent* owner = nullptr);
    ~TComboEdit() override;
    static void DeclareClass(TDeclare& c);

    TStrings* Items() const;
    void SetItems(TStrings* items);
    int ItemIndex() const { return FItemIndex; }
    // Shows the item's text; an index outside the list selects none and keeps the text.
    void SetItemIndex(int index);
    // Opens the list.
    void DropDown();

    void DoExit() override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeTracking;

protected:
    void ApplyText() override;

private:
    QComboBox* Combo() const;
    void ItemsChanged(TObject*);
    void UserEdited(const QString& text);
    void ItemPicked(int index);
    void EditingFinished();
    // ItemIndex after the text changed; the list marks the item.
    void FollowText();

    TObjectPtr<TStringList> FItems;
    int FItemIndex = -1;
    QString FReported; // the text OnChange last reported
};
