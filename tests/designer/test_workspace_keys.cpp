// The design workspace's keyboard: the geometry nudging, sizing and sticking leave (also
// across bands and between dot-matrix text objects), the object the plain arrows and Tab
// select, and the modification reported once per key press.
#include "designer/qorDesgnWorkspace.h"
#include "designer/qorDesgnWorkspace_logic.h"
#include "platform/ControlsEdit.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsStandard.h"
#include "report/qorClass_page_units.h"
#include "report/qorDMPClass.h"
#include "test_clipboard_support.h"
#include "test_workspace_support.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// Fixture with a data band and a page footer; A and B sit side by side near the data band's top,
// and C lies below A, inside A's horizontal span (110..140 within 100..150).
class WorkspaceKeysTest : public DesignerReportTest {
protected:
    // Table-driven tests call this again for each case, so it rebuilds the report and restores the
    // 1 mm grid. `modified` is not reset here, so only tests that rely on the single implicit
    // SetUp check its count.
    void SetUp() override {
        report.reset(Construct<TqorReport>());
        page = Construct<TqorReportPage>(report.get());
        data = AddNamed<TqorMasterData>(page, "MasterData1", 0, 100, 700, 200);
        footer = AddNamed<TqorPageFooter>(page, "PageFooter1", 0, 400, 700, 100);
        a = AddNamed<TqorMemoView>(data, "A", 100, 10, 50, 20);
        b = AddNamed<TqorMemoView>(data, "B", 300, 12, 40, 20);
        c = AddNamed<TqorMemoView>(data, "C", 110, 100, 30, 20);
        logic.SetLists(&objects, &selected);
        logic.SetPage(page);
        logic.SetViewSize(700, 1000);
        logic.OnModify = [this] { ++modified; };
        objects.clear(); // the last case's objects are gone
        logic.SetGridX(qo01cm);
        logic.SetGridY(qo01cm);
        logic.SetGridType(gt1cm);
        Reload();
    }
    // Objects added after SetUp reach the logic only through this call. It rebuilds the object
    // list, puts the selection back on the page (nothing selected) and restacks the bands.
    void Reload() {
        objects = page->AllObjects();
        selected = {page};
        logic.AdjustBands();
    }
    // Pairs KeyDown with KeyUp so each call is one whole key press; the modification counts below
    // expect one report per press.
    void Press(uint16_t key, TShiftState shift = {}) {
        logic.KeyDown(key, shift);
        logic.KeyUp();
    }

    TObjectPtr<TqorReport> report;
    TqorReportPage* page = nullptr;
    TqorBand* data = nullptr;
    TqorBand* footer = nullptr;
    TqorMemoView* a = nullptr;
    TqorMemoView* b = nullptr;
    TqorMemoView* c = nullptr;
    QList<TqorComponent*> objects;
    QList<TqorComponent*> selected;
    TqorWorkspaceLogic logic;
    int modified = 0;
};

TEST_F(WorkspaceKeysTest, NudgeAndSizeKeysLeaveTheirGeometry) {
    const long double mm = qo01cm;
    struct TCase {
        const char* Name;
        uint16_t Key;
        TShiftState Shift;
        bool CharGrid;
        long double Width; // of A before the key
        // A's expected bounds after the key. For example, Shift+Left on a width of 2, which is
        // less than one 1 mm step, leaves the width at 2.
        long double Left, Top, W, H;
    };
    const TCase cases[] = {
        {"Ctrl+Right moves one pixel", vk::Right, {ssCtrl}, false, 50, 101, 10, 50, 20},
        {"Ctrl+Shift+Right moves one grid step",
         vk::Right,
         {ssCtrl, ssShift},
         false,
         50,
         100 + mm,
         10,
         50,
         20},
        {"Ctrl+Down on a character grid moves one character",
         vk::Down,
         {ssCtrl},
         true,
         50,
         100,
         10 + qo1CharY,
         50,
         20},
        {"Shift+Right widens by a grid step", vk::Right, {ssShift}, false, 50, 100, 10, 50 + mm, 20},
        {"Shift+Down heightens by a grid step", vk::Down, {ssShift}, false, 50, 100, 10, 50, 20 + mm},
        {"Shift+Left on a width under a step", vk::Left, {ssShift}, false, 2, 100, 10, 2, 20},
        {"Alt+Down with nothing below", vk::Down, {ssAlt}, false, 50, 100, 10, 50, 20},
    };
    // Each case starts from fresh geometry, because SetUp rebuilds the report and resets the grid
    // the previous case may have switched to characters.
    for (const TCase& k : cases) {
        SetUp();
        SCOPED_TRACE(k.Name);
        if (k.CharGrid) {
            logic.SetGridType(gtChar);
            logic.SetGridX(qo1CharX);
            logic.SetGridY(qo1CharY);
        }
        c->SetLeft(400); // nothing below A
        a->SetWidth(k.Width);
        selected = {a};
        Press(k.Key, k.Shift);
        ExpectBounds(a, k.Left, k.Top, k.W, k.H);
        // Moving or sizing by key never moves A out of its band.
        EXPECT_EQ(a->Parent(), data);
    }
}

