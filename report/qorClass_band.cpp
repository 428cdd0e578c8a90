// TqorBand and its kinds: class tables, the band class table, child chains and grid snapping.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "foundation/qorXML.h"
#include "report/qorDMPClass.h"

#include <QSet>
#include <string_view>

namespace {

// One published property that several band kinds share, declared once.
template <typename Self>
void DeclareBandProperty(TClassDeclaration<Self>& c, std::string_view name) {
    using B = TqorBand;
    // The names come from string literals in this file, so the Latin-1 conversion loses nothing.
    const QString text = QString::fromLatin1(name.data(), qsizetype(name.size()));
    // Each name maps to one band field. An unknown name, such as a typo in a list, throws while
    // the class is being declared rather than being skipped.
    if (name == "AllowSplit")
        c.Property(text, &B::AllowSplit, &B::AllowSplit).Default(false);
    else if (name == "Child")
        c.Property(text, &B::Child, &B::SetChild);
    else if (name == "KeepChild")
        c.Property(text, &B::KeepChild, &B::KeepChild).Default(false);
    else if (name == "OutlineText")
        c.Property(text, &B::OutlineText, &B::OutlineText);
    else if (name == "PrintChildIfInvisible")
        c.Property(text, &B::PrintChildIfInvisible, &B::PrintChildIfInvisible).Default(false);
    else if (name == "StartNewPage")
        c.Property(text, &B::StartNewPage, &B::StartNewPage).Default(false);
    else if (name == "Stretched")
        c.Property(text, &B::Stretched, &B::Stretched).Default(false);
    else
        throw EInvalidOperation(QStringLiteral("No band property ") + text);
}

// Properties are declared in the order given, so a kind can split its list around its own
// properties to place them in between, as TqorHeader does with ReprintOnNewPage.
template <typename Self>
void DeclareBandProperties(TClassDeclaration<Self>& c, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        DeclareBandProperty(c, name);
}

// The properties of the title, summary and child bands.
template <typename Self>
void DeclareTitleLikeProperties(TClassDeclaration<Self>& c) {
    // All the shared properties except OutlineText.
    DeclareBandProperties(
        c, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "StartNewPage", "Stretched"});
}

} // namespace

// ---- TqorBand

void TqorBand::DeclareClass(TDeclare& c) {
    c.Name("TqorBand");
    // The font is written only when IsFontStored says so.
    c.Property("Font", &TqorComponent::Font, &TqorComponent::SetFont).Stored(&TqorComponent::IsFontStored);
    c.Property("Height", &TqorComponent::Height, &TqorComponent::SetHeight);
    c.Property("Left", &TqorComponent::Left, &TqorComponent::SetLeft);
    c.Property("ParentFont", &TqorComponent::ParentFont, &TqorComponent::SetParentFont).Default(true);
    // The empty set is the default, so a band with no restrictions writes nothing.
    c.Property("Restrictions", &TqorComponent::Restrictions, &TqorComponent::SetRestrictions).Default({});
    c.Property("Top", &TqorComponent::Top, &TqorComponent::SetTop);
    c.Property("Vertical", &TqorBand::Vertical, &TqorBand::Vertical).Default(false);
    c.Property("Visible", &TqorComponent::Visible, &TqorComponent::SetVisible).Default(true);
    c.Property("Width", &TqorComponent::Width, &TqorComponent::SetWidth);
    // Event properties carry the notify-event type info so they are declared as events rather than
    // plain values.
    c.Property("OnAfterCalcHeight", &TqorBand::OnAfterCalcHeight, &TqorBand::OnAfterCalcHeight)
        .Type(qorNotifyEventTypeInfo());
    c.Property("OnAfterPrint", &TqorReportComponent::OnAfterPrint, &TqorReportComponent::OnAfterPrint)
        .Type(qorNotifyEventTypeInfo());
    c.Property("OnBeforePrint", &TqorReportComponent::OnBeforePrint, &TqorReportComponent::OnBeforePrint)
        .Type(qorNotifyEventTypeInfo());
}

TqorBand::TqorBand(TComponent* owner) : TPublished(owner) {}

TqorBand::~TqorBand() = default;

QString TqorBand::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obBand"));
}

