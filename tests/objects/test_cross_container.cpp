// The cross-tab as a container on the design workspace, driven by Qt mouse events: the split
// cursor over column and row edges, dragging an edge and the sizes it leaves, the message a
// resize attempt gives while AutoSize is set, selecting a memo of the picture, and objects
// dropped into memos by the designer.
#include "designer_fixture.h"

#include "designer/qorDesgn.h"
#include "designer/qorDesgnWorkspace.h"
#include "designer/qorDesgnWorkspace1.h"
#include "objects/qorCross.h"
#include "platform/Interaction.h"
#include "report/qorClass_seams.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>
#include <map>

using namespace addintest;

namespace {

// Which edge of the first cell memo a case aims at: Column is its right edge, Row its bottom edge,
// and Meet moves the point onto both at once, the corner where they cross.
enum class TEdge { Column, Row, Meet };

// Each test starts with Cross1 (two row levels) on the fixture's band. The workspace exists only
// after ShowOnWorkspace, and it reads the `objects` and `selected` members through pointers.
class CrossContainerTest : public CrossDesignerTest {
protected:
    void SetUp() override {
        CrossDesignerTest::SetUp();
        // AddCross needs the fixture's `band`, so it runs only after the base SetUp.
        AddCross();
    }
    // Cross1 with two row levels.
    void AddCross() {
        cross = Construct<TqorCrossView>(band);
        cross->SetName(QStringLiteral("Cross1"));
        cross->SetBounds(20, 10, 400, 200);
        cross->SetRowLevels(2);
    }

    void TearDown() override {
        // The workspace holds the page and pointers to this fixture's lists, so it is released
        // before the base teardown.
        workspace.reset();
        CrossDesignerTest::TearDown();
    }

    // The cross-tab on a bare workspace at `scale`, painted once, with whole-pixel memo sizes
    // so that its edges fall on whole pixels.
    void ShowOnWorkspace(long double scale, bool autoSize) {
        // A bare workspace with no designer form; it gets its object and selection lists directly
        // from this fixture.
        workspace.reset(Construct<TqorDesignerWorkspace>(nullptr));
        objects = page->AllObjects();
        selected = {page};
        // The workspace writes its selection into `selected`; a test reads it after a click to see
        // which memo was picked.
        workspace->Logic().SetLists(&objects, &selected);
        workspace->Logic().SetPage(page);
        // With grid alignment off, a drag changes sizes by exactly the mouse movement instead of
        // snapping to the grid.
        workspace->Logic().SetGridAlign(false);
        workspace->SetPageDimensions(740, 500, QMargins(20, 20, 20, 20));
        // The first paint runs with AutoSize on so that the cross-tab lays out and sizes its
        // memos; the case's own AutoSize is set only afterwards.
        cross->AutoSize = true;
        Paint();
        cross->AutoSize = autoSize;
        // Rounding puts every memo edge on a whole pixel, so sizes after a whole-pixel drag
        // compare exactly. For example, a width of 85.237 becomes 85, and a 10-pixel drag must
        // then give 95.
        for (TqorComponent* memo : cross->ContainerObjects()) {
            memo->SetWidth(std::round(memo->Width()));
            memo->SetHeight(std::round(memo->Height()));
        }
        workspace->SetScale(scale);
        // The repaint after the scale change keeps the drawn picture in step with the new zoom.
        Paint();
    }
    // grab() renders the widget off screen, which runs its paint code without showing a window.
    void Paint() { workspace->Widget()->grab(); }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // Moves report no changed button, while presses and releases report the left one;
        // `buttons` carries the held state.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, workspace->Widget()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        // sendEvent delivers the event at once, so the cursor, mode and sizes can be checked on
        // the next line.
        QCoreApplication::sendEvent(workspace->Widget(), &event);
    }

    // The template memos (not nested objects) and their sizes.
    std::map<TqorComponent*, std::pair<long double, long double>> Sizes() {
        // Memos with a parent are nested objects and are left out; the map is keyed by the memo
        // pointer so sizes can be compared after the drag.
        std::map<TqorComponent*, std::pair<long double, long double>> sizes;
        for (TqorComponent* memo : cross->ContainerObjects())
            if (!memo->Parent()) sizes[memo] = {memo->Width(), memo->Height()};
        return sizes;
    }

    // Messages and prompts are recorded here instead of being shown; the tests count them through
    // Requests().
    HeadlessInteractionScope interaction;
    TqorCrossView* cross = nullptr;
    TObjectPtr<TqorDesignerWorkspace> workspace;
    QList<TqorComponent*> objects;
    QList<TqorComponent*> selected;
};

