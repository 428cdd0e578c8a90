/*
 * Builds QPainterPath outlines of rectangles whose chosen corners are cut round, inner round,
 * inner line or bevel, open outlines of chosen sides, and arcs, all from one clockwise
 * eight-segment walk around the rectangle. TPathData keeps its own flat list of typed points, in
 * which a cubic curve takes three consecutive ppCurveTo points: two controls, then the end. Its
 * Add methods convert Qt paths into that list, and ToQt rebuilds a QPainterPath from it for
 * bounds.
 */
#include "platform/Path.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Control-point distance of a cubic Bézier quarter circle, as a fraction of the radius.
constexpr double Kappa = 0.5522847498;

QPointF Lerp(QPointF from, QPointF to, double k) {
    return from + (to - from) * k;
}

// Continues `path` from `from` (on one side) around the rectangle corner `corner` to `to`
// (on the other side).
void AddCorner(QPainterPath& path, QPointF corner, QPointF from, QPointF to, TCornerType type) {
    // `inner` is the fourth corner of the rectangle spanned by from, corner and to: corner (10,0),
    // from (8,0) and to (10,2) give inner (8,2). Round pulls both control points toward the outer
    // corner, so the curve bulges out; inner round pulls them toward `inner`, so it curves in.
    const QPointF inner = from + to - corner;
    switch (type) {
    case ctRound:
        path.cubicTo(Lerp(from, corner, Kappa), Lerp(to, corner, Kappa), to);
        break;
    case ctInnerRound:
        path.cubicTo(Lerp(from, inner, Kappa), Lerp(to, inner, Kappa), to);
        break;
    case ctInnerLine:
        path.lineTo(inner);
        path.lineTo(to);
        break;
    case ctBevel:
        path.lineTo(to);
        break;
    }
}

// One edge of the outline walk: a side, or a corner between two sides.
struct Segment {
    QPointF From;
    QPointF To;
    bool IsCorner = false;
    QPointF Corner;
};

// The eight segments of the outline, clockwise from the top side; corners of zero size
// have From == To.
std::array<Segment, 8> Outline(const TRectF& rect, float xRadius, float yRadius, TCorners corners) {
    const double l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    // Radii are clamped to half the width or height, so cuts at opposite ends of a side cannot
    // pass each other: a width of 10 with xRadius 8 gives 5. abs lets a reversed rectangle clamp
    // the same way.
    const double xr = std::clamp<double>(xRadius, 0, std::abs(r - l) / 2);
    const double yr = std::clamp<double>(yRadius, 0, std::abs(b - t) / 2);
    // A corner outside `corners` gets no cut, so its segment starts and ends at the corner point
    // itself.
    auto cut = [&](TCorner c, double radius) { return corners.Contains(c) ? radius : 0.0; };
    const double tlx = cut(crTopLeft, xr), tly = cut(crTopLeft, yr);
    const double trx = cut(crTopRight, xr), try_ = cut(crTopRight, yr);
    const double brx = cut(crBottomRight, xr), bry = cut(crBottomRight, yr);
    const double blx = cut(crBottomLeft, xr), bly = cut(crBottomLeft, yr);
    return {{
        {{l + tlx, t}, {r - trx, t}, false, {}},
        {{r - trx, t}, {r, t + try_}, true, {r, t}},
        {{r, t + try_}, {r, b - bry}, false, {}},
        {{r, b - bry}, {r - brx, b}, true, {r, b}},
        {{r - brx, b}, {l + blx, b}, false, {}},
        {{l + blx, b}, {l, b - bly}, true, {l, b}},
        {{l, b - bly}, {l, t + tly}, false, {}},
        {{l, t + tly}, {l + tlx, t}, true, {l, t}},
    }};
}

void AddSegment(QPainterPath& path, const Segment& segment, TCornerType cornerType) {
    // A corner segment of zero size adds nothing, because the preceding side already ends at the
    // corner point.
    if (!segment.IsCorner)
        path.lineTo(segment.To);
    else if (segment.From != segment.To)
        AddCorner(path, segment.Corner, segment.From, segment.To, cornerType);
}

} // namespace

