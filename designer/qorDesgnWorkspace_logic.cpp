// The design workspace's page: band stacking, selection, grouping and deletion.
#include "designer/qorDesgnWorkspace_logic.h"

#include "designer/qorDesgnWorkspace_geometry.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"
#include "report/qorClass_dialog.h"
#include "report/qorClass_page_units.h"

#include <QSet>
#include <algorithm>

namespace {

// The three parts of the page that AdjustBands keeps apart with a gap: the top bands, the body and
// the bottom bands.
enum class TBandGroup { Top, Middle, Bottom };

// Page header, report title and column header count as Top; page footer, report summary and column
// footer count as Bottom; every other band is Middle, though AdjustBands gives a child band its
// parent's group.
TBandGroup GroupOf(TqorBand* band) {
    if (IsAnyOf<TqorPageHeader, TqorReportTitle, TqorColumnHeader>(band)) return TBandGroup::Top;
    if (IsAnyOf<TqorPageFooter, TqorReportSummary, TqorColumnFooter>(band)) return TBandGroup::Bottom;
    return TBandGroup::Middle;
}

// The sort key of a horizontal band: fixed places for the page-level bands, else its top.
long double SortKey(TqorBand* band, bool titleBeforeHeader) {
    // The title and the page header trade the keys 0 and 0.01 by the page's flag, and the column
    // header follows at 0.02. The three bottom bands take large fixed keys in the order column
    // footer, summary, page footer.
    if (ObjectAs<TqorPageHeader>(band)) return titleBeforeHeader ? 0.01L : 0;
    if (ObjectAs<TqorReportTitle>(band)) return titleBeforeHeader ? 0 : 0.01L;
    if (ObjectAs<TqorColumnHeader>(band)) return 0.02L;
    if (ObjectAs<TqorColumnFooter>(band)) return 99999;
    if (ObjectAs<TqorReportSummary>(band)) return 100000;
    if (ObjectAs<TqorPageFooter>(band)) return 100001;
    return std::abs(band->Top());
}

// The horizontal bands in report order: sorted by key as text (bands with equal keys in the
// reverse of their list order), each followed by its chain of child bands.
QList<TqorBand*> SortedBands(const QList<TqorComponent*>& objects, bool titleBeforeHeader) {
    std::vector<std::pair<QString, TqorBand*>> keyed;
    for (TqorComponent* object : objects) {
        auto* band = ObjectAs<TqorBand>(object);
        if (!band || band->Vertical) continue;
        // The key is padded to nine characters with two decimals: a top of 500 gives "   500.00"
        // and 99999 gives " 99999.00". The leading spaces keep text order in step with numeric
        // order, and "100000.00" sorts after both.
        const QString key = QString::asprintf("%9.2f", double(SortKey(band, titleBeforeHeader)));
        // lower_bound finds the first entry whose key is not less than this one, so a band goes in
        // front of earlier bands with an equal key.
        auto at = std::lower_bound(keyed.begin(), keyed.end(), key,
                                   [](const auto& entry, const QString& k) { return entry.first < k; });
        keyed.insert(at, {key, band});
    }
    // A band counts as a child only when its parent is also listed; such children are skipped as
    // starting points and placed right after their parent instead.
    QSet<TqorBand*> inList, children;
    for (const auto& entry : keyed)
        inList.insert(entry.second);
    for (const auto& entry : keyed)
        if (entry.second->Child() && inList.contains(entry.second->Child()))
            children.insert(entry.second->Child());
    QList<TqorBand*> out;
    QSet<TqorBand*> placed;
    for (const auto& entry : keyed) {
        if (children.contains(entry.second)) continue;
        // Follows the Child chain until it leaves the list or reaches a band already placed, so a
        // chain that loops back ends.
        for (TqorBand* band = entry.second; band && inList.contains(band) && !placed.contains(band);
             band = band->Child()) {
            out.append(band);
            placed.insert(band);
        }
    }
    for (const auto& entry : keyed) // a child whose parent is not on the page
        if (!placed.contains(entry.second)) out.append(entry.second);
    return out;
}

// The space between the top bands and the rest, and before the bottom bands.
long double GroupGap(TqorGridType grid) {
    // Grid types without a case here, gtDialog and gtNone among them, add no gap.
    switch (grid) {
    case gt1pt:
        return 40;
    case gt1cm:
        return qo1cm;
    case gt1in:
        return 0.4L * qo1in;
    case gtChar:
        return qo1CharY;
    default:
        return 0;
    }
}

// Moves `object` under `parent` keeping its place on the page, whatever its restrictions.
void Reparent(TqorComponent* object, TqorComponent* parent) {
    // The restrictions are cleared for the moves and put back afterwards. For example, Top 5 in a
    // band at page top 100 has AbsTop 105; under a page at origin 0 it has AbsTop 5, so Top
    // becomes 5 + 105 - 5 = 105.
    const long double absLeft = object->AbsLeft();
    const long double absTop = object->AbsTop();
    const TqorRestrictions restrictions = object->Restrictions();
    object->SetRestrictions({});
    object->SetParent(parent);
    object->SetLeft(object->Left() + absLeft - object->AbsLeft());
    object->SetTop(object->Top() + absTop - object->AbsTop());
    object->SetRestrictions(restrictions);
}

} // namespace