TEST_F(CrossContainerTest, DraggingEdgesResizesTheMemosOnThem) {
    // In the case table, 1.5 report pixels inside the edge at zoom 2 still catches it, but 2
    // inside at zoom 1 gives the default cursor and a plain click. The expected size change equals
    // the workspace move with no scaling, even at zoom 2. With AutoSize on, a 6-pixel drag brings
    // the message and a 5-pixel one does not, yet both still resize.
    const struct {
        const char* Gesture;
        long double Scale;
        TEdge Edge;
        long double Inset; // report pixels inside the edge
        int Dx, Dy;        // workspace pixels
        bool AutoSize;
        TCursor Cursor;
        bool Drags;
        int WidthChange, HeightChange;
        bool Message;
    } cases[] = {
        {"column edge dragged right", 1, TEdge::Column, 0, 10, 0, false, crHSplit, true, 10, 0, false},
        {"1.5 inside the edge at zoom 2", 2, TEdge::Column, 1.5L, 10, 0, false, crHSplit, true, 10, 0, false},
        {"2 inside the edge", 1, TEdge::Column, 2, 0, 0, false, crDefault, false, 0, 0, false},
        {"row edge dragged down", 1, TEdge::Row, 0, 0, 8, false, crVSplit, true, 0, 8, false},
        {"where the edges meet the row wins", 1, TEdge::Meet, 0, 7, 4, false, crVSplit, true, 0, 4, false},
        {"column edge dragged past the left", 1, TEdge::Column, 0, -1000, 0, false, crHSplit, true, -1000, 0,
         false},
        {"row edge dragged past the top", 1, TEdge::Row, 0, 0, -1000, false, crVSplit, true, 0, -1000, false},
        {"6 pixels with AutoSize", 1, TEdge::Column, 0, 6, 0, true, crHSplit, true, 6, 0, true},
        {"5 pixels with AutoSize", 1, TEdge::Column, 0, 5, 0, true, crHSplit, true, 5, 0, false},
        {"6 pixels without AutoSize", 1, TEdge::Column, 0, 6, 0, false, crHSplit, true, 6, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gesture);
        // Each case rebuilds the report, page and cross-tab so that earlier drags do not carry
        // over. The old workspace is dropped first because it refers to the old page.
        workspace.reset();
        NewReport();
        AddPage();
        AddCross();
        ShowOnWorkspace(c.Scale, c.AutoSize);
        TqorCustomMemoView* cell = cross->CellMemos(0);
        const long double right = cell->AbsLeft() + cell->Width(), bottom = cell->AbsTop() + cell->Height();
        // The point starts at the cell's centre and is moved onto the edge minus Inset. For
        // example, with a cell at AbsLeft 100 and width 85, the right edge is 185; an Inset of 1.5
        // gives x 183.5, and zoom 2 turns that into 367 workspace pixels.
        long double x = cell->AbsLeft() + cell->Width() / 2, y = cell->AbsTop() + cell->Height() / 2;
        if (c.Edge != TEdge::Row) x = right - c.Inset;
        if (c.Edge != TEdge::Column) y = bottom - c.Inset;
        const QPointF at(double(x * c.Scale), double(y * c.Scale));
        const auto before = Sizes();
        // The message count is taken before the gesture, so only messages raised by this drag are
        // counted.
        const size_t messages = interaction->Requests().size();

        // Hovering alone must already show the split cursor when the point is on an edge.
        Send(QEvent::MouseMove, at, Qt::NoButton);
        EXPECT_EQ(workspace->Cursor(), c.Cursor);
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        // Container mode after the press means an edge drag has begun; otherwise the press is an
        // ordinary click.
        EXPECT_EQ(workspace->Logic().Mode() == TqorDesignMode1::dmContainer, c.Drags);
        // A zero move sends no motion event, but the press and release still happen.
        if (c.Dx || c.Dy) Send(QEvent::MouseMove, at + QPointF(c.Dx, c.Dy), Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at + QPointF(c.Dx, c.Dy), Qt::NoButton);

        // Every memo on the dragged line changed, by the move in workspace pixels, never below
        // 0; every other memo kept its size.
        int onLine = 0;
        for (const auto& [memo, size] : before) {
            // A memo counts as on the dragged line when its right edge (or bottom edge) lies
            // within a pixel of the cell's. For example, a drag of -1000 must leave every width on
            // that column at 0, never below it.
            const bool onColumn = std::fabs(size.first + memo->AbsLeft() - right) < 1;
            const bool onRow = std::fabs(size.second + memo->AbsTop() - bottom) < 1;
            const long double dw = onColumn ? c.WidthChange : 0, dh = onRow ? c.HeightChange : 0;
            // This counts how many memos the case expects to change, so a drag that touched only
            // the cell would fail the check below.
            onLine += (dw != 0 || dh != 0);
            EXPECT_EQ(memo->Width(), std::max<long double>(size.first + dw, 0)) << memo->Name().toStdString();
            EXPECT_EQ(memo->Height(), std::max<long double>(size.second + dh, 0))
                << memo->Name().toStdString();
        }
        if (c.Drags) {
            // A dragged edge is shared by more than one template memo, so at least two must have
            // changed.
            EXPECT_GE(onLine, 2);
        }
        EXPECT_EQ(interaction->Requests().size() - messages, c.Message ? 1u : 0u);
        if (c.Message) {
            EXPECT_EQ(interaction->Requests().back().Message.Text,
                      u"To resize a cross-tab, set its \"AutoSize\" property to False.");
        }
        // A press beside the edges selects the memo under the mouse.
        if (!c.Drags) {
            // The selection list holds the cell alone, replacing the page that ShowOnWorkspace put
            // there.
            EXPECT_EQ(selected, QList<TqorComponent*>{cell});
        }
    }
}

