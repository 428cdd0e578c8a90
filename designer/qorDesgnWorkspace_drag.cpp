// The design workspace's pointer with the button held, and the release.
#include "designer/qorDesgnWorkspace_geometry.h"
#include "designer/qorDesgnWorkspace_logic.h"

#include "platform/Controls.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"

#include <QSet>
#include <cmath>
#include <optional>

namespace {

// Handles the design workspace while the left button is held and when it is released. Drag
// dispatches on FMode1, the sub-mode chosen at the press, to resize a band, stretch the pending
// insertion, move, size or scale the selection, grow the selection rectangle, or pass the pointer
// to a container. Deltas come from CheckMove, and FLastMousePointX/Y advances by them only when
// something was applied. MouseUp finishes that mode, then resets the handle and the sub-mode.
// ParkInsertion and SetInsertion move the pending insertion aside and switch between insert and
// select modes.
bool HasSelectedAncestor(const TqorComponent* object, const QSet<TqorComponent*>& selected) {
    for (TqorComponent* up = object->Parent(); up; up = up->Parent())
        if (selected.contains(up)) return true;
    return false;
}

// An inherited object may not leave its band.
bool LeavesBand(TqorComponent* object, long double newTop) {
    const auto* band = ObjectAs<TqorBand>(object->Parent());
    // Only an object with IsAncestor set whose parent is a band is held. Its proposed top is
    // tested before it is applied: below 0 or past the band's height refuses the move.
    return band && object->IsAncestor() && (newTop < 0 || newTop > band->Height());
}

TqorRect BoundsOf(const TqorComponent* c) {
    // Right and Bottom hold the width and height here, matching SetBounds' argument order, which
    // DragSize relies on when it restores old bounds.
    return {c->Left(), c->Top(), c->Width(), c->Height()};
}

void RoundGeometry(TqorComponent* c) {
    // Snaps all four values with Round8 at release, so fractional pointer deltas are not kept in
    // the layout.
    c->SetBounds(Round8(c->Left()), Round8(c->Top()), Round8(c->Width()), Round8(c->Height()));
}

// Where the band behind `object` is, or the band itself: the one whose height follows.
TqorComponent* BandOf(TqorComponent* object) {
    if (ObjectAs<TqorBand>(object)) return object;
    // Returns null for objects nested deeper than a band's direct child, so no band height is
    // adjusted for them after a size.
    return ObjectAs<TqorBand>(object->Parent()) ? object->Parent() : nullptr;
}

} // namespace

void TqorWorkspaceLogic::Drag(TShiftState shift, long double x, long double y) {
    // dx and dy stay 0 unless CheckMove reports a move.
    long double dx = 0, dy = 0;
    std::optional<TqorRect> reported;
    switch (FMode1) {
    case dmSizeBand:
        // A vertical band grows sideways by dx, any other band downward by dy. The band's height
        // and the band layout are then recalculated.
        if (FSizedBand && CheckMove(shift, x, y, dx, dy)) {
            if (FSizedBand->Vertical)
                FSizedBand->SetWidth(FSizedBand->Width() + dx);
            else
                FSizedBand->SetHeight(FSizedBand->Height() + dy);
            AdjustBandHeight(FSizedBand);
            AdjustBands();
            reported = BoundsOf(FSizedBand);
        }
        break;
    case dmInsertObject:
    case dmInsertLine:
        // The last point is set to the insertion's far corner before CheckMove, so the delta is
        // taken against that corner.
        FLastMousePointX = FInsertion.Left + FInsertion.Width;
        FLastMousePointY = FInsertion.Top + FInsertion.Height;
        if (CheckMove(shift, x, y, dx, dy)) {
            FInsertion.Width += dx;
            FInsertion.Height += dy;
            Repaint();
        }
        dx = dy = 0; // the insertion keeps its own position
        break;
    case dmMove:
        // Holding Shift freezes a move; it is applied only without Shift.
        if (!shift.Contains(ssShift) && CheckMove(shift, x, y, dx, dy)) reported = DragMove(dx, dy);
        break;
    case dmSize:
        // Sizing works on a single selected object; with several selected this drag does nothing.
        if (SelectedCount() == 1 && CheckMove(shift, x, y, dx, dy)) reported = DragSize(dx, dy);
        break;
    case dmScale:
        if (CheckMove(shift, x, y, dx, dy)) reported = DragScale(dx, dy);
        break;
    case dmSelectionRect:
        // The far corner is stored in control pixels (page point times FScale); the start stays
        // where the press set it.
        FSelectionRect.Right = x * FScale;
        FSelectionRect.Bottom = y * FScale;
        FDrawSelection = true;
        Repaint();
        break;
    case dmContainer:
        // The first selected object is the container that receives the pointer, in control pixels.
        if (!SelectedObjects().isEmpty() && CheckMove(shift, x, y, dx, dy))
            SelectedObjects()[0]->ContainerMouseMove(FControl, RoundToInt(x * FScale),
                                                     RoundToInt(y * FScale));
        break;
    default:
        break;
    }
    // Container drags advance the last point although they report no bounds, so the next delta
    // starts from here.
    if (reported || FMode1 == dmContainer) {
        FLastMousePointX += dx;
        FLastMousePointY += dy;
    }
    if (reported) {
        SetModifyFlag();
        Repaint();
    }
    // The position shown is the pointer itself with nothing selected, the changed bounds when a
    // drag applied, and otherwise the whole selection's bounds.
    if (SelectedCount() == 0)
        NotifyPosition({x, y, 0, 0});
    else
        NotifyPosition(reported ? *reported : GetSelectionBounds());
}

