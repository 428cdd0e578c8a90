// Text entry and list controls for scripts. The platform's edits have no brushes of their own
// for text and selection (FontFill and SelectionFill read nil); list items are rows of their
// list, so writes through ListItems have nothing to replace.
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/Strings.h"
#include "script/vuk_iclassesrtti_binder.h"
#include "script/vuk_ievents.h"
#include "script/vuk_iformsrtti_parts.h"

#include <QFontMetricsF>
#include <QLineEdit>

namespace {

// Gives every name in the list the plain notify event class. The edit, the memo and both combo box
// classes use it for their change and drop-down events.
template <typename T>
void Notify(TvukClassBinder<T>& c, std::initializer_list<const char*> events) {
    for (const char* event : events)
        c.Event(QString::fromLatin1(event), vukCreateEvent<TvukNotifyEvent>);
}

// The selection members the edit and the memo share.
template <typename T>
void BindSelection(TvukClassBinder<T>& c) {
    // SelStart and SelLength can be read and written as integers, and script values are converted
    // with AsInteger. SelText gets no setter, so scripts can only read it.
    c.Property(
         "SelStart", "Integer", [](T& self) { return self.SelStart(); },
         [](T& self, const Variant& value) { self.SetSelStart(value.AsInteger()); })
        .Property(
            "SelLength", "Integer", [](T& self) { return self.SelLength(); },
            [](T& self, const Variant& value) { self.SetSelLength(value.AsInteger()); })
        .Property("SelText", "string", [](T& self) { return self.SelText(); });
}
// Both getters return the integer 0 and no setter is given, so a script's assignment to either
// brush has nothing to call.
template <typename T>
void BindFills(TvukClassBinder<T>& c) {
    c.Property("FontFill", "TBrush", [](T&) { return 0; }).Property("SelectionFill", "TBrush", [](T&) {
        return 0;
    });
}
// Only the memo uses this helper. BindEdit registers the same five methods on the edit one by one.
template <typename T>
void BindClipboard(TvukClassBinder<T>& c) {
    c.Method("procedure CopyToClipboard()", [](T& self, TvukArgs&) { self.CopyToClipboard(); })
        .Method("procedure PasteFromClipboard()", [](T& self, TvukArgs&) { self.PasteFromClipboard(); })
        .Method("procedure CutToClipboard()", [](T& self, TvukArgs&) { self.CutToClipboard(); })
        .Method("procedure ClearSelection()", [](T& self, TvukArgs&) { self.ClearSelection(); })
        .Method("procedure SelectAll()", [](T& self, TvukArgs&) { self.SelectAll(); });
}

// Where the character at `position` starts, in the edit's coordinates.
float CharX(const TCustomEdit& edit, int position) {
    // CharX requires that the edit's widget is a QLineEdit. It measures displayText, the text as
    // the widget shows it, and adds the left text margin. A negative position is clamped to 0 and
    // gives just the margin. A position past the end measures the whole text, because left() then
    // returns all of it. For example, with margin 2 and text "abc", position 2 gives 2 plus the
    // advance of "ab".
    auto* line = static_cast<QLineEdit*>(edit.Widget());
    const QString shown = line->displayText().left(std::max(position, 0));
    return float(line->textMargins().left() + QFontMetricsF(line->font()).horizontalAdvance(shown));
}

// Binds the edit with TStyledControl as its ancestor. TEdit is then bound with nothing of its own.
// The edit has no fields for ShowCaret and Typing, so these are kept through vukRememberProperty.
// Until a script writes them, reads return the fallbacks true and false.
void BindEdit(TvukScript* script) {
    using E = TCustomEdit;
    TvukClassBinder<E> c(script, QStringLiteral("TStyledControl"));
    c.Method("procedure ClearSelection()", [](E& self, TvukArgs&) { self.ClearSelection(); })
        .Method("procedure CopyToClipboard()", [](E& self, TvukArgs&) { self.CopyToClipboard(); })
        .Method("procedure CutToClipboard()", [](E& self, TvukArgs&) { self.CutToClipboard(); })
        .Method("procedure PasteFromClipboard()", [](E& self, TvukArgs&) { self.PasteFromClipboard(); })
        .Method("procedure SelectAll()", [](E& self, TvukArgs&) { self.SelectAll(); })
        .Method("function GetCharX(a: Integer): Single",
                [](E& self, TvukArgs& a) { return CharX(self, a.Int(0)); })
        .Method("function ContentRect(): TvukRectF", [](E& self, TvukArgs&) { return self.LocalRect(); })
        .Property(
            "CaretPosition", "Integer", [](E& self) { return self.CaretPosition(); },
            [](E& self, const Variant& value) { self.SetCaretPosition(value.AsInteger()); });
    BindSelection(c);
    c.Property(
         "MaxLength", "Integer", [](E& self) { return self.MaxLength(); },
         [](E& self, const Variant& value) { self.SetMaxLength(value.AsInteger()); })
        .Property(
            "ShowCaret", "Boolean",
            [](E& self) { return vukRememberedProperty(self, QStringLiteral("ShowCaret"), Variant(true)); },
            [](E& self, const Variant& value) {
                // The value is converted to a Boolean before it is stored, so a later read gives a
                // Boolean whatever the script assigned.
                vukRememberProperty(self, QStringLiteral("ShowCaret"), Variant(value.AsBoolean()));
            });
    BindFills(c);
    c.Property(
         "FilterChar", "string", [](E& self) { return self.FilterChar(); },
         [](E& self, const Variant& value) { self.SetFilterChar(value.AsString()); })
        .Property(
            "Typing", "Boolean",
            [](E& self) { return vukRememberedProperty(self, QStringLiteral("Typing"), Variant(false)); },
            [](E& self, const Variant& value) {
                vukRememberProperty(self, QStringLiteral("Typing"), Variant(value.AsBoolean()));
            });
    // OnTyping is registered for the edit only. The memo below gets just the two change events.
    Notify(c, {"OnChange", "OnChangeTracking", "OnTyping"});
    TvukClassBinder<TEdit>(script, QStringLiteral("TCustomEdit"));
}

// The memo names TScrollBox as its ancestor, which vukBindTextControls registers first. It takes
// the clipboard, selection and fill members from the shared helpers rather than from the edit.
void BindMemo(TvukScript* script) {
    TvukClassBinder<TMemo> c(script, QStringLiteral("TScrollBox"));
    BindClipboard(c);
    c.Method("procedure GoToTextEnd()", [](TMemo& self, TvukArgs&) { self.GoToTextEnd(); })
        .Method("procedure GoToTextBegin()", [](TMemo& self, TvukArgs&) { self.GoToTextBegin(); })
        .Method("procedure GotoLineEnd()", [](TMemo& self, TvukArgs&) { self.GoToLineEnd(); })
        .Method("procedure GoToLineBegin()", [](TMemo& self, TvukArgs&) { self.GoToLineBegin(); })
        .Method("procedure UnDo()", [](TMemo& self, TvukArgs&) { self.UnDo(); });
    BindSelection(c);
    BindFills(c);
    Notify(c, {"OnChange", "OnChangeTracking"});
}

// The members list and combo boxes share: ListItems, Count, Selected, Items and ItemIndex.
template <typename T>
void BindItems(TvukClassBinder<T>& c) {
    // The ListItems setter takes its arguments and does nothing. Count and Selected have no setter
    // at all. Items is converted through vukObjectOf with the TStrings class, and that result is
    // passed on to SetItems.
    c.IndexProperty(
         "ListItems", "Integer", "TListBoxItem",
         [](T& self, TvukArgs& a) { return self.ListItems(a.Int(0)); }, [](T&, TvukArgs&, const Variant&) {})
        .Property("Count", "Integer", [](T& self) { return self.Count(); })
        .Property("Selected", "TListBoxItem", [](T& self) { return self.Selected(); })
        .Property(
            "Items", "TStrings", [](T& self) { return self.Items(); },
            [](T& self, const Variant& value) {
                // The strings are copied into the control's list.
                self.SetItems(static_cast<TStrings*>(vukObjectOf(value, TStrings::StaticClass())));
            })
        .Property(
            "ItemIndex", "Integer", [](T& self) { return self.ItemIndex(); },
            [](T& self, const Variant& value) { self.SetItemIndex(value.AsInteger()); });
}

// Moves the source item to the destination item's place; false when there is nothing to move.
bool DragChange(TCustomListBox& list, TListBoxItem* source, TListBoxItem* destination) {
    // If either item is missing, or both are the same item, the list is left untouched and the
    // script gets false.
    if (!source || !destination || source == destination) return false;
    // Both positions come from the items' own Index values. The list's strings then move the entry
    // from the source position to the destination position.
    list.Items()->Move(source->Index(), destination->Index());
    return true;
}

void BindLists(TvukScript* script) {
    using L = TCustomListBox;
    // Data is a pair: the setter passes the object to vukRememberObject before storing it with
    // SetData. The getter maps the stored pointer back with vukHandleOfStored, so a change to one
    // side has to keep the other in step.
    TvukClassBinder<TListBoxItem>(script, QStringLiteral("TTextControl"))
        .Property(
            "Data", "TObject", [](TListBoxItem& self) { return vukHandleOfStored(self.Data()); },
            [](TListBoxItem& self, const Variant& value) {
                TObject* data = vukObjectOf(value);
                vukRememberObject(data);
                self.SetData(data);
            })
        .Property(
            "Index", "Integer", [](TListBoxItem& self) { return self.Index(); },
            [](TListBoxItem& self, const Variant& value) { self.SetIndex(value.AsInteger()); });

    // DragChange reads its items with Obj, as pointers that its guard checks for null.
    // SelectRange, Exchange, AddObject, InsertObject and RemoveObject read theirs with Ref and
    // pass the addresses on.
    TvukClassBinder<L> list(script, QStringLiteral("TScrollBox"));
    list.Method("procedure Clear()", [](L& self, TvukArgs&) { self.Clear(); })
        .Method("function DragChange(SourceItem: TListBoxItem; DestItem: TListBoxItem): Boolean",
                [](L& self, TvukArgs& a) {
                    return DragChange(self, a.Obj<TListBoxItem>(0), a.Obj<TListBoxItem>(1));
                })
        .Method("procedure SelectAll()", [](L& self, TvukArgs&) { self.SelectAll(); })
        .Method("procedure ClearSelection()", [](L& self, TvukArgs&) { self.ClearSelection(); })
        .Method(
            "procedure SelectRange(Item1: TListBoxItem; Item2: TListBoxItem)",
            [](L& self, TvukArgs& a) { self.SelectRange(&a.Ref<TListBoxItem>(0), &a.Ref<TListBoxItem>(1)); })
        .Method("function ItemByPoint(X: Single; Y: Single): TListBoxItem",
                [](L& self, TvukArgs& a) { return self.ItemByPoint(float(a.Float(0)), float(a.Float(1))); })
        .Method("function ItemByIndex(Idx: Integer): TListBoxItem",
                [](L& self, TvukArgs& a) { return self.ItemByIndex(a.Int(0)); })
        .Method("procedure Exchange(Item1: TListBoxItem; Item2: TListBoxItem)",
                [](L& self, TvukArgs& a) { self.Exchange(&a.Ref<TListBoxItem>(0), &a.Ref<TListBoxItem>(1)); })
        .Method("procedure AddObject(AObject: TFmxObject)",
                [](L& self, TvukArgs& a) { self.AddObject(&a.Ref<TFmxObject>(0)); })
        .Method("procedure InsertObject(Index: Integer; AObject: TFmxObject)",
                [](L& self, TvukArgs& a) { self.InsertObject(a.Int(0), &a.Ref<TFmxObject>(1)); })
        .Method("procedure RemoveObject(AObject: TFmxObject)",
                [](L& self, TvukArgs& a) { self.RemoveObject(&a.Ref<TFmxObject>(0)); });
    // The shared item members are added after the methods above. TListBox is then registered with
    // the custom list box as its ancestor and nothing of its own.
    BindItems(list);
    TvukClassBinder<TListBox>(script, QStringLiteral("TCustomListBox"));

    using B = TCustomComboBox;
    // The combo box descends from TStyledControl, not from the scroll box. Its Clear and DropDown
    // are declared without parentheses.
    TvukClassBinder<B> combo(script, QStringLiteral("TStyledControl"));
    combo.Method("procedure Clear", [](B& self, TvukArgs&) { self.Clear(); })
        .Method("procedure DropDown", [](B& self, TvukArgs&) { self.DropDown(); });
    BindItems(combo);
    Notify(combo, {"OnDropDown", "OnCloseUp"});
    // TComboBox adds OnChange to the OnDropDown and OnCloseUp events it inherits.
    TvukClassBinder<TComboBox> comboBox(script, QStringLiteral("TCustomComboBox"));
    Notify(comboBox, {"OnChange"});
}

} // namespace

// The scroll box is registered before BindMemo and BindLists because both name it as an ancestor.
// The edit, memo and lists then follow in that order.
void vukBindTextControls(TvukScript* script) {
    // The memo and the list box name the scroll box as their ancestor.
    TvukClassBinder<TScrollBox>(script, QStringLiteral("TStyledControl"));
    BindEdit(script);
    BindMemo(script);
    BindLists(script);
}