TEST_F(CrossContainerTest, DroppedObjectsGoIntoTheMemoUnderTheirCorner) {
    // This test uses a full designer form, made the report's Designer, because inserting objects
    // goes through the designer.
    TObjectPtr<TqorDesignerForm> designer(
        static_cast<TqorDesignerForm*>(qorDesignerClass(nullptr, report.get(), false)));
    report->Designer = designer.get();
    TDesignerWorkspace* space = designer->Workspace();
    // With grid alignment off, the dropped memo lands exactly at the click: 3 and 2 pixels into
    // the cell.
    space->Logic().SetGridAlign(false);
    // Painting once lays out the cross-tab, so the cell memo's position is known before the
    // clicks.
    space->Widget()->grab();
    TqorCustomMemoView* cell = cross->CellMemos(0);
    // The existing nested memo in the corner has Tag 1; the new object then gets Tag 2 and the
    // name Cross1Object2, so numbering continues past objects already nested in memos.
    auto* nested = Construct<TqorMemoView>(nullptr);
    nested->SetParent(cross->CornerMemos(0));
    nested->SetTag(1);
    // Puts the designer in insertion mode for `cls`, then clicks at a report point scaled to
    // workspace pixels. It returns the first selected object, or null when nothing is selected.
    auto insert = [&](const TClass* cls, long double x, long double y) {
        space->Logic().SetInsertion(cls, 20, 10, 0);
        const long double s = space->Scale();
        space->MouseMove({}, float(x * s), float(y * s));
        space->MouseDown(mbLeft, {}, float(x * s), float(y * s));
        space->MouseUp(mbLeft, {}, float(x * s), float(y * s));
        return designer->SelectedObjects().value(0);
    };

    TqorComponent* first = insert(TqorMemoView::StaticClass(), cell->AbsLeft() + 3, cell->AbsTop() + 2);
    ASSERT_NE(first, nullptr);
    // Inside a memo the new object is parented to the cell, has no owner, and keeps its position
    // relative to the cell. It is also absent from the designer's page object list.
    EXPECT_EQ(first->Parent(), cell);
    EXPECT_EQ(first->Owner(), nullptr);
    EXPECT_NEAR(double(first->Left()), 3, 1e-3);
    EXPECT_NEAR(double(first->Top()), 2, 1e-3);
    EXPECT_EQ(first->Name(), u"Cross1Object2");
    EXPECT_EQ(first->Tag(), 2);
    EXPECT_FALSE(designer->Objects().contains(first));

    // A cross-tab or a sub-report stays on the page.
    for (const TClass* cls : {TqorDBCrossView::StaticClass(), TqorSubreport::StaticClass()}) {
        TqorComponent* other = insert(cls, cell->AbsLeft() + 3, cell->AbsTop() + 2);
        ASSERT_NE(other, nullptr);
        // These classes are kept out of the memo even when dropped over it.
        EXPECT_TRUE(designer->Objects().contains(other)) << cls->ClassName().toStdString();
        EXPECT_EQ(ObjectAs<TqorCustomMemoView>(other->Parent()), nullptr);
    }
}

} // namespace