TqorRect TqorWorkspaceLogic::DragMove(long double dx, long double dy) {
    const QList<TqorComponent*>& selected = SelectedObjects();
    // Only a single selected vertical band carries the objects lying in its horizontal span; any
    // other selection moves as plain objects.
    auto* vband = selected.size() == 1 ? ObjectAs<TqorBand>(selected[0]) : nullptr;
    if (vband && !vband->Vertical) vband = nullptr;
    if (FFirstMoveStep && vband) {
        // Objects whose left lies within the band's span, with 0.0001 slack at both edges, are
        // collected on the first step only, so the set stays fixed as the band slides over other
        // objects.
        for (TqorComponent* object : Objects())
            if (object != vband && !ObjectAs<TqorBand>(object) &&
                object->AbsLeft() >= vband->AbsLeft() - 0.0001L &&
                object->AbsLeft() <= vband->AbsLeft() + vband->Width() + 0.0001L)
                FMovedWithBand.append(object);
    }
    FFirstMoveStep = false;
    // A vertical band moves only horizontally.
    if (vband) dy = 0;
    // A child moves with its selected parent, not twice.
    const QSet<TqorComponent*> selectedSet(selected.begin(), selected.end());
    for (TqorComponent* c : selected) {
        if (HasSelectedAncestor(c, selectedSet)) continue;
        c->SetLeft(c->Left() + dx);
        // Objects carried with the band keep their top; only their left follows.
        if (FMovedWithBand.contains(c)) continue;
        const long double top = c->Top() + dy;
        if (!LeavesBand(c, top)) c->SetTop(top);
    }
    // Carried objects that are not selected are shifted too, unless a selected ancestor already
    // moved them.
    for (TqorComponent* c : FMovedWithBand)
        if (!selectedSet.contains(c) && !HasSelectedAncestor(c, selectedSet)) c->SetLeft(c->Left() + dx);
    return GetSelectionBounds();
}

