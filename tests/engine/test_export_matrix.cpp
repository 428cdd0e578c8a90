// The export layout grid: grid lines, the kinds of objects, cutting overlapped objects, styles,
// empty rows, frames and pages.
#include "engine/qorExportMatrix.h"
#include "test_export_support.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Each test fills its own grid from views placed on the fixture's page; progress display is off.
class MatrixTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        grid.ShowProgress = false;
    }
    // Width() counts column lines, not cells: the cells lie between lines, so a grid with n lines
    // has n - 1 columns.
    std::vector<long double> XLines() const {
        std::vector<long double> lines;
        for (int i = 0; i < grid.Width(); ++i)
            lines.push_back(grid.GetXPosById(i));
        return lines;
    }
    std::vector<long double> YLines() const {
        std::vector<long double> lines;
        for (int i = 0; i < grid.Height(); ++i)
            lines.push_back(grid.GetYPosById(i));
        return lines;
    }
    // An object's left, top, width and height as the grid holds them, which can differ from the
    // view after clamping, normalising or cutting.
    std::tuple<long double, long double, long double, long double> Box(int index) const {
        const TqorIEMObject* obj = grid.GetObjectById(index);
        return {obj->Left, obj->Top, obj->Width, obj->Height};
    }
    // The object's first column and row and how many columns and rows it spans.
    std::tuple<int, int, int, int> Placement(int index) const {
        int x, y, dx, dy;
        grid.GetObjectPos(index, x, y, dx, dy);
        return {x, y, dx, dy};
    }

    TqorIEMatrix grid{false, QString()};
};

using Lines = std::vector<long double>;

TEST_F(MatrixTest, CloseEdgesMergeIntoTheLargerOnlyWithATolerance) {
    // The second text starts 0.3 to the right of the first, so its left edge is 10.3 against 10
    // and its right edge 110.3 against 110.
    Text(page, 10, 10, 100, 20, QStringLiteral("a"));
    Text(page, 10.3L, 40, 100, 20, QStringLiteral("b"));
    for (TqorComponent* obj : page->Objects())
        grid.AddObject(static_cast<TqorView*>(obj));
    TqorIEMatrix exact(false, QString());
    exact.ShowProgress = false;
    for (TqorComponent* obj : page->Objects())
        exact.AddObject(static_cast<TqorView*>(obj));

    // Within the tolerance of 0.5, the edges 10 and 10.3 merge into 10.3, and 110 and 110.3 into
    // 110.3.
    grid.Inaccuracy = 0.5;
    grid.Prepare();
    EXPECT_EQ(XLines(), (Lines{10.3L, 110.3L}));
    // Both objects start on the surviving line.
    EXPECT_EQ(Placement(0), std::tuple(0, 0, 1, 1));
    // The rows lie at 10, 30, 40 and 60, so the second text starts at row 2.
    EXPECT_EQ(Placement(1), std::tuple(0, 2, 1, 1));

    exact.Prepare();
    // Without a tolerance all four edges 10, 10.3, 110 and 110.3 stay as separate lines.
    EXPECT_EQ(exact.Width(), 4);
}

// The grid is expected to drop a repeated edge right away only when it was added shortly before:
// sixty objects lie between "first" and "again", so edges 5 and 15 appear twice, while "and again"
// adds none.
TEST_F(MatrixTest, EqualEdgesFarApartInInsertionOrderStayTwoLines) {
    grid.AddObject(Text(page, 5, 0, 10, 10, QStringLiteral("first")));
    for (int i = 0; i < 60; ++i)
        grid.AddObject(Text(page, 100 + 20 * i, 0, 10, 10, QStringLiteral("x")));
    grid.AddObject(Text(page, 5, 20, 10, 10, QStringLiteral("again")));
    // Nearby duplicates are filtered at once.
    grid.AddObject(Text(page, 5, 40, 10, 10, QStringLiteral("and again")));
    grid.Prepare();
    const Lines x = XLines();
    EXPECT_EQ(std::count(x.begin(), x.end(), 5.0L), 2);
    EXPECT_EQ(std::count(x.begin(), x.end(), 15.0L), 2);
}

// Negative left and top are clamped to zero while width and height stay 50 and 10.
TEST_F(MatrixTest, NegativePositionsStartAtZeroAndKeepTheirSize) {
    grid.AddObject(Text(page, -20, -5, 50, 10, QStringLiteral("out")));
    EXPECT_EQ(Box(0), std::tuple(0.0L, 0.0L, 50.0L, 10.0L));
}