// The band header starts at the value SetShowBandCaptions gives for the default gt1cm grid type.
TqorWorkspaceLogic::TqorWorkspaceLogic()
    : FObjects(&FOwnObjects), FSelectedObjects(&FOwnSelection), FBandHeader(5 * qo01cm), FGridX(qo01cm),
      FGridY(qo01cm) {}

// A null argument falls back to the workspace's own list, so Objects() and SelectedObjects()
// always have a list to dereference.
void TqorWorkspaceLogic::SetLists(QList<TqorComponent*>* objects, QList<TqorComponent*>* selectedObjects) {
    FObjects = objects ? objects : &FOwnObjects;
    FSelectedObjects = selectedObjects ? selectedObjects : &FOwnSelection;
}

void TqorWorkspaceLogic::SetGridType(TqorGridType value) {
    FGridType = value;
    SetShowBandCaptions(FShowBandCaptions);
}

void TqorWorkspaceLogic::SetShowBandCaptions(bool value) {
    FShowBandCaptions = value;
    // gtNone keeps the header height as it was, and hidden captions make it 0 whatever the grid;
    // AdjustBands then restacks the bands with it.
    switch (FGridType) {
    case gt1pt:
    case gtDialog:
        FBandHeader = 16;
        break;
    case gt1cm:
        FBandHeader = 5 * qo01cm;
        break;
    case gt1in:
        FBandHeader = 2 * qo01in;
        break;
    case gtChar:
        FBandHeader = qo1CharY;
        break;
    case gtNone:
        break;
    }
    if (!FShowBandCaptions) FBandHeader = 0;
    AdjustBands();
    Repaint();
}

void TqorWorkspaceLogic::DisableUpdate() {
    FDisableUpdate = true;
    FMode = dmSelect;
    FMode1 = dmNone;
    ForgetGesture();
}

void TqorWorkspaceLogic::SetPage(TqorPage* page) {
    FPage = page;
    ForgetGesture();
}

void TqorWorkspaceLogic::ForgetGesture() {
    // In insert mode the insertion gesture is kept, so a pending insertion survives.
    if (FMode != dmInsert) FMode1 = dmNone;
    FCT = ct0;
    FSizedBand = nullptr;
    FInplaceObject = nullptr;
    FMovedWithBand.clear();
}

