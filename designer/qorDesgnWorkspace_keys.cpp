// The design workspace's keyboard: arrows nudge, resize, stick to a neighbour or move the
// selection to the nearest object; Tab walks through a parent's objects.
#include "designer/qorDesgnWorkspace_logic.h"

#include "report/qorClass.h"
#include "report/qorClass_page_units.h"
#include "report/qorDMPClass.h"

#include <cmath>

namespace {

// Turns key presses on the design workspace into edits of the selection. KeyDown maps arrows to a
// direction and, by modifier, nudges (Ctrl), resizes (Shift), sticks to the neighbour ahead (Alt)
// or moves the selection to the nearest object (none); Tab, Return and Delete go to their own
// actions. The helpers describe boxes by absolute edges and measure candidates along the arrow.
// Edits end in KeyChanged, which marks the design modified, reports and repaints, and KeyUp then
// calls DoModify.
constexpr long double Far = 1e10L;

// An absolute rectangle by its edges.
struct TBox {
    long double Left, Top, Right, Bottom;
};

TBox BoxOf(const TqorComponent* c) {
    return {c->AbsLeft(), c->AbsTop(), c->AbsLeft() + c->Width(), c->AbsTop() + c->Height()};
}

// Closed intervals: touching counts.
bool Intersects(const TBox& a, const TBox& b) {
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// The strip ahead of S in the arrow's direction, starting at S's own trailing edge.
TBox StripOf(const TBox& s, int dx, int dy) {
    // For a right arrow the strip keeps S's top and bottom and runs from S's left edge to Far, so
    // objects overlapping S also fall in it.
    if (dx > 0) return {s.Left, s.Top, Far, s.Bottom};
    if (dx < 0) return {-Far, s.Top, s.Right, s.Bottom};
    if (dy > 0) return {s.Left, s.Top, s.Right, Far};
    return {s.Left, -Far, s.Right, s.Bottom};
}

// Everything on the arrow's side of S.
TBox HalfPlaneOf(const TBox& s, int dx, int dy) {
    // The half-plane's far sides stop at 0, not -Far, so boxes at negative coordinates fall
    // outside it.
    if (dx > 0) return {s.Left, 0, Far, Far};
    if (dx < 0) return {0, 0, s.Right, Far};
    if (dy > 0) return {0, s.Top, Far, Far};
    return {0, 0, Far, s.Bottom};
}

// The distance of C ahead of S, between edges on the same side.
long double StripDistance(const TBox& s, const TBox& c, int dx, int dy) {
    // Like edges are compared, so for a right arrow an object starting 20 right of S's left edge
    // scores 20 even if it overlaps S.
    if (dx > 0) return c.Left - s.Left;
    if (dx < 0) return s.Right - c.Right;
    if (dy > 0) return c.Top - s.Top;
    return s.Bottom - c.Bottom;
}

QList<TqorComponent*> Candidates(const QList<TqorComponent*>& objects, const TqorComponent* selected) {
    QList<TqorComponent*> out;
    for (TqorComponent* c : objects)
        if (c != selected && ObjectAs<TqorReportComponent>(c) && !ObjectAs<TqorBand>(c)) out.append(c);
    return out;
}

// Dot-matrix text objects keep a character cell between framed facing sides.
long double StickGap(TqorComponent* mover, TqorComponent* target, int dx, int dy) {
    auto* a = ObjectAs<TqorDMPMemoView>(mover);
    auto* b = ObjectAs<TqorDMPMemoView>(target);
    if (!a || !b) return 0;
    const TqorFrameTypes mine = a->Frame()->Typ();
    const TqorFrameTypes theirs = b->Frame()->Typ();
    // For a right arrow, a right frame on the mover or a left frame on the target adds one
    // qo1CharX.
    if (dx > 0) return mine.Contains(ftRight) || theirs.Contains(ftLeft) ? qo1CharX : 0;
    if (dx < 0) return mine.Contains(ftLeft) || theirs.Contains(ftRight) ? qo1CharX : 0;
    if (dy > 0) return mine.Contains(ftBottom) || theirs.Contains(ftTop) ? qo1CharY : 0;
    return mine.Contains(ftTop) || theirs.Contains(ftBottom) ? qo1CharY : 0;
}

} // namespace

bool TqorWorkspaceLogic::KeyDown(uint16_t key, TShiftState shift) {
    // Returns whether the key was handled: false while updates are disabled and for any other key.
    if (FDisableUpdate) return false;
    // Alt re-runs the hover test at the last pointer position, so the hover follows the key
    // without a mouse move.
    if (shift.Contains(ssAlt) && !FMouseDown) Hover(shift, FPointerX, FPointerY);
    int dx = 0, dy = 0;
    switch (key) {
    case vk::Left:
        dx = -1;
        break;
    case vk::Right:
        dx = 1;
        break;
    case vk::Up:
        dy = -1;
        break;
    case vk::Down:
        dy = 1;
        break;
    case vk::Tab:
        DoTab();
        return true;
    case vk::Return:
        EditObject();
        return true;
    case vk::Delete:
        DeleteObjects();
        return true;
    default:
        return false;
    }
    if (shift.Contains(ssCtrl))
        DoNudge(dx, dy, shift.Contains(ssShift));
    else if (shift.Contains(ssShift))
        DoSize(dx, dy);
    else if (shift.Contains(ssAlt))
        DoStick(dx, dy);
    else
        FindNearest(dx, dy);
    // Runs after every arrow action, even when nothing moved.
    AdjustBands(true);
    return true;
}

void TqorWorkspaceLogic::KeyUp() {
    if (!FDisableUpdate) DoModify();
}

void TqorWorkspaceLogic::KeyChanged() {
    SetModifyFlag();
    ReportSelection();
    Repaint();
}

void TqorWorkspaceLogic::DoNudge(int dx, int dy, bool gridStep) {
    // With nothing selected the selection is the page, which never moves.
    if (SelectedCount() == 0) return;
    // Character grids always move by whole grid steps; otherwise Ctrl moves by 1 and Ctrl+Shift by
    // the grid step.
    const bool byGrid = gridStep || FGridType == gtChar;
    const long double stepX = byGrid ? FGridX : 1;
    const long double stepY = byGrid ? FGridY : 1;
    for (TqorComponent* c : SelectedObjects()) {
        c->SetLeft(c->Left() + dx * stepX);
        c->SetTop(c->Top() + dy * stepY);
    }
    KeyChanged();
}

void TqorWorkspaceLogic::DoSize(int dx, int dy) {
    if (SelectedCount() == 0) return;
    for (TqorComponent* c : SelectedObjects()) {
        const long double width = c->Width() + dx * FGridX;
        const long double height = c->Height() + dy * FGridY;
        // A step below 0 is skipped on that axis only. With a width of 3 and a grid of 4, a left
        // arrow keeps 3.
        if (width >= 0) c->SetWidth(width);
        if (height >= 0) c->SetHeight(height);
    }
    KeyChanged();
}

void TqorWorkspaceLogic::DoStick(int dx, int dy) {
    if (SelectedCount() != 1) return;
    TqorComponent* mover = SelectedObjects()[0];
    const TBox s = BoxOf(mover);
    const TBox strip = StripOf(s, dx, dy);
    TqorComponent* target = nullptr;
    long double best = Far;
    // Only objects meeting the strip ahead count, and the smallest like-edge distance wins; with
    // none, nothing moves.
    for (TqorComponent* c : Candidates(Objects(), mover)) {
        const TBox box = BoxOf(c);
        if (!Intersects(strip, box)) continue;
        const long double d = StripDistance(s, box, dx, dy);
        if (d < best) {
            best = d;
            target = c;
        }
    }
    if (!target) return;
    // The target may sit in another band: its absolute edges are brought into the mover's parent.
    const long double originX = mover->AbsLeft() - mover->Left();
    const long double originY = mover->AbsTop() - mover->Top();
    const long double left = target->AbsLeft() - originX;
    const long double top = target->AbsTop() - originY;
    const long double gap = StickGap(mover, target, dx, dy);
    // Right arrow example: target left 100 in the mover's parent, mover 30 wide, gap 0. The
    // mover's left becomes 70, touching the target.
    if (dx > 0) mover->SetLeft(left - mover->Width() - gap);
    if (dx < 0) mover->SetLeft(left + target->Width() + gap);
    if (dy > 0) mover->SetTop(top - mover->Height() - gap);
    if (dy < 0) mover->SetTop(top + target->Height() + gap);
    KeyChanged();
}

void TqorWorkspaceLogic::FindNearest(int dx, int dy) {
    if (SelectedCount() != 1) return;
    TqorComponent* from = SelectedObjects()[0];
    const TBox s = BoxOf(from);
    const TBox strip = StripOf(s, dx, dy);
    const TBox half = HalfPlaneOf(s, dx, dy);
    TqorComponent* winner = nullptr;
    long double best = Far;
    for (TqorComponent* c : Candidates(Objects(), from)) {
        const TBox box = BoxOf(c);
        long double score;
        // Strip objects score by plain distance. Objects found only in the half-plane score by
        // their gap length times FViewWidth + FViewHeight, so strip objects generally beat them.
        if (Intersects(strip, box)) {
            score = StripDistance(s, box, dx, dy);
        } else if (Intersects(half, box)) {
            long double h, v;
            if (dx != 0) {
                h = dx > 0 ? box.Left - s.Right : s.Left - box.Right;
                v = s.Top >= box.Top ? s.Top - box.Bottom : box.Top - s.Bottom;
                if (v > h) continue; // more across the arrow than along it
            } else {
                v = dy > 0 ? box.Top - s.Bottom : s.Top - box.Bottom;
                h = s.Left >= box.Left ? s.Left - box.Right : box.Left - s.Right;
                if (h > v) continue;
            }
            // Off-strip objects with both gaps 0 touch S at a corner and are skipped.
            if (h == 0 && v == 0) continue;
            score = std::sqrt(h * h + v * v) * (FViewWidth + FViewHeight);
        } else {
            continue;
        }
        if (score < best) {
            best = score;
            winner = c;
        }
    }
    if (!winner) return;
    // The winner replaces the whole selection.
    SelectedObjects() = {winner};
    ReportSelection();
    SelectionChanged();
}

void TqorWorkspaceLogic::DoTab() {
    if (SelectedCount() != 1) return;
    TqorComponent* current = SelectedObjects()[0];
    TqorComponent* next = nullptr;
    // From a band Tab goes to its first object; from a view it goes to the next sibling, wrapping
    // around.
    if (ObjectAs<TqorBand>(current)) {
        if (!current->Objects().isEmpty()) next = current->Objects().first();
    } else if (ObjectAs<TqorView>(current) && current->Parent()) {
        const QList<TqorComponent*>& siblings = current->Parent()->Objects();
        const qsizetype at = siblings.indexOf(current);
        // For example, the last of 3 siblings (index 2) goes to index 0.
        if (at >= 0) next = siblings[(at + 1) % siblings.size()];
    }
    if (!next) return;
    SelectedObjects() = {next};
    ReportSelection();
    SelectionChanged();
}