TEST_F(MatrixTest, GeometryThatIsNoNumberIsLeftOutAndHugeGapsStayBounded) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    // Odd i gives a NaN left, so 20 of the 40 first objects are kept; i not divisible by 3 gives
    // an infinite top, so 14 of the second kept (i = 0, 3, ..., 39).
    for (int i = 0; i < 40; ++i) {
        grid.AddObject(Text(page, i % 2 ? nan : 10, i, 5, 5, QStringLiteral("nan")));
        grid.AddObject(Text(page, 0, i % 3 ? inf : 0, 5, 5, QStringLiteral("inf")));
    }
    EXPECT_EQ(grid.GetObjectsCount(), 20 + 14);
    // An object 10^12 down with cells at most 1 high would need an unbounded number of rows; the
    // grid must stay within 70000 lines.
    grid.AddObject(Text(page, 0, 1e12L, 5, 5, QStringLiteral("far")));
    grid.MaxCellHeight = 1;
    grid.Prepare();
    EXPECT_LE(grid.Height(), 70000);
}

// A line of zero height or width becomes a text cell one pixel thick with one border side and a
// font of size 1; negative extents are turned round, so left 110 with width -100 covers 10 to 110.
TEST_F(MatrixTest, StraightLinesBecomeOnePixelCellsWithABorder) {
    struct Case {
        long double left, top, width, height;
        std::tuple<long double, long double, long double, long double> box;
        TqorFrameTypes sides;
    };
    const Case cases[] = {
        {10, 50, 100, 0, {10, 50, 100, 1}, {ftTop}},
        {10, 50, 0, 80, {10, 50, 1, 80}, {ftLeft}},
        {110, 50, -100, 0, {10, 50, 100, 1}, {ftTop}},
        {10, 130, 0, -80, {10, 50, 1, 80}, {ftLeft}},
    };
    for (const Case& c : cases) {
        grid.Clear();
        grid.AddObject(Make<TqorLineView>(page, c.left, c.top, c.width, c.height));
        EXPECT_EQ(Box(0), c.box) << double(c.left);
        EXPECT_EQ(grid.GetObjectById(0)->Style->FrameTyp, c.sides) << double(c.left);
        EXPECT_TRUE(grid.GetObjectById(0)->IsText);
        EXPECT_EQ(grid.GetObjectById(0)->Style->Font->Size(), 1);
    }
}