void TqorWorkspaceLogic::AdjustBands(bool attachObjects) {
    // A page that is not a report page sorts as if the title came before the header.
    if (!FPage) return;
    auto* reportPage = ObjectAs<TqorReportPage>(FPage);
    const QList<TqorBand*> bands = SortedBands(Objects(), !reportPage || reportPage->TitleBeforeHeader);

    if (!FFreeBandsPlacement) {
        TqorBand* previous = nullptr;
        TBandGroup previousGroup = TBandGroup::Top;
        QHash<TqorBand*, TBandGroup> groups;
        for (TqorBand* band : bands) {
            TBandGroup group = GroupOf(band);
            // A child band takes its parent's group only when the parent was stacked earlier in
            // this loop.
            for (TqorBand* parent : bands) // a child band belongs with its parent
                if (parent->Child() == band && groups.contains(parent)) group = groups[parent];
            groups[band] = group;
            long double top = FBandHeader;
            if (previous) {
                // The bottom of the previous band, plus a caption and the gap, is rounded
                // half-even to whole grid steps. With header 20, gap 0, grid 4 and a previous band
                // at top 20 with height 50: (20 + 50 + 20) / 4 = 22.5 rounds to 22, giving 88.
                top = RoundHalfEven((previous->Top() + previous->Height() + FBandHeader + FGapBetweenBands) /
                                    FGridY) *
                      FGridY;
                // Going straight from a top band to a bottom band meets both conditions, but the
                // gap is still added only once.
                const bool afterTop = previousGroup == TBandGroup::Top && group != TBandGroup::Top;
                const bool firstBottom = group == TBandGroup::Bottom && previousGroup != TBandGroup::Bottom;
                if (afterTop || firstBottom) top += GroupGap(FGridType);
            }
            band->SetTop(Round8(top));
            previous = band;
            previousGroup = group;
        }
    }

    // Every object first leaves its band for the page and keeps its place; each band's list is
    // walked as a copy because reparenting can change it.
    for (TqorBand* band : bands)
        for (TqorComponent* child : QList<TqorComponent*>(band->Objects()))
            Reparent(child, FPage);
    // Only views lying directly on the page are attached, each to the first band in report order
    // whose span holds its top edge, with 0.0001 of slack. A view outside every band stays on the
    // page.
    if (attachObjects) {
        for (TqorComponent* object : Objects()) {
            if (!ObjectAs<TqorView>(object) || object->Parent() != FPage) continue;
            const long double top = object->AbsTop();
            for (TqorBand* band : bands) {
                if (top >= band->Top() - 0.0001L && top < band->Top() + band->Height() + 0.0001L) {
                    Reparent(object, band);
                    break;
                }
            }
        }
    }
    // Dialog controls go into the container control before them that holds their corner.
    for (qsizetype i = 0; i < Objects().size(); ++i) {
        auto* control = ObjectAs<TqorDialogControl>(Objects()[i]);
        if (!control) continue;
        TqorComponent* holder = nullptr;
        // The search runs backwards, so only containers listed earlier qualify, and the nearest
        // one holding the control's top-left corner wins.
        for (qsizetype j = i - 1; j >= 0 && !holder; --j) {
            TqorComponent* other = Objects()[j];
            if (!ObjectAs<TqorDialogControl>(other) || !other->qoComponentStyle().Contains(csContainer))
                continue;
            if (WithinRect(control->AbsLeft(), control->AbsTop(), other->AbsLeft(), other->AbsTop(),
                           other->Width(), other->Height()))
                holder = other;
        }
        if (holder && control->Parent() != holder)
            Reparent(control, holder);
        else if (!holder && control->Parent() != FPage) {
            // A control that no container holds goes back to the page and is moved to the end of
            // the page's children.
            Reparent(control, FPage);
            FPage->MoveChild(control, int(FPage->Objects().size()) - 1);
        }
    }

    // Every band ends up before every other object, and each part keeps its relative order.
    QList<TqorComponent*> ordered;
    for (TqorComponent* object : Objects())
        if (ObjectAs<TqorBand>(object)) ordered.append(object);
    for (TqorComponent* object : Objects())
        if (!ObjectAs<TqorBand>(object)) ordered.append(object);
    Objects() = ordered;
}

