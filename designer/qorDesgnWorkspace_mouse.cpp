// The design workspace's pointer: hovering picks a gesture, a press selects, dragging moves,
// sizes, scales or draws a rectangle, and the release commits.
#include "designer/qorDesgnWorkspace_geometry.h"
#include "designer/qorDesgnWorkspace_logic.h"

#include "platform/Controls.h"
#include "platform/Formatting.h"
#include "report/qorClass.h"

#include <cmath>
#include <optional>

namespace {

// Container calls take whole control pixels.
int Pixel(long double controlCoordinate) {
    return RoundToInt(controlCoordinate);
}

// A straight line is drawn along one side; its handles are the ends of that side.
TqorCursorType LineHandle(TqorComponent* line, TqorCursorType ct) {
    // A diagonal line sizes only from ct1 and ct2. A vertical line's top corners act as its top
    // handle and its bottom corners as its bottom handle; a horizontal line's left and right
    // corners act as its side handles. Any other handle gives ct0.
    if (IsDiagonalLine(line)) return ct == ct1 ? ct9 : ct == ct2 ? ct10 : ct0;
    if (line->Width() == 0) return (ct == ct1 || ct == ct3) ? ct7 : (ct == ct2 || ct == ct4) ? ct8 : ct0;
    if (line->Height() == 0) return (ct == ct1 || ct == ct4) ? ct6 : (ct == ct2 || ct == ct3) ? ct5 : ct0;
    return ct;
}

} // namespace

TCursor qorCursorOf(TqorCursorType type) {
    switch (type) {
    case ct1:
    case ct2:
        return crSizeNWSE;
    case ct3:
    case ct4:
        return crSizeNESW;
    case ct5:
    case ct6:
        return crSizeWE;
    case ct7:
    case ct8:
        return crSizeNS;
    case ct9:
    case ct10:
        return crCross;
    default:
        return crDefault;
    }
}

bool TqorWorkspaceLogic::CheckMove(TShiftState shift, long double x, long double y, long double& dx,
                                   long double& dy) {
    dx = x - FLastMousePointX;
    dy = y - FLastMousePointY;
    // Snapping is on when exactly one of GridAlign and Alt holds. A move shorter than a step on
    // both axes is ignored; otherwise each axis is truncated to whole steps, so with grid 4, dx
    // 9.5 becomes 8 and dy -3 becomes 0.
    if (FGridAlign != shift.Contains(ssAlt)) {
        if (std::abs(dx) < FGridX && std::abs(dy) < FGridY) return false;
        dx = FGridX * std::trunc(dx / FGridX);
        dy = FGridY * std::trunc(dy / FGridY);
    }
    if (dx == 0 && dy == 0) return false;
    bool accepted = true;
    // Guides may change the step or reject it. The last point is not advanced here.
    CheckGuides(dx, dy, accepted);
    return accepted;
}

// ---- hovering

void TqorWorkspaceLogic::MouseMove(TShiftState shift, long double cx, long double cy) {
    if (FDisableUpdate) return;
    // At Scale 2, a pointer at 120 control pixels is at 60 page units.
    const long double x = cx / FScale, y = cy / FScale;
    FPointerX = x;
    FPointerY = y;
    if (FMouseDown) {
        Drag(shift, x, y);
        return;
    }
    Hover(shift, x, y);
    for (TqorComponent* object : Objects()) // containers follow the pointer themselves
        if (IsContainer(object) && UnderHover(object, x, y)) {
            // The control shows the gesture's cursor unless the container sets its own.
            if (FControl) FControl->SetCursor(FCursor);
            object->ContainerMouseMove(FControl, Pixel(cx), Pixel(cy));
            if (FControl) FCursor = FControl->Cursor();
        }
    // With nothing but the page selected, the pointer's own position is reported as an empty
    // rectangle.
    if (SelectedCount() == 0) NotifyPosition({x, y, 0, 0});
}

