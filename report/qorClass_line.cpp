// TqorCustomLineView and TqorLineView: class tables, straight and diagonal lines, arrow heads.
#include "report/qorClass.h"

#include "foundation/qorRes.h"
#include "platform/Canvas.h"

#include <cmath>

// Registers only the class name; the arrow, frame, diagonal and tag properties are declared on
// TqorLineView.
void TqorCustomLineView::DeclareClass(TDeclare& c) {
    c.Name("TqorCustomLineView");
}

void TqorLineView::DeclareClass(TDeclare& c) {
    c.Name("TqorLineView");
    // Each default here matches the field initialiser in the header (false, 20 and 5), so a value
    // left at its default and one never set agree.
    c.Property("ArrowEnd", &TqorLineView::ArrowEnd, &TqorLineView::SetArrowEnd).Default(false);
    c.Property("ArrowLength", &TqorLineView::ArrowLength, &TqorLineView::SetArrowLength).Default(20);
    c.Property("ArrowSolid", &TqorLineView::ArrowSolid, &TqorLineView::SetArrowSolid).Default(false);
    c.Property("ArrowStart", &TqorLineView::ArrowStart, &TqorLineView::SetArrowStart).Default(false);
    c.Property("ArrowWidth", &TqorLineView::ArrowWidth, &TqorLineView::SetArrowWidth).Default(5);
    c.Property("Frame", &TqorLineView::Frame, &TqorLineView::SetFrame);
    c.Property("Diagonal", &TqorLineView::Diagonal, &TqorLineView::SetDiagonal).Default(false);
    c.Property("TagStr", &TqorLineView::TagStr, &TqorLineView::SetTagStr);
}

TqorCustomLineView::TqorCustomLineView(TComponent* owner) : TPublished(owner) {
    SetqoComponentStyle(qoComponentStyle() - TqorComponentStyle{csDefaultDiff});
}

// Any nonzero value makes a diagonal. Only 2 and 4 set the end arrow, and only 3 and 4 set the
// start arrow. For example, 4 sets all three flags, while 1 or any value above 4 gives a diagonal
// without arrows.
void TqorCustomLineView::ApplyDesignFlags(uint16_t flags) {
    FDiagonal = flags != 0;
    FArrowEnd = flags == 2 || flags == 4;
    FArrowStart = flags == 3 || flags == 4;
}

QString TqorLineView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obLine"));
}

void TqorCustomLineView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                              long double offsetY) {
    TCanvasStateGuard guard(*canvas);
    if (!FDiagonal) {
        // A straight line is one side of its box; the template itself takes that shape.
        if (Height() >= Width()) {
            SetWidth(0);
            Frame()->SetTyp({ftLeft});
        } else {
            SetHeight(0);
            Frame()->SetTyp({ftTop});
        }
    }
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    if (FDiagonal) {
        DrawDiagonalLine();
    } else {
        DrawFrame();
        DrawArrows();
    }
}

void TqorCustomLineView::DrawDiagonalLine() {
    const TqorFrame* frame = Frame();
    // A colour of 0 or a width of 0 returns before anything is drawn, so the arrows are skipped as
    // well.
    if (frame->Color() == 0 || frame->Width() == 0) return;
    TCanvas* canvas = Canvas();
    canvas->Stroke()->SetKind(bkSolid);
    canvas->Stroke()->SetColor(frame->Color());
    canvas->SetStrokeThickness(static_cast<float>(qorRoundPixel(frame->Width() * ScaleX())));
    qorSetFrameDash(canvas, frame->Style());
    canvas->DrawLine(TPointF(float(FX), float(FY)), TPointF(float(FX1), float(FY1)), 1);
    DrawArrows();
}

void TqorCustomLineView::DrawArrows() {
    // The start arrow has its tip at (FX, FY) and the end arrow at (FX1, FY1); each points away
    // from the opposite end.
    if (FArrowStart) DrawArrow(FX1, FY1, FX, FY);
    if (FArrowEnd) DrawArrow(FX, FY, FX1, FY1);
}