void TqorWorkspaceLogic::AdjustBandHeight(TqorComponent* band) {
    // Both bounds start at 0, so minTop goes negative only for a child sticking out above the
    // band. Bottom- and client-aligned views are left out of the measure.
    long double maxBottom = 0;
    long double minTop = 0;
    for (TqorComponent* child : band->Objects()) {
        if (auto* view = ObjectAs<TqorView>(child);
            view && (view->Align() == baBottom || view->Align() == baClient))
            continue;
        maxBottom = std::max(maxBottom, child->Top() + child->Height());
        minTop = std::min(minTop, child->Top());
    }
    // Children spanning -10 to 40 need a height of 50; each child then moves down by 10, so the
    // highest one sits at the band's top.
    if (band->Height() < maxBottom - minTop) band->SetHeight(maxBottom - minTop);
    if (minTop < 0)
        for (TqorComponent* child : band->Objects())
            child->SetTop(child->Top() - minTop);
}

void TqorWorkspaceLogic::GroupObjects() {
    if (!FPage) return;
    // The selection's old numbers are cleared first, so a number used only by the selection
    // becomes free again.
    for (TqorComponent* object : SelectedObjects())
        object->SetGroupIndex(0);
    QSet<int> used;
    for (TqorComponent* object : FPage->AllObjects())
        used.insert(object->GroupIndex());
    // With 0, 1 and 3 in use on the page, the search stops at 2.
    int group = 1;
    while (used.contains(group))
        ++group;
    for (TqorComponent* object : SelectedObjects())
        object->SetGroupIndex(group);
}

void TqorWorkspaceLogic::UngroupObjects() {
    for (TqorComponent* object : SelectedObjects())
        object->SetGroupIndex(0);
}

void TqorWorkspaceLogic::SelectionChanged() {
    if (FPage) {
        QList<TqorComponent*>& selected = SelectedObjects();
        // The loop walks a copy of the original selection while appending to the live list, and
        // inSelection keeps each member from being added twice.
        QSet<TqorComponent*> inSelection(selected.begin(), selected.end());
        const QList<TqorComponent*> picked = selected;
        const QList<TqorComponent*>& all = FPage->AllObjects();
        for (TqorComponent* object : picked) {
            // Only report components with a nonzero group pull in the other report components that
            // share their number.
            if (!ObjectAs<TqorReportComponent>(object) || object->GroupIndex() == 0) continue;
            for (TqorComponent* member : all)
                if (ObjectAs<TqorReportComponent>(member) && member->GroupIndex() == object->GroupIndex() &&
                    !inSelection.contains(member)) {
                    selected.append(member);
                    inSelection.insert(member);
                }
        }
    }
    if (OnSelectionChanged) OnSelectionChanged();
    Repaint();
}

void TqorWorkspaceLogic::DeleteObjects() {
    if (SelectedCount() == 0) return;
    QList<TqorComponent*> doomed;
    // The page and objects restricted with rfDontDelete are left out quietly rather than refused.
    for (TqorComponent* object : SelectedObjects())
        if (!object->Restrictions().Contains(rfDontDelete) && object != FPage) doomed.append(object);
    // All or nothing for inherited objects: refused before anything is freed.
    for (TqorComponent* object : doomed)
        if (object->IsAncestor())
            throw Exception(QStringLiteral("Could not delete ") + object->Name() +
                            QStringLiteral(", it was introduced in the ancestor report"));
    // An object under another doomed one goes with it; it is not freed twice.
    const QSet<TqorComponent*> doomedSet(doomed.begin(), doomed.end());
    // A selected band and a selected memo inside it leave only the band as a root.
    QList<TqorComponent*> roots;
    for (TqorComponent* object : doomed) {
        bool underDoomed = false;
        for (TqorComponent* up = object->Parent(); up && !underDoomed; up = up->Parent())
            underDoomed = doomedSet.contains(up);
        if (!underDoomed) roots.append(object);
    }
    // A gesture chosen by the last hover may name a freed object.
    ForgetGesture();
    for (TqorComponent* object : roots) {
        // Each root's whole subtree leaves both lists before FreeObject runs, so neither list
        // keeps a freed pointer.
        QSet<TqorComponent*> gone{object};
        for (TqorComponent* child : object->AllObjects())
            gone.insert(child);
        SelectedObjects().removeIf([&](TqorComponent* c) { return gone.contains(c); });
        Objects().removeIf([&](TqorComponent* c) { return gone.contains(c); });
        FreeObject(object);
    }
    // An emptied selection falls back to the page. The bands are then restacked, the change is
    // flagged and fired through OnModify, and the new selection is announced.
    if (SelectedObjects().isEmpty()) SelectPageOnly();
    AdjustBands();
    SetModifyFlag();
    DoModify();
    SelectionChanged();
}