void TqorWorkspaceLogic::Hover(TShiftState shift, long double x, long double y) {
    if (FMode == dmInsert) {
        if (FMode1 != dmInsertObject && FMode1 != dmInsertLine) return;
        // The insertion outline is measured from its own corner, so it follows the pointer in grid
        // steps.
        FLastMousePointX = FInsertion.Left;
        FLastMousePointY = FInsertion.Top;
        long double dx, dy;
        if (CheckMove(shift, x, y, dx, dy)) {
            FInsertion.Left += dx;
            FInsertion.Top += dy;
            Repaint();
        }
        return;
    }
    if (FMode != dmSelect) return;
    FCT = ct0;
    FMode1 = dmNone;
    // Corners are tried before sides, and the first handle under the pointer wins.
    if (SelectedCount() == 1) {
        TqorComponent* c = SelectedObjects()[0];
        const long double l = c->AbsLeft(), t = c->AbsTop(), r = l + c->Width(), b = t + c->Height();
        const struct {
            TqorCursorType Type;
            long double X, Y;
        } handles[] = {{ct1, l, t},           {ct2, r, b},           {ct3, r, t},
                       {ct4, l, b},           {ct5, r, (t + b) / 2}, {ct6, l, (t + b) / 2},
                       {ct7, (l + r) / 2, t}, {ct8, (l + r) / 2, b}};
        for (const auto& h : handles)
            if (OnHandle(x, y, h.X, h.Y)) {
                FCT = h.Type;
                break;
            }
        if (ObjectAs<TqorCustomLineView>(c)) FCT = LineHandle(c, FCT);
        FMode1 = FCT == ct0 ? dmNone : dmSize;
        SetCursor(qorCursorOf(FCT));
    } else if (TqorComponent* rb = GetRightBottomObject();
               rb && OnHandle(x, y, rb->AbsLeft() + rb->Width(), rb->AbsTop() + rb->Height())) {
        // With several objects selected, only the bottom-right corner of the rightmost object
        // offers scaling.
        FMode1 = dmScale;
        SetCursor(crSizeNWSE);
    }
    // A band's bottom edge, or the right edge of a vertical band, counts within 2 page units and
    // inside the band's span stretched by 2. The first such band in the list wins.
    if (FMode1 != dmSize && FMode1 != dmScale) {
        SetCursor(crDefault);
        FMode1 = dmNone;
        for (TqorComponent* object : Objects()) {
            auto* band = ObjectAs<TqorBand>(object);
            if (!band) continue;
            const bool onEdge = band->Vertical ? std::abs(x - (band->AbsLeft() + band->Width())) <= 2 &&
                                                     WithinRect(x, y, band->AbsLeft(), band->AbsTop(),
                                                                band->Width() + 2, band->Height())
                                               : std::abs(y - (band->AbsTop() + band->Height())) <= 2 &&
                                                     WithinRect(x, y, band->AbsLeft(), band->AbsTop(),
                                                                band->Width(), band->Height() + 2);
            if (!onEdge) continue;
            FMode1 = dmSizeBand;
            FSizedBand = band;
            SetCursor(band->Vertical ? crHSplit : crVSplit);
            break;
        }
    }
    // Alt overrides every other gesture and offers in-place editing over the first memo view under
    // the pointer.
    if (shift.Contains(ssAlt)) {
        SetCursor(crDefault);
        FMode1 = dmNone;
        for (TqorComponent* object : Objects()) {
            auto* memo = ObjectAs<TqorCustomMemoView>(object);
            if (!memo || !UnderHover(memo, x, y)) continue;
            FInplaceObject = memo;
            SetCursor(crIBeam);
            FMode1 = dmInplaceEdit;
            break;
        }
    }
}

// ---- pressing