// A and B are both selected. Ctrl+Right moves each by one unit, and Shift+Left narrows A to 50
// minus one 1 mm step. Neither press changes the selection.
TEST_F(WorkspaceKeysTest, SeveralSelectedMoveTogetherButNeverStickOrHop) {
    selected = {a, b};
    Press(vk::Right, {ssCtrl});
    ExpectBounds(a, 101, 10, 50, 20);
    ExpectBounds(b, 301, 12, 40, 20);
    EXPECT_EQ(modified, 1);
    Press(vk::Left, {ssShift});
    EXPECT_NEAR(double(a->Width()), 50 - double(qo01cm), 1e-6);
    // With two objects selected, plain arrows keep the selection and Alt arrows do not stick, so A
    // stays at 101.
    for (TShiftState shift : {TShiftState{}, TShiftState{ssAlt}}) {
        Press(vk::Right, shift);
        EXPECT_NEAR(double(a->Left()), 101, 1e-6);
        EXPECT_EQ(selected, (QList<TqorComponent*>{a, b}));
    }
    EXPECT_EQ(modified, 2); // plain and Alt arrows changed nothing

    // With nothing selected the page stays where it is.
    selected = {page};
    // With only the page selected, Ctrl and Shift arrows leave the page alone and report nothing.
    Press(vk::Right, {ssCtrl});
    Press(vk::Down, {ssShift});
    EXPECT_EQ(page->Left(), 0);
    EXPECT_EQ(page->Top(), 0);
    EXPECT_EQ(modified, 2);
}

TEST_F(WorkspaceKeysTest, AltArrowsStickToTheNeighbour) {
    selected = {a};
    Press(vk::Right, {ssAlt});
    // A's right edge goes from 150 to B's left side at 300, so its left becomes 250.
    ExpectBounds(a, 300 - 50, 10, 50, 20); // against B's left side
    // Touching B counts: B's right side is the nearest edge on the left.
    Press(vk::Left, {ssAlt});
    ExpectBounds(a, 340, 10, 50, 20);
    // Back at 100, Alt+Down puts A's bottom on C's top at 100, so A's top becomes 80.
    a->SetLeft(100);
    Press(vk::Down, {ssAlt});
    ExpectBounds(a, 100, 100 - 20, 50, 20); // on top of C

    // Lying partly over a wider object that starts further left: that one's distance is
    // negative and wins, so A goes to its left.
    auto* wide = AddNamed<TqorMemoView>(data, "Wide", 80, 150, 300, 30);
    // Wide must be in the logic's object list before it can be a neighbour.
    Reload();
    a->SetTop(160);
    // A now spans 120..170 by 160..180, inside Wide's 80..380 by 150..180. Its right edge lands on
    // Wide's left at 80, so its left becomes 30.
    a->SetLeft(120);
    selected = {a};
    Press(vk::Right, {ssAlt});
    EXPECT_NEAR(double(a->Left()), 80 - 50, 1e-6);
    (void)wide;
}

// C's top is 100 in the data band and F's top is 30 in the footer. Only absolute positions can
// tell that F lies below C.
TEST_F(WorkspaceKeysTest, StickingAcrossBandsUsesTheAbsoluteEdge) {
    // F sits in the footer, whose top differs from the data band's.
    auto* f = AddNamed<TqorMemoView>(footer, "F", 100, 30, 50, 20);
    Reload();
    selected = {c};
    Press(vk::Down, {ssAlt});
    EXPECT_NEAR(double(c->AbsTop() + c->Height()), double(f->AbsTop()), 1e-6);
}

TEST_F(WorkspaceKeysTest, DotMatrixTextKeepsACharacterBetweenFramedSides) {
    auto* left = AddNamed<TqorDMPMemoView>(data, "L", 0, 153, 96, 17);
    auto* right = AddNamed<TqorDMPMemoView>(data, "R", 384, 153, 96, 17);
    Reload();
    selected = {left};
    Press(vk::Right, {ssAlt});
    // L's right edge meets R's left at 384, so L's left becomes 288.
    EXPECT_NEAR(double(left->Left()), 384 - 96, 1e-6); // no frame: touching

    left->SetLeft(0);
    // With a left frame on R, L stops one character width short of R.
    right->Frame()->SetTyp(TqorFrameTypes{ftLeft});
    Press(vk::Right, {ssAlt});
    EXPECT_NEAR(double(left->Left()), double(384 - 96 - qo1CharX), 1e-6);
}

