// The designer's workspace: page guides (snapping, dropping, moving, removing) and the
// alignment lines of virtual guides.
#include "designer/qorDesgnWorkspace1_logic.h"

#include "foundation/qorUtils.h"
#include "platform/Exceptions.h"
#include "platform/Formatting.h"
#include "platform/Strings.h"
#include "report/qorClass.h"

#include <cmath>
#include <limits>

namespace {

// Page units, since callers pass positions already divided by Scale(). An edge snaps when it would
// land closer than this to a guide.
constexpr long double SnapDistance = 6;
constexpr long double HitDistance = 5;
// A guide dropped this close to the page's edge is taken off.
constexpr long double EdgeMargin = 3;
// Edges count as aligned only when they match almost exactly, not merely when they are near.
constexpr long double AlignTolerance = 0.001L;

// ct1 and ct4 also appear in MovesTopEdge and MovesBottomEdge, so sizing with them can snap and
// align on both axes in one step.
bool MovesLeftEdge(TqorCursorType ct) {
    return ct == ct1 || ct == ct4 || ct == ct6;
}
bool MovesTopEdge(TqorCursorType ct) {
    return ct == ct1 || ct == ct3 || ct == ct7;
}
bool MovesRightEdge(TqorCursorType ct) {
    return ct == ct2 || ct == ct3 || ct == ct5;
}
bool MovesBottomEdge(TqorCursorType ct) {
    return ct == ct2 || ct == ct4 || ct == ct8;
}

// The edge e moved by d lands on the first guide within reach.
void SnapOnto(const TStrings* guides, long double e, long double& d) {
    // The first guide in list order within reach wins, not the nearest one. A NaN guide never
    // matches because the comparison is false. Example: e = 100, d = 3 and a guide at 105 gives
    // |103 - 105| = 2 < 6, so d becomes 5 and the edge lands on 105.
    for (long double g : qorReadGuides(guides))
        if (std::abs(e + d - g) < SnapDistance) {
            d = g - e;
            return;
        }
}

} // namespace

QList<long double> qorReadGuides(const TStrings* guides) {
    QList<long double> out;
    // With no list, the result is empty, so nothing snaps or hits.
    if (!guides) return out;
    for (int i = 0; i < guides->Count(); ++i) {
        try {
            out.append(qorStrToFloat(guides->Strings(i)));
        } catch (const Exception&) {
            // A NaN is appended instead of skipping the line, so index i still names line i of the
            // list, as FGuide and Put/Delete need.
            out.append(std::numeric_limits<long double>::quiet_NaN());
        }
    }
    return out;
}

QString qorGuideText(long double position) {
    // Round8 and the invariant settings make the stored text independent of the user's locale.
    return FloatToStr(Round8(position), TFormatSettings::Invariant());
}

void TDesignerWorkspaceLogic::SetShowGuides(bool value) {
    FShowGuides = value;
    if (OnRepaint) OnRepaint();
}

TStrings* TDesignerWorkspaceLogic::GetHGuides() const {
    auto* page = ObjectAs<TqorReportPage>(Page());
    return page ? page->HGuides() : nullptr;
}

TStrings* TDesignerWorkspaceLogic::GetVGuides() const {
    auto* page = ObjectAs<TqorReportPage>(Page());
    return page ? page->VGuides() : nullptr;
}

// ---- snapping

void TDesignerWorkspaceLogic::SnapX(long double e, long double& dx) const {
    SnapOnto(GetVGuides(), e, dx);
}

void TDesignerWorkspaceLogic::SnapY(long double e, long double& dy) const {
    SnapOnto(GetHGuides(), e, dy);
}

// The step's y is compared with the top and the bottom of each candidate object. Each match adds a
// horizontal line from the moved point to that object's left edge.
void TDesignerWorkspaceLogic::AlignY(long double x, long double y, long double dx, long double dy) {
    const long double at = y + dy;
    for (TqorComponent* other : FVirtualGuideObjects) {
        // While dragging, the selected objects move with the step, so lining up with them would
        // always match.
        if (IsMouseDown() && SelectedObjects().contains(other)) continue;
        const long double top = other->AbsTop();
        if (std::abs(at - top) < AlignTolerance || std::abs(at - (top + other->Height())) < AlignTolerance)
            FVirtualGuides.Add(x + dx, at, other->AbsLeft(), at);
    }
}

