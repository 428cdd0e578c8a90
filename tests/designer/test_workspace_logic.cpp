// The design workspace without a window: band stacking, the press-move-release gestures and
// the geometry they leave, handle and band-edge zones, deletion, scaling and insertion.
#include "designer/qorDesgnWorkspace_logic.h"
#include "report/qorClass_page_units.h"
#include "test_clipboard_support.h"
#include "test_workspace_support.h"

#include <cmath>

namespace {

using M1 = TqorDesignMode1;

struct TStep {
    enum { Hover, Down, Move, Up } Kind;
    long double X, Y;
    TShiftState Shift{};
};

class WorkspaceLogicTest : public DesignerReportTest {
protected:
    void SetUp() override {
        report.reset(Construct<TqorReport>());
        page = Construct<TqorReportPage>(report.get());
        footer = AddBand<TqorPageFooter>("PageFooter1", 300, 30);
        data = AddBand<TqorMasterData>("MasterData1", 100, 60);
        header = AddBand<TqorPageHeader>("PageHeader1", 500, 40);
        memo = Construct<TqorMemoView>(data);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetBounds(100, 10, 200, 20);
        logic.SetLists(&objects, &selected);
        logic.SetPage(page);
        Reload();
    }
    template <class T>
    T* AddBand(const char* name, long double top, long double height) {
        auto* band = Construct<T>(page);
        band->SetName(QString::fromLatin1(name));
        band->SetBounds(0, top, 700, height);
        return band;
    }
    // What the designer does when it shows a page.
    void Reload() {
        objects = page->AllObjects();
        selected = {page};
        logic.AdjustBands();
    }
    void Run(std::initializer_list<TStep> steps) {
        for (const TStep& s : steps) {
            switch (s.Kind) {
            case TStep::Hover:
                logic.MouseMove(s.Shift, s.X, s.Y);
                break;
            case TStep::Down:
                logic.MouseDown(mbLeft, s.Shift, s.X, s.Y);
                break;
            case TStep::Move:
                logic.MouseMove(s.Shift + TShiftState{ssLeft}, s.X, s.Y);
                break;
            case TStep::Up:
                logic.MouseUp(mbLeft, s.Shift, s.X, s.Y);
                break;
            }
        }
    }
    // A press, one move by (dx, dy) and the release, starting at (x, y).
    void Drag(long double x, long double y, long double dx, long double dy, TShiftState moveShift = {}) {
        Run({{TStep::Hover, x, y},
             {TStep::Down, x, y},
             {TStep::Move, x + dx, y + dy, moveShift},
             {TStep::Up, x + dx, y + dy}});
    }