TEST_F(WorkspaceKeysTest, PlainArrowsSelectTheNearestAndTabWalks) {
    struct TCase {
        const char* Name;
        TqorComponent* From;
        uint16_t Key;
        TqorComponent* Expected;
    };
    const TCase cases[] = {
        {"B lies in A's strip to the right", a, vk::Right, b},
        {"C lies in A's strip downwards", a, vk::Down, c},
        {"back up from C", c, vk::Up, a},
        {"nothing left of A", a, vk::Left, a},
        {"below B everything lies more across the arrow than along it", b, vk::Down, b},
        {"right of C, B lies more along the arrow than across", c, vk::Right, b},
    };
    // The selection starts on From each time, and a plain arrow only changes which object is
    // selected.
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Name);
        selected = {k.From};
        Press(k.Key);
        EXPECT_EQ(selected, QList<TqorComponent*>{k.Expected});
    }
    // No plain arrow changed geometry, so nothing was reported as modified.
    EXPECT_EQ(modified, 0);

    // Tab: a band goes to its first child; the last child wraps to the first.
    selected = {data};
    Press(vk::Tab);
    EXPECT_EQ(selected, QList<TqorComponent*>{data->Objects().first()});
    selected = {data->Objects().last()};
    Press(vk::Tab);
    EXPECT_EQ(selected, QList<TqorComponent*>{data->Objects().first()});
}

TEST_F(WorkspaceKeysTest, EnterEditsDeleteDeletesAndUpdatesCanBeOff) {
    // Return only raises OnEdit. Delete removes B from the object list and reports one
    // modification.
    int edits = 0;
    logic.OnEdit = [&] { ++edits; };
    selected = {b};
    Press(vk::Return);
    EXPECT_EQ(edits, 1);
    Press(vk::Delete);
    EXPECT_FALSE(objects.contains(b));
    EXPECT_EQ(modified, 1);

    // With updates disabled, Ctrl+Right leaves A at 100.
    logic.DisableUpdate();
    selected = {a};
    Press(vk::Right, {ssCtrl});
    EXPECT_EQ(a->Left(), 100);
}

// The keys go through Qt key events to the workspace's widget, not straight to the logic. The
// scroll box and the neighbouring edit both show whether a key escaped the workspace.
TEST_F(WorkspaceKeysTest, KeysTheControlUsesStayWithIt) {
    // In a scroll box (which scrolls on arrows), next to another control that takes the focus.
    TObjectPtr<TPanel> window(Construct<TPanel>(nullptr));
    window->SetBounds(0, 0, 400, 200);
    auto* box = Construct<TScrollBox>(window.get());
    box->SetParent(window.get());
    box->SetBounds(0, 0, 300, 200);
    auto* other = Construct<TEdit>(window.get());
    other->SetParent(window.get());
    other->SetBounds(310, 0, 80, 20);
    TObjectPtr<TqorDesignerWorkspace> workspace(Construct<TqorDesignerWorkspace>(nullptr));
    workspace->SetParent(box);
    workspace->Logic().SetLists(&objects, &selected);
    workspace->Logic().SetPage(page);
    workspace->SetPageDimensions(794, 1123, QMargins(38, 38, 38, 38));
    window->Widget()->show();
    // The view is scrolled away from the origin, so an arrow key that scrolled the box would
    // change the position checked below.
    box->SetViewportPosition(TPointF(50, 50));
    QWidget* control = workspace->Widget();
    // The focus starts on the workspace, so a Tab that moved the focus would show in focusWidget.
    control->setFocus();
    auto press = [&](Qt::Key key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(control, &up);
    };
    selected = {a};
    press(Qt::Key_Down);
    EXPECT_EQ(selected, QList<TqorComponent*>{c});
    // C is the data band's last child, so Tab wraps back to A.
    press(Qt::Key_Tab);
    EXPECT_EQ(selected, QList<TqorComponent*>{a});
    // Neither scrolled the view nor moved the focus away.
    EXPECT_EQ(box->ViewportPosition().X, 50);
    EXPECT_EQ(box->ViewportPosition().Y, 50);
    EXPECT_EQ(control->window()->focusWidget(), control);
}

} // namespace
