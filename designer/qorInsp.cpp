// The object inspector: its controls, the selection it inspects, its rows and their layout.
#include "designer/qorInsp.h"

#include "designer/qorPopupForm.h"
#include "foundation/qorRes.h"
#include "platform/ControlsFit.h"
#include "report/qorClass.h"

#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>
#include <cmath>

namespace {

// Script events are string properties whose type is named "Tqor...Event".
bool IsEventRow(TqorPropertyItem* item) {
    // Event rows are told from other rows by the name of the property's type alone.
    const QString type = item->Editor()->GetPropInfo()->PropType()->Name();
    return type.startsWith(u"Tqor", Qt::CaseInsensitive) && type.endsWith(u"Event", Qt::CaseInsensitive);
}

// The control is owned by `owner`, which frees it, while `parent` only places it; the name makes
// it findable by name.
template <typename T>
T* Child(TComponent* owner, TFmxObject* parent, const char* name) {
    T* control = Construct<T>(owner);
    control->SetName(QString::fromLatin1(name));
    control->SetParent(parent);
    return control;
}

} // namespace

// ---- TInspPanel

void TInspPanel::DeclareClass(TDeclare& c) {
    c.Name("TInspPanel");
}

TInspPanel::TInspPanel(TComponent* owner) : TPublished(owner) {
    // Removing the frame leaves only the children visible.
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::NoFrame);
}

// ---- TqorObjectInspector

void TqorObjectInspector::DeclareClass(TDeclare& c) {
    c.Name("TqorObjectInspector");
}

