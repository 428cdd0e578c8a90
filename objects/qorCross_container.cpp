// The cross-tab as a container in the designer: the memos of its design-time picture can be
// selected, new objects dropped into them, and the right edge of a column or the bottom edge
// of a row dragged to resize the template memos on it.
//
// Every gesture starts from a fresh layout of the picture (DrawCross without a canvas), so the
// memos, the nested objects and the grid lines always describe what the user sees.
#include "objects/qorCross.h"

#include "foundation/qorRes.h"
#include "foundation/qorUtils.h"
#include "platform/Controls.h"
#include "platform/List.h"
#include "report/qorClass_page.h"

#include <QSet>
#include <cmath>
#include <cstdlib>

namespace {

// A mouse position within this distance of an edge (report pixels at scale 1) grabs it.
constexpr long double EdgeTolerance = 2;
// A drag longer than this (workspace pixels) was meant as a resize.
constexpr int ResizeAttempt = 5;

// The objects of grid line `line`.
template <typename F>
void ForEachOnLine(const TqorGridLines* lines, int line, F&& f) {
    const TList* objects = lines->Items(line)->Objects();
    for (int i = 0; i < objects->Count(); ++i)
        f(static_cast<TqorComponent*>(static_cast<TObject*>(objects->Items(i))));
}

// The line of `lines` (the last one that matches) with an object whose right edge (`vertical`)
// or bottom edge lies under the report position (x, y); -1 for none.
int LineAt(const TqorGridLines* lines, bool vertical, long double x, long double y) {
    int found = -1;
    for (int i = 0; i < lines->Count(); ++i)
        ForEachOnLine(lines, i, [&](TqorComponent* o) {
            const long double l = o->AbsLeft(), t = o->AbsTop();
            const bool hit =
                vertical ? std::fabs(l + o->Width() - x) < EdgeTolerance && t <= y && y <= t + o->Height()
                         : std::fabs(t + o->Height() - y) < EdgeTolerance && l <= x && x <= l + o->Width();
            if (hit) found = i;
        });
    return found;
}

} // namespace

void TqorCustomCrossView::LayOut() {
    const TqorPoint margin = DesignMargin();
    DrawCross(nullptr, ScaleX(), ScaleY(), AbsLeft() + margin.X, AbsTop() + margin.Y);
}

const QList<TqorComponent*>& TqorCustomCrossView::GetContainerObjects() {
    return FAllMemos;
}

bool TqorCustomCrossView::ContainerAdd(TqorComponent* obj) {
    if (!obj || ObjectAs<TqorCustomCrossView>(obj) || ObjectAs<TqorSubreport>(obj)) return false;
    LayOut();
    // Compared in page coordinates: a nested object's own position is relative to its memo.
    TqorComponent* memo = nullptr;
    for (TqorComponent* m : std::as_const(FAllMemos)) {
        const long double l = m->AbsLeft(), t = m->AbsTop();
        if (l <= obj->Left() && obj->Left() <= l + m->Width() && t <= obj->Top() &&
            obj->Top() <= t + m->Height()) {
            memo = m;
            break;
        }
    }
    if (!memo) return false;
    obj->SetLeft(obj->Left() - memo->AbsLeft());
    obj->SetTop(obj->Top() - memo->AbsTop());
    if (TComponent* owner = obj->Owner()) owner->RemoveComponent(obj);
    obj->SetParent(memo);
    // The first number no other nested object carries.
    QSet<int> taken;
    for (TqorComponent* nested : GetNestedObjects())
        if (nested != obj) taken.insert(nested->Tag());
    int n = 1;
    while (taken.contains(n))
        ++n;
    obj->SetTag(n);
    obj->SetName(Name() + QStringLiteral("Object") + QString::number(n));
    return true;
}

bool TqorCustomCrossView::ContainerMouseDown(TObject*, int x, int y) {
    LayOut();
    FGridUsed = nullptr;
    FFirstMousePos = FLastMousePos = QPoint(x, y);
    const long double rx = x / ScaleX(), ry = y / ScaleY();
    // A row edge wins where it meets a column edge.
    if (const int line = LineAt(FGridX.get(), true, rx, ry); line >= 0) {
        FGridUsed = FGridX.get();
        FMovingObjects = line;
    }
    if (const int line = LineAt(FGridY.get(), false, rx, ry); line >= 0) {
        FGridUsed = FGridY.get();
        FMovingObjects = line;
    }
    FMouseDown = FGridUsed != nullptr;
    return FMouseDown;
}

void TqorCustomCrossView::ContainerMouseMove(TObject* sender, int x, int y) {
    if (ScaleX() == 0 || ScaleY() == 0) return;
    if (!FMouseDown) {
        LayOut();
        auto* control = ObjectAs<TControl>(sender);
        if (!control) return;
        const long double rx = x / ScaleX(), ry = y / ScaleY();
        if (LineAt(FGridX.get(), true, rx, ry) >= 0) control->SetCursor(crHSplit);
        if (LineAt(FGridY.get(), false, rx, ry) >= 0) control->SetCursor(crVSplit);
        return;
    }
    if (FGridUsed && FMovingObjects < FGridUsed->Count()) {
        // Workspace pixels, added unscaled; an edge dragged past the memo's other edge stops there.
        const bool widths = FGridUsed == FGridX.get();
        const int delta = widths ? x - FLastMousePos.x() : y - FLastMousePos.y();
        ForEachOnLine(FGridUsed, FMovingObjects, [&](TqorComponent* o) {
            if (widths)
                o->SetWidth(std::max<long double>(o->Width() + delta, 0));
            else
                o->SetHeight(std::max<long double>(o->Height() + delta, 0));
        });
    }
    FLastMousePos = QPoint(x, y);
}

void TqorCustomCrossView::ContainerMouseUp(TObject*, int x, int y) {
    FMouseDown = false;
    if (AutoSize && (std::abs(x - FFirstMousePos.x()) > ResizeAttempt ||
                     std::abs(y - FFirstMousePos.y()) > ResizeAttempt))
        qorInfoMsg(qorResources()->Get(QStringLiteral("crResize")));
}
