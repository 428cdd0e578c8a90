// TqorComponent: construction, the report tree, geometry, fonts and names.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "platform/Formatting.h"
#include "platform/ObjectsNames.h"
#include "report/qorClass_dataset.h"
#include "report/qorUniqueNames.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Set while DesignCreate builds an object, so that it is designed from its first moment.
bool gDesignCreating = false;

// When the owner is a report object, its report becomes the platform owner, so objects in a tree
// are owned by their report. A report is its own `Report()`. An owner outside any report gives a
// null platform owner.
TComponent* PlatformOwnerOf(TComponent* owner) {
    if (auto* c = ObjectAs<TqorComponent>(owner)) return c->Report();
    return owner;
}

QString BaseNameOf(const QString& className) {
    QString name = className;
    // Only the first "Tqor" and the first "View" are removed: "TqorMemoView" becomes "Memo".
    if (const qsizetype at = name.indexOf(u"Tqor"); at >= 0) name.remove(at, 4);
    if (const qsizetype at = name.indexOf(u"View"); at >= 0) name.remove(at, 4);
    return name;
}

std::vector<std::pair<const TClass*, TqorComponent::TPlacement>>& Placements() {
    // A function-local static registry of placements, searched linearly by `SetClassPlacement` and
    // `ClassPlacement`.
    static std::vector<std::pair<const TClass*, TqorComponent::TPlacement>> placements;
    return placements;
}

} // namespace

template <>
const TTypeInfo* TypeInfoOf<TqorRestriction>() {
    return EnumTypeInfo<TqorRestriction>(
        "TqorRestriction", {"rfDontModify", "rfDontSize", "rfDontMove", "rfDontDelete", "rfDontEdit"});
}
template <>
const TTypeInfo* TypeInfoOf<TqorRestrictions>() {
    return SetTypeInfo<TqorRestriction>("TqorRestrictions");
}
template <>
const TTypeInfo* TypeInfoOf<TqorAlign>() {
    return EnumTypeInfo<TqorAlign>(
        "TqorAlign", {"baNone", "baLeft", "baRight", "baCenter", "baWidth", "baBottom", "baClient"});
}

std::recursive_mutex& qorLoadLock() {
    static std::recursive_mutex lock;
    return lock;
}

bool FloatDiff(long double a, long double b) {
    // Values closer than 0.0001 count as equal: 1.00005 and 1 do not differ.
    return std::fabs(a - b) > 0.0001L;
}

long double Round8(long double x) {
    // Rounds to eight decimal places, with ties going to even.
    return RoundHalfEven(x * 1e8L) / 1e8L;
}

void TqorComponent::DeclareClass(TDeclare& c) {
    c.Name("TqorComponent");
}

TqorComponent::TqorComponent(TComponent* owner)
    : TPublished(PlatformOwnerOf(owner)), FFont(Construct<TqorFont>()),
      FPendingParent(ObjectAs<TqorComponent>(owner)), FIsDesigning(gDesignCreating) {
    // Every change to the font reaches `FontChanged`, which stops following the parent's font and
    // passes the change on to children that follow this object's font.
    FFont->OnChange = TNotifyEvent([this](TObject* sender) { FontChanged(sender); }, this);
}

TqorComponent::~TqorComponent() {
    // `BeforeDestruction` usually detaches first; this covers destruction that skips that step.
    if (!FDetached) Detach();
}

void TqorComponent::AfterConstruction() {
    inherited::AfterConstruction();
    FBaseName = BaseNameOf(ClassName());
    // The flag is set before the parent is attached, so `SetParent` then copies the parent's font.
    SetParentFont(true);
    // The pending parent is cleared by the exchange, so it is applied only once.
    if (TqorComponent* parent = std::exchange(FPendingParent, nullptr)) SetParent(parent);
}

void TqorComponent::BeforeDestruction() {
    // Marked first, so the children that Detach frees know their owner is going too.
    Destroying();
    Detach();
    inherited::BeforeDestruction();
}

void TqorComponent::Detach() {
    FDetached = true;
    SetParent(nullptr);
    Clear();
    // Inherited children stay alive (their owner frees them): they must not keep this parent.
    for (TqorComponent* child : std::as_const(FObjects))
        child->FParent = nullptr;
    FObjects.clear();
}

TqorComponent* TqorComponent::DesignCreate(const TClass* cls, TComponent* owner, uint16_t flags) {
    // The previous flag is restored on both the normal and the throwing path, so nested
    // `DesignCreate` calls leave it as they found it.
    const bool was = std::exchange(gDesignCreating, true);
    TObject* object = nullptr;
    try {
        object = cls->Create(owner);
    } catch (...) {
        gDesignCreating = was;
        throw;
    }
    gDesignCreating = was;
    auto* component = ObjectAs<TqorComponent>(object);
    // An object of a class that does not derive from `TqorComponent` is freed before the cast
    // error is thrown.
    if (!component) {
        FreeObject(object);
        throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    }
    component->ApplyDesignFlags(flags);
    return component;
}

// ---- the report tree