TqorObjectInspector::TqorObjectInspector(TComponent* owner)
    : TPublished(owner), FDesigner(ObjectAs<TqorCustomDesigner>(owner)) {
    SetFitsTexts(true);
    SetClientWidth(220);
    SetClientHeight(400);

    PopupMenu1 = Construct<TPopupMenu>(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    // Each menu item applies a clipboard action to Edit1, and only while Edit1 is visible, that is
    // while a row is being edited; otherwise a click does nothing.
    const auto menuItem = [this](const char* name, void (TCustomEdit::*action)()) {
        auto* item = Child<TMenuItem>(this, PopupMenu1, name);
        item->OnClick = TNotifyEvent(
            [this, action](TObject*) {
                if (Edit1->Visible()) (Edit1->*action)();
            },
            this);
        return item;
    };
    // The six items form two runs of cut, paste and copy bound to the same actions.
    N11 = menuItem("N11", &TCustomEdit::CutToClipboard);
    N21 = menuItem("N21", &TCustomEdit::PasteFromClipboard);
    N31 = menuItem("N31", &TCustomEdit::CopyToClipboard);
    N41 = menuItem("N41", &TCustomEdit::CutToClipboard);
    N51 = menuItem("N51", &TCustomEdit::PasteFromClipboard);
    N61 = menuItem("N61", &TCustomEdit::CopyToClipboard);

    // The panel's children are laid out by hand in FormResize, which is also bound to the box's
    // and the form's resize.
    MainPanel = Child<TPanel>(this, this, "MainPanel");
    MainPanel->SetAlign(alClient);
    // The designer docks the panel alone; it lays itself out wherever it sits.
    MainPanel->OnResize = TNotifyEvent(this, &TqorObjectInspector::FormResize);
    ObjectsCB = Child<TComboBox>(this, MainPanel, "ObjectsCB");
    ObjectsCB->SetBounds(0, 0, 220, 22);
    ObjectsCB->OnChange = TNotifyEvent(this, &TqorObjectInspector::ObjectsCBClick);
    BackPanel = Child<TPanel>(this, MainPanel, "BackPanel");
    // A 65 px strip at the bottom of BackPanel holds the bold property name above its description.
    HintPanel = Child<TScrollBox>(this, BackPanel, "HintPanel");
    HintPanel->SetHeight(65);
    HintPanel->SetAlign(alBottom);
    PropL = Child<TLabel>(this, HintPanel, "PropL");
    PropL->SetAlign(alTop);
    PropL->SetHeight(18);
    PropL->Font()->SetStyle(TFontStyles{fsBold});
    DescrL = Child<TLabel>(this, HintPanel, "DescrL");
    DescrL->SetAlign(alClient);
    DescrL->SetVertTextAlign(TTextAlign::taLeading);
    Splitter1 = Child<TSplitter>(this, BackPanel, "Splitter1");
    Splitter1->SetAlign(alBottom);
    Splitter1->SetHeight(3);
    Box = Child<TScrollBox>(this, BackPanel, "Box");
    Box->SetAlign(alClient);
    Box->OnResize = TNotifyEvent(this, &TqorObjectInspector::FormResize);
    // The rows are as wide as the box: no sideways scrolling, and a steady width to fill.
    static_cast<QScrollArea*>(Box->Widget())->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is always on so the viewport width does not jump when the rows outgrow the
    // box; FormResize always subtracts the bar's width.
    static_cast<QScrollArea*>(Box->Widget())->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    static_cast<QScrollArea*>(HintPanel->Widget())->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The grid and its in-place controls ride on a panel as tall as all the rows.
    FPanel = Child<TInspPanel>(this, Box, "InspPanel");
    PB = Child<TqorInspPaintBox>(this, FPanel, "PB");
    PB->OnPaintGrid = [this](QPainter& painter) { DrawGrid(painter); };
    // The paint box shows a tool tip only when CutTextAt returns non-empty text.
    PB->OnToolTip = [this](QPointF point, QRectF& cell) { return CutTextAt(point, cell); };
    PB->OnMouseDown = TMouseEvent(this, &TqorObjectInspector::PBMouseDown);
    PB->OnMouseMove = TMouseMoveEvent(this, &TqorObjectInspector::PBMouseMove);
    PB->OnMouseUp = TMouseEvent(this, &TqorObjectInspector::PBMouseUp);
    PB->OnDblClick = TNotifyEvent(this, &TqorObjectInspector::PBDblClick);
    PB->OnMouseWheel = TMouseWheelEvent(this, &TqorObjectInspector::PBMouseWheel);
    ComboPanel = Child<TPanel>(this, FPanel, "ComboPanel");
    ComboPanel->SetBounds(0, 0, 15, 15);
    ComboBtn = Child<TSpeedButton>(this, ComboPanel, "ComboBtn");
    ComboBtn->SetAlign(alClient);
    // A down-pointing triangle marks rows that offer a value list.
    ComboBtn->SetText(QStringLiteral("\u25BE"));
    ComboBtn->OnClick = TNotifyEvent(this, &TqorObjectInspector::ComboBtnClick);
    ComboBtn->OnMouseDown = TMouseEvent(this, &TqorObjectInspector::ComboBtnMouseDown);
    EditPanel = Child<TPanel>(this, FPanel, "EditPanel");
    EditPanel->SetBounds(0, 0, 15, 15);
    EditBtn = Child<TSpeedButton>(this, EditPanel, "EditBtn");
    EditBtn->SetAlign(alClient);
    EditBtn->SetText(QStringLiteral("..."));
    EditBtn->OnClick = TNotifyEvent(this, &TqorObjectInspector::EditBtnClick);
    Edit1 = Child<TEdit>(this, FPanel, "Edit1");
    Edit1->SetVisible(false);
    Edit1->OnKeyDown = TKeyEvent(this, &TqorObjectInspector::Edit1KeyDown);
    Edit1->OnMouseDown = TMouseEvent(this, &TqorObjectInspector::Edit1MouseDown);
    Edit1->OnDblClick = TNotifyEvent(this, &TqorObjectInspector::EditBtnClick);
    Edit1->OnExit = TNotifyEvent(this, &TqorObjectInspector::Edit1Exit);
    // Only typing counts as a change: FillEdit raises FFillingEdit while it fills the box, and
    // CommitEdit relies on FEditModified to know whether there is anything to commit.
    Edit1->OnChangeTracking = TNotifyEvent(
        [this](TObject*) {
            if (!FFillingEdit) FEditModified = true;
        },
        this);
    Edit1->SetPopupMenu(PopupMenu1);
    // Both button panels start hidden; AdjustControls shows them according to the selected row's
    // attributes.
    EditPanel->SetVisible(false);
    ComboPanel->SetVisible(false);

    OnDeactivate = TNotifyEvent(this, &TqorObjectInspector::FormDeactivate);
    OnKeyDown = TKeyEvent(this, &TqorObjectInspector::FormKeyDown);
    OnResize = TNotifyEvent(this, &TqorObjectInspector::FormResize);

    // The row height is the font's line height plus 3 px, e.g. 13 + 3 = 16; row tops, the panel
    // height and VisibleRows all derive from it.
    FRowHeight = float(QFontMetricsF(Widget()->font()).height()) + 3;
    FTabs = Child<TTabControl>(this, MainPanel, "FTabs");
    // The tab texts come from the resource keys; index 0 is properties and 1 is events, matching
    // the choice of FList.
    for (const char* key : {"oiProp", "oiEvent"}) {
        auto* tab = Construct<TTabItem>(this);
        tab->SetText(qorResources()->Get(QString::fromLatin1(key)));
        tab->SetParent(FTabs);
    }
    FTabs->SetTabIndex(0);
    FTabs->OnChange = TNotifyEvent(this, &TqorObjectInspector::TabChange);
    // This lays out the empty inspector before any rows exist.
    FormResize(nullptr);
    SetCaption(qorGet(2000));
}

TqorObjectInspector::~TqorObjectInspector() {
    // The borrowed list pointer and the rows go before the owned lists are destroyed with the
    // members.
    FList = nullptr;
    FRows.clear();
}

void TqorObjectInspector::Notification(TComponent* component, TOperation operation) {
    TPublished::Notification(component, operation);
    // Both pointers are cleared when the popup form is removed, so no freed form or list box is
    // reached through them.
    if (operation == opRemove && component == FPopupForm) {
        FPopupForm = nullptr;
        FPopupLB = nullptr;
    }
}

// ---- what it inspects

QString TqorObjectInspector::EntryText(TPersistent* object) {
    auto* component = ObjectAs<TComponent>(object);
    // An object that is not a component gets empty text.
    return component ? component->Name() + QStringLiteral(": ") + component->ClassName() : QString();
}

void TqorObjectInspector::SetObjects(const QList<TqorComponent*>& list) {
    SetObjects(QList<TPersistent*>(list.begin(), list.end()));
}

void TqorObjectInspector::SetObjects(const QList<TPersistent*>& list) {
    // The flag is raised while the combo box is filled, so changes made here can be told from the
    // user's picks.
    FUpdatingObjectsCB = true;
    TStrings* items = ObjectsCB->Items();
    items->BeginUpdate();
    items->Clear();
    // The handles are cleared together with the entries so that every entry has exactly one
    // matching handle.
    FEntryHandles.clear();
    for (TPersistent* object : list)
        AddObjectEntry(object);
    items->EndUpdate();
    FUpdatingObjectsCB = false;
}

QList<TPersistent*> TqorObjectInspector::Selection() const {
    // A list given to Inspect takes precedence over the designer's selection until
    // SetSelectedObjects is called again.
    if (FUsesTempList) return FTempList;
    if (!FSelectedObjects) return {};
    return QList<TPersistent*>(FSelectedObjects->begin(), FSelectedObjects->end());
}

bool TqorObjectInspector::TargetsAlive() const {
    // Any freed target gives false; an empty selection gives true.
    for (int handle : FTargets)
        if (!ObjectFromHandle(handle)) return false;
    return true;
}

void TqorObjectInspector::SetSelectedObjects(QList<TqorComponent*>* list) {
    // The designer's list is kept by pointer, not copied, and is read again on each rebuild.
    FSelectedObjects = list;
    FUsesTempList = false;
    BuildRows();
}

void TqorObjectInspector::Inspect(const QList<TPersistent*>& objects) {
    FTempList = objects;
    SetObjects(FTempList);
    // The flag is set after SetObjects and before BuildRows, whose Selection call must see the
    // inspector's own list.
    FUsesTempList = true;
    BuildRows();
}

void TqorObjectInspector::UpdateProperties() {
    BuildRows();
}

void TqorObjectInspector::DisableUpdate() {
    // While the flag is set, AdjustControls does nothing; ClearRows drops the lists and the target
    // handles.
    FDisableUpdate = true;
    ClearRows();
    FTempList.clear();
    FUpdatingObjectsCB = true;
    ObjectsCB->Clear();
    FEntryHandles.clear();
    FUpdatingObjectsCB = false;
    Edit1->SetVisible(false);
    EditPanel->SetVisible(false);
    ComboPanel->SetVisible(false);
    PB->Repaint();
}

void TqorObjectInspector::EnableUpdate() {
    // Enabling rebuilds nothing; the next SetSelectedObjects, Inspect or UpdateProperties builds
    // the rows.
    FDisableUpdate = false;
}

void TqorObjectInspector::ClearRows() {
    FRows.clear();
    FList = nullptr;
    FItemIndex = -1;
    FEditModified = false;
    FPropertyList.reset();
    FEventList.reset();
    FTargets.clear();
}

void TqorObjectInspector::BuildRows() {
    // What is still being typed belongs to the rows about to go.
    CommitEdit();
    ClearRows();
    const QList<TPersistent*> objects = Selection();
    for (TPersistent* object : objects)
        FTargets.push_back(HandleOf(object));
    FPropertyList = qorCreatePropertyList(objects, FDesigner);
    if (FPropertyList) {
        FEventList.reset(Construct<TqorPropertyList>(FDesigner));
        // The index advances only for rows that stay, because the loop relies on SetCollection
        // moving an event item out of FPropertyList. For example, with [Name, OnClick, Top],
        // OnClick moves at i = 1 and Top, now at index 1, is tested next.
        for (int i = 0; i < FPropertyList->Count();) {
            TqorPropertyItem* item = FPropertyList->Items(i);
            if (IsEventRow(item))
                item->SetCollection(FEventList.get());
            else
                ++i;
        }
    }
    // When qorCreatePropertyList gives nullptr, FList is nullptr on either tab and no rows appear.
    FList = FTabs->TabIndex() == 0 ? FPropertyList.get() : FEventList.get();
    SelectObjectEntry();
    // FItemIndex is reset before FormResize so AdjustControls does not place the edit on a row
    // index from the old rows.
    FItemIndex = -1;
    FormResize(nullptr);
    if (Count() == 0) {
        SetItemIndex(-1);
        return;
    }
    // Row 0 is selected when no row has the last selected property's name.
    int found = 0;
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->Editor()->GetName() == FLastPosition) {
            found = i;
            break;
        }
    // The name is saved because SetItemIndex(0) may replace it. For example, if the last name was
    // Font and the new rows lack Font, row 0 is selected but Font is still remembered for a later
    // selection.
    const QString last = FLastPosition;
    SetItemIndex(found);
    // A property the next selection has again is found again.
    if (GetItem(found)->Editor()->GetName() != last && !last.isEmpty()) FLastPosition = last;
}