void TDesignerWorkspaceLogic::AlignX(long double x, long double y, long double dx, long double dy) {
    const long double at = x + dx;
    for (TqorComponent* other : FVirtualGuideObjects) {
        if (IsMouseDown() && SelectedObjects().contains(other)) continue;
        const long double left = other->AbsLeft();
        if (std::abs(at - left) < AlignTolerance || std::abs(at - (left + other->Width())) < AlignTolerance)
            FVirtualGuides.Add(at, y + dy, at, other->AbsTop());
    }
}

// The virtual guides are rebuilt on every call, so only the lines for the current step are drawn.
// In each branch the snaps run before the alignments, so the lines reflect the snapped step.
void TDesignerWorkspaceLogic::CheckGuides(long double& dx, long double& dy, bool& /*accepted*/) {
    if (!FShowGuides) return;
    FVirtualGuides.Clear();
    const bool held = IsMouseDown();
    switch (Mode()) {
    case dmSizeBand:
        // Only the band's bottom edge snaps, since that is the edge sizing moves.
        if (held && SizedBand()) SnapY(SizedBand()->Top() + SizedBand()->Height(), dy);
        break;
    case dmInsertObject:
    case dmInsertLine: {
        const TqorInsertion& ins = Insertion();
        if (!held) {
            // Before the press, the whole insertion frame follows the pointer, so all four edges
            // may snap.
            SnapX(ins.Left, dx);
            SnapX(ins.Left + ins.Width, dx);
            SnapY(ins.Top, dy);
            SnapY(ins.Top + ins.Height, dy);
            AlignX(ins.Left, ins.Top, dx, dy);
            AlignY(ins.Left, ins.Top, dx, dy);
            AlignX(ins.Left + ins.Width, ins.Top, dx, dy);
            AlignY(ins.Left, ins.Top + ins.Height, dx, dy);
        } else {
            // While drawn, the step grows the size: the right and bottom edges are the ones moving.
            SnapX(ins.Left + ins.Width, dx);
            SnapY(ins.Top + ins.Height, dy);
            AlignX(ins.Left + ins.Width, ins.Top + ins.Height, dx, dy);
            AlignY(ins.Left + ins.Width, ins.Top + ins.Height, dx, dy);
        }
        break;
    }
    // dx and dy are shared by every selected object, so a snap found for a later object replaces
    // one found for an earlier object.
    case dmMove:
        // Guides are page positions: every edge is taken on the page, whatever band holds it.
        for (TqorComponent* c : SelectedObjects()) {
            const long double left = c->AbsLeft(), top = c->AbsTop();
            SnapX(left, dx);
            SnapX(left + c->Width(), dx);
            SnapY(top, dy);
            SnapY(top + c->Height(), dy);
            AlignX(left, top, dx, dy);
            AlignY(left, top, dx, dy);
            AlignX(left + c->Width(), top, dx, dy);
            AlignY(left, top + c->Height(), dx, dy);
        }
        break;
    case dmSize: {
        // Sizing guides only apply to a single selected object.
        if (SelectedCount() != 1) break;
        TqorComponent* c = SelectedObjects()[0];
        const long double left = c->AbsLeft(), top = c->AbsTop();
        const TqorCursorType ct = CursorType();
        if (MovesLeftEdge(ct)) {
            SnapX(left, dx);
            AlignX(left, top, dx, dy);
        }
        if (MovesTopEdge(ct)) {
            SnapY(top, dy);
            AlignY(left, top, dx, dy);
        }
        if (MovesRightEdge(ct)) {
            SnapX(left + c->Width(), dx);
            AlignX(left + c->Width(), top, dx, dy);
        }
        if (MovesBottomEdge(ct)) {
            SnapY(top + c->Height(), dy);
            AlignY(left, top + c->Height(), dx, dy);
        }
        break;
    }
    default:
        break;
    }
}

