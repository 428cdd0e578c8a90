/*
 * A one-line combo edit whose text belongs to the control and whose list only offers texts to copy
 * into it. The widget's signals feed three private paths: typing goes through UserEdited and
 * reports OnChangeTracking only, while Return and a picked item go through EditingFinished.
 * EditingFinished reports OnChange only when the text differs from FReported. Code-set text goes
 * through ApplyText, which reports both events at once. FollowText runs after every text change so
 * that FItemIndex and the list's mark match the text.
 */
#include "platform/ControlsComboEdit.h"

#include "platform/Strings.h"

#include <QComboBox>
#include <QLineEdit>

TComboEdit::TComboEdit(TComponent* owner)
    : TPublished(owner, new QComboBox, 100, 22), FItems(Construct<TStringList>()) {
    QComboBox* combo = Combo();
    combo->setEditable(true);
    // Return finishes the text; it does not add it to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // textEdited comes only from typing, so text shown by code never reaches UserEdited; activated
    // comes only when the user picks from the list.
    OnSignal(combo->lineEdit(), &QLineEdit::textEdited, [this](const QString& text) { UserEdited(text); });
    OnSignal(combo->lineEdit(), &QLineEdit::returnPressed, [this] { EditingFinished(); });
    OnSignal(combo, &QComboBox::activated, [this](int index) { ItemPicked(index); });
    FItems->SetOnChange(TNotifyEvent(this, &TComboEdit::ItemsChanged));
}

TComboEdit::~TComboEdit() = default;

void TComboEdit::DeclareClass(TDeclare& c) {
    c.Name("TComboEdit");
    c.Property("ItemIndex", &TComboEdit::ItemIndex, &TComboEdit::SetItemIndex).Default(-1).Stored(false);
    c.Property("Items", &TComboEdit::Items, &TComboEdit::SetItems);
    c.Property("OnChange", &TComboEdit::OnChange, &TComboEdit::OnChange);
    c.Property("OnChangeTracking", &TComboEdit::OnChangeTracking, &TComboEdit::OnChangeTracking);
}

QComboBox* TComboEdit::Combo() const {
    return static_cast<QComboBox*>(Widget());
}

TStrings* TComboEdit::Items() const {
    return FItems.get();
}

void TComboEdit::SetItems(TStrings* items) {
    FItems->Assign(items);
}

// Signals are blocked because clearing the list would also clear the edit text and emit changes;
// the control's text is put back afterwards and the index is looked up again in the new list.
void TComboEdit::ItemsChanged(TObject*) {
    QComboBox* combo = Combo();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(FItems->ToStringList());
    combo->setEditText(Text());
    FollowText();
}

void TComboEdit::SetItemIndex(int index) {
    // Here ItemIndex becomes -1, but neither the text nor the widget changes.
    if (index < 0 || index >= FItems->Count()) {
        FItemIndex = -1;
        return;
    }
    // Going through SetText runs ApplyText, so both change events fire and FollowText sets
    // FItemIndex, for example to the first of two equal items.
    SetText(FItems->Get(index));
}

void TComboEdit::DropDown() {
    Combo()->showPopup();
}

void TComboEdit::FollowText() {
    FItemIndex = FItems->IndexOf(Text());
    // The list's own index only marks the item: -1 would clear the edit.
    if (FItemIndex >= 0 && Combo()->currentIndex() != FItemIndex) {
        const QSignalBlocker quiet(Combo());
        Combo()->setCurrentIndex(FItemIndex);
        Combo()->setEditText(Text());
    }
}

void TComboEdit::ApplyText() {
    {
        const QSignalBlocker quiet(Combo());
        Combo()->setEditText(Text());
    }
    FollowText();
    // Recording the text here keeps a later Return or focus loss with the same text from reporting
    // OnChange twice.
    FReported = Text();
    // A handler may free this control, so OnChange runs only if it is still alive.
    const TAlive alive(this);
    OnChangeTracking(this);
    if (alive) OnChange(this);
}

void TComboEdit::UserEdited(const QString& text) {
    TextFromWidget(text);
    FollowText();
    OnChangeTracking(this);
}

void TComboEdit::ItemPicked(int index) {
    if (index < 0 || index >= FItems->Count()) return;
    TextFromWidget(FItems->Get(index));
    FollowText();
    const TAlive alive(this);
    OnChangeTracking(this);
    if (alive) EditingFinished();
}

void TComboEdit::EditingFinished() {
    // The same text as last reported means nothing finished changing, for example Return pressed
    // twice in a row.
    if (Text() == FReported) return;
    FReported = Text();
    OnChange(this);
}

void TComboEdit::DoExit() {
    const TAlive alive(this);
    EditingFinished();
    if (alive) inherited::DoExit();
}