int TqorObjectInspector::AddObjectEntry(TPersistent* object) {
    TStrings* items = ObjectsCB->Items();
    // The handle is keyed by pointer so EntryObject can check that the pointer still names the
    // same live object.
    FEntryHandles.insert(object, HandleOf(object));
    items->AddObject(EntryText(object), object);
    return items->Count() - 1;
}

void TqorObjectInspector::SelectObjectEntry() {
    FUpdatingObjectsCB = true;
    const QList<TPersistent*> objects = Selection();
    // Only a single selected object shows an entry, and it is appended if the list lacks it; none
    // or several show a blank entry.
    if (objects.size() == 1) {
        TStrings* items = ObjectsCB->Items();
        int index = items->IndexOfObject(objects.front());
        if (index < 0) index = AddObjectEntry(objects.front());
        ObjectsCB->SetItemIndex(index);
    } else {
        ObjectsCB->SetItemIndex(-1);
    }
    FUpdatingObjectsCB = false;
}

TPersistent* TqorObjectInspector::EntryObject(int index) const {
    if (index < 0 || index >= ObjectsCB->Items()->Count()) return nullptr;
    TObject* object = ObjectsCB->Items()->Objects(index);
    // The list may be older than the objects it names.
    return ObjectFromHandle(FEntryHandles.value(object)) == object ? static_cast<TPersistent*>(object)
                                                                   : nullptr;
}

