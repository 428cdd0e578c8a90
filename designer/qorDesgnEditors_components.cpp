// The component editors of bands, page footers, dialog controls and subreports.
#include "designer/qorDesgnEditors.h"

#include "designer/qorCodeUtils.h"
#include "designer/qorDesgnEditors_dialogs.h"
#include "designer/qorDesgnHost.h"
#include "foundation/qorRes.h"
#include "platform/TypeInfo.h"
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"
#include "report/qorClass_view.h"

#include <initializer_list>
#include <span>

namespace {

// One ticked command of a context menu: its caption's resource key, the Boolean published
// property it shows and sets, and its tag.
struct TMenuCommand {
    const char* Key;
    const char* Property;
    // BandCommands uses tags 10 to 14 so that they stay apart from the 0-based tags of the tables
    // that derived editors run after it. One Execute passes the same tag to both tables.
    int Tag;
};
using TCommands = std::span<const TMenuCommand>;

// A null object or a property the object does not publish reads as false. Any nonzero ordinal
// value counts as ticked.
bool BoolProp(TObject* object, const char* name) {
    const TPropInfo* prop = object ? FindPropInfo(object, QString::fromLatin1(name)) : nullptr;
    return prop && GetOrdProp(object, prop) != 0;
}

// Callers reach this only after Modifiable has accepted the object, so `object` is non-null here.
// A property the object does not publish is skipped.
void SetBoolProp(TObject* object, const char* name, bool value) {
    if (const TPropInfo* prop = FindPropInfo(object, QString::fromLatin1(name)))
        SetOrdProp(object, prop, value);
}

// Zero or one selected object counts as a single selection. The ticks show one object's
// properties, so the menus offer commands only then.
bool SingleSelection(const TqorComponentEditor& editor) {
    return editor.Designer()->SelectedObjects().size() <= 1;
}

// A null object counts as not modifiable, so RunCommands also rejects an empty selection.
bool Modifiable(const TqorComponent* object) {
    return object && !object->Restrictions().Contains(rfDontModify);
}

// Each command becomes a menu item captioned from the resources under its key and carries its tag.
// It is ticked from the editor's own component, while Execute writes to the first selected object.
void AddCommands(TqorComponentEditor& editor, TCommands commands) {
    for (const TMenuCommand& command : commands)
        editor.AddItem(qorResources()->Get(QString::fromLatin1(command.Key)), command.Tag,
                       BoolProp(editor.Component(), command.Property));
}

// The command of `tag` on `object`; True when the object may be modified, whatever the tag.
bool RunCommands(TqorComponent* object, TCommands commands, int tag, bool checked) {
    // A missing or locked object changes nothing and gives false, so the caller's result then
    // depends only on the base Execute.
    if (!Modifiable(object)) return false;
    // Every entry whose tag matches is set. A tag from another table matches nothing, yet the call
    // still returns true for a modifiable object.
    for (const TMenuCommand& command : commands)
        if (command.Tag == tag) SetBoolProp(object, command.Property, checked);
    return true;
}

// Returns null when nothing is selected, and RunCommands turns that into false.
TqorComponent* FirstSelected(const TqorComponentEditor& editor) {
    const QList<TqorComponent*>& selected = editor.Designer()->SelectedObjects();
    return selected.isEmpty() ? nullptr : selected.first();
}

// True when `object` inherits from any listed class; an empty list gives false. `object` must be
// non-null.
bool IsA(const TObject* object, std::initializer_list<const TClass*> classes) {
    for (const TClass* cls : classes)
        if (object->InheritsFrom(cls)) return true;
    return false;
}

// Repeats BandCommands' first entry with the same tag 10, for the editors that offer only the
// stretch command.
constexpr TMenuCommand StretchCommand[] = {{"mvStretch", "Stretched", 10}};
constexpr TMenuCommand BandCommands[] = {{"mvStretch", "Stretched", 10},
                                         {"bvSplit", "AllowSplit", 11},
                                         {"bvKeepChild", "KeepChild", 12},
                                         {"bvPrintChild", "PrintChildIfInvisible", 13},
                                         {"bvStartPage", "StartNewPage", 14}};
// GetMenuItems adds the first two entries for every band and the last three only for horizontal
// bands.
constexpr TMenuCommand DataBandCommands[] = {{"bvPrintIfEmpty", "PrintIfDetailEmpty", 0},
                                             {"bvFooterAfterEach", "FooterAfterEach", 1},
                                             {"bvKeepDetail", "KeepTogether", 2},
                                             {"bvKeepFooter", "KeepFooter", 3},
                                             {"bvKeepHeader", "KeepHeader", 4}};
constexpr TMenuCommand HeaderCommand[] = {{"bvReprint", "ReprintOnNewPage", 0}};
// The page header editor uses entry 0 alone; the page footer editor uses both entries.
constexpr TMenuCommand FooterCommands[] = {{"bvOnFirst", "PrintOnFirstPage", 0},
                                           {"bvOnLast", "PrintOnLastPage", 1}};
constexpr TMenuCommand SubreportCommand[] = {{"srParent", "PrintOnParent", 0}};
// Tag 3 here also makes TqorGroupHeaderEditor::Execute set StartNewPage.
constexpr TMenuCommand GroupCommands[] = {{"bvKeepGroup", "KeepTogether", 0},
                                          {"bvReprint", "ReprintOnNewPage", 1},
                                          {"bvDrillDown", "DrillDown", 2},
                                          {"bvResetPageNo", "ResetPageNumbers", 3}};

// The command at `index` alone.
TCommands One(TCommands commands, size_t index) {
    // `index` must be below the table's size. For example, One(BandCommands, 3) gives the single
    // entry "bvPrintChild" with tag 13.
    return commands.subspan(index, 1);
}

} // namespace