void TqorWorkspaceLogic::EditObject() {
    if (SelectedCount() == 1 && OnEdit) OnEdit();
}

void TqorWorkspaceLogic::DblClick() {
    EditObject();
}

void TqorWorkspaceLogic::FinishInplaceEdit() {
    if (OnInplaceDone) OnInplaceDone();
}

void TqorWorkspaceLogic::DoModify() {
    // The flag is cleared before the callback, so OnModify fires once per SetModifyFlag.
    if (!FModifyFlag) return;
    FModifyFlag = false;
    if (OnModify) OnModify();
}

bool TqorWorkspaceLogic::IsPageSelected() const {
    return FSelectedObjects->size() == 1 &&
           (ObjectAs<TqorPage>((*FSelectedObjects)[0]) || ObjectAs<TqorReport>((*FSelectedObjects)[0]));
}

void TqorWorkspaceLogic::SelectPageOnly() {
    SelectedObjects().clear();
    if (FPage) SelectedObjects().append(FPage);
}

int TqorWorkspaceLogic::SelectedCount() const {
    if (FSelectedObjects->isEmpty() || IsPageSelected()) return 0;
    return int(FSelectedObjects->size());
}

TqorRect TqorWorkspaceLogic::GetSelectionBounds() const {
    const int count = SelectedCount();
    if (count == 0) return {};
    // A single object's rectangle is in its parent's coordinates, while several are united in
    // absolute page coordinates.
    if (count == 1) {
        const TqorComponent* c = (*FSelectedObjects)[0];
        return {c->Left(), c->Top(), c->Width(), c->Height()};
    }
    // The union starts inverted at plus and minus 1e10, so the first object sets every side.
    TqorRect united{1e10L, 1e10L, -1e10L, -1e10L};
    for (const TqorComponent* c : *FSelectedObjects) {
        united.Left = std::min(united.Left, c->AbsLeft());
        united.Top = std::min(united.Top, c->AbsTop());
        united.Right = std::max(united.Right, c->AbsLeft() + c->Width());
        united.Bottom = std::max(united.Bottom, c->AbsTop() + c->Height());
    }
    return {united.Left, united.Top, united.Right - united.Left, united.Bottom - united.Top};
}

TqorComponent* TqorWorkspaceLogic::GetRightBottomObject() const {
    TqorComponent* found = nullptr;
    for (TqorComponent* c : *FSelectedObjects) {
        if (!found) {
            found = c;
            continue;
        }
        const long double right = c->AbsLeft() + c->Width();
        const long double foundRight = found->AbsLeft() + found->Width();
        if (right > foundRight ||
            (right == foundRight && c->AbsTop() + c->Height() > found->AbsTop() + found->Height()))
            found = c;
    }
    // When only the page is selected the loop finds the page, and the zero count turns that into
    // nullptr.
    return SelectedCount() == 0 ? nullptr : found;
}

void TqorWorkspaceLogic::NotifyPosition(const TqorRect& rect) {
    if (OnNotifyPosition) OnNotifyPosition(rect);
}

void TqorWorkspaceLogic::Repaint() {
    if (OnRepaint) OnRepaint();
}

void TqorWorkspaceLogic::ReportSelection() {
    NotifyPosition(SelectedCount() ? GetSelectionBounds() : TqorRect{});
}