// ---- rows

void TqorObjectInspector::AddRows(TqorPropertyList* list, int depth) {
    for (int i = 0; i < list->Count(); ++i) {
        TqorPropertyItem* item = list->Items(i);
        // Rows are flattened depth first: an expanded item's sub-properties follow it directly,
        // one depth deeper, which sets their indent.
        FRows.push_back({item, depth});
        if (item->SubProperty() && item->Expanded) AddRows(item->SubProperty(), depth + 1);
    }
}

void TqorObjectInspector::FlattenRows() {
    FRows.clear();
    if (FList) AddRows(FList, 0);
}

TqorPropertyItem* TqorObjectInspector::GetItem(int index) const {
    // Out-of-range indexes, -1 included, give nullptr here and depth 0 in GetDepth.
    return index >= 0 && index < Count() ? FRows[size_t(index)].Item : nullptr;
}

int TqorObjectInspector::GetDepth(int index) const {
    return index >= 0 && index < Count() ? FRows[size_t(index)].Depth : 0;
}

void TqorObjectInspector::TabChange(TObject*) {
    // A preview designer pins the inspector to the properties tab; this branch returns before any
    // work, including when the reset fires the handler again.
    if (FDesigner && FDesigner->IsPreviewDesigner) {
        if (FTabs->TabIndex() != 0) FTabs->SetTabIndex(0);
        return;
    }
    // The typed text belongs to a row of the list being left, so it is committed before FList
    // changes.
    CommitEdit();
    FList = FTabs->TabIndex() == 0 ? FPropertyList.get() : FEventList.get();
    // No row is selected after a tab switch; FormResize flattens the new list's rows.
    FItemIndex = -1;
    FormResize(nullptr);
}