// Built once on the first call as a function-local static. The index of each class is its
// BandNumber, so reordering this list renumbers the kinds.
const std::array<const TClass*, 18>& qorBandClasses() {
    static const std::array<const TClass*, 18> classes{
        TqorReportTitle::StaticClass(),  TqorReportSummary::StaticClass(), TqorPageHeader::StaticClass(),
        TqorPageFooter::StaticClass(),   TqorHeader::StaticClass(),        TqorFooter::StaticClass(),
        TqorMasterData::StaticClass(),   TqorDetailData::StaticClass(),    TqorSubdetailData::StaticClass(),
        TqorDataBand4::StaticClass(),    TqorDataBand5::StaticClass(),     TqorDataBand6::StaticClass(),
        TqorGroupHeader::StaticClass(),  TqorGroupFooter::StaticClass(),   TqorChild::StaticClass(),
        TqorColumnHeader::StaticClass(), TqorColumnFooter::StaticClass(),  TqorOverlay::StaticClass()};
    return classes;
}

int TqorBand::BandNumber() const {
    const auto& classes = qorBandClasses();
    // Scans from the end and returns the highest index whose class this band inherits from.
    // TqorOverlay gives 17. A TqorDataBand that is none of the six kinds matches nothing and gives
    // 0, the same as TqorReportTitle.
    for (int i = static_cast<int>(classes.size()) - 1; i >= 0; --i)
        if (InheritsFrom(classes[static_cast<size_t>(i)])) return i;
    return 0;
}

QString TqorBand::GetBandName() const {
    // Removes only the first "Tqor" and the first "Band". "TqorDataBand4" becomes "DataBand4" and
    // then "Data4"; "TqorBand" itself becomes an empty string.
    QString name = ClassName();
    if (const qsizetype at = name.indexOf(u"Tqor"); at >= 0) name.remove(at, 4);
    if (const qsizetype at = name.indexOf(u"Band"); at >= 0) name.remove(at, 4);
    return name;
}

void TqorBand::SetChild(TqorChild* value) {
    // The chain is walked with a guard, so a chain that loops (it cannot be made here) still ends.
    QSet<const TqorBand*> seen;
    // Walks from the new child along its chain of children. If this band turns up, the assignment
    // would form a loop, so it throws. For example, if this is C and the chain is A→B→C,
    // SetChild(A) throws. The seen set ends the walk if the chain already loops. A nil value skips
    // the walk.
    for (const TqorBand* band = value; band && !seen.contains(band); band = band->FChild) {
        if (band == this) throw Exception(qorResources()->Get(QStringLiteral("clCirRefNotAllow")));
        seen.insert(band);
    }
    // Returning early avoids dropping and re-adding the free notification on the same child.
    if (value == FChild) return;
    // The free notification makes Notification run when the child is destroyed; the old child's
    // notification is removed so it no longer reports to this band.
    if (FChild) FChild->RemoveFreeNotification(this);
    FChild = value;
    if (FChild) FChild->FreeNotification(this);
}

void TqorBand::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Clears the link when the child band is destroyed, so Child never returns a freed band.
    if (operation == opRemove && component && component == FChild) FChild = nullptr;
}

bool TqorBand::OnCharGrid() const {
    // False for a band with no parent, which then keeps unsnapped coordinates.
    return Parent() && Parent()->InheritsFrom(TqorDMPPage::StaticClass());
}

void TqorBand::SetLeft(long double value) {
    // Rounded to the horizontal character step on a dot-matrix page; elsewhere the value passes
    // through unchanged.
    inherited::SetLeft(OnCharGrid() ? qorRoundToGrid(value, qo1CharX) : value);
}

void TqorBand::SetTop(long double value) {
    // Top and height use the vertical character step.
    inherited::SetTop(OnCharGrid() ? qorRoundToGrid(value, qo1CharY) : value);
}

void TqorBand::SetHeight(long double value) {
    inherited::SetHeight(OnCharGrid() ? qorRoundToGrid(value, qo1CharY) : value);
}

// ---- the kinds

void TqorReportTitle::DeclareClass(TDeclare& c) {
    c.Name("TqorReportTitle");
    DeclareTitleLikeProperties(c);
}

void TqorReportSummary::DeclareClass(TDeclare& c) {
    c.Name("TqorReportSummary");
    DeclareTitleLikeProperties(c);
}

void TqorPageHeader::DeclareClass(TDeclare& c) {
    c.Name("TqorPageHeader");
    // The page header publishes Child, PrintChildIfInvisible and Stretched, but not AllowSplit,
    // KeepChild or StartNewPage.
    DeclareBandProperties(c, {"Child", "PrintChildIfInvisible"});
    c.Property("PrintOnFirstPage", &TqorPageHeader::PrintOnFirstPage, &TqorPageHeader::PrintOnFirstPage)
        .Default(true);
    DeclareBandProperty(c, "Stretched");
}

