#pragma once
// The line object: `TqorCustomLineView`, published as `TqorLineView`. Part of report/qorClass.h;
// include that.
//
// A straight line is one side of its box, drawn as the frame: it becomes vertical (the left
// side) when its box is at least as high as wide, horizontal (the top side) otherwise. A
// diagonal runs from corner to corner. Either may end in arrow heads, `ArrowLength` long and
// twice `ArrowWidth` wide, outlined or solid.
#include "report/qorClass_stretch.h"

class TqorCustomLineView : public TPublished<TqorCustomLineView, TqorStretcheable> {
public:
    static void DeclareClass(TDeclare& c);
    explicit TqorCustomLineView(TComponent* owner = nullptr);
    // The designer's flags: 0 a straight line, 1 a diagonal, 2 a diagonal with an end arrow, 3
    // with a start arrow, 4 with both.
    void ApplyDesignFlags(uint16_t flags) override;

    void Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
              long double offsetY) override;
    // An arrow head with its tip at (x2, y2), pointing along the line from (x1, y1).
    void DrawArrow(long double x1, long double y1, long double x2, long double y2);
    void DrawDiagonalLine();

    bool Diagonal() const { return FDiagonal; }
    void SetDiagonal(bool value) { FDiagonal = value; }
    bool ArrowEnd() const { return FArrowEnd; }
    void SetArrowEnd(bool value) { FArrowEnd = value; }
    int ArrowLength() const { return FArrowLength; }
    void SetArrowLength(int value) { FArrowLength = value; }
    bool ArrowSolid() const { return FArrowSolid; }
    void SetArrowSolid(bool value) { FArrowSolid = value; }
    bool ArrowStart() const { return FArrowStart; }
    void SetArrowStart(bool value) { FArrowStart = value; }
    int ArrowWidth() const { return FArrowWidth; }
    void SetArrowWidth(int value) { FArrowWidth = value; }

private:
    void DrawArrows();

    bool FDiagonal = false;
    bool FArrowEnd = false;
    int FArrowLength = 20;
    bool FArrowSolid = false;
    bool FArrowStart = false;
    int FArrowWidth = 5;
};

class TqorLineView : public TPublished<TqorLineView, TqorCustomLineView> {
public:
    static void DeclareClass(TDeclare& c);
    using TPublished::TPublished;
    QString GetDescription() const override;
};