// A filled rectangle becomes one text cell framed on all sides in its fill colour.
TEST_F(MatrixTest, RectanglesBecomeAFramedCellOrFourLines) {
    auto* filled = Make<TqorShapeView>(page, 10, 10, 100, 50);
    filled->SetColor(0xFFFF0000);
    grid.AddObject(filled);
    ASSERT_EQ(grid.GetObjectsCount(), 1);
    const TqorIEMObject* rect = grid.GetObjectById(0);
    EXPECT_EQ(Box(0), std::tuple(10.0L, 10.0L, 100.0L, 50.0L));
    EXPECT_TRUE(rect->IsText);
    EXPECT_EQ(rect->Style->FrameTyp, (TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    EXPECT_EQ(rect->Style->Color, 0xFFFF0000u);

    grid.Clear();
    // Without a fill the rectangle becomes four one-pixel lines named "Line": top at y 10, left at
    // x 10, bottom at y 60 (10 + 50) and right at x 110 (10 + 100).
    grid.AddObject(Make<TqorShapeView>(page, 10, 10, 100, 50));
    ASSERT_EQ(grid.GetObjectsCount(), 4);
    EXPECT_EQ(Box(0), std::tuple(10.0L, 10.0L, 100.0L, 1.0L));
    EXPECT_EQ(Box(1), std::tuple(10.0L, 10.0L, 1.0L, 50.0L));
    EXPECT_EQ(Box(2), std::tuple(10.0L, 60.0L, 100.0L, 1.0L));
    EXPECT_EQ(Box(3), std::tuple(110.0L, 10.0L, 1.0L, 50.0L));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.GetObjectById(i)->Name, QStringLiteral("Line"));
}

// The shadowed text shrinks from 100 by 50 to 96 by 46, and the freed 4 pixels become a right
// strip at x 106 and a bottom strip at y 56 in the shadow colour, each offset 4 from the corner.
TEST_F(MatrixTest, DropShadowGivesTheShrunkTextAndTwoStrips) {
    auto* memo = Text(page, 10, 10, 100, 50, QStringLiteral("shadowed"));
    memo->Frame()->SetDropShadow(true);
    memo->Frame()->SetShadowColor(0xFF808080);
    grid.AddObject(memo);
    ASSERT_EQ(grid.GetObjectsCount(), 3);
    EXPECT_EQ(Box(0), std::tuple(10.0L, 10.0L, 96.0L, 46.0L));
    EXPECT_EQ(grid.GetObjectById(0)->Memo()->Get(0), QStringLiteral("shadowed"));
    EXPECT_EQ(Box(1), std::tuple(106.0L, 14.0L, 4.0L, 46.0L));
    EXPECT_EQ(Box(2), std::tuple(14.0L, 56.0L, 96.0L, 4.0L));
    EXPECT_EQ(grid.GetObjectById(1)->Style->Color, 0xFF808080u);
    // The view is as it was.
    EXPECT_EQ(memo->Width(), 100);
    EXPECT_EQ(memo->Height(), 50);
    EXPECT_TRUE(memo->Frame()->DropShadow());
}

// The two objects make lines at 0, 60, 90 and 120 both ways, so the first object is cut into a top
// strip over two columns and a left stub; each piece points back to the object it came from.
TEST_F(MatrixTest, CoveredObjectsAreCutAndTheirTextGoesToTheRightPiece) {
    // The later object covers the lower right of the first.
    auto* below = Text(page, 0, 0, 90, 90, QStringLiteral("Text"));
    below->SetURL(QStringLiteral("http://example.org/"));
    grid.AddObject(below);
    grid.AddObject(Text(page, 60, 60, 60, 60, QStringLiteral("Over")));
    grid.Prepare();
    EXPECT_EQ(grid.GetObjectsCount(), 4);
    // Rows and columns at 0, 60, 90, 120: the top strip and the left stub are pieces.
    const TqorIEMObject* top = grid.GetObject(0, 0);
    EXPECT_EQ(top, grid.GetObject(1, 0));
    EXPECT_EQ(top->Parent, grid.GetObjectById(0));
    // The text is stored with each line ended by CR LF; the URL goes with the text to the top
    // piece, and the stub is an empty text cell.
    EXPECT_EQ(top->Memo()->Text(), QStringLiteral("Text\r\n"));
    EXPECT_EQ(top->URL, QStringLiteral("http://example.org/"));
    EXPECT_EQ(std::tuple(top->Left, top->Top, top->Width, top->Height), std::tuple(0.0L, 0.0L, 90.0L, 60.0L));
    const TqorIEMObject* stub = grid.GetObject(0, 1);
    EXPECT_EQ(stub->Memo()->Count(), 0);
    EXPECT_TRUE(stub->IsText);
    EXPECT_EQ(std::tuple(stub->Left, stub->Top, stub->Width, stub->Height),
              std::tuple(0.0L, 60.0L, 60.0L, 30.0L));
    EXPECT_EQ(grid.GetObject(1, 1)->Memo()->Get(0), QStringLiteral("Over"));
    // The covering object keeps its own cell at column 1, row 1 and spans two columns and two rows
    // (60 to 120).
    EXPECT_EQ(Placement(1), std::tuple(1, 1, 2, 2));

    // Covered at the top left: the first piece that leaves more than a third below and to
    // its right takes the text.
    grid.Clear();
    // The corner covers 0 to 30, leaving a right piece from x 30 (60 wide, 90 high) that takes the
    // text and an empty piece below the corner.
    grid.AddObject(Text(page, 0, 0, 90, 90, QStringLiteral("Text")));
    grid.AddObject(Text(page, 0, 0, 30, 30, QStringLiteral("Corner")));
    grid.Prepare();
    const TqorIEMObject* right = grid.GetObject(1, 0);
    EXPECT_EQ(std::tuple(right->Left, right->Width, right->Height), std::tuple(30.0L, 60.0L, 90.0L));
    EXPECT_EQ(right->Memo()->Get(0), QStringLiteral("Text"));
    EXPECT_EQ(grid.GetObject(0, 1)->Memo()->Count(), 0);
}

// The top strip keeps left, top and its right edge at 90, which is the original right edge; the
// stub keeps left and bottom, since its right edge at 60 and its top edge lie inside the original.
TEST_F(MatrixTest, PiecesKeepOnlyTheFrameSidesOnTheirOwnEdges) {
    auto* framed = Text(page, 0, 0, 90, 90, QStringLiteral("Text"));
    framed->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    grid.AddObject(framed);
    grid.AddObject(Text(page, 60, 60, 60, 60, QStringLiteral("Over")));
    grid.Prepare();
    EXPECT_EQ(grid.GetObject(0, 0)->Style->FrameTyp, (TqorFrameTypes{ftLeft, ftRight, ftTop}));
    EXPECT_EQ(grid.GetObject(0, 1)->Style->FrameTyp, (TqorFrameTypes{ftLeft, ftBottom}));
}

// The front text has no colour of its own: with black letters it takes the red below; with red
// letters it would be unreadable on red, so it stays transparent (0).
TEST_F(MatrixTest, TransparentTextTakesTheColourBelowUnlessItsTextWouldVanish) {
    for (const auto& [fontColor, expected] :
         {std::pair(0xFF000000u, 0xFFFF0000u), std::pair(0xFFFF0000u, 0u)}) {
        grid.Clear();
        auto* back = Text(page, 0, 0, 200, 100, QString());
        back->SetColor(0xFFFF0000);
        auto* front = Text(page, 20, 20, 50, 20, QStringLiteral("on red"));
        front->Font()->SetColor(fontColor);
        grid.AddObject(back);
        grid.AddObject(front);
        grid.Prepare();
        EXPECT_EQ(grid.GetObjectById(1)->Style->Color, expected);
    }
}

TEST_F(MatrixTest, ManyOverlapsAgreeWithPaintingTheObjectsInOrder) {
    // Objects lie over the ones added before them: each cell shows the last object covering it,
    // and a transparent object takes the colour of the last earlier object under its top-left
    // cell (after that object took its own). Scattered boxes and a nest of boxes one pixel
    // inside each other, against painting them one by one.
    struct TBox {
        int Left, Top, Width, Height;
        TAlphaColor Color;
    };
    // Two of the four choices are 0, so about half the scattered boxes are transparent.
    const TAlphaColor colors[] = {0, 0, 0xFFFF0000, 0xFF00FF00};
    std::vector<TBox> boxes;
    // A fixed seed makes the same boxes on every run; each value comes from the upper bits of the
    // state.
    uint32_t seed = 12345;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (int i = 0; i < 60; ++i)
        boxes.push_back({next(100), next(100), 1 + next(60), 1 + next(60), colors[next(4)]});
    // Box i of the nest starts at 150 + i and is 40 - 2i wide and high, so each lies one pixel
    // inside the previous and the last is 2 by 2.
    for (int i = 0; i < 20; ++i)
        boxes.push_back({150 + i, 150 + i, 40 - 2 * i, 40 - 2 * i, colors[i % 4]});
    for (const TBox& box : boxes) {
        auto* memo = Text(page, box.Left, box.Top, box.Width, box.Height, QStringLiteral("x"));
        memo->SetColor(box.Color);
        grid.AddObject(memo);
    }
    grid.Inaccuracy = 0.5; // equal edges make one line
    grid.Prepare();

    const int count = static_cast<int>(boxes.size());
    // Finds the latest box added before index before whose interior strictly holds the point, or
    // -1 if none; strict bounds work because cell centres never lie on an edge.
    const auto lastOver = [&](long double x, long double y, int before) {
        for (int j = before - 1; j >= 0; --j) {
            const TBox& b = boxes[j];
            if (b.Left < x && x < b.Left + b.Width && b.Top < y && y < b.Top + b.Height) return j;
        }
        return -1;
    };
    const Lines xs = XLines();
    const Lines ys = YLines();
    const auto cellCentre = [&](int x, int y) {
        return std::pair((xs[x] + xs[x + 1]) / 2, (ys[y] + ys[y + 1]) / 2);
    };
    // Maps a box edge to its grid line index; this works because every integer edge is a line,
    // equal edges having merged under the tolerance.
    const auto column = [&](long double at) { return int(std::find(xs.begin(), xs.end(), at) - xs.begin()); };
    const auto row = [&](long double at) { return int(std::find(ys.begin(), ys.end(), at) - ys.begin()); };
    std::vector<TAlphaColor> color(count);
    for (int i = 0; i < count; ++i) {
        const auto [x, y] = cellCentre(column(boxes[i].Left), row(boxes[i].Top));
        const int below = lastOver(x, y, i);
        // A transparent box takes the resolved colour of the box under its top-left cell:
        // transparent over red gives red, and transparent over another transparent box gives
        // whatever that box resolved to.
        color[i] = boxes[i].Color != 0 || below < 0 ? boxes[i].Color : color[below];
        EXPECT_EQ(grid.GetObjectById(i)->Style->Color, color[i]) << i;
    }
    qint64 shown = 0;
    for (int y = 0; y + 1 < grid.Height(); ++y)
        for (int x = 0; x + 1 < grid.Width(); ++x) {
            const auto [cx, cy] = cellCentre(x, y);
            const int expected = lastOver(cx, cy, count);
            const TqorIEMObject* obj = grid.GetObject(x, y);
            // Pieces report through Parent, so each cell is compared with the whole object it came
            // from.
            const TqorIEMObject* whole = obj && obj->Parent ? obj->Parent : obj;
            EXPECT_EQ(whole, expected < 0 ? nullptr : grid.GetObjectById(expected)) << x << "," << y;
            if (obj && expected >= 0) {
                EXPECT_EQ(obj->Style->Color, color[expected]) << x << "," << y;
            }
            // Counts the cells showing anything, for the area check below.
            shown += obj != nullptr;
        }
    // Every object or piece shows in the one rectangle its placement gives, and the areas list
    // those rectangles row by row.
    const std::vector<TqorIEMArea>& areas = grid.Areas();
    qint64 filled = 0;
    for (size_t k = 0; k < areas.size(); ++k) {
        const TqorIEMArea& a = areas[k];
        EXPECT_EQ(Placement(a.Index), std::tuple(a.x, a.y, a.dx, a.dy)) << a.Index;
        if (k > 0) {
            EXPECT_LT(std::pair(areas[k - 1].y, areas[k - 1].x), std::pair(a.y, a.x));
        }
        for (int y = a.y; y < a.y + a.dy; ++y)
            for (int x = a.x; x < a.x + a.dx; ++x)
                EXPECT_EQ(grid.GetCell(x, y), a.Index) << x << "," << y;
        filled += qint64(a.dx) * a.dy;
    }
    EXPECT_EQ(filled, shown);
}

// The row reader yields each row as runs of column, length and object index, -1 meaning empty; an
// object appears only in the row where it starts, so the tall object's lower rows show no run at
// column 0.
TEST_F(MatrixTest, RowsAreReadAsEmptyRunsAndTheObjectsBeginningInThem) {
    // Columns at 0, 10, 20, 30, 40 and rows at 0, 10, 20, 30: a tall object in the first column,
    // a wide one in the last two columns of the second row.
    grid.AddObject(Text(page, 0, 0, 10, 30, QStringLiteral("tall")));
    grid.AddObject(Text(page, 20, 10, 20, 10, QStringLiteral("wide")));
    // An object without text still takes a cell of its own, index 2.
    grid.AddObject(Text(page, 30, 20, 10, 10, QString()));
    grid.Prepare();
    using Runs = std::vector<std::tuple<int, int, int>>;
    std::vector<Runs> rows;
    TqorIEMRowReader reader(grid);
    while (reader.Next()) {
        EXPECT_EQ(reader.Row(), static_cast<int>(rows.size()));
        Runs runs;
        for (const TqorIEMRun& run : reader.Runs())
            runs.emplace_back(run.x, run.Length, run.Index);
        rows.push_back(runs);
    }
    EXPECT_EQ(rows,
              (std::vector<Runs>{{{0, 1, 0}, {1, 3, -1}}, {{1, 1, -1}, {2, 2, 1}}, {{1, 2, -1}, {3, 1, 2}}}));

    // A row removed: the tall object spans one row less, the wide one is gone, the rows below
    // move up.
    grid.DeleteMatrixLine(1);
    EXPECT_EQ(YLines(), (Lines{0, 10, 20}));
    EXPECT_EQ(std::tuple(grid.GetCell(0, 1), grid.GetCell(2, 1), grid.GetCell(3, 1), grid.GetCell(0, 2)),
              std::tuple(0, -1, 2, -1));
}

TEST_F(MatrixTest, ObjectsCrossingInAMeshAreRefusedPastTheLimitOfPieces) {
    // 520 columns under 520 rows: each column shows in 520 pieces, 270,400 in all, past the
    // 262,144 a page may have.
    constexpr int bars = 520;
    // Vertical bars stand at even x and horizontal bars at odd y, so no two bars share an edge
    // line.
    for (int k = 0; k < bars; ++k)
        grid.AddObject(Text(page, 2 * k, 0, 1, 2 * bars, QStringLiteral("|")));
    for (int k = 0; k < bars; ++k)
        grid.AddObject(Text(page, 0, 2 * k + 1, 2 * bars, 1, QStringLiteral("-")));
    EXPECT_THROW(grid.Prepare(), EOutOfMemory);
}

TEST_F(MatrixTest, EmptyRowsGoButTheLast) {
    // The empty gap between y 10 and 30 is removed, leaving lines at 0, 10 and 20, and "two" moves
    // up to row 1.
    grid.EmptyLines = false;
    grid.AddObject(Text(page, 0, 0, 50, 10, QStringLiteral("one")));
    grid.AddObject(Text(page, 0, 30, 50, 10, QStringLiteral("two")));
    // The added page closes this page of objects and records its page break.
    grid.AddPage(poPortrait, 794, 1123, 0, 0, 0, 0, false, 0);
    grid.Prepare();
    EXPECT_EQ(YLines(), (Lines{0, 10, 20}));
    EXPECT_EQ(Placement(1), std::tuple(0, 1, 1, 1));
    // The page break below the removed row moves up with it.
    EXPECT_EQ(grid.GetPageBreak(0), 20);

    TqorIEMatrix kept(false, QString());
    kept.ShowProgress = false;
    kept.AddObject(Text(page, 0, 0, 50, 10, QStringLiteral("one")));
    kept.AddObject(Text(page, 0, 30, 50, 10, QStringLiteral("two")));
    kept.Prepare();
    // With empty rows kept (the default) the lines stay at 0, 10, 30 and 40.
    EXPECT_EQ(kept.Height(), 4);
}

// Preparing with no objects gives no lines, and reads outside the grid return -1 and null instead
// of failing.
TEST_F(MatrixTest, EmptyBatchGivesNoCells) {
    grid.Prepare();
    EXPECT_EQ(std::tuple(grid.Width(), grid.Height()), std::tuple(0, 0));
    EXPECT_EQ(grid.GetCell(0, 0), -1);
    EXPECT_EQ(grid.GetObject(0, 0), nullptr);
}

// Objects with the same look share a style index: a thousand separator alone does not make a new
// style, but a decimal separator or bold does, giving three styles.
TEST_F(MatrixTest, StylesAreSharedByLookAndTheThousandSeparatorIsNotCompared) {
    auto* a = Text(page, 0, 0, 50, 10, QStringLiteral("a"));
    auto* b = Text(page, 0, 20, 50, 10, QStringLiteral("b"));
    b->DisplayFormat()->SetThousandSeparator(QStringLiteral("."));
    auto* c = Text(page, 0, 40, 50, 10, QStringLiteral("c"));
    c->DisplayFormat()->SetDecimalSeparator(QStringLiteral(","));
    auto* d = Text(page, 0, 60, 50, 10, QStringLiteral("d"));
    d->Font()->SetStyle({fsBold});
    for (TqorView* v : {static_cast<TqorView*>(a), static_cast<TqorView*>(b), static_cast<TqorView*>(c),
                        static_cast<TqorView*>(d)})
        grid.AddObject(v);
    EXPECT_EQ(grid.GetObjectById(0)->StyleIndex, 0);
    EXPECT_EQ(grid.GetObjectById(1)->StyleIndex, 0);
    EXPECT_EQ(grid.GetObjectById(2)->StyleIndex, 1);
    EXPECT_EQ(grid.GetObjectById(3)->StyleIndex, 2);
    EXPECT_EQ(grid.GetStylesCount(), 3);
}

// An active highlight replaces both the font colour and the cell colour, and dot-matrix mode sets
// the font size to 9 in place of 14.
TEST_F(MatrixTest, HighlightAndDotMatrixDecideTheFont) {
    auto* memo = Text(page, 0, 0, 50, 10, QStringLiteral("a"));
    memo->Font()->SetSize(14);
    memo->Highlight()->Font()->SetColor(0xFF0000FF);
    memo->Highlight()->SetColor(0xFFFFFF00);
    memo->Highlight()->SetActive(true);
    grid.DotMatrix = true;
    grid.AddObject(memo);
    const TqorIEMStyle* style = grid.GetObjectById(0)->Style;
    EXPECT_EQ(style->Font->Color(), 0xFF0000FFu);
    EXPECT_EQ(style->Color, 0xFFFFFF00u);
    EXPECT_EQ(style->Font->Size(), 9);
}

// A shape other than a rectangle is drawn into a picture one pixel larger than the view (40 by 20
// giving 41 by 21), and its frame moves into the cell's style.
TEST_F(MatrixTest, OtherViewsAreDrawnIntoPicturesFramedByTheirCell) {
    auto* ellipse = Make<TqorShapeView>(page, 10, 10, 40, 20);
    ellipse->SetShape(skEllipse);
    ellipse->SetColor(0xFF00FF00);
    ellipse->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
    ellipse->Frame()->SetWidth(2);
    grid.AddObject(ellipse);
    const TqorIEMObject* obj = grid.GetObjectById(0);
    EXPECT_FALSE(obj->IsText);
    ASSERT_NE(obj->Image(), nullptr);
    EXPECT_EQ(std::tuple(obj->Image()->Width(), obj->Image()->Height()), std::tuple(41, 21));
    EXPECT_EQ(obj->Image()->Pixel(20, 10), 0xFF00FF00u);
    EXPECT_EQ(obj->Style->FrameTyp, (TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    EXPECT_EQ(obj->Style->FrameWidth, 2);
    // Reading the frame into the style leaves the view's own frame width unchanged.
    EXPECT_EQ(ellipse->Frame()->Width(), 2);

    // Without pictures, or for the page background, an empty cell stays.
    grid.Clear();
    // With pictures off, the same shape becomes an empty text cell without a picture.
    grid.Images = false;
    grid.AddObject(ellipse);
    EXPECT_EQ(grid.GetObjectById(0)->Image(), nullptr);
    EXPECT_TRUE(grid.GetObjectById(0)->IsText);
}

// A view named "_pagebackground" is skipped unless Background is set, and even then it is added
// without a picture.
TEST_F(MatrixTest, PageBackgroundIsKeptOnlyWhenAsked) {
    auto* background = Make<TqorPictureView>(page, 0, 0, 100, 100);
    background->SetName(QStringLiteral("_pagebackground"));
    grid.AddObject(background);
    EXPECT_EQ(grid.GetObjectsCount(), 0);
    grid.Background = true;
    grid.AddObject(background);
    ASSERT_EQ(grid.GetObjectsCount(), 1);
    EXPECT_EQ(grid.GetObjectById(0)->Image(), nullptr);
}

TEST_F(MatrixTest, AreaFillLiesUnderEverything) {
    // The fill reaches from 0, 0 to the right and bottom edges of the objects (10 + 50 by 20 +
    // 10), goes in first as object 0 and so lies under everything.
    grid.AreaFill = true;
    grid.AddObject(Text(page, 10, 20, 50, 10, QStringLiteral("a")));
    grid.Prepare();
    // The fill, the text, and the two pieces of the fill around the text.
    ASSERT_EQ(grid.GetObjectsCount(), 4);
    EXPECT_EQ(Box(0), std::tuple(0.0L, 0.0L, 60.0L, 30.0L));
    EXPECT_EQ(grid.GetObjectById(0)->Style->Color, 0xFFFFFFFFu);
    EXPECT_EQ(XLines(), (Lines{0, 10, 60}));
    // The text lies on white and takes it.
    EXPECT_EQ(grid.GetObjectById(1)->Style->Color, 0xFFFFFFFFu);
}

// Rows are split so none is higher than 30: the gap from 0 to 100 gives lines at 0, 30, 60, 90 and
// 100, and the object spans all four rows.
TEST_F(MatrixTest, WideGapsAreSubdivided) {
    grid.MaxCellHeight = 30;
    grid.AddObject(Text(page, 0, 0, 10, 100, QStringLiteral("tall")));
    grid.Prepare();
    EXPECT_EQ(YLines(), (Lines{0, 30, 60, 90, 100}));
    EXPECT_EQ(Placement(0), std::tuple(0, 0, 1, 4));
}

// The two framed boxes share the edge at y 20; with optimisation on the lower box drops its top
// side because the upper box's bottom already draws it.
TEST_F(MatrixTest, FrameOptimisationDropsSidesANeighbourDraws) {
    grid.FramesOptimization = true;
    for (long double top : {0.0L, 20.0L}) {
        auto* memo = Text(page, 0, top, 50, 20, QStringLiteral("x"));
        memo->Frame()->SetTyp({ftLeft, ftRight, ftTop, ftBottom});
        grid.AddObject(memo);
    }
    grid.Prepare();
    EXPECT_EQ(grid.GetObjectById(0)->Style->FrameTyp, (TqorFrameTypes{ftLeft, ftRight, ftTop, ftBottom}));
    EXPECT_EQ(grid.GetObjectById(1)->Style->FrameTyp, (TqorFrameTypes{ftLeft, ftRight, ftBottom}));
}

// Each AddPage closes the objects added since the previous one, and each next page's objects are
// moved down by the heights before them, so page 2's text at top 0 sits at y 100.
TEST_F(MatrixTest, PagesStackAndMirrorTheirMargins) {
    grid.AddObject(Text(page, 0, 0, 50, 100, QStringLiteral("page 1")));
    // The margins given here are left 10 and right 30, and mirroring is asked for.
    grid.AddPage(poPortrait, 794, 1123, 10, 20, 30, 40, true, 0);
    grid.AddObject(Text(page, 0, 0, 50, 100, QStringLiteral("page 2")));
    grid.AddPage(poLandscape, 1123, 794, 10, 20, 30, 40, true, 1);
    EXPECT_EQ(Box(1), std::tuple(0.0L, 100.0L, 50.0L, 100.0L));
    EXPECT_EQ(grid.GetPageBreak(1), 200);
    EXPECT_EQ(std::tuple(grid.GetPageLMargin(0), grid.GetPageRMargin(0), grid.GetPageMirrorMargin(0)),
              std::tuple(10.0L, 30.0L, false));
    // Mirroring swaps left and right on the second page only; the first page keeps its margins and
    // reports no mirroring.
    EXPECT_EQ(std::tuple(grid.GetPageLMargin(1), grid.GetPageRMargin(1), grid.GetPageMirrorMargin(1)),
              std::tuple(30.0L, 10.0L, true));
    EXPECT_EQ(grid.GetPageOrientation(1), poLandscape);
    // Past the last page: nothing.
    EXPECT_EQ(std::tuple(grid.GetPageWidth(2), grid.GetPageBreak(-1), grid.GetPageMirrorMargin(-1)),
              std::tuple(0.0L, 0.0L, false));
    EXPECT_EQ(grid.GetIEPages(2), nullptr);
    EXPECT_EQ(grid.GetPageOrientation(5), poPortrait);
}

// One object gives two x lines (0 and 50): an unknown object id returns null, while the style,
// line and position getters throw EListError.
TEST_F(MatrixTest, IndexGettersRefuseIndexesOutsideTheirLists) {
    grid.AddObject(Text(page, 0, 0, 50, 10, QStringLiteral("a")));
    grid.Prepare();
    EXPECT_EQ(grid.GetObjectById(1), nullptr);
    EXPECT_THROW(grid.GetStyleById(1), EListError);
    EXPECT_THROW(grid.GetXPosById(2), EListError);
    EXPECT_THROW(grid.GetCellYPos(-1), EListError);
    int x, y, dx, dy;
    EXPECT_THROW(grid.GetObjectPos(1, x, y, dx, dy), EListError);
}

// Objects inside the header and footer bands are marked as such, and a band child's position
// includes the band's top, so the footer text at 0 sits at y 1000.
TEST_F(MatrixTest, ObjectsOnThePageHeaderAndFooterAreMarked) {
    auto* header = Make<TqorPageHeader>(page, 0, 0, 700, 40);
    auto* footer = Make<TqorPageFooter>(page, 0, 1000, 700, 40);
    grid.SetPageHeader(header);
    grid.SetPageFooter(footer);
    grid.AddObject(Text(header, 0, 0, 50, 10, QStringLiteral("head")));
    grid.AddObject(Text(footer, 0, 0, 50, 10, QStringLiteral("foot")));
    grid.AddObject(Text(page, 0, 500, 50, 10, QStringLiteral("body")));
    EXPECT_TRUE(grid.GetObjectById(0)->Header);
    EXPECT_TRUE(grid.GetObjectById(1)->Footer);
    EXPECT_FALSE(grid.GetObjectById(2)->Header || grid.GetObjectById(2)->Footer);
    EXPECT_EQ(Box(1), std::tuple(0.0L, 1000.0L, 50.0L, 10.0L));
}

} // namespace