QPainterPath RoundRectPath(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                           TCornerType cornerType) {
    QPainterPath path;
    // Any non-positive radius or an empty corner set gives a plain rectangle. RectSidesPath
    // instead clamps a negative radius to zero.
    if (xRadius <= 0 || yRadius <= 0 || corners.IsEmpty()) {
        path.addRect(rect.ToQt());
        return path;
    }
    const auto segments = Outline(rect, xRadius, yRadius, corners);
    path.moveTo(segments[0].From);
    // The close draws the last side when it ends at the start, so that the corner there is
    // joined like the others.
    size_t count = segments.size();
    // With the top-left corner uncut, segment 7 has From == To and is dropped. The left side then
    // ends at (l, t), where segment 0 starts, so it is dropped too and closeSubpath draws it. When
    // the top-left corner is cut, nothing is dropped.
    while (count > 1 && (segments[count - 1].From == segments[count - 1].To ||
                         (!segments[count - 1].IsCorner && segments[count - 1].To == segments[0].From)))
        --count;
    for (size_t i = 0; i < count; ++i)
        AddSegment(path, segments[i], cornerType);
    path.closeSubpath();
    return path;
}

QPainterPath RectSidesPath(const TRectF& rect, float xRadius, float yRadius, TCorners corners, TSides sides,
                           TCornerType cornerType) {
    // Segment i of the walk is side sideOrder[i / 2] when i is even, else the corner after it.
    constexpr TSide sideOrder[4] = {sdTop, sdRight, sdBottom, sdLeft};
    const auto segments = Outline(rect, xRadius, yRadius, corners);
    QPainterPath path;
    bool drawing = false;
    for (size_t i = 0; i < segments.size(); ++i) {
        // A corner is drawn only when both sides it joins are shown. With sides {top, right},
        // segments 0 to 2 form one open run and the rest are skipped. A hidden segment ends a run,
        // and the next shown one starts a new subpath with moveTo.
        const bool shown =
            i % 2 == 0 ? sides.Contains(sideOrder[i / 2])
                       : sides.Contains(sideOrder[i / 2]) && sides.Contains(sideOrder[(i / 2 + 1) % 4]);
        if (!shown) {
            drawing = false;
            continue;
        }
        if (!drawing) path.moveTo(segments[i].From);
        AddSegment(path, segments[i], cornerType);
        drawing = true;
    }
    // The result is never closed. With left and top shown but not right, the top side is one
    // subpath, and the left side with its top-left corner is a second one ending where the top
    // begins.
    return path;
}

QPainterPath ArcPath(TPointF center, TPointF radius, float startAngle, float sweepAngle, bool closed) {
    // Qt counts angles counter-clockwise; the platform clockwise on a y-down surface.
    const QRectF box(center.X - radius.X, center.Y - radius.Y, 2.0 * radius.X, 2.0 * radius.Y);
    QPainterPath path;
    // arcMoveTo starts the subpath at the arc's first point with no line from an earlier position.
    // Both angles are negated so that positive values run clockwise on screen.
    path.arcMoveTo(box, -startAngle);
    path.arcTo(box, -startAngle, -sweepAngle);
    if (closed) path.closeSubpath();
    return path;
}

void TPathData::DeclareClass(TDeclare& c) {
    c.Name("TPathData");
}

void TPathData::Assign(TPersistent* source) {
    // Copies the point list from another TPathData; any other source goes to the inherited Assign.
    if (auto* path = ObjectAs<TPathData>(source))
        FPoints = path->FPoints;
    else
        inherited::Assign(source);
}

void TPathData::MoveTo(TPointF p) {
    FPoints.push_back({ppMoveTo, p});
}

void TPathData::MoveToRel(TPointF p) {
    // Relative moves and lines start from the last stored point, or from the origin when the list
    // is empty.
    MoveTo(LastPoint() + p);
}

