// Views, frames and shapes: the device box, background, border, shadow and shapes drawn on a
// 96-dpi image, and the prepared-object attributes of views and frames.
#include "test_view_support.h"

namespace {

using FrameTest = ViewTest;

TEST_F(FrameTest, DeviceBoxFollowsScaleOffsetAndShadow) {
    auto* view = Make<TqorView>(10, 20, 50, 30);
    TPixelProbe probe(10, 10);
    view->BeginDraw(probe.Canvas(), 2, 3, 5, 7);
    // Scale 2 × 3 with offset (5, 7) gives X = 10·2+5 = 25, Y = 20·3+7 = 67, X1 = 60·2+5 = 125 and
    // Y1 = 50·3+7 = 157, so DX = 100 and DY = 90.
    EXPECT_EQ(std::tuple(view->X(), view->Y(), view->X1(), view->Y1()), std::tuple(25, 67, 125, 157));
    EXPECT_EQ(std::tuple(view->DX(), view->DY()), std::tuple(100, 90));
    EXPECT_EQ(view->FrameWidth(), 2.0L);

    // Halves round to the even neighbour; a shadow narrows the box by its scaled width.
    view->SetBounds(2.5L, 3.5L, 10, 10);
    view->Frame()->SetDropShadow(true);
    view->BeginDraw(probe.Canvas(), 1, 1, 0, 0);
    // At scale 1, X = 2.5 rounds to 2 and Y = 3.5 rounds to 4. The right and bottom edges are 12.5
    // → 12 and 13.5 → 14, each less a shadow of 4, giving 8 and 10.
    EXPECT_EQ(std::tuple(view->X(), view->Y(), view->X1(), view->Y1()), std::tuple(2, 4, 8, 10));
}

TEST_F(FrameTest, BackgroundIsPaintedOnlyWithAColour) {
    auto* view = Make<TqorView>(10, 10, 50, 30);
    TPixelProbe probe(100, 100);
    // Without a colour the view paints no background, so the probe stays white.
    view->Draw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_TRUE(probe.IsWhite(30, 20));

    view->SetColor(0xFFFF0000);
    view->Draw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_EQ(probe.At(30, 20), 0xFFFF0000u);
    // The fill covers x 10..59 and y 10..39: the far edges 60 and 40 stay white.
    EXPECT_EQ(probe.At(10, 10), 0xFFFF0000u);
    EXPECT_EQ(probe.At(59, 39), 0xFFFF0000u);
    EXPECT_TRUE(probe.IsWhite(60, 20));
    EXPECT_TRUE(probe.IsWhite(30, 40));
}

TEST_F(FrameTest, SidesAreDrawnCentredOnTheBoxEdges) {
    auto* view = Make<TqorView>(10, 10, 50, 30);
    view->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    view->Frame()->SetWidth(2);
    TPixelProbe probe(100, 100);
    view->Draw(probe.Canvas(), 1, 1, 0, 0);
    // At width 2 each side covers one pixel on each side of its edge: 9 and 10 for the left, 59
    // and 60 for the right, and the same for top and bottom. Pixels two in stay white.
    for (const auto& [x, y] : {std::pair(9, 25), std::pair(10, 25), std::pair(59, 25), std::pair(60, 25),
                               std::pair(30, 9), std::pair(30, 10), std::pair(30, 39), std::pair(30, 40)})
        EXPECT_EQ(probe.At(x, y), 0xFF000000u) << x << "," << y;
    EXPECT_TRUE(probe.IsWhite(12, 25));
    EXPECT_TRUE(probe.IsWhite(30, 12));
    EXPECT_TRUE(probe.IsWhite(62, 25));

    // No sides, no colour or no width: no border.
    for (const auto& change : std::initializer_list<std::function<void(TqorFrame*)>>{
             [](TqorFrame* f) { f->SetTyp({}); }, [](TqorFrame* f) { f->SetColor(0); },
             [](TqorFrame* f) { f->SetWidth(0); }}) {
        // Each change is applied alone to a left-and-top frame, and each one removes the whole
        // border.
        auto* other = Make<TqorView>(10, 10, 50, 30);
        other->Frame()->SetTyp({ftLeft, ftTop});
        change(other->Frame());
        TPixelProbe empty(100, 100);
        other->Draw(empty.Canvas(), 1, 1, 0, 0);
        EXPECT_TRUE(empty.IsWhite(10, 25));
        EXPECT_TRUE(empty.IsWhite(30, 10));
    }
}

TEST_F(FrameTest, HairlineBottomReachesOnePixelFurther) {
    // A width of 1 carries the bottom line on to x 60, one pixel past the box; a width of 2 stops
    // at 59.
    for (const auto& [width, reaches] : {std::pair(1.0L, true), std::pair(2.0L, false)}) {
        auto* view = Make<TqorView>(10, 10, 50, 30);
        view->Frame()->SetTyp({ftBottom});
        view->Frame()->SetWidth(width);
        TPixelProbe probe(100, 100);
        view->Draw(probe.Canvas(), 1, 1, 0, 0);
        EXPECT_TRUE(probe.IsInked(59, 40)) << double(width);
        EXPECT_EQ(probe.IsInked(60, 40), reaches) << double(width);
    }
}

TEST_F(FrameTest, DropShadowFillsTheFreedStrip) {
    auto* view = Make<TqorView>(10, 10, 50, 30);
    view->SetColor(0xFF0000FF);
    view->Frame()->SetDropShadow(true); // width 4, black; drawn even without sides
    TPixelProbe probe(100, 100);
    view->Draw(probe.Canvas(), 1, 1, 0, 0);
    // The box ends at (56, 36); the right strip spans x 56..59 from y 14, the bottom strip
    // y 36..39 from x 14.
    EXPECT_EQ(probe.At(55, 35), 0xFF0000FFu);
    EXPECT_EQ(probe.At(57, 20), 0xFF000000u);
    EXPECT_EQ(probe.At(59, 38), 0xFF000000u);
    EXPECT_EQ(probe.At(20, 39), 0xFF000000u);
    EXPECT_TRUE(probe.IsWhite(57, 12));
    EXPECT_TRUE(probe.IsWhite(12, 38));
    EXPECT_TRUE(probe.IsWhite(60, 20));
}

TEST_F(FrameTest, DoubleSideDrawsTheCentreLineOnlyWithAColour) {
    // The pixel at x 19, between the lines, shows the view colour when one is set; with no colour
    // nothing is drawn there and it stays white.
    for (const TAlphaColor color : {TAlphaColor(0), TAlphaColor(0xFF0000FF)}) {
        auto* view = Make<TqorView>(20, 20, 40, 40);
        view->SetColor(color);
        view->Frame()->SetTyp({ftLeft});
        view->Frame()->SetStyle(fsDouble);
        view->Frame()->SetWidth(2);
        TPixelProbe probe(100, 100);
        view->Draw(probe.Canvas(), 1, 1, 0, 0);
        EXPECT_EQ(probe.At(17, 40), 0xFF000000u); // outer line at x 18
        EXPECT_EQ(probe.At(21, 40), 0xFF000000u); // inner line at x 22
        EXPECT_EQ(probe.At(19, 40), color ? color : 0xFFFFFFFFu);
    }
}

TEST_F(FrameTest, DashedSidesLeaveGaps) {
    auto* view = Make<TqorView>(10, 10, 80, 20);
    view->Frame()->SetTyp({ftTop});
    view->Frame()->SetStyle(fsDash);
    view->Frame()->SetWidth(2);
    TPixelProbe probe(100, 100);
    view->Draw(probe.Canvas(), 1, 1, 0, 0);
    int inked = 0, blank = 0;
    // Counts inked and blank pixels along the top edge, inside the corners; at least 11 of each
    // show that there are dashes with gaps.
    for (int x = 12; x < 88; ++x)
        (probe.IsWhite(x, 10) ? blank : inked)++;
    EXPECT_GT(inked, 10);
    EXPECT_GT(blank, 10);
}

TEST_F(FrameTest, DrawingLeavesTheCanvasAsItWas) {
    auto* view = Make<TqorView>(10, 10, 50, 30);
    view->SetColor(0xFFFF0000);
    view->Frame()->SetTyp({ftLeft});
    view->Frame()->SetStyle(fsDot);
    view->Frame()->SetWidth(3);
    TPixelProbe probe(100, 100);
    TCanvas* canvas = probe.Canvas();
    canvas->Fill()->SetColor(0xFF00FF00);
    canvas->SetStrokeThickness(1);
    view->Draw(canvas, 1, 1, 0, 0);
    // The fill colour, stroke thickness and dash that Draw changes are all back to their earlier
    // values.
    EXPECT_EQ(canvas->Fill()->Color(), 0xFF00FF00u);
    EXPECT_EQ(canvas->StrokeThickness(), 1.0f);
    EXPECT_EQ(canvas->StrokeDash(), sdSolid);
}

using ShapeTest = ViewTest;

TEST_F(ShapeTest, KindsFillAndOutlineTheirOutline) {
    struct Case {
        TqorShapeKind kind;
        std::vector<std::pair<int, int>> filled, blank;
    };
    // Box (10, 10)-(70, 50): 60 × 40 pixels.
    const Case cases[] = {
        {skRectangle, {{12, 12}, {68, 48}}, {{8, 30}, {72, 30}}},
        {skRoundRectangle, {{40, 30}, {40, 12}}, {{11, 11}, {69, 49}}},
        {skEllipse, {{40, 30}, {15, 30}}, {{12, 12}, {68, 12}, {12, 48}}},
        {skTriangle, {{40, 15}, {14, 48}, {66, 48}}, {{14, 14}, {66, 14}}},
        {skDiamond, {{40, 30}, {40, 13}, {13, 30}}, {{13, 13}, {67, 47}}},
    };
    // Each kind gets a fresh box and probe. Filled points lie inside the outline and blank ones
    // outside it: the ellipse's and diamond's corners, the triangle's two top corners, and for the
    // plain rectangle points just left and right of the box.
    for (const Case& c : cases) {
        auto* shape = Make<TqorShapeView>(10, 10, 60, 40);
        shape->SetShape(c.kind);
        shape->SetColor(0xFF00FF00);
        TPixelProbe probe(100, 100);
        shape->Draw(probe.Canvas(), 1, 1, 0, 0);
        for (auto [x, y] : c.filled)
            EXPECT_FALSE(probe.IsWhite(x, y)) << c.kind << " at " << x << "," << y;
        for (auto [x, y] : c.blank)
            EXPECT_TRUE(probe.IsWhite(x, y)) << c.kind << " at " << x << "," << y;
    }
}

TEST_F(ShapeTest, DiagonalsAreSingleLines) {
    for (const auto& [kind, onLine, offLine] :
         {std::tuple(skDiagonal1, std::pair(40, 30), std::pair(20, 20)),
          std::tuple(skDiagonal2, std::pair(40, 30), std::pair(20, 40))}) {
        auto* shape = Make<TqorShapeView>(10, 10, 60, 40);
        shape->SetShape(kind);
        shape->Frame()->SetWidth(2);
        TPixelProbe probe(100, 100);
        shape->Draw(probe.Canvas(), 1, 1, 0, 0);
        // Both diagonals pass the box centre (40, 30), and each off point sits a few pixels from
        // its line.
        EXPECT_TRUE(probe.IsInked(onLine.first, onLine.second)) << kind;
        EXPECT_TRUE(probe.IsWhite(offLine.first, offLine.second)) << kind;
    }
}

TEST_F(ShapeTest, RoundRectangleRadiusFromBoxOrCurve) {
    // 40 × 20 box: radius 5 without a curve; a curve of 1 at scale 1 gives radius 10.
    auto* shape = Make<TqorShapeView>(10, 10, 40, 20);
    shape->SetShape(skRoundRectangle);
    shape->SetColor(0xFF000000);
    // The frame colour is set to 0, so only the fill decides which corner pixels are inked.
    shape->Frame()->SetColor(0);
    TPixelProbe probe(100, 100);
    shape->Draw(probe.Canvas(), 1, 1, 0, 0);
    EXPECT_TRUE(probe.IsWhite(10, 10));
    EXPECT_FALSE(probe.IsWhite(11, 12)); // inside a radius of 5, outside one of 10

    shape->SetCurve(1);
    TPixelProbe curved(100, 100);
    shape->Draw(curved.Canvas(), 1, 1, 0, 0);
    EXPECT_TRUE(curved.IsWhite(11, 12));
}

TEST_F(ShapeTest, DesignCreateTakesTheKindFromTheFlags) {
    auto* shape =
        static_cast<TqorShapeView*>(TqorComponent::DesignCreate(TqorShapeView::StaticClass(), page, 0x0102));
    EXPECT_TRUE(shape->IsDesigning());
    EXPECT_EQ(shape->Shape(), skEllipse);
    EXPECT_EQ(shape->Parent(), page);
}

using ViewDiffTest = ViewTest;

TEST_F(ViewDiffTest, ViewRecordsWhatDiffersAfterTheBase) {
    auto* tmpl = Make<TqorShapeView>(10, 10, 50, 30);
    auto* copy = Make<TqorShapeView>(10, 10, 50, 30);
    EXPECT_EQ(copy->Diff(tmpl), QString());
    copy->SetHeight(40);
    copy->SetAlign(baRight);
    copy->SetColor(0xFFFF0000);
    copy->Frame()->SetTyp({ftLeft, ftBottom});
    copy->SetCursor(-21);
    copy->SetPrintable(false);
    copy->SetTagStr(QStringLiteral("a\"b"));
    copy->SetURL(QStringLiteral("u"));
    copy->SetShape(skEllipse);
    copy->SetCurve(3); // not compared
    // Attributes come in a fixed order, and Curve is left out. Colours are written as signed
    // numbers (0xFFFF0000 is -65536), and the quote in TagStr becomes &#34;.
    EXPECT_EQ(copy->Diff(tmpl),
              QStringLiteral(R"( h="40" Align="2" Color="-65536" Frame.Typ="9" Cursor="-21")"
                             R"( Printable="0" TagStr="a&#34;b" URL="u" Shape="2")"));
}

TEST_F(ViewDiffTest, FrameSidesAreWrittenSoThatTheyReadBack) {
    TqorFrame tmpl;
    TqorFrame frame;
    frame.SetColor(0xFFFF0000);
    // The side follows the frame colour: no side part. Another side keeps the old colour.
    frame.TopLine()->SetColor(0xFF000000);
    frame.SetShadowWidth(6);
    frame.BottomLine()->SetWidth(3);
    // Frame.Color comes before the side parts, so reading it back sets every side first;
    // TopLine.Color then restores the old black on that side only.
    const QString diff = frame.Diff(&tmpl);
    EXPECT_EQ(diff, QStringLiteral(R"( Frame.Color="-65536" Frame.ShadowWidth="6")"
                                   R"( Frame.TopLine.Color="-16777216" Frame.BottomLine.Width="3")"));

    auto* view = Make<TqorShapeView>(0, 0, 10, 10);
    TqorXMLSerializer serializer;
    serializer.XMLToObj(diff, view);
    EXPECT_EQ(view->Frame()->Color(), 0xFFFF0000u);
    EXPECT_EQ(view->Frame()->LeftLine()->Color(), 0xFFFF0000u);
    EXPECT_EQ(view->Frame()->TopLine()->Color(), 0xFF000000u);
    EXPECT_EQ(view->Frame()->BottomLine()->Width(), 3.0L);
    EXPECT_EQ(view->Frame()->ShadowWidth(), 6.0L);
}

TEST_F(ViewDiffTest, FrameStoresOnlyWhatDiffersFromItsDefaults) {
    auto* shape = Make<TqorShapeView>(1, 2, 3, 4);
    TqorXMLSerializer serializer;
    // A frame with its defaults writes nothing.
    EXPECT_EQ(serializer.ObjToXML(shape->Frame()), QString());
    shape->Frame()->SetWidth(2);
    shape->Frame()->SetTyp({ftTop});
    shape->Frame()->RightLine()->SetStyle(fsDot);
    EXPECT_EQ(serializer.ObjToXML(shape->Frame()),
              QStringLiteral(R"( Typ="4" Width="2" RightLine.Style="fsDot")"));

    auto* copy = Make<TqorShapeView>(0, 0, 0, 0);
    serializer.XMLToObj(serializer.ObjToXML(shape), copy);
    EXPECT_EQ(copy->Frame()->Width(), 2.0L);
    EXPECT_EQ(copy->Frame()->RightLine()->Style(), fsDot);
    // The width read back on the frame shows on the left side too, and the view's height comes
    // through with it.
    EXPECT_EQ(copy->Frame()->LeftLine()->Width(), 2.0L);
    EXPECT_EQ(copy->Height(), 4.0L);
}

} // namespace