// ---- the page's guides

void TDesignerWorkspaceLogic::AddGuide(bool vertical, long double at) {
    TStrings* guides = vertical ? GetVGuides() : GetHGuides();
    if (!FShowGuides || !guides) return;
    // Converts control pixels to page units, then truncates to the grid. Example: at = 250 and
    // Scale 2 give 125; with GridX 10 this becomes 120.
    long double position = at / Scale();
    if (GridAlign()) {
        const long double step = vertical ? GridX() : GridY();
        position = std::trunc(position / step) * step;
    }
    guides->Add(qorGuideText(position));
    SetModifyFlag();
    DoModify();
    if (OnRepaint) OnRepaint();
}

void TDesignerWorkspaceLogic::CreateVirtualGuides() {
    // The list is taken as it stands now, so objects added later are not aligned against until
    // this runs again.
    FVirtualGuideObjects = Objects();
}

void TDesignerWorkspaceLogic::HitGuide(long double x, long double y) {
    // Hovering picks a guide only in select mode, with no button held and no gesture under way.
    if (!FShowGuides || IsMouseDown() || DesignMode() != dmSelect || Mode() != dmNone) return;
    const QList<long double> horizontal = qorReadGuides(GetHGuides());
    const QList<long double> vertical = qorReadGuides(GetVGuides());
    // Horizontal guides first: when both match, the vertical one wins.
    for (int i = 0; i < horizontal.size(); ++i)
        if (std::abs(horizontal[i] - y) < HitDistance) {
            // No break: a later matching guide replaces an earlier one, and the vertical loop runs
            // last.
            FGuide = i;
            FGuideVertical = false;
            SetGesture(dmMoveGuide, crVSplit);
        }
    for (int i = 0; i < vertical.size(); ++i)
        if (std::abs(vertical[i] - x) < HitDistance) {
            FGuide = i;
            FGuideVertical = true;
            SetGesture(dmMoveGuide, crHSplit);
        }
}

void TDesignerWorkspaceLogic::MoveGuide(TShiftState shift, long double x, long double y) {
    TStrings* guides = FGuideVertical ? GetVGuides() : GetHGuides();
    if (!guides || FGuide < 0 || FGuide >= guides->Count()) return;
    // Motion is measured from the last position actually applied, not from the press.
    long double motion = FGuideVertical ? x - FGuideLastX : y - FGuideLastY;
    // Alt inverts the grid setting: the motion snaps when exactly one of the two is on. Example:
    // step 10 and motion 17 give 10. Because FGuideLast only advances by 10, the leftover 7 counts
    // toward the next move.
    if (GridAlign() != shift.Contains(ssAlt)) {
        const long double step = FGuideVertical ? GridX() : GridY();
        if (std::abs(motion) < step) return;
        motion = step * std::trunc(motion / step);
    }
    if (motion == 0) return;
    const long double old = qorReadGuides(guides)[FGuide];
    // A line that is not a number is left untouched.
    if (std::isnan(old)) return;
    guides->Put(FGuide, qorGuideText(old + motion));
    (FGuideVertical ? FGuideLastX : FGuideLastY) += motion;
    SetModifyFlag();
    if (OnRepaint) OnRepaint();
}

void TDesignerWorkspaceLogic::ReleaseGuide() {
    FGuideHeld = false;
    TStrings* guides = FGuideVertical ? GetVGuides() : GetHGuides();
    if (guides && FGuide >= 0 && FGuide < guides->Count()) {
        const long double at = qorReadGuides(guides)[FGuide];
        // Extent of the view in page units. A guide within 3 units of either end is deleted. A NaN
        // position fails both comparisons and stays.
        const long double extent = (FGuideVertical ? ViewWidth() : ViewHeight()) / Scale();
        if (at < EdgeMargin || at > extent - EdgeMargin) {
            guides->Delete(FGuide);
            SetModifyFlag();
        }
    }
    // Resetting the index and the gesture ends dmMoveGuide, so HitGuide can pick a guide again.
    FGuide = -1;
    SetGesture(dmNone, crDefault);
    DoModify();
    if (OnRepaint) OnRepaint();
}
