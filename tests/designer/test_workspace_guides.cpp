// The designer's workspace guides: edges snapping onto page guides, alignment lines between
// objects, guides dropped from a ruler, moved and dragged off the page, and their text form.
#include "designer/qorDesgnWorkspace1.h"
#include "platform/Formatting.h"
#include "platform/Strings.h"
#include "report/qorClass_page_units.h"
#include "test_clipboard_support.h"
#include "test_workspace_support.h"

#include <cmath>

namespace {

class WorkspaceGuidesTest : public DesignerReportTest {
protected:
    void SetUp() override {
        report.reset(Construct<TqorReport>());
        page = Construct<TqorReportPage>(report.get());
        data = AddNamed<TqorMasterData>(page, "MasterData1", 0, 100, 700, 200);
        a = AddNamed<TqorMemoView>(data, "A", 100, 10, 50, 20);
        b = AddNamed<TqorMemoView>(data, "B", 300, 40, 40, 20);
        objects = page->AllObjects();
        selected = {page};
        logic.SetLists(&objects, &selected);
        logic.SetPage(page);
        logic.SetGridAlign(false);
        logic.SetShowGuides(true);
        logic.SetViewSize(700, 1000);
        logic.OnModify = [this] { ++modified; };
        logic.AdjustBands();
    }
    // Presses in the middle of the object and moves the pointer by (dx, dy), button held.
    void Grab(TqorComponent* c, long double dx, long double dy) {
        const long double x = c->AbsLeft() + c->Width() / 2, y = c->AbsTop() + c->Height() / 2;
        logic.MouseMove({}, x, y);
        logic.MouseDown(mbLeft, {}, x, y);
        logic.MouseMove({ssLeft}, x + dx, y + dy);
    }
    void Release() { logic.MouseUp(mbLeft, {}, 0, 0); }
    // Hovers over the guide at x (vertical) and drags it to `to`.
    void DragGuide(long double from, long double to) {
        logic.MouseMove({}, from, 500);
        logic.MouseDown(mbLeft, {}, from, 500);
        logic.MouseMove({ssLeft}, to, 500);
        logic.MouseUp(mbLeft, {}, to, 500);
    }