// ---- bands

void TqorBandEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorBandEditor");
}

void TqorBandEditor::GetMenuItems() {
    auto* band = ObjectAs<TqorBand>(Component());
    // No command is added for a multiple selection or a component that is not a band.
    if (!band || !SingleSelection(*this)) return;
    const bool pageHeader = IsA(band, {TqorPageHeader::StaticClass()});
    const bool columnHeader = IsA(band, {TqorColumnHeader::StaticClass()});
    const bool columnFooter = IsA(band, {TqorColumnFooter::StaticClass()});
    const bool pageFooter = IsA(band, {TqorPageFooter::StaticClass()});
    // Only horizontal bands get stretch, split and keep-child. Split is left out for page and
    // column headers and footers, and keep-child is left out for page and column headers.
    if (!band->Vertical) {
        AddCommands(*this, One(BandCommands, 0));
        if (!pageHeader && !pageFooter && !columnHeader && !columnFooter)
            AddCommands(*this, One(BandCommands, 1));
        if (!pageHeader && !columnHeader) AddCommands(*this, One(BandCommands, 2));
    }
    // "Print child if invisible" is offered for every band, vertical or not.
    AddCommands(*this, One(BandCommands, 3));
    // "Start new page" is left out for page and column headers and footers, and for headers and
    // group headers.
    if (!pageHeader && !pageFooter && !columnHeader && !columnFooter &&
        !IsA(band, {TqorHeader::StaticClass(), TqorGroupHeader::StaticClass()}))
        AddCommands(*this, One(BandCommands, 4));
}

bool TqorBandEditor::Execute(int tag, bool checked) {
    // The base result is taken before the expression below, so the short-circuiting || cannot skip
    // the base Execute.
    const bool base = TqorComponentEditor::Execute(tag, checked);
    return RunCommands(FirstSelected(*this), BandCommands, tag, checked) || base;
}

void TqorDataBandEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorDataBandEditor");
}

bool TqorDataBandEditor::Edit() {
    return qorEditDataBand(Designer(), ObjectAs<TqorDataBand>(Component()));
}

// The band items come first, so the data band items follow them in the menu.
void TqorDataBandEditor::GetMenuItems() {
    TqorBandEditor::GetMenuItems();
    auto* band = ObjectAs<TqorBand>(Component());
    if (!band || !SingleSelection(*this)) return;
    // first(2) is "print if detail empty" and "footer after each", offered for any orientation.
    // subspan(2) holds the three keep commands, offered only for horizontal bands.
    AddCommands(*this, TCommands(DataBandCommands).first(2));
    if (!band->Vertical) AddCommands(*this, TCommands(DataBandCommands).subspan(2));
}

bool TqorDataBandEditor::Execute(int tag, bool checked) {
    // Band tags 10 to 14 are handled through the base call, and data band tags 0 to 4 are handled
    // here.
    const bool base = TqorBandEditor::Execute(tag, checked);
    return RunCommands(FirstSelected(*this), DataBandCommands, tag, checked) || base;
}

void TqorHeaderEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorHeaderEditor");
}

void TqorHeaderEditor::GetMenuItems() {
    TqorBandEditor::GetMenuItems();
    if (SingleSelection(*this)) AddCommands(*this, HeaderCommand);
}

bool TqorHeaderEditor::Execute(int tag, bool checked) {
    const bool base = TqorBandEditor::Execute(tag, checked);
    return RunCommands(FirstSelected(*this), HeaderCommand, tag, checked) || base;
}

void TqorPageHeaderEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorPageHeaderEditor");
}

void TqorPageHeaderEditor::GetMenuItems() {
    TqorBandEditor::GetMenuItems();
    // The page header offers only "print on first page", taken from the footer table.
    if (SingleSelection(*this)) AddCommands(*this, One(FooterCommands, 0));
}

