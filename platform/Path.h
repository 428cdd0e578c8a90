#pragma once
// TPathData: a figure of moves, lines, cubic curves and closes, as the canvas fills, strokes
// and hit-tests it. A curve takes three points (two controls and the end), each stored with
// the kind ppCurveTo.
#include "platform/CanvasTypes.h"
#include "platform/Persistent.h"

#include <QPainterPath>
#include <vector>

struct TPathPoint {
    TPathPointKind Kind = ppMoveTo;
    TPointF Point;
    bool operator==(const TPathPoint&) const = default;
};

class TPathData : public TPublished<TPathData, TPersistent> {
public:
    static void DeclareClass(TDeclare& c);
    void Assign(TPersistent* source) override;
    bool Equals(const TPathData& other) const { return FPoints == other.FPoints; }

    void MoveTo(TPointF p);
    void MoveToRel(TPointF p);
    void LineTo(TPointF p);
    void LineToRel(TPointF p);
    void HLineTo(float x);
    void VLineTo(float y);
    void CurveTo(TPointF control1, TPointF control2, TPointF end);
    void ClosePath();

    void AddEllipse(const TRectF& rect);
    void AddRectangle(const TRectF& rect, float xRadius = 0, float yRadius = 0, TCorners corners = AllCorners,
                      TCornerType cornerType = ctRound);
    // An elliptic arc around `center`; angles in degrees, clockwise from the positive x axis.
    void AddArc(TPointF center, TPointF radius, float startAngle, float sweepAngle);
    void AddPath(const QPainterPath& path);

    void Clear() { FPoints.clear(); }
    bool IsEmpty() const { return FPoints.empty(); }
    int Count() const { return int(FPoints.size()); }
    const TPathPoint& Points(int index) const { return FPoints.at(size_t(index)); }
    // The last point, or (0, 0) for an empty path.
    TPointF LastPoint() const;
    TRectF GetBounds() const;

    void Translate(float dx, float dy);
    void Scale(float sx, float sy);
    void ApplyMatrix(const TMatrix& matrix);

    QPainterPath ToQt() const;

private:
    std::vector<TPathPoint> FPoints;
};

// The outline of a rectangle whose listed corners are cut by the radii in the corner style.
QPainterPath RoundRectPath(const TRectF& rect, float xRadius, float yRadius, TCorners corners,
                           TCornerType cornerType);
// The open outline of the listed sides of such a rectangle (corners whose both sides show
// are drawn with them).
QPainterPath RectSidesPath(const TRectF& rect, float xRadius, float yRadius, TCorners corners, TSides sides,
                           TCornerType cornerType);
// An arc as a path (see TPathData::AddArc); `closed` joins its ends by a straight line.
QPainterPath ArcPath(TPointF center, TPointF radius, float startAngle, float sweepAngle, bool closed);