    TObjectPtr<TqorReport> report;
    TqorReportPage* page = nullptr;
    TqorBand* data = nullptr;
    TqorMemoView* a = nullptr;
    TqorMemoView* b = nullptr;
    QList<TqorComponent*> objects;
    QList<TqorComponent*> selected;
    TDesignerWorkspaceLogic logic;
    int modified = 0;
};

TEST_F(WorkspaceGuidesTest, EdgesSnapOntoGuidesWithinSixUnits) {
    struct TCase {
        const char* Name;
        bool Show;
        long double Dx; // A's left edge ends at 100 + Dx before snapping
        long double Left;
    };
    const TCase cases[] = {
        {"5.9 units off snaps", true, 94.1L, 200},
        {"6 units off stays", true, 94, 194},
        {"the right edge snaps too", true, 46, 150},
        {"guides hidden", false, 94.1L, 194.1L},
    };
    for (const TCase& c : cases) {
        SetUp();
        SCOPED_TRACE(c.Name);
        page->VGuides()->Add(QStringLiteral("200"));
        logic.SetShowGuides(c.Show);
        selected = {a};
        Grab(a, c.Dx, 0);
        Release();
        EXPECT_NEAR(double(a->Left()), double(c.Left), 1e-6);
    }

    // A horizontal guide 3 units below where the bottom edge lands catches it, on the page
    // whatever band holds the object.
    SetUp();
    page->HGuides()->Add(qorGuideText(a->AbsTop() + a->Height() + 33));
    selected = {a};
    Grab(a, 0, 30);
    Release();
    EXPECT_NEAR(double(a->Top()), 43, 1e-6);
}

TEST_F(WorkspaceGuidesTest, GuidesBelongToReportPagesOnly) {
    TObjectPtr<TqorReport> other(Construct<TqorReport>());
    auto* dataPage = Construct<TqorDataPage>(other.get());
    logic.SetPage(dataPage);
    EXPECT_EQ(logic.GetVGuides(), nullptr);
    logic.AddGuide(true, 100); // nothing to add to
    logic.SetPage(page);
    EXPECT_EQ(page->VGuides()->Count(), 0);
}

TEST_F(WorkspaceGuidesTest, AligningEdgesDrawsALine) {
    selected = {a};
    Grab(a, 0, 30); // A's top reaches B's top
    const long double at = b->AbsTop();
    bool found = false;
    for (int i = 0; i < logic.VirtualGuides().Count(); ++i) {
        const TqorGuideItem& g = logic.VirtualGuides().Guides(i);
        if (std::abs(double(g.Top - at)) < 1e-6 && std::abs(double(g.Bottom - at)) < 1e-6) {
            found = true;
            EXPECT_NEAR(double(g.Right), double(b->AbsLeft()), 1e-6);
        }
    }
    EXPECT_TRUE(found);
    // Deleting in the middle of the gesture leaves nothing freed to align against.
    logic.KeyDown(vk::Delete, {});
    logic.MouseMove({ssLeft}, 0, 0);
    Release();
}

TEST_F(WorkspaceGuidesTest, GuidesAreDroppedMovedAndDraggedOff) {
    logic.SetScale(2);
    logic.AddGuide(true, 201); // control pixels: page unit 100.5
    ASSERT_EQ(page->VGuides()->Count(), 1);
    EXPECT_EQ(page->VGuides()->Strings(0), QStringLiteral("100.5"));
    EXPECT_EQ(modified, 1);

    logic.SetScale(1);
    logic.MouseMove({}, 104, 500);
    EXPECT_EQ(logic.Mode(), TqorDesignMode1::dmMoveGuide);
    EXPECT_EQ(logic.Cursor(), crHSplit);
    DragGuide(104, 84);
    EXPECT_EQ(page->VGuides()->Strings(0), QStringLiteral("80.5"));
    EXPECT_EQ(logic.Mode(), TqorDesignMode1::dmNone);
    EXPECT_EQ(modified, 2);

    // Whole grid steps only with the grid on.
    logic.SetGridAlign(true);
    DragGuide(80, 80 - 1.5L * qo01cm);
    EXPECT_NEAR(double(qorStrToFloat(page->VGuides()->Strings(0))), double(80.5L - qo01cm), 1e-6);
    logic.SetGridAlign(false);

    // Dragged within 3 units of the edge, it is gone.
    const long double at = qorStrToFloat(page->VGuides()->Strings(0));
    DragGuide(at, 2);
    EXPECT_EQ(page->VGuides()->Count(), 0);
    EXPECT_EQ(modified, 4);

    // Hidden guides are not hit.
    page->HGuides()->Add(QStringLiteral("500"));
    logic.SetShowGuides(false);
    logic.MouseMove({}, 650, 501);
    EXPECT_NE(logic.Mode(), TqorDesignMode1::dmMoveGuide);
}

TEST_F(WorkspaceGuidesTest, GuideTextIgnoresTheLocale) {
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    FormatSettingsScope scope(comma);
    EXPECT_EQ(qorGuideText(12.123456789L), QStringLiteral("12.12345679"));
    TStringList list;
    list.Add(QStringLiteral("12,5"));
    list.Add(QStringLiteral("7.25"));
    list.Add(QStringLiteral("not a number"));
    const QList<long double> read = qorReadGuides(&list);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0], 12.5L);
    EXPECT_EQ(read[1], 7.25L);
    EXPECT_TRUE(std::isnan(read[2]));

    // A guide that is not a number is never hit nor snapped to.
    page->VGuides()->Add(QStringLiteral("oops"));
    logic.MouseMove({}, 0, 0);
    selected = {a};
    Grab(a, 3, 0);
    Release();
    EXPECT_NEAR(double(a->Left()), 103, 1e-6);
}

TEST_F(WorkspaceGuidesTest, TheControlPaintsGuidesAndAlignmentLinesOnce) {
    TObjectPtr<TDesignerWorkspace> workspace(Construct<TDesignerWorkspace>(nullptr));
    TDesignerWorkspaceLogic& shown = workspace->Logic();
    QList<TqorComponent*> shownSelection{page};
    shown.SetLists(&objects, &shownSelection);
    shown.SetPage(page);
    workspace->SetPageDimensions(560, 400, QMargins(20, 20, 20, 20));
    workspace->SetShowGuides(true);
    page->VGuides()->Add(QStringLiteral("450"));
    shown.VirtualGuides().Add(470, 350, 470, 380);
    auto grab = [&] { return workspace->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
    QImage image = grab();
    EXPECT_EQ(image.pixel(450, 360), 0xFFFFCC00);
    EXPECT_EQ(image.pixel(470, 360), 0xFFFFCC00);
    EXPECT_EQ(shown.VirtualGuides().Count(), 0);
    image = grab();
    EXPECT_NE(image.pixel(470, 360), 0xFFFFCC00);
    workspace->SetShowGuides(false);
    image = grab();
    EXPECT_NE(image.pixel(450, 360), 0xFFFFCC00);
}

} // namespace