TqorRect TqorWorkspaceLogic::DragSize(long double dx, long double dy) {
    TqorComponent* c = SelectedObjects()[0];
    const TqorRect old = BoundsOf(c);
    // The handle grabbed at this step is kept, because the swaps below may change FCT for the next
    // step while the band correction needs this one.
    const TqorCursorType handle = FCT;
    long double l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    // Each handle moves its own edges. ct1/ct9 moves left and top, ct2/ct10 right and bottom, ct3
    // top and right, ct4 left and bottom, and ct5, ct6, ct7 and ct8 move right, left, top and
    // bottom alone.
    switch (FCT) {
    case ct1:
    case ct9:
        l += dx, w -= dx, t += dy, h -= dy;
        break;
    case ct2:
    case ct10:
        w += dx, h += dy;
        break;
    case ct3:
        t += dy, w += dx, h -= dy;
        break;
    case ct4:
        l += dx, w -= dx, h += dy;
        break;
    case ct5:
        w += dx;
        break;
    case ct6:
        l += dx, w -= dx;
        break;
    case ct7:
        t += dy, h -= dy;
        break;
    case ct8:
        h += dy;
        break;
    default:
        break;
    }
    // Diagonal lines skip this and keep negative sizes, which the line hit tests read as the
    // line's direction.
    if (!IsDiagonalLine(c)) {
        // Dragged past the opposite side: the object flips and the opposite handle goes on.
        auto swap = [&](TqorCursorType a, TqorCursorType b) {
            if (FCT == a)
                FCT = b;
            else if (FCT == b)
                FCT = a;
        };
        // Example: dragging ct6 by 10 across a 6-wide object gives w = -4. The handle becomes ct5,
        // and l moves back by 4 so the object is 4 wide beyond its old right edge.
        if (w < 0 && h < 0) {
            swap(ct1, ct2);
            swap(ct3, ct4);
        } else if (w < 0) {
            swap(ct1, ct3);
            swap(ct2, ct4);
            swap(ct5, ct6);
        } else if (h < 0) {
            swap(ct1, ct4);
            swap(ct2, ct3);
            swap(ct7, ct8);
        }
        if (w < 0) l += w, w = -w;
        if (h < 0) t += h, h = -h;
    }
    // Left is clamped at 0, while the top is checked only against the band, after the bounds are
    // set.
    if (l < 0) l = 0;
    c->SetBounds(l, t, w, h);
    // An inherited object pushed outside its band gets its old bounds back.
    if (LeavesBand(c, t)) c->SetBounds(old.Left, old.Top, old.Right, old.Bottom);
    // When a band's top edge moves, its children shift back by the same amount so they keep their
    // place on the page.
    if (ObjectAs<TqorBand>(c) && (handle == ct1 || handle == ct3 || handle == ct7)) {
        const long double moved = c->Top() - old.Top;
        for (TqorComponent* child : c->Objects())
            child->SetTop(child->Top() - moved);
    }
    if (TqorComponent* band = BandOf(c)) AdjustBandHeight(band);
    AdjustBands();
    return BoundsOf(c);
}

TqorRect TqorWorkspaceLogic::DragScale(long double dx, long double dy) {
    // The scale rectangle grows by the delta but never past its own left or top edge; a step that
    // would invert it is dropped on both axes.
    const long double right = FScaleRect.Right + dx, bottom = FScaleRect.Bottom + dy;
    if (right >= FScaleRect.Left && bottom >= FScaleRect.Top) {
        FScaleRect.Right = right;
        FScaleRect.Bottom = bottom;
    }
    // A selection without width or height keeps its size on that axis.
    const long double width1 = FScaleRect1.Right - FScaleRect1.Left;
    const long double height1 = FScaleRect1.Bottom - FScaleRect1.Top;
    // The factors compare the current rectangle with FScaleRect1, the one taken at the start. For
    // example, a start 100 wide dragged to 150 gives kx = 1.5.
    const long double kx = width1 > 0 ? (FScaleRect.Right - FScaleRect.Left) / width1 : 1;
    const long double ky = height1 > 0 ? (FScaleRect.Bottom - FScaleRect.Top) / height1 : 1;
    for (TqorComponent* c : SelectedObjects()) {
        // Each object is placed from its original rectangle, not its current one, so repeated
        // steps do not compound; o's Right and Bottom are scaled as width and height.
        const TqorRect& o = c->OriginalRect();
        const long double absLeft = FScaleRect1.Left + kx * (o.Left - FScaleRect1.Left);
        const long double absTop = FScaleRect1.Top + ky * (o.Top - FScaleRect1.Top);
        // The absolute target becomes a parent-relative position by adding its difference from the
        // current absolute position.
        c->SetLeft(c->Left() + absLeft - c->AbsLeft());
        c->SetTop(c->Top() + absTop - c->AbsTop());
        c->SetWidth(kx * o.Right);
        c->SetHeight(ky * o.Bottom);
    }
    return GetSelectionBounds();
}

// ---- releasing