void TPathData::LineTo(TPointF p) {
    FPoints.push_back({ppLineTo, p});
}

void TPathData::LineToRel(TPointF p) {
    LineTo(LastPoint() + p);
}

void TPathData::HLineTo(float x) {
    LineTo({x, LastPoint().Y});
}

void TPathData::VLineTo(float y) {
    LineTo({LastPoint().X, y});
}

void TPathData::CurveTo(TPointF control1, TPointF control2, TPointF end) {
    FPoints.push_back({ppCurveTo, control1});
    FPoints.push_back({ppCurveTo, control2});
    FPoints.push_back({ppCurveTo, end});
}

void TPathData::ClosePath() {
    // The close point repeats the last stored point, so transforms and bounds treat it like any
    // other point. On an empty list it is the origin.
    FPoints.push_back({ppClose, LastPoint()});
}

void TPathData::AddEllipse(const TRectF& rect) {
    QPainterPath path;
    path.addEllipse(rect.ToQt());
    // Qt's ellipse arrives as curves and is added point by point; a single ppClose then ends it.
    AddPath(path);
    ClosePath();
}

void TPathData::AddRectangle(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                             TCornerType cornerType) {
    AddPath(RoundRectPath(rect, xRadius, yRadius, corners, cornerType));
    ClosePath();
}

void TPathData::AddArc(TPointF center, TPointF radius, float startAngle, float sweepAngle) {
    AddPath(ArcPath(center, radius, startAngle, sweepAngle, false));
}

void TPathData::AddPath(const QPainterPath& path) {
    // A Qt curve is one CurveToElement followed by two CurveToDataElement entries. All three
    // become ppCurveTo points, which matches the layout CurveTo writes.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const TPointF p(QPointF(e.x, e.y));
        switch (e.type) {
        case QPainterPath::MoveToElement:
            MoveTo(p);
            break;
        case QPainterPath::LineToElement:
            LineTo(p);
            break;
        case QPainterPath::CurveToElement:
        case QPainterPath::CurveToDataElement:
            FPoints.push_back({ppCurveTo, p});
            break;
        }
    }
}

TPointF TPathData::LastPoint() const {
    return FPoints.empty() ? TPointF() : FPoints.back().Point;
}

TRectF TPathData::GetBounds() const {
    // Bounds are those of the rebuilt Qt path. An empty list gives a default rectangle.
    return FPoints.empty() ? TRectF() : TRectF(ToQt().boundingRect());
}

void TPathData::Translate(float dx, float dy) {
    ApplyMatrix(TMatrix::CreateTranslation(dx, dy));
}

void TPathData::Scale(float sx, float sy) {
    ApplyMatrix(TMatrix::CreateScaling(sx, sy));
}

void TPathData::ApplyMatrix(const TMatrix& matrix) {
    // Every stored point is mapped, curve controls and close points included.
    for (TPathPoint& point : FPoints)
        point.Point = matrix.Map(point.Point);
}

QPainterPath TPathData::ToQt() const {
    QPainterPath path;
    for (size_t i = 0; i < FPoints.size(); ++i) {
        const TPathPoint& point = FPoints[i];
        switch (point.Kind) {
        case ppMoveTo:
            path.moveTo(point.Point.ToQt());
            break;
        case ppLineTo:
            path.lineTo(point.Point.ToQt());
            break;
        case ppCurveTo:
            // A curve needs its three points; a truncated one ends as a line.
            if (i + 2 < FPoints.size() && FPoints[i + 1].Kind == ppCurveTo &&
                FPoints[i + 2].Kind == ppCurveTo) {
                path.cubicTo(point.Point.ToQt(), FPoints[i + 1].Point.ToQt(), FPoints[i + 2].Point.ToQt());
                // i skips the two points the cubic consumed. Four ppCurveTo points in a row give
                // one cubic and then, unless two more follow, a line to the fourth.
                i += 2;
            } else {
                path.lineTo(point.Point.ToQt());
            }
            break;
        case ppClose:
            path.closeSubpath();
            break;
        }
    }
    return path;
}