    TObjectPtr<TqorReport> report;
    TqorReportPage* page = nullptr;
    TqorBand* footer = nullptr;
    TqorBand* data = nullptr;
    TqorBand* header = nullptr;
    TqorMemoView* memo = nullptr;
    QList<TqorComponent*> objects;
    QList<TqorComponent*> selected;
    TqorWorkspaceLogic logic;
    int modified = 0;
};

TEST_F(WorkspaceLogicTest, BandsStackInReportOrder) {
    // Header at the caption height; the data band a group gap (1 cm) below it on the 1 mm
    // grid; the footer a gap below the data band.
    EXPECT_NEAR(double(header->Top()), 18.89765, 1e-6);
    EXPECT_NEAR(double(data->Top()), 21 * 3.77953 + 37.7953, 1e-6);
    EXPECT_NEAR(double(footer->Top()), 52 * 3.77953 + 37.7953, 1e-6);
    // Bands first in the object list.
    EXPECT_EQ(objects.indexOf(memo), 3);
    EXPECT_EQ(memo->Parent(), data);
    EXPECT_EQ(memo->Top(), 10);

    // Without captions the bands close up.
    logic.SetShowBandCaptions(false);
    EXPECT_EQ(logic.BandHeader(), 0);
    EXPECT_EQ(header->Top(), 0);
    EXPECT_NEAR(double(data->Top()), 11 * 3.77953 + 37.7953, 1e-6);

    // Two bands with equal keys stack in the reverse of their list order.
    logic.SetShowBandCaptions(true);
    auto* second = AddBand<TqorMasterData>("MasterData2", data->Top(), 20);
    Reload();
    EXPECT_LT(second->Top(), data->Top());

    // An object across two bands belongs to the one holding its top edge.
    memo->SetParent(page);
    memo->SetTop(data->Top() + 50);
    memo->SetHeight(100);
    logic.AdjustBands();
    EXPECT_EQ(memo->Parent(), data);
}

TEST_F(WorkspaceLogicTest, GesturesLeaveTheirGeometry) {
    const long double mm = qo01cm;
    struct TCase {
        const char* Name;
        bool GridAlign;
        long double X, Y, Dx, Dy; // press on the memo's page position + (X, Y)
        TShiftState MoveShift;
        long double Left, Top, Width, Height;
    };
    const TCase cases[] = {
        {"half a grid step does nothing", true, 50, 5, 0.5L * mm, 0, {}, 100, 10, 200, 20},
        {"2.7 mm moves by 2 mm", true, 50, 5, 2.7L * mm, 2.7L * mm, {}, 100 + 2 * mm, 10 + 2 * mm, 200, 20},
        {"Alt moves freely", true, 50, 5, 2.7L * mm, 0, TShiftState{ssAlt}, 100 + 2.7L * mm, 10, 200, 20},
        {"free move without the grid", false, 50, 5, 13, 4, {}, 113, 14, 200, 20},
        {"bottom-right handle", false, 200, 20, 20, 6, {}, 100, 10, 220, 26},
        {"right handle", false, 200, 10, -50, 0, {}, 100, 10, 150, 20},
        {"top handle", false, 100, 0, 7, 3, {}, 100, 13, 200, 17},
        {"left handle past the right side flips", false, 0, 10, 260, 0, {}, 300, 10, 60, 20},
        {"the left handle stops at the page edge", false, 0, 0, -150, 0, {}, 0, 10, 350, 20},
    };
    for (const TCase& c : cases) {
        SetUp();
        logic.SetGridAlign(c.GridAlign);
        selected = {memo};
        Drag(memo->AbsLeft() + c.X, memo->AbsTop() + c.Y, c.Dx, c.Dy, c.MoveShift);
        SCOPED_TRACE(c.Name);
        ExpectBounds(memo, c.Left, c.Top, c.Width, c.Height);
        EXPECT_EQ(logic.Mode(), M1::dmNone);
        // Positions are stored to 8 decimals.
        EXPECT_EQ(memo->Left(), Round8(memo->Left()));
    }
}

TEST_F(WorkspaceLogicTest, HandlesAndBandEdges) {
    logic.SetGridAlign(false);
    selected = {memo};
    const long double l = memo->AbsLeft(), t = memo->AbsTop();
    const struct {
        long double X, Y;
        M1 Mode;
        TqorCursorType Handle;
        TCursor Cursor;
    } cases[] = {
        {l - 2, t - 2, M1::dmSize, ct1, crSizeNWSE},  {l + 203, t + 23, M1::dmSize, ct2, crSizeNWSE},
        {l + 200, t, M1::dmSize, ct3, crSizeNESW},    {l, t + 20, M1::dmSize, ct4, crSizeNESW},
        {l + 200, t + 10, M1::dmSize, ct5, crSizeWE}, {l + 100, t + 20, M1::dmSize, ct8, crSizeNS},
        {l - 3, t, M1::dmNone, ct0, crDefault},       {l + 50, t + 5, M1::dmNone, ct0, crDefault},
    };
    for (const auto& c : cases) {
        logic.MouseMove({}, c.X, c.Y);
        EXPECT_EQ(logic.Mode(), c.Mode) << double(c.X) << "," << double(c.Y);
        EXPECT_EQ(logic.CursorType(), c.Handle) << double(c.X) << "," << double(c.Y);
        EXPECT_EQ(logic.Cursor(), c.Cursor);
    }

    // A band's bottom edge, within 2.
    selected = {page};
    logic.MouseMove({}, 400, data->Top() + data->Height() + 2);
    EXPECT_EQ(logic.Mode(), M1::dmSizeBand);
    EXPECT_EQ(logic.SizedBand(), data);
    EXPECT_EQ(logic.Cursor(), crVSplit);
    logic.MouseMove({}, 400, data->Top() + data->Height() + 2.5L);
    EXPECT_EQ(logic.Mode(), M1::dmNone);
    // Dragging it grows the band by whole grid steps.
    const long double height = data->Height();
    Run({{TStep::Hover, 400, data->Top() + height},
         {TStep::Down, 400, data->Top() + height},
         {TStep::Move, 400, data->Top() + height + 10},
         {TStep::Up, 400, data->Top() + height + 10}});
    EXPECT_EQ(data->Height(), height + 10);

    // A straight line has handles only at its ends.
    auto* line = Construct<TqorLineView>(data);
    line->SetBounds(10, 30, 100, 0);
    Reload();
    selected = {line};
    logic.MouseMove({}, line->AbsLeft(), line->AbsTop());
    EXPECT_EQ(logic.CursorType(), ct6);
    logic.MouseMove({}, line->AbsLeft() + 100, line->AbsTop());
    EXPECT_EQ(logic.CursorType(), ct5);
}

TEST_F(WorkspaceLogicTest, ClicksSelectAndRubberBandsGather) {
    auto* memo2 = Construct<TqorMemoView>(data);
    memo2->SetName(QStringLiteral("Memo2"));
    memo2->SetBounds(400, 10, 50, 20);
    auto* diagonal = Construct<TqorLineView>(data);
    diagonal->SetName(QStringLiteral("Line1"));
    diagonal->SetDiagonal(true);
    diagonal->SetBounds(500, 0, 100, 50);
    Reload();
    const long double top = data->Top();

    // Click, Shift+click adds, Shift+click on the only one leaves the page.
    Run({{TStep::Hover, 150, top + 15}, {TStep::Down, 150, top + 15}, {TStep::Up, 150, top + 15}});
    EXPECT_EQ(selected, QList<TqorComponent*>{memo});
    Run({{TStep::Hover, 410, top + 15}, {TStep::Down, 410, top + 15, {ssShift}}, {TStep::Up, 410, top + 15}});
    EXPECT_EQ(selected, (QList<TqorComponent*>{memo, memo2}));
    selected = {memo};
    Run({{TStep::Hover, 150, top + 15}, {TStep::Down, 150, top + 15, {ssShift}}, {TStep::Up, 150, top + 15}});
    EXPECT_EQ(selected, QList<TqorComponent*>{page});
    EXPECT_EQ(logic.SelectedCount(), 0);

    // A rubber band touching Memo2's corner selects it; the diagonal's box is touched, its
    // stroke missed.
    Run({{TStep::Hover, 450, top + 30},
         {TStep::Down, 450, top + 30, {ssCtrl}},
         {TStep::Move, 520, top + 45},
         {TStep::Up, 520, top + 45}});
    EXPECT_EQ(selected, QList<TqorComponent*>{memo2});
    // Crossing the stroke selects the line.
    Run({{TStep::Hover, 540, top + 10},
         {TStep::Down, 540, top + 10, {ssCtrl}},
         {TStep::Move, 560, top + 30},
         {TStep::Up, 560, top + 30}});
    EXPECT_EQ(selected, QList<TqorComponent*>{diagonal});
    // Nothing hit: the page.
    Run({{TStep::Down, 650, top + 65}, {TStep::Move, 660, top + 68}, {TStep::Up, 660, top + 68}});
    EXPECT_EQ(selected, QList<TqorComponent*>{page});

    // Grouped objects are selected together.
    selected = {memo, memo2};
    logic.GroupObjects();
    EXPECT_EQ(memo->GroupIndex(), 1);
    selected = {page};
    Run({{TStep::Hover, 150, top + 15}, {TStep::Down, 150, top + 15}, {TStep::Up, 150, top + 15}});
    EXPECT_EQ(selected, (QList<TqorComponent*>{memo, memo2}));
}

TEST_F(WorkspaceLogicTest, BandsMoveWithOrWithoutTheirObjects) {
    logic.SetGridAlign(false);
    auto* second = AddBand<TqorMasterData>("MasterData2", 1000, 60);
    Reload();
    const long double dataTop = data->Top();
    ASSERT_LT(dataTop, second->Top());

    // Dragged by its caption below the other data band: the two change places and the memo
    // goes along.
    Drag(300, data->Top() - 5, 0, second->Top() + 30 - data->Top());
    EXPECT_NEAR(double(second->Top()), double(dataTop), 1e-6);
    EXPECT_GT(data->Top(), second->Top());
    EXPECT_EQ(memo->Parent(), data);
    EXPECT_EQ(memo->Top(), 10);

    // With Alt the band moves alone (back above the other one); the memo joins the band that
    // holds it on release.
    const long double memoTop = memo->AbsTop();
    selected = {page};
    const long double y = data->Top() - 5;
    const long double up = second->Top() - 30;
    Run({{TStep::Hover, 300, y},
         {TStep::Down, 300, y, {ssAlt}},
         {TStep::Move, 300, up},
         {TStep::Up, 300, up}});
    EXPECT_LT(data->Top(), second->Top());
    EXPECT_EQ(memo->Parent(), second);
    EXPECT_NEAR(double(memo->AbsTop()), double(memoTop), 1e-6);
}

TEST_F(WorkspaceLogicTest, DeletionKeepsProtectedAndRefusesInherited) {
    logic.OnModify = [&] { ++modified; };
    auto* memo2 = Construct<TqorMemoView>(data);
    memo2->SetName(QStringLiteral("Memo2"));
    memo2->SetRestrictions({rfDontDelete});
    Reload();

    // An inherited object refuses the deletion before anything goes.
    memo->SetAncestorFlag(true);
    selected = {memo2, data, memo};
    EXPECT_THROW(logic.DeleteObjects(), Exception);
    EXPECT_EQ(report->FindObject(QStringLiteral("MasterData1")), data);
    EXPECT_EQ(selected.size(), 3);
    EXPECT_EQ(modified, 0);

    // A band and its selected child go together, the protected object stays selected.
    memo->SetAncestorFlag(false);
    auto* memo3 = Construct<TqorMemoView>(header);
    memo3->SetName(QStringLiteral("Memo3"));
    memo3->SetRestrictions({rfDontDelete});
    Reload();
    selected = {memo, data, memo3};
    logic.DeleteObjects();
    EXPECT_EQ(report->FindObject(QStringLiteral("MasterData1")), nullptr);
    EXPECT_EQ(report->FindObject(QStringLiteral("Memo1")), nullptr);
    EXPECT_EQ(report->FindObject(QStringLiteral("Memo2")), nullptr) << "goes with its band";
    EXPECT_EQ(selected, QList<TqorComponent*>{memo3});
    EXPECT_TRUE(objects.contains(memo3));
    EXPECT_EQ(objects.size(), 3);
    EXPECT_EQ(modified, 1);

    // A band whose edge the pointer was over, deleted before the press: nothing is sized.
    const long double edge = footer->Top() + footer->Height();
    logic.MouseMove({}, 300, edge);
    ASSERT_EQ(logic.Mode(), M1::dmSizeBand);
    selected = {footer};
    logic.DeleteObjects();
    EXPECT_EQ(logic.SizedBand(), nullptr);
    Run({{TStep::Down, 300, edge}, {TStep::Move, 300, edge + 40}, {TStep::Up, 300, edge + 40}});
    EXPECT_EQ(objects.size(), 2);
}

TEST_F(WorkspaceLogicTest, ScalingAndInsertion) {
    logic.SetGridAlign(false);
    // Two vertical lines: the selection has no width, so only the height scales.
    auto* line1 = Construct<TqorLineView>(data);
    line1->SetBounds(50, 0, 0, 20);
    auto* line2 = Construct<TqorLineView>(data);
    line2->SetBounds(50, 20, 0, 20);
    Reload();
    selected = {line1, line2};
    const long double x = line2->AbsLeft(), y = line2->AbsTop() + 20;
    Run({{TStep::Hover, x, y},
         {TStep::Down, x, y},
         {TStep::Move, x + 30, y + 40},
         {TStep::Up, x + 30, y + 40}});
    ExpectBounds(line1, 50, 0, 0, 40);
    ExpectBounds(line2, 50, 40, 0, 40);

    // A click inserts at the default size, a drag of 2 by 40 too, a real drag its rectangle.
    struct {
        long double Dx, Dy, Width, Height;
    } drags[] = {{0, 0, 94.5L, 18.9L}, {2, 40, 94.5L, 18.9L}, {40, 30, 40, 30}, {-40, -30, 40, 30}};
    for (const auto& d : drags) {
        int inserted = 0;
        logic.OnInsert = [&] { ++inserted; };
        logic.SetInsertion(TqorMemoView::StaticClass(), 94.5L, 18.9L, 0);
        Run({{TStep::Hover, 200, 300},
             {TStep::Down, 200, 300},
             {TStep::Move, 200 + d.Dx, 300 + d.Dy},
             {TStep::Up, 200 + d.Dx, 300 + d.Dy}});
        EXPECT_EQ(inserted, 1);
        const TqorInsertion& ins = logic.Insertion();
        EXPECT_NEAR(double(ins.Width), double(d.Width), 1e-9);
        EXPECT_NEAR(double(ins.Height), double(d.Height), 1e-9);
        EXPECT_NEAR(double(ins.Left), d.Dx < 0 ? 160 : 200, 1e-9);
        logic.SetInsertion(nullptr, 0, 0, 0);
    }
}

} // namespace