namespace {

bool Between(long double v, long double a, long double b) {
    // Inclusive at both ends, whichever bound is larger: Between(5, 10, 0) is true.
    return a <= b ? a <= v && v <= b : b <= v && v <= a;
}

} // namespace

void TqorCustomLineView::DrawArrow(long double x1, long double y1, long double x2, long double y2) {
    // Both sizes scale with ScaleX alone, whatever the line's direction.
    const long double w = FArrowWidth * ScaleX();
    const long double l = FArrowLength * ScaleX();
    long double xp, yp;
    TPointF p1, p2;
    // When the ends are at most 8 units apart horizontally, the slope is not computed and the line
    // is handled as vertical.
    if (std::fabs(x2 - x1) > 8) {
        // The point of the line at distance l from the tip: the line y = k x + b0 meets the
        // circle of radius l around the tip.
        const long double k = (y2 - y1) / (x2 - x1);
        // b0 is the line's y at x = 0, which equals y1 - k*x1.
        const long double b0 = (x2 * y1 - x1 * y2) / (x2 - x1);
        // Substituting y = k*x + b0 into (x - x2)² + (y - y2)² = l² gives a*x² + b*x + c = 0. For
        // example, with a tip at (100, 0), a start at (0, 0) and l = 20: a = 1, b = -200, c = 9600
        // and d = 1600.
        const long double a = k * k + 1;
        const long double b = 2 * ((b0 - y2) * k - x2);
        const long double c = x2 * x2 + y2 * y2 - l * l + b0 * b0 - 2 * y2 * b0;
        const long double d = b * b - 4 * a * c;
        // No real solution: there is no arrow to draw.
        if (!(d >= 0)) return;
        xp = (-b + std::sqrt(d)) / (2 * a);
        // The root lying toward (x1, y1) is kept. In the example above, the roots are 120 and 80;
        // 120 is outside 0..100, so xp = 80.
        if (!Between(xp, x1, x2)) xp = (-b - std::sqrt(d)) / (2 * a);
        yp = k * xp + b0;
        if (y2 != y1) {
            const long double phi = std::atan(k);
            // The two offsets of ±w lie perpendicular to the line at angle phi, so the arrow's
            // base is 2w wide.
            p1 = TPointF(float(xp + w * std::sin(phi)), float(yp - w * std::cos(phi)));
            p2 = TPointF(float(xp - w * std::sin(phi)), float(yp + w * std::cos(phi)));
        } else {
            p1 = TPointF(float(xp), float(yp - w));
            p2 = TPointF(float(xp), float(yp + w));
        }
    } else {
        // Nearly vertical.
        xp = x2;
        // The point is taken straight above or below the tip, keeping x2. For example, a tip at y
        // 100 from y 0 gives 80; a tip at y 0 from y 100 gives -20, which is not between them, so
        // 20 is used instead.
        yp = y2 - l;
        if (!Between(yp, y1, y2)) yp = y2 + l;
        p1 = TPointF(float(xp - w), float(yp));
        p2 = TPointF(float(xp + w), float(yp));
    }
    const auto round = [](TPointF p) {
        return TPointF(float(qorRoundPixel(p.X)), float(qorRoundPixel(p.Y)));
    };
    const TPointF tip(float(qorRoundPixel(x2)), float(qorRoundPixel(y2)));
    // The tip is repeated to close the outline; every point is rounded to a pixel.
    const TPolygon polygon{tip, round(p1), round(p2), tip};
    TCanvas* canvas = Canvas();
    if (FArrowSolid) {
        canvas->Fill()->SetKind(bkSolid);
        canvas->Fill()->SetColor(Frame()->Color());
        canvas->FillPolygon(polygon, 1);
    } else {
        // The outline uses the canvas stroke as it stands; for diagonals that is the one
        // DrawDiagonalLine set.
        canvas->DrawPolygon(polygon, 1);
    }
}