void TqorComponent::SetParent(TqorComponent* parent) {
    // The check walks up from the new parent and also catches `parent == this`, so no cycle can
    // form.
    for (TqorComponent* p = parent; p; p = p->FParent)
        if (p == this) throw EInvalidOperation(QStringLiteral("An object cannot be placed inside itself"));
    if (parent != FParent) {
        // Children usually leave from the end (Clear frees the last first), so look there first.
        if (FParent) FParent->FObjects.removeAt(FParent->FObjects.lastIndexOf(this));
        if (parent) parent->FObjects.append(this);
    }
    // `FParent` is assigned even when it is unchanged, and a font-following object takes its
    // parent's font again on every call that has a parent.
    FParent = parent;
    if (FParent) SetParentFont(FParentFont);
}

const QList<TqorComponent*>& TqorComponent::AllObjects() {
    // A pre-order depth-first walk with an explicit stack. Children are pushed in reverse, so the
    // first child comes out first: A(A1, A2), B gives A, A1, A2, B. The list is a member rebuilt
    // on each call, so a call replaces the list an earlier call returned.
    FAllObjects.clear();
    std::vector<TqorComponent*> pending(FObjects.rbegin(), FObjects.rend());
    while (!pending.empty()) {
        TqorComponent* c = pending.back();
        pending.pop_back();
        FAllObjects.append(c);
        pending.insert(pending.end(), c->FObjects.rbegin(), c->FObjects.rend());
    }
    return FAllObjects;
}

void TqorComponent::GetChildren(const TGetChildProc& proc, TComponent*) {
    for (TqorComponent* child : FObjects)
        proc(child);
}

void TqorComponent::MoveChild(TqorComponent* child, int index) {
    const qsizetype from = FObjects.indexOf(child);
    // A child not found here is ignored. The index is clamped: 10 among 3 children becomes 2, and
    // -1 becomes 0.
    if (from < 0) return;
    FObjects.move(from, std::clamp<qsizetype>(index, 0, FObjects.size() - 1));
}

TqorComponent* TqorComponent::Page() {
    // The search starts at the object itself, so a page is its own `Page()`.
    for (TqorComponent* c = this; c; c = c->FParent)
        if (c->IsPageObject()) return c;
    return nullptr;
}

TqorComponent* TqorComponent::Report() {
    for (TqorComponent* c = this; c; c = c->FParent)
        if (c->IsReportObject()) return c;
    return nullptr;
}

TqorComponent* TqorComponent::FindObject(const QString& name) {
    // The same order as AllObjects, without touching its list.
    for (TqorComponent* child : std::as_const(FObjects)) {
        // A depth-first search that returns the first match in the same order as `AllObjects`.
        if (SameName(child->Name(), name)) return child;
        if (TqorComponent* found = child->FindObject(name)) return found;
    }
    return nullptr;
}

TqorDataSet* TqorComponent::FindDataSet(TqorDataSet* dataSet, const QString& dsName) {
    // Report() is the report itself for a report.
    auto* report = ObjectAs<TqorReport>(Report());
    // A report that does not use the global list looks only among its enabled datasets by name.
    // Otherwise the general lookup gets the current dataset and the report, which may be null.
    if (report && !report->EngineOptions()->UseGlobalDataSetList()) {
        TqorDataSetItem* item = report->EnabledDataSets()->Find(dsName);
        return item ? item->DataSet() : nullptr;
    }
    return qorFindDataSet(dataSet, dsName, report);
}

TComponent* TqorComponent::FindDescendant(const QString& name) {
    // A report finds the objects it owns through its name index; the walk is the fallback.
    if (auto* owned = ObjectAs<TqorComponent>(FindComponent(name)))
        for (TqorComponent* p = owned->FParent; p; p = p->FParent)
            if (p == this) return owned;
    return FindObject(name);
}

void TqorComponent::Clear() {
    // The last first: each child takes itself out of FObjects, and at the end that is cheap.
    for (qsizetype i = FObjects.size() - 1; i >= 0; --i) {
        TqorComponent* child = FObjects[i];
        // Inherited children are emptied in place and stay in `FObjects`. Other children are
        // freed, which takes them out of the list.
        if (child->HasState(csAncestor))
            child->Clear();
        else
            FreeObject(child);
        // Freeing one child can shrink the list by more than one entry, so the index is clamped to
        // the new size before the loop decrements it.
        i = std::min(i, FObjects.size());
    }
}

bool TqorComponent::IsAncestor() const {
    return HasState(csAncestor) || FAncestor;
}

bool TqorComponent::AcceptsChildClass(const TClass* cls, bool direct) const {
    // A null class, or one outside `TqorComponent`, is refused. `RootOnly` is never accepted as a
    // child, and `OnReport` is accepted only as a direct child of a report.
    if (!cls || !cls->InheritsFrom(TqorComponent::StaticClass())) return false;
    switch (ClassPlacement(cls)) {
    case TPlacement::RootOnly:
        return false;
    case TPlacement::OnReport:
        return direct && IsReportObject();
    case TPlacement::Anywhere:
        break;
    }
    return true;
}