void TqorWorkspaceLogic::MouseUp(TMouseButton button, TShiftState /*shift*/, long double cx, long double cy) {
    // Only a left release ending a press that was handled here acts. FMouseDown is cleared first,
    // so a second release is ignored.
    if (FDisableUpdate || button != mbLeft || !FMouseDown) return;
    FMouseDown = false;
    // The selection is copied first, so the end can choose between SelectionChanged and a plain
    // Repaint.
    const QList<TqorComponent*> before = SelectedObjects();
    if (FMode == dmInsert) {
        if (FMode1 == dmInsertObject || FMode1 == dmInsertLine) ReleaseInsertion();
    } else {
        switch (FMode1) {
        case dmSelectionRect:
            ReleaseSelectionRect();
            break;
        case dmInplaceEdit:
            if (FInplaceObject) {
                // The in-place target becomes the only selected object before OnInplaceEdit, if
                // set, receives it.
                SelectedObjects() = {FInplaceObject};
                if (OnInplaceEdit) OnInplaceEdit(FInplaceObject);
            }
            break;
        case dmMove:
        case dmSize: {
            qsizetype next = 0;
            // FSavedAlign is consumed in selection order, only after a move and only by view
            // objects. It is cleared after any move or size.
            for (TqorComponent* c : SelectedObjects())
                if (auto* view = ObjectAs<TqorView>(c); view && FMode1 == dmMove && next < FSavedAlign.size())
                    view->SetAlign(TqorAlign(FSavedAlign[next++]));
            FSavedAlign.clear();
            for (TqorComponent* c : SelectedObjects())
                RoundGeometry(c);
            // A band holds what was moved into it.
            for (TqorComponent* c : SelectedObjects())
                if (auto* band = ObjectAs<TqorBand>(c->Parent())) AdjustBandHeight(band);
            break;
        }
        case dmSizeBand:
            // Only the sized band's height is snapped with Round8.
            if (FSizedBand) FSizedBand->SetHeight(Round8(FSizedBand->Height()));
            break;
        case dmContainer:
            if (!SelectedObjects().isEmpty())
                SelectedObjects()[0]->ContainerMouseUp(FControl, RoundToInt(cx), RoundToInt(cy));
            break;
        default:
            break;
        }
    }
    AdjustBands();
    if (SelectedObjects() != before)
        SelectionChanged();
    else
        Repaint();
    DoModify();
    // The handle is reset. In insert mode FMode1 keeps dmInsertObject or dmInsertLine.
    FCT = ct0;
    if (FMode != dmInsert) FMode1 = dmNone;
    ReportSelection();
}

void TqorWorkspaceLogic::ReleaseInsertion() {
    long double left = FInsertion.Left, top = FInsertion.Top;
    long double right = left + FInsertion.Width, bottom = top + FInsertion.Height;
    const long double w = FInsertion.Width, h = FInsertion.Height;
    const bool isLine = FInsertion.ComponentClass &&
                        FInsertion.ComponentClass->InheritsFrom(TqorCustomLineView::StaticClass());
    // A freely drawn line (Flags 0) keeps its dominant direction. With w -30 and h 10 it spans
    // Left - 30 to Left, while with w -5 and h 10 the width is mirrored to +5 to the right.
    if (isLine && FInsertion.Flags == 0) {
        if (w < 0) {
            if (std::abs(w) > std::abs(h))
                left = FInsertion.Left + w, right = FInsertion.Left;
            else
                right = FInsertion.Left + std::abs(w);
        }
        if (h < 0) {
            if (std::abs(h) > std::abs(w))
                top = FInsertion.Top + h, bottom = FInsertion.Top;
            else
                bottom = FInsertion.Top + std::abs(h);
        }
    } else if (!isLine) {
        // A click rather than a drag: the object's own size.
        if ((w >= 0 && w < 4) || (h > 0 && h < 4)) {
            // A non-negative width under 4 or a positive height under 4 counts as a click and
            // takes the size given to SetInsertion. For example, w 2 and h 50 still become that
            // size.
            right = left + FInsertion.OriginalWidth;
            bottom = top + FInsertion.OriginalHeight;
        }
        // Objects dragged up or left are normalised to non-negative sizes; lines with flags keep
        // their raw signs.
        if (right < left) std::swap(left, right);
        if (bottom < top) std::swap(top, bottom);
    }
    // All four values are rounded with Round8 before OnInsert reads FInsertion.
    FInsertion.Left = Round8(left);
    FInsertion.Top = Round8(top);
    FInsertion.Width = Round8(right - left);
    FInsertion.Height = Round8(bottom - top);
    if (OnInsert) OnInsert();
}