// ---- layout

float TqorObjectInspector::GridWidth() const {
    return PB->Width();
}

int TqorObjectInspector::VisibleRows() const {
    // The result is rounded to the nearest whole row, e.g. 200 / 16 = 12.5 gives 13.
    return int(std::lround(Box->Height() / FRowHeight));
}

void TqorObjectInspector::FormResize(TObject*) {
    // Rows are flattened first because the panel height below depends on Count().
    FlattenRows();
    const float width = MainPanel->Width();
    ObjectsCB->SetBounds(0, 0, width, ObjectsCB->Height());
    const float tabsTop = ObjectsCB->Height() + 4;
    // The row of tabs only: the grid below is the page of both.
    const float tabsHeight = FTabs->TabHeight();
    FTabs->SetBounds(0, tabsTop, width, tabsHeight);
    const float backTop = tabsTop + tabsHeight;
    BackPanel->SetBounds(0, backTop, width, std::max(0.f, MainPanel->Height() - backTop));
    // The viewport's own width lags while the box is hidden; work it out from the box.
    auto* area = static_cast<QScrollArea*>(Box->Widget());
    // The viewport width is the box width less both frames and the always-on scroll bar, e.g. 220
    // - 2 * 1 - 17 = 201.
    const int viewport = std::max(0, int(Box->Width()) - 2 * area->frameWidth() -
                                         area->verticalScrollBar()->sizeHint().width());
    FPanel->SetBounds(0, 0, float(viewport), Count() * FRowHeight);
    PB->SetBounds(0, 0, float(viewport), Count() * FRowHeight);
    // Once the splitter has been dragged, the user's position is kept.
    if (!FSplitterDragged) {
        // Names are read whole when the grid has room for them; the values keep a third of it.
        const float least = FLeastSplitterPos > 0 ? FLeastSplitterPos
                                                  : std::max(30.f, std::floor(std::round(PB->Width()) / 2));
        // The names' width is capped at two thirds of the grid and never falls below the least
        // width. For a 201 px grid with names 140 px wide: min(140, 134) = 134, then max(100, 134)
        // = 134; with names 80 px wide the result is 100.
        FSplitterPos = std::max(least, std::min(std::ceil(NamesWidth()), std::floor(PB->Width() * 2 / 3)));
    }
    AdjustControls();
}