void TqorPageFooter::DeclareClass(TDeclare& c) {
    c.Name("TqorPageFooter");
    // The page footer publishes no Child, so a child chain cannot be set on it through its
    // published properties.
    c.Property("PrintOnFirstPage", &TqorPageFooter::PrintOnFirstPage, &TqorPageFooter::PrintOnFirstPage)
        .Default(true);
    c.Property("PrintOnLastPage", &TqorPageFooter::PrintOnLastPage, &TqorPageFooter::PrintOnLastPage)
        .Default(true);
}

void TqorHeader::DeclareClass(TDeclare& c) {
    c.Name("TqorHeader");
    DeclareBandProperties(c, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible"});
    c.Property("ReprintOnNewPage", &TqorHeader::ReprintOnNewPage, &TqorHeader::ReprintOnNewPage)
        .Default(false);
    DeclareBandProperties(c, {"StartNewPage", "Stretched"});
}

void TqorFooter::DeclareClass(TDeclare& c) {
    c.Name("TqorFooter");
    DeclareBandProperties(c, {"AllowSplit", "Child", "KeepChild", "PrintChildIfInvisible", "Stretched"});
}

void TqorGroupHeader::DeclareClass(TDeclare& c) {
    using G = TqorGroupHeader;
    c.Name("TqorGroupHeader");
    DeclareBandProperties(c, {"AllowSplit", "Child"});
    c.Property("Condition", &G::Condition, &G::Condition);
    c.Property("DrillDown", &G::DrillDown, &G::DrillDown).Default(false);
    c.Property("ExpandDrillDown", &G::ExpandDrillDown, &G::ExpandDrillDown).Default(false);
    DeclareBandProperty(c, "KeepChild");
    c.Property("KeepTogether", &G::KeepTogether, &G::KeepTogether).Default(false);
    c.Property("ReprintOnNewPage", &G::ReprintOnNewPage, &G::ReprintOnNewPage).Default(false);
    DeclareBandProperties(c, {"OutlineText", "PrintChildIfInvisible"});
    c.Property("ResetPageNumbers", &G::ResetPageNumbers, &G::ResetPageNumbers).Default(false);
    c.Property("ShowFooterIfDrillDown", &G::ShowFooterIfDrillDown, &G::ShowFooterIfDrillDown).Default(false);
    c.Property("ShowChildIfDrillDown", &G::ShowChildIfDrillDown, &G::ShowChildIfDrillDown).Default(false);
    DeclareBandProperties(c, {"StartNewPage", "Stretched"});
    c.Property("DrillName", &G::DrillName, &G::DrillName);
}

QString TqorGroupHeader::Diff(TqorComponent* component) {
    QString out = inherited::Diff(component);
    // Escaped, so that any name keeps the prepared page well-formed.
    if (DrillDown) qorAppendDiff(out, u"DrillName", qorStrToXML(DrillName));
    return out;
}

void TqorGroupFooter::DeclareClass(TDeclare& c) {
    c.Name("TqorGroupFooter");
    DeclareBandProperties(c, {"AllowSplit", "Child"});
    c.Property("HideIfSingleDataRecord", &TqorGroupFooter::HideIfSingleDataRecord,
               &TqorGroupFooter::HideIfSingleDataRecord)
        .Default(false);
    DeclareBandProperties(c, {"KeepChild", "PrintChildIfInvisible", "Stretched"});
}

void TqorChild::DeclareClass(TDeclare& c) {
    c.Name("TqorChild");
    DeclareTitleLikeProperties(c);
}

void TqorColumnHeader::DeclareClass(TDeclare& c) {
    c.Name("TqorColumnHeader");
    DeclareBandProperties(c, {"Child", "Stretched"});
}

void TqorColumnFooter::DeclareClass(TDeclare& c) {
    // Declares only its name, so it publishes just the TqorBand properties.
    c.Name("TqorColumnFooter");
}

void TqorOverlay::DeclareClass(TDeclare& c) {
    c.Name("TqorOverlay");
    c.Property("PrintOnTop", &TqorOverlay::PrintOnTop, &TqorOverlay::PrintOnTop).Default(false);
}

void TqorNullBand::DeclareClass(TDeclare& c) {
    c.Name("TqorNullBand");
}

void qorBandClassesInitialize() {
    // The base band, the data band base and the null band are registered here because the table
    // does not hold them.
    RegisterClasses({TqorBand::StaticClass(), TqorDataBand::StaticClass(), TqorNullBand::StaticClass()});
    // Then every kind in the table, in its numbered order.
    for (const TClass* cls : qorBandClasses())
        RegisterClass(cls);
}