void TqorComponent::SetClassPlacement(const TClass* cls, TPlacement placement) {
    // Registering a class again replaces its placement instead of adding a second entry.
    auto& placements = Placements();
    for (auto& entry : placements)
        if (entry.first == cls) {
            entry.second = placement;
            return;
        }
    placements.emplace_back(cls, placement);
}

TqorComponent::TPlacement TqorComponent::ClassPlacement(const TClass* cls) {
    // The most derived registered class decides.
    const TClass* best = nullptr;
    TPlacement placement = TPlacement::Anywhere;
    for (const auto& [registered, value] : Placements())
        if (cls->InheritsFrom(registered) && (!best || registered->InheritsFrom(best))) {
            best = registered;
            placement = value;
        }
    return placement;
}

// ---- geometry

void TqorComponent::SetLeft(long double value) {
    // Restrictions apply only to objects created for design; other objects move and resize freely.
    if (FIsDesigning && FRestrictions.Contains(rfDontMove)) return;
    FLeft = value;
}

void TqorComponent::SetTop(long double value) {
    if (FIsDesigning && FRestrictions.Contains(rfDontMove)) return;
    FTop = value;
}

void TqorComponent::SetWidth(long double value) {
    if (FIsDesigning && FRestrictions.Contains(rfDontSize)) return;
    FWidth = value;
}

void TqorComponent::SetHeight(long double value) {
    if (FIsDesigning && FRestrictions.Contains(rfDontSize)) return;
    FHeight = value;
}

void TqorComponent::SetBounds(long double left, long double top, long double width, long double height) {
    // Each part goes through its own setter, so a `rfDontMove` object can still be resized here.
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

void TqorComponent::SetSerialGeometry(QChar key, long double value) {
    // These are the keys `InternalDiff` writes for the four geometry values; any other key is
    // ignored.
    switch (key.unicode()) {
    case u'l':
        SetLeft(value);
        break;
    case u't':
        SetTop(value);
        break;
    case u'w':
        SetWidth(value);
        break;
    case u'h':
        SetHeight(value);
        break;
    default:
        break;
    }
}

long double TqorComponent::AbsLeft() const {
    // Controls on a dialog page keep positions relative to the dialog.
    return FParent && !FParent->IsDialogPageObject() ? FLeft + FParent->AbsLeft() : FLeft;
}

long double TqorComponent::AbsTop() const {
    return FParent && !FParent->IsDialogPageObject() ? FTop + FParent->AbsTop() : FTop;
}

// ---- font and visibility

void TqorComponent::SetFont(TqorFont* value) {
    // The values are copied into this object's own font, and the caller keeps its object. After
    // that the font no longer follows the parent.
    FFont->Assign(value);
    FParentFont = false;
}

void TqorComponent::SetParentFont(bool value) {
    // `SetFont` clears `FParentFont`, so the flag has to be set after the copy or inheriting would
    // switch itself off.
    if (value && FParent) SetFont(FParent->Font());
    FParentFont = value;
}

void TqorComponent::FontChanged(TObject*) {
    // Any font change stops this object following its parent. The only exception is
    // `SetParentFont(true)`, which sets the flag back after the copy. Children that still follow
    // this object then copy the new font.
    FParentFont = false;
    for (TqorComponent* child : std::as_const(FObjects))
        if (child->FParentFont) child->SetParentFont(true);
}

void TqorComponent::SetVisible(bool value) {
    FVisible = value;
}

QString TqorComponent::GetDescription() const {
    return ClassName();
}

// ---- names

void TqorComponent::SetName(const QString& newName) {
    // Renaming to the same name is a no-op.
    if (SameName(newName, Name())) return;
    if (!newName.isEmpty()) {
        if (TqorComponent* report = Report()) {
            // Objects read from a file all belong to the report, whose name index answers at
            // once; a walk of the whole tree per name would make reading quadratic.
            TComponent* found = FNameKnownFree ? nullptr
                                : IsLoading()  ? report->FindComponent(newName)
                                               : report->FindObject(newName);
            if (found && found != this) throw EDuplicateName(qorResources()->Get(QStringLiteral("prDupl")));
            // Renaming an inherited object is refused, but only for a non-empty name on an object
            // inside a report.
            if (IsAncestor()) {
                // The text names the object in place of "%s"; it is never used as a format.
                QString text = qorResources()->Get(QStringLiteral("clCantRen"));
                throw Exception(text.replace(QStringLiteral("%s"), Name()));
            }
        }
    }
    inherited::SetName(newName);
}

void TqorComponent::CreateUniqueName() {
    // Names are drawn from the report, or from the parent when the object has no report.
    TqorUniqueNames names(Report() ? Report() : FParent);
    CreateUniqueName(names);
}

void TqorComponent::CreateUniqueName(TqorUniqueNames& names) {
    // The name comes from the class-derived base name. The flag holds only for this `SetName`
    // call, and `TReset` clears it even if `SetName` throws.
    const QString name = names.Take(FBaseName);
    FNameKnownFree = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{FNameKnownFree};
    SetName(name);
}