void TqorWorkspaceLogic::ReleaseSelectionRect() {
    // The rectangle is normalised and divided by FScale, back from the control pixels Drag stored.
    const long double l = std::min(FSelectionRect.Left, FSelectionRect.Right) / FScale;
    const long double r = std::max(FSelectionRect.Left, FSelectionRect.Right) / FScale;
    const long double t = std::min(FSelectionRect.Top, FSelectionRect.Bottom) / FScale;
    const long double b = std::max(FSelectionRect.Top, FSelectionRect.Bottom) / FScale;
    auto overlaps = [&](TqorComponent* c) {
        const long double x1 = std::min(c->AbsLeft(), c->AbsLeft() + c->Width());
        const long double x2 = std::max(c->AbsLeft(), c->AbsLeft() + c->Width());
        const long double y1 = std::min(c->AbsTop(), c->AbsTop() + c->Height());
        const long double y2 = std::max(c->AbsTop(), c->AbsTop() + c->Height());
        // An object counts when its normalised box touches the rectangle. A diagonal line must
        // also cross it, so a rectangle inside the box but off the stroke misses.
        if (x1 > r || x2 < l || y1 > b || y2 < t) return false;
        return !IsDiagonalLine(c) || LineCrossesRect(c, l, t, r, b);
    };
    QList<TqorComponent*>& selected = SelectedObjects();
    selected.clear();
    for (TqorComponent* c : Objects()) {
        // Bands and non-report components are never picked by the rectangle.
        if (!ObjectAs<TqorReportComponent>(c) || ObjectAs<TqorBand>(c)) continue;
        if (c->Parent() && IsContainer(c->Parent())) continue; // picked through their container
        // A container is not picked itself; only its visible inner objects that overlap are.
        if (IsContainer(c)) {
            for (TqorComponent* inner : c->ContainerObjects())
                if (inner->Visible() && overlaps(inner)) selected.append(inner);
        } else if (overlaps(c)) {
            selected.append(c);
        }
    }
    FDrawSelection = false;
    // An empty result falls back to selecting only the page.
    if (selected.isEmpty()) SelectPageOnly();
}

// ---- insertion

void TqorWorkspaceLogic::ParkInsertion() {
    if (FMode1 == dmInsertLine) {
        // Lines park just off the origin, half a grid step back in character grids and a whole
        // step otherwise; other objects park 1000 grid steps off the page.
        const long double half = FGridType == gtChar ? 0.5L : 1;
        FInsertion.Left = -FGridX * half;
        FInsertion.Top = -FGridY * half;
    } else {
        FInsertion.Left = -1000 * FGridX;
        FInsertion.Top = -1000 * FGridY;
    }
}

void TqorWorkspaceLogic::SetInsertion(const TClass* cls, long double width, long double height,
                                      uint16_t flags) {
    // Choosing an object to insert ends typing in place, as a press on the workspace would.
    if (cls) FinishInplaceEdit();
    // Both the current and the original size take the requested size; ReleaseInsertion falls back
    // to the original one after a click.
    FInsertion = {cls, 0, 0, width, height, width, height, flags};
    // A null class cancels insertion and returns to select mode with the default cursor.
    if (!cls) {
        FMode = dmSelect;
        FMode1 = dmNone;
        SetCursor(crDefault);
        return;
    }
    FMode = dmInsert;
    const bool isLine = cls->InheritsFrom(TqorCustomLineView::StaticClass());
    FMode1 = isLine ? dmInsertLine : dmInsertObject;
    SetCursor(isLine ? crCross : crDrag);
    ParkInsertion();
}

void TqorWorkspaceLogic::MouseLeave() {
    // Leaving in insert mode parks the outline; leaving in dmDrag cancels through
    // SetInsertion(nullptr).
    if (FMode == dmInsert) {
        ParkInsertion();
        Repaint();
    } else if (FMode == dmDrag) {
        SetInsertion(nullptr, 0, 0, 0);
    }
}