void TqorObjectInspector::AdjustControls() {
    if (FDisableUpdate) return;
    FUpdatingPB = true;
    TqorPropertyItem* item = GetItem(FItemIndex);
    if (!item) {
        EditPanel->SetVisible(false);
        ComboPanel->SetVisible(false);
        Edit1->SetVisible(false);
        FUpdatingPB = false;
        PB->Repaint();
        return;
    }
    const TqorPropertyAttributes attributes = item->Editor()->GetAttributes();
    // The editor's attributes decide the controls: paDialog shows the "..." button, paValueList
    // shows the drop-down and paReadOnly locks the edit.
    EditPanel->SetVisible(attributes.Contains(paDialog));
    ComboPanel->SetVisible(attributes.Contains(paValueList));
    Edit1->SetReadOnly(attributes.Contains(paReadOnly));
    const float gridWidth = GridWidth();
    // The value column runs from 2 px right of the splitter to the grid's edge, less the width of
    // each visible button.
    float w = std::round(gridWidth - FSplitterPos - 2);
    const float y = std::round(FItemIndex * FRowHeight + 1);
    // The buttons are as wide as their marks need, at least 15 pixels.
    const float buttonWidth = std::max({15.0, TextNeedOf(*EditBtn).width(), TextNeedOf(*ComboBtn).width()});
    for (TPanel* panel : {EditPanel, ComboPanel}) {
        if (!panel->Visible()) continue;
        panel->SetBounds(gridWidth - buttonWidth, y - 1, buttonWidth, FRowHeight - 1);
        w -= buttonWidth;
    }
    Edit1->SetVisible(true);
    // The editor is asked for the value only while every target lives; otherwise the edit shows
    // empty text.
    FillEdit(TargetsAlive() ? item->Editor()->GetValue() : QString());
    Edit1->SetBounds(FSplitterPos + 2, y, std::max(0.f, w), FRowHeight - 2);
    Edit1->SelectAll();

    const TPointF scroll = Box->ViewportPosition();
    const float visible = Box->Height();
    // This scrolls the edited row into view. For example, with 200 px visible, 16 px rows and y =
    // 241 at scroll 0, 257 > 200 sets the scroll to 57; a row above the view is placed 1 px below
    // the top.
    if (y + FRowHeight > scroll.Y + visible)
        Box->SetViewportPosition({scroll.X, y - visible + FRowHeight});
    else if (y < scroll.Y)
        Box->SetViewportPosition({scroll.X, y - 1});
    FUpdatingPB = false;
    PB->Repaint();
}

void TqorObjectInspector::SetColor(TAlphaColor) {
    // The colour is ignored; only a repaint follows.
    PB->Repaint();
}

QString TqorObjectInspector::HintText(const QString& propName, const QString& className) {
    // The class-qualified key is tried first, e.g. property Left on class C tries propLeft.C and
    // then propLeft.
    const QString qualified = QStringLiteral("prop") + propName + QLatin1Char('.') + className;
    const QString text = qorResources()->Get(qualified);
    // A result equal to the key is taken to mean the table has no entry for it.
    if (text != qualified) return text;
    return qorResources()->Get(QStringLiteral("prop") + propName);
}