bool TqorPageHeaderEditor::Execute(int tag, bool checked) {
    const bool base = TqorBandEditor::Execute(tag, checked);
    return RunCommands(FirstSelected(*this), One(FooterCommands, 0), tag, checked) || base;
}

void TqorGroupHeaderEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorGroupHeaderEditor");
}

bool TqorGroupHeaderEditor::Edit() {
    return qorEditGroupHeader(Designer(), ObjectAs<TqorGroupHeader>(Component()));
}

void TqorGroupHeaderEditor::GetMenuItems() {
    TqorBandEditor::GetMenuItems();
    if (SingleSelection(*this)) AddCommands(*this, GroupCommands);
}

bool TqorGroupHeaderEditor::Execute(int tag, bool checked) {
    const bool base = TqorBandEditor::Execute(tag, checked);
    TqorComponent* first = FirstSelected(*this);
    // Ticking tag 3 (ResetPageNumbers) also sets StartNewPage to true. Unticking it leaves
    // StartNewPage as it was.
    const bool result = RunCommands(first, GroupCommands, tag, checked);
    // Page numbers start again only on a new page.
    if (result && tag == 3 && checked) SetBoolProp(first, "StartNewPage", true);
    return result || base;
}

void TqorColumnHeaderEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorColumnHeaderEditor");
}

void TqorColumnHeaderEditor::GetMenuItems() {
    // This editor offers no band command besides stretch, and its Execute calls the component
    // editor's Execute directly.
    if (SingleSelection(*this)) AddCommands(*this, StretchCommand);
}

bool TqorColumnHeaderEditor::Execute(int tag, bool checked) {
    const bool base = TqorComponentEditor::Execute(tag, checked);
    return RunCommands(FirstSelected(*this), StretchCommand, tag, checked) || base;
}

void TqorColumnFooterEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorColumnFooterEditor");
}

void TqorOverlayEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorOverlayEditor");
}

void TqorPageFooterEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorPageFooterEditor");
}

void TqorPageFooterEditor::GetMenuItems() {
    // A page footer gets only "print on first page" and "print on last page", with none of the
    // band commands.
    if (SingleSelection(*this)) AddCommands(*this, FooterCommands);
}

bool TqorPageFooterEditor::Execute(int tag, bool checked) {
    const bool base = TqorComponentEditor::Execute(tag, checked);
    return RunCommands(FirstSelected(*this), FooterCommands, tag, checked) || base;
}

// ---- dialog controls

void TqorDialogControlEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorDialogControlEditor");
}

bool TqorDialogControlEditor::Edit() {
    auto* control = ObjectAs<TqorDialogControl>(Component());
    TStrings* code = Designer()->Code();
    // Without a dialog control or a script, nothing is opened and false is returned.
    if (!control || !code) return false;
    // The language is empty when the designer has no report.
    const QString language = Designer()->Report ? Designer()->Report->ScriptLanguage() : QString();
    QString name = control->OnClick;
    const bool empty = name.isEmpty();
    // An empty event gets a name built from the control, for example "Button1" gives
    // "Button1OnClick".
    if (empty) name = control->Name() + QStringLiteral("OnClick");
    int line = qorLocateEventHandler(code, language, name);
    bool created = false;
    if (line >= 0) {
        // A found handler is shown three lines below the line where it was located.
        line += 3;
    } else {
        // A handler named but missing from the script is made as for an empty event.
        line = qorAddEvent(code, language, qorNotifyEventTypeInfo(), name);
        // `created` is true only when qorAddEvent returned a line.
        created = line >= 0;
    }
    // OnClick is assigned only together with a newly added handler.
    if (created) control->OnClick = name;
    // A handler that could be neither found nor made leaves the caret where it is.
    if (line >= 0)
        qorDesignerShowScript(Designer(), line, created ? 3 : 1);
    else
        Designer()->SetPage(nullptr);
    // True only when the script and the event were changed.
    return created;
}

// ---- subreports

void TqorSubreportEditor::DeclareClass(TDeclare& c) {
    c.Name("TqorSubreportEditor");
}

bool TqorSubreportEditor::Edit() {
    auto* subreport = ObjectAs<TqorSubreport>(Component());
    // The designer switches to the subreport's page; nothing in the report changes, hence false.
    if (subreport && subreport->Page()) Designer()->SetPage(subreport->Page());
    return false;
}

void TqorSubreportEditor::GetMenuItems() {
    // Unlike the band editors, the subreport menu is built whatever the size of the selection.
    AddCommands(*this, SubreportCommand);
}

bool TqorSubreportEditor::Execute(int tag, bool checked) {
    const bool base = TqorComponentEditor::Execute(tag, checked);
    // This acts on the editor's own component, not on the first selected object.
    return RunCommands(Component(), SubreportCommand, tag, checked) || base;
}