void TqorWorkspaceLogic::MouseDown(TMouseButton button, TShiftState shift, long double cx, long double cy) {
    if (FDisableUpdate) return;
    // Whatever the press does, the text typed in place goes to its object first.
    FinishInplaceEdit();
    // The second press of a double click belongs to the double click (DblClick follows it), so
    // it starts no gesture: one started here would wait for a release that an editor opened
    // by the double click takes, and ignore every press after it.
    if (FMouseDown || shift.Contains(ssDouble)) return;
    const long double x = cx / FScale, y = cy / FScale;
    // The old selection decides whether the press announces a change or just repaints.
    const QList<TqorComponent*> before = SelectedObjects();
    FMouseDown = true;
    FLastMousePointX = x;
    FLastMousePointY = y;
    FFirstMoveStep = true;
    FMovedWithBand.clear();

    auto startRubberBand = [&] {
        SelectPageOnly();
        FMode1 = dmSelectionRect;
        FSelectionRect = {cx, cy, cx, cy};
    };
    // Ctrl starts a rubber band even over an object, but only when hovering chose no gesture; the
    // rectangle holds two corners in control pixels.
    if (shift.Contains(ssCtrl) && FMode1 == dmNone) {
        startRubberBand();
    } else if (FMode1 == dmNone) {
        if (!PressObject(shift, x, y, cx, cy)) {
            startRubberBand();
        } else if (SelectedObjects().isEmpty()) {
            // A Shift press can take the last object out of the selection, which then falls back
            // to the page.
            SelectPageOnly();
            FMode1 = dmNone;
        } else {
            SelectedObjects().removeAll(FPage);
            if (FMode1 != dmContainer) FMode1 = dmMove;
        }
    }
    // A band moved with Alt leaves its objects where they are; they join bands again on release.
    if (FMode1 == dmMove && SelectedCount() == 1 && ObjectAs<TqorBand>(SelectedObjects()[0]) &&
        shift.Contains(ssAlt))
        AdjustBands(false);
    if (FMode1 == dmScale) {
        const TqorRect bounds = GetSelectionBounds();
        // Width and height are turned back into corners: Left 10, Top 20, width 30 and height 40
        // give {10, 20, 40, 60}.
        FScaleRect = {bounds.Left, bounds.Top, bounds.Left + bounds.Right, bounds.Top + bounds.Bottom};
        FScaleRect1 = FScaleRect;
        for (TqorComponent* c : SelectedObjects())
            c->SetOriginalRect({c->AbsLeft(), c->AbsTop(), c->Width(), c->Height()});
    }
    if (FMode1 == dmInsertLine) {
        FInsertion.Width = 0;
        FInsertion.Height = 0;
    }
    if (SelectedObjects() != before)
        SelectionChanged();
    else
        Repaint();

    if (button == mbRight && OnPopup) {
        // The gesture and the pressed state are dropped before the menu opens, so no drag follows.
        FMode1 = dmNone;
        FMouseDown = false;
        OnPopup(cx, cy);
        return;
    }
    if (FMode1 == dmMove) {
        FSavedAlign.clear();
        // Each view's alignment is saved in selection order and set to baNone for the move.
        for (TqorComponent* c : SelectedObjects())
            if (auto* view = ObjectAs<TqorView>(c)) {
                FSavedAlign.append(view->Align());
                view->SetAlign(baNone);
            }
    }
}

bool TqorWorkspaceLogic::PressObject(TShiftState shift, long double x, long double y, long double cx,
                                     long double cy) {
    TqorComponent* hit = nullptr;
    // The scan starts from the end of the list. Only report components count, and a plain object
    // ends the search.
    for (qsizetype i = Objects().size() - 1; i >= 0 && !hit; --i) {
        TqorComponent* c = Objects()[i];
        if (!ObjectAs<TqorReportComponent>(c) || !UnderClick(c, x, y, FBandHeader)) continue;
        hit = c;
        if (!IsContainer(c)) break;
        // A container may claim the press itself; otherwise its visible contained objects are
        // tried from the last one, and the container is the hit when none is under the pointer.
        if (c->ContainerMouseDown(FControl, Pixel(cx), Pixel(cy))) {
            FMode1 = dmContainer;
            break;
        }
        const QList<TqorComponent*>& contained = c->ContainerObjects();
        for (qsizetype j = contained.size() - 1; j >= 0; --j)
            if (contained[j]->Visible() && UnderClick(contained[j], x, y, FBandHeader)) {
                hit = contained[j];
                break;
            }
    }
    if (!hit) return false;
    QList<TqorComponent*>& selected = SelectedObjects();
    // Without Shift, pressing an object that is already selected keeps the whole selection; with
    // Shift, the press toggles the object.
    if (!shift.Contains(ssShift)) {
        if (!selected.contains(hit)) selected = {hit};
    } else if (selected.contains(hit)) {
        selected.removeAll(hit);
    } else {
        selected.append(hit);
    }
    return true;
}
