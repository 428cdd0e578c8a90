// The designer's workspace tools and drops: identifiers of dropped fields, zoom steps and
// scroll targets, fields and variables dropped from the data tree, guides dropped from a
// ruler, the text tool, the format painter, the field drop-down, the hand, and the paste move
// with its Esc.
#include "designer/qorDataTree.h"
#include "designer/qorDesgnCtrls_ruler.h"
#include "designer/qorDesgnWorkspace1.h"
#include "designer/qorPopupForm.h"
#include "platform/ControlsExtra.h"
#include "platform/ControlsList.h"
#include "platform/Strings.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_page_units.h"
#include "report/qorDMPClass.h"
#include "test_trees_support.h"
#include "test_workspace_support.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <cmath>
#include <memory>

namespace {

// A data set whose fields have display widths of their own.
class TWideDataSet : public TPublished<TWideDataSet, TqorUserDataSet> {
public:
    using TPublished::TPublished;
    // Registers the class under the name TWideDataSet, so the report's class lookup can tell it
    // apart from the plain user data set it derives from.
    static void DeclareClass(TDeclare& c) { c.Name("TWideDataSet"); }
    // Gives Notes a display width of 80 characters and every other field 30. The tests turn these
    // into text object widths: 30 characters becomes 63 qo01cm steps, and Notes' 80 is capped at
    // 50, which becomes 106 steps.
    int GetDisplayWidth(const QString& field) override { return field == QStringLiteral("Notes") ? 80 : 30; }
};

// The window's side, recording what the workspace asks of it.
class TRecordingHost : public TDesignerWorkspaceHost {
public:
    // The field drop-down test sets Drops to false to check that a press on the button then opens
    // nothing.
    bool DropFields() const override { return Drops; }
    // Sets the font to size 14 so a test can tell that a dropped value object went through the
    // sample format.
    void ApplySampleFormat(TqorCustomMemoView* memo) override { memo->Font()->SetSize(14); }
    // Records names in call order. The field drop test expects the value object before its
    // caption.
    void ObjectInserted(TqorComponent* c) override { Inserted.append(c->Name()); }
    // Records each page index passed. Deleting a subreport is expected to add 1 here, while
    // deleting a plain text object adds nothing.
    void ReloadPages(int index) override { Reloaded.append(index); }
    bool Drops = true;
    QStringList Inserted;
    QList<int> Reloaded;
};

// Builds a report with a data page holding Customers (Company, Order Date, Notes) and a report
// page, Page1. On that page, MasterData1 spans page y 100 to 160 and is bound to Customers. Memo1
// sits at band-relative (100, 10) with size 200 × 20, so in page coordinates it covers x 100–300
// and y 110–130. Most pointer positions in the tests are picked against these numbers.
class WorkspaceToolsTest : public TreesTest {
protected:
    // Also called again for each case of a table-driven test, so each case starts from a new
    // report, new lists and a fresh insertion callback. The counters modified and edited are not
    // reset here.
    void SetUp() override {
        // The report is created first because the data page and report page below are constructed
        // as its children.
        report.reset(Construct<TqorReport>());
        auto* dataPage = Construct<TqorDataPage>(report.get());
        customers = Construct<TWideDataSet>(dataPage);
        customers->SetName(QStringLiteral("Customers"));
        // The field order here is the order the drop-down later offers.
        for (const char* field : {"Company", "Order Date", "Notes"})
            customers->Fields()->Add(QString::fromLatin1(field));
        report->DataSets()->Add(customers);
        page = Construct<TqorReportPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        // The band is 60 high starting at y 100, so drops at y 130–152 land inside it and the new
        // objects become its children.
        band = AddNamed<TqorMasterData>(page, "MasterData1", 0, 100, 700, 60);
        // The field drop-down over a text object is offered only while its band has a data set.
        band->SetDataSet(customers);
        memo = AddNamed<TqorMemoView>(band, "Memo1", 100, 10, 200, 20);
        // Hands the lists and page to the logic before the settings below.
        Reload();
        logic.SetHost(&host);
        // With grid alignment off, dropped and dragged positions are kept as given. Tests that
        // need snapping switch it on themselves.
        logic.SetGridAlign(false);
        logic.SetFreeBandsPlacement(true);
        // Ruler drags are refused while guides are hidden.
        logic.SetShowGuides(true);
        logic.SetViewSize(700, 1000);
        // Counts completed edits. The tests expect one per finished action, even when that action
        // creates two objects.
        logic.OnModify = [this] { ++modified; };
        // Records which text object the text tool asks to edit in place.
        logic.OnInplaceEdit = [this](TqorCustomMemoView* c) { edited = c; };
        // What the designer does with a completed insertion.
        logic.OnInsert = [this] {
            // Reads the finished insertion, which holds the class and bounds, and creates the
            // object on the page. It gives the object a unique name, adds it to the shared object
            // list and makes it the only selection.
            const TqorInsertion& ins = logic.Insertion();
            auto* c = TqorComponent::DesignCreate(ins.ComponentClass, page);
            c->SetBounds(ins.Left, ins.Top, ins.Width, ins.Height);
            c->CreateUniqueName();
            objects.append(c);
            selected = {c};
        };
        // Run once all settings are in place, so the bands are arranged with free placement
        // already on.
        logic.AdjustBands();
    }
    // Rebuilds the object list from the page and selects the page itself. Needed after a test adds
    // objects directly, or the logic would not see them.
    void Reload() {
        objects = page->AllObjects();
        selected = {page};
        // The logic keeps pointers to these two lists and changes them in place, so the tests read
        // results straight from objects and selected. Both lists are declared before logic, so
        // they outlive it.
        logic.SetLists(&objects, &selected);
        logic.SetPage(page);
    }
    // Builds a drop for a Customers field. It carries the shown name, the expression
    // <Customers."name">, true to mark it as a data field, and whether to create the value object
    // and the caption.
    static TqorFieldDrop Field(const char* name, bool insField = true, bool insCaption = true) {
        const QString n = QString::fromUtf8(name);
        return {n, QStringLiteral("<Customers.\"%1\">").arg(n), true, insField, insCaption};
    }
    // Builds a drop for a variable: the expression is the name in angle brackets, it is not a data
    // field, and both objects are requested. The text object created from it shows the name in
    // square brackets.
    static TqorFieldDrop Variable(const char* name) {
        const QString n = QString::fromUtf8(name);
        return {n, u'<' + n + u'>', false, true, true};
    }
    // Looks the name up across the whole report, not just the page. Tests check the result against
    // null before using it.
    TqorMemoView* Named(const QString& name) { return ObjectAs<TqorMemoView>(report->FindObject(name)); }

    TObjectPtr<TqorReport> report;
    TWideDataSet* customers = nullptr;
    TqorReportPage* page = nullptr;
    TqorMasterData* band = nullptr;
    TqorMemoView* memo = nullptr;
    QList<TqorComponent*> objects;
    QList<TqorComponent*> selected;
    TRecordingHost host;
    TDesignerWorkspaceLogic logic;
    // Incremented by OnModify. The tests compare it against the number of completed edits.
    int modified = 0;
    // Set by OnInplaceEdit. A test clears it before a click to see whether that click asks for an
    // edit again.
    TqorCustomMemoView* edited = nullptr;
};

} // namespace

// Characters outside letters, digits and underscore are dropped, and so are leading digits ("1st
// Name" gives "stName"). Non-ASCII letters go too ("Straße" gives "Strae"). When nothing usable is
// left, as with "Цена" or "12", the result is "Memo".
TEST(WorkspaceToolsArithmetic, ToIdentKeepsIdentifierCharacters) {
    const struct {
        const char* Name;
        const char* Ident;
    } cases[] = {
        {"Order Date", "OrderDate"},
        {"_Total2", "_Total2"},
        {"1st Name", "stName"},
        {"Straße", "Strae"},
        {"Цена", "Memo"},
        {"a-b-c-d", "Memo"},
        {"12", "Memo"},
        {"", "Memo"},
    };
    // The streamed name shows which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(ToIdent(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Ident)) << c.Name;
}

// A left click steps the scale up and a right click steps it down. For example, 0.75 goes to 1 and
// then 2, while 1.5 goes down to 1.25 and 3 down to 2. Right clicks at 0.4 and 0.25 leave the
// scale where it is.
TEST(WorkspaceToolsArithmetic, ZoomStepsAndScrollTargets) {
    const struct {
        long double From;
        TMouseButton Button;
        long double To;
    } clicks[] = {
        {0.5L, mbLeft, 0.75L}, {0.75L, mbLeft, 1},      {1, mbLeft, 2},         {3, mbLeft, 4},
        {3, mbRight, 2},       {2, mbRight, 1},         {1.5L, mbRight, 1.25L}, {0.5L, mbRight, 0.25L},
        {0.4L, mbRight, 0.4L}, {0.25L, mbRight, 0.25L}, {0.4, mbRight, 0.4L}, // a double's 0.4 is a hair
                                                                              // above
    };
    // The scales are long doubles, so they are compared as doubles with a tolerance rather than
    // for equality.
    for (const auto& c : clicks)
        EXPECT_NEAR(double(qorZoomClickScale(c.From, c.Button)), double(c.To), 1e-9)
            << double(c.From) << " button " << c.Button;

    // A wide rectangle fills the width, a tall one the height.
    EXPECT_NEAR(double(qorZoomFitScale(1, 300, 100, 600, 600)), 2, 1e-9);
    // The view is 600 × 600, so the 300-high rectangle has the smaller ratio, 600 / 300 = 2, and
    // times the current scale of 2 this gives 4. On the line above, the 300-wide rectangle
    // likewise gives 2 × 1.
    EXPECT_NEAR(double(qorZoomFitScale(2, 100, 300, 600, 600)), 4, 1e-9);
    // A rectangle of zero width leaves the current scale of 1.5 unchanged.
    EXPECT_NEAR(double(qorZoomFitScale(1.5L, 0, 300, 600, 600)), 1.5, 1e-9);

    // (100 / 1 + 10 mm) x 2 - 400 / 2, and to the corner without the half view.
    EXPECT_EQ(qorZoomScrollValue(100, 1, 10, 2, 400), 76);
    // The 10 mm margin counts as 38 pixels here: (100 + 38) × 2 = 276, and subtracting half of the
    // 400-pixel view gives the 76 above.
    EXPECT_EQ(qorZoomScrollValue(100, 1, 10, 2, 0), 276);
}

TEST_F(WorkspaceToolsTest, DroppedFieldBecomesTextObjectWithCaptionAbove) {
    // Dragging a field over the band is accepted and switches the logic to drag mode, with an
    // insertion already sized from the field's width.
    ASSERT_TRUE(logic.DragOverField(Field("Order Date"), 200, 150));
    EXPECT_EQ(logic.DesignMode(), dmDrag);
    const long double width = 63 * qo01cm; // 30 characters of 8 pixels, in whole grid steps
    EXPECT_NEAR(double(logic.Insertion().Width), double(width), 1e-9);
    logic.DragOverField(Field("Order Date"), 220, 152);
    // With grid alignment off, the pointer at x 220 puts the insertion's left edge at 212. The
    // drop below lands the value object's top at 144, from y 152 the same way.
    EXPECT_NEAR(double(logic.Insertion().Left), 212, 1e-9);
    // One drop creates both the value object and its caption, because Field asks for both by
    // default.
    logic.DropField(Field("Order Date"), 220, 152);

    // The value object is named after the field with its space removed.
    TqorMemoView* value = Named(QStringLiteral("OrderDate"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->DataSet(), customers);
    EXPECT_EQ(value->DataField(), QStringLiteral("Order Date"));
    EXPECT_TRUE(value->IsDesigning());
    // The drop point lies inside MasterData1 (y 100–160), so the value object is parented to the
    // band rather than the page.
    EXPECT_EQ(value->Parent(), band);
    EXPECT_NEAR(double(value->AbsLeft()), 212, 1e-6);
    EXPECT_NEAR(double(value->AbsTop()), 144, 1e-6);
    EXPECT_NEAR(double(value->Width()), double(Round8(width)), 1e-9);
    EXPECT_NEAR(double(value->Height()), double(Round8(5 * qo01cm)), 1e-9);
    EXPECT_EQ(value->Font()->Size(), 14); // the sample format

    // The caption comes second in the selection. It is named Memo2 because Memo1 is already taken.
    auto* caption = ObjectAs<TqorMemoView>(selected.value(1));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->Name(), QStringLiteral("Memo2"));
    EXPECT_EQ(caption->Lines()->Text(), QStringLiteral("Order Date\r\n"));
    EXPECT_EQ(caption->DataSet(), nullptr);
    // The caption sits directly on top of the value object: its top is 144 less the value object's
    // height.
    EXPECT_NEAR(double(caption->AbsTop()), double(144 - Round8(5 * qo01cm)), 1e-6);
    EXPECT_EQ(selected, (QList<TqorComponent*>{value, caption}));
    EXPECT_TRUE(objects.contains(value) && objects.contains(caption));
    EXPECT_EQ(host.Inserted, (QStringList{QStringLiteral("OrderDate"), QStringLiteral("Memo2")}));
    // After the drop the logic is back in select mode, with no insertion class left over.
    EXPECT_EQ(logic.DesignMode(), dmSelect);
    EXPECT_EQ(logic.Insertion().ComponentClass, nullptr);
    // A single modification covers both created objects.
    EXPECT_EQ(modified, 1);
}

TEST_F(WorkspaceToolsTest, DroppedVariableShowsItsNameInBrackets) {
    // No DragOverField comes first, yet the drop still creates the object.
    logic.DropField(Variable("Total Sum"), 300, 140);
    TqorMemoView* total = Named(QStringLiteral("TotalSum"));
    ASSERT_NE(total, nullptr);
    // The variable's name goes into the text in square brackets, with a trailing CRLF.
    EXPECT_EQ(total->Lines()->Text(), QStringLiteral("[Total Sum]\r\n"));
    EXPECT_EQ(total->DataSet(), nullptr);
    EXPECT_TRUE(total->DataField().isEmpty());
    EXPECT_EQ(selected, QList<TqorComponent*>{total});
    // Ten characters when there is no field to measure.
    EXPECT_NEAR(double(total->Width()), double(Round8(21 * qo01cm)), 1e-6);

    // A dot-matrix page gets a dot-matrix text object.
    logic.SetPage(Construct<TqorDMPPage>(report.get()));
    // "Page#" loses its "#" when turned into a name, which gives "Page".
    logic.DropField(Variable("Page#"), 50, 50);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_NE(ObjectAs<TqorDMPMemoView>(selected[0]), nullptr);
    EXPECT_EQ(selected[0]->Name(), QStringLiteral("Page"));
}

// Each case drops at (100, 130), inside the band and left of Memo1. It counts the objects created
// and checks the name of the first one selected.
TEST_F(WorkspaceToolsTest, DropChecksBoxesNamesAndPages) {
    struct TCase {
        const char* Name;
        TqorFieldDrop Drop;
        int Created;
        const char* FirstName;
    };
    const TCase cases[] = {
        {"value only", Field("Company", true, false), 1, "Company"},
        {"caption only", Field("Company", false, true), 1, "Memo2"},
        {"neither", Field("Company", false, false), 0, ""},
        {"a name taken already", Field("Memo1", true, false), 1, "Memo2"},
        {"too wide a field", Field("Notes", true, false), 1, "Notes"},
    };
    for (const TCase& c : cases) {
        // A fresh fixture for each case keeps names like Memo2 and the object counts free of
        // earlier drops.
        SetUp();
        SCOPED_TRACE(c.Name);
        const qsizetype before = objects.size();
        // The drag is accepted even when neither box is ticked. That case then creates nothing and
        // still returns to select mode.
        EXPECT_TRUE(logic.DragOverField(c.Drop, 100, 130));
        logic.DropField(c.Drop, 100, 130);
        EXPECT_EQ(objects.size() - before, c.Created);
        EXPECT_EQ(logic.DesignMode(), dmSelect);
        if (c.Created) {
            // When the value object's name is taken it falls back to MemoN, and for a caption-only
            // drop the caption becomes Memo2.
            EXPECT_EQ(selected.value(0)->Name(), QString::fromLatin1(c.FirstName));
        }
    }
    // At most 50 characters.
    EXPECT_NEAR(double(selected.value(0)->Width()), double(Round8(106 * qo01cm)), 1e-6);

    // Only report pages take drops.
    auto* dataPage = report->Pages(0);
    // Pages(0) is the data page, since it was constructed before Page1.
    logic.SetPage(dataPage);
    EXPECT_FALSE(logic.DragOverField(Field("Company"), 100, 130));
    // On the data page a ruler drag is refused as well, even though guides are shown.
    EXPECT_FALSE(logic.DragOverRuler(true, 100, 130));
}

// Runs one drag through the logic directly, one through the workspace control, and one through Qt
// drag and drop events.
TEST_F(WorkspaceToolsTest, RulerDragPreviewsAndDropsAGuide) {
    logic.SetGridAlign(true);
    // With grid alignment on, x 120.5 snaps to 31 qo01cm steps, both in the preview and in the
    // guide that is stored.
    ASSERT_TRUE(logic.DragOverRuler(true, 120.5L, 50));
    EXPECT_TRUE(logic.RulerPreviewShown());
    EXPECT_NEAR(double(logic.RulerPreviewPosition()), double(31 * qo01cm), 1e-9);
    logic.DropRuler(true, 120.5L, 50);
    EXPECT_FALSE(logic.RulerPreviewShown());
    ASSERT_EQ(page->VGuides()->Count(), 1);
    // Guides are stored as strings, so the value is parsed back before it is compared.
    EXPECT_NEAR(double(qorStrToFloat(page->VGuides()->Strings(0))), double(31 * qo01cm), 1e-6);
    EXPECT_EQ(logic.DesignMode(), dmSelect);
    EXPECT_EQ(modified, 1);

    logic.SetShowGuides(false);
    // With guides hidden, a ruler drag is refused.
    EXPECT_FALSE(logic.DragOverRuler(false, 10, 200));

    // Through the control, from the ruler along the top.
    logic.SetShowGuides(true);
    // A separate control with its own logic, but it shares this fixture's lists and page.
    TObjectPtr<TDesignerWorkspace> workspace(Construct<TDesignerWorkspace>(nullptr));
    workspace->Logic().SetLists(&objects, &selected);
    workspace->Logic().SetPage(page);
    workspace->Logic().SetGridAlign(false);
    workspace->SetShowGuides(true);
    TObjectPtr<TqorRuler> ruler(Construct<TqorRuler>(nullptr));
    // A ruler with no alignment set produces a horizontal guide at the pointer's y, stored as
    // "200" because grid alignment is off.
    EXPECT_TRUE(workspace->DragOver(ruler.get(), 10, 200));
    workspace->DragDrop(ruler.get(), 10, 200);
    ASSERT_EQ(page->HGuides()->Count(), 1);
    EXPECT_EQ(page->HGuides()->Strings(0), QStringLiteral("200"));
    // A text object as the drag source is not accepted.
    EXPECT_FALSE(workspace->DragOver(memo, 10, 200));

    // Qt's drag events reach the workspace: a vertical ruler's drop at x = 150.
    ruler->SetAlign(alLeft);
    // Owned here. Both events below only borrow the pointer, and data is declared before them, so
    // it outlives them.
    std::unique_ptr<QMimeData> data(qorRulerMimeData(ruler.get()));
    QDragEnterEvent enter(QPoint(150, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so acceptance and the preview can be checked right away.
    QCoreApplication::sendEvent(workspace->Widget(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(workspace->Logic().RulerPreviewShown());
    QDropEvent drop(QPointF(150, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(workspace->Widget(), &drop);
    ASSERT_EQ(page->VGuides()->Count(), 2); // after the one dropped above
    // A left-aligned ruler produces a vertical guide at the drop's x, 150.
    EXPECT_EQ(page->VGuides()->Strings(1), QStringLiteral("150"));
    EXPECT_FALSE(workspace->Logic().RulerPreviewShown());
}

TEST_F(WorkspaceToolsTest, TextToolWritesIntoNewOrClickedObject) {
    // The text tool shows an I-beam over the page. Dragging a rectangle with it creates a text
    // object and asks for it to be edited in place.
    logic.SetTool(dtText);
    logic.SetGridAlign(true);
    logic.MouseMove({}, 100, 110);
    EXPECT_EQ(logic.Cursor(), crIBeam);
    logic.MouseDown(mbLeft, {}, 100, 110);
    logic.MouseMove({ssLeft}, 300, 140);
    // While the button is held, a rubber-band rectangle is drawn. Releasing the button clears it.
    EXPECT_TRUE(logic.DrawSelection());
    logic.MouseUp(mbLeft, {}, 300, 140);
    ASSERT_EQ(selected.size(), 1);
    auto* created = ObjectAs<TqorMemoView>(selected[0]);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(edited, created);
    EXPECT_FALSE(logic.DrawSelection());
    EXPECT_EQ(logic.DesignMode(), dmSelect);
    // Cut to whole grid steps.
    EXPECT_NEAR(double(created->AbsLeft()), double(26 * qo01cm), 1e-6);
    EXPECT_NEAR(double(created->Width()), double(53 * qo01cm), 1e-6);
    EXPECT_NEAR(double(created->AbsTop()), double(29 * qo01cm), 1e-6);
    EXPECT_NEAR(double(created->Height()), double(8 * qo01cm), 1e-6);

    // A click picks the text object under it (the new one covers all of Memo1 but its right end).
    edited = nullptr;
    // x 299 is past the new object's right edge but still inside Memo1, which ends at 300. The
    // press and release may differ slightly and still count as a click.
    logic.MouseDown(mbLeft, {}, 299, 115);
    logic.MouseUp(mbLeft, {}, 300, 115);
    EXPECT_EQ(edited, memo);
    EXPECT_EQ(selected, QList<TqorComponent*>{memo});
}

// Memo1 gets a color, bold font, alignment and frame. Plain (band x 400–500) and Locked (520–620),
// which is marked rfDontModify, are added beside it.
TEST_F(WorkspaceToolsTest, FormatPainterSkipsRestrictedObjects) {
    memo->SetColor(0xFFFF0000);
    memo->Font()->SetStyle(TFontStyles{fsBold});
    memo->SetHAlign(haRight);
    memo->SetVAlign(vaBottom);
    memo->Frame()->SetTyp(TqorFrameTypes{ftTop, ftLeft});
    auto* plain = AddNamed<TqorMemoView>(band, "Plain", 400, 10, 100, 20);
    auto* locked = AddNamed<TqorMemoView>(band, "Locked", 520, 10, 100, 20);
    locked->SetRestrictions(TqorRestrictions{rfDontModify});
    Reload();
    // Reload reset the selection to the page, so Memo1 is selected again, since it is the source
    // of the format painter.
    selected = {memo};
    logic.SetTool(dtFormat);
    // (450, 120) lies inside Plain.
    logic.MouseDown(mbLeft, {}, 450, 120);
    logic.MouseUp(mbLeft, {}, 450, 120);
    EXPECT_EQ(plain->Color(), 0xFFFF0000u);
    EXPECT_TRUE(plain->Font()->Style().Contains(fsBold));
    EXPECT_EQ(plain->HAlign(), haRight);
    EXPECT_EQ(plain->VAlign(), vaBottom);
    EXPECT_TRUE(plain->Frame()->Typ().Contains(ftLeft));
    EXPECT_EQ(modified, 1);

    // A release over Locked applies nothing, so the modification count stays at 1.
    logic.MouseUp(mbLeft, {}, 560, 120);
    EXPECT_NE(locked->Color(), 0xFFFF0000u);
    EXPECT_EQ(locked->HAlign(), haLeft);
    EXPECT_EQ(modified, 1);
}

TEST_F(WorkspaceToolsTest, FieldDropDownOffersTheBandsFields) {
    int opened = 0;
    logic.OnDropDown = [&](TqorMemoView*) { ++opened; };
    // Hovering over Memo1 makes it the drop-down's object.
    logic.MouseMove({}, 150, 120);
    EXPECT_EQ(logic.DropDownMemo(), memo);
    logic.MouseMove({}, 298, 112); // the rightmost 4 units offer nothing
    EXPECT_EQ(logic.DropDownMemo(), nullptr);
    logic.MouseMove({}, 295, 112);
    ASSERT_EQ(logic.DropDownMemo(), memo);
    // The offered fields are the band's data set's fields, in the order they were added.
    EXPECT_EQ(logic.DropDownFields(), (QStringList{QStringLiteral("Company"), QStringLiteral("Order Date"),
                                                   QStringLiteral("Notes")}));

    host.Drops = false;
    // With Drops false, a press on the button neither opens the list nor calls OnDropDown.
    logic.MouseDown(mbLeft, {}, 295, 112);
    logic.MouseUp(mbLeft, {}, 295, 112);
    EXPECT_EQ(opened, 0);

    host.Drops = true;
    // Hovering again sets the drop-down's object before the press.
    logic.MouseMove({}, 295, 112);
    logic.MouseDown(mbLeft, {}, 295, 112);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(logic.DropDownVisible());
    // Choosing an item binds Memo1 to the band's data set and that field, and closes the list.
    logic.DoLBClick(QStringLiteral("Company"));
    EXPECT_FALSE(logic.DropDownVisible());
    EXPECT_EQ(memo->DataSet(), customers);
    EXPECT_EQ(memo->DataField(), QStringLiteral("Company"));
    EXPECT_GE(modified, 1);

    // Not on a band without a data set.
    band->SetDataSet(nullptr);
    logic.MouseMove({}, 150, 120);
    EXPECT_EQ(logic.DropDownMemo(), nullptr);

    // Nor once the object went behind the workspace's back, as in an undo.
    band->SetDataSet(customers);
    logic.MouseMove({}, 150, 120);
    ASSERT_EQ(logic.DropDownMemo(), memo);
    // The object is removed from the list and freed without going through the logic. The logic
    // must then report no drop-down object.
    objects.removeAll(memo);
    FreeObject(memo);
    EXPECT_EQ(logic.DropDownMemo(), nullptr);
    // A choice made afterwards is still accepted as a call.
    logic.DoLBClick(QStringLiteral("Company"));
}

// The list is 140 × 162 workspace pixels, and its right edge lines up with the object's right edge
// at the given scale. At scale 1, Memo1 ends at 300, so the list runs from 160 to 300. At scale
// 0.5 it would start at −40, so it is clamped to 0 and keeps its width of 140.
TEST_F(WorkspaceToolsTest, DropDownListSitsUnderTheButton) {
    struct TCase {
        const char* Name;
        long double BandLeft, MemoLeft, Scale;
        TqorRect List; // workspace pixels
    };
    const TCase cases[] = {
        {"right-aligned on the object", 0, 100, 1, {160, 128, 300, 290}},
        {"zoomed", 0, 100, 2, {460, 238, 600, 400}},
        {"never left of the workspace", 0, 0, 0.5L, {0, 73, 140, 235}},
        {"under the button in a band placed further right", 50, 100, 1, {210, 128, 350, 290}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Moving the band moves Memo1's absolute position by the same amount: a band at 50 shifts
        // the list to 210–350.
        band->SetLeft(c.BandLeft);
        memo->SetLeft(c.MemoLeft);
        const TqorRect list = qorDropDownListRect(memo, c.Scale);
        EXPECT_EQ(list.Left, c.List.Left);
        EXPECT_EQ(list.Top, c.List.Top);
        EXPECT_EQ(list.Right, c.List.Right);
        EXPECT_EQ(list.Bottom, c.List.Bottom);
    }
}

// Checks the drawn pixels: the line for the second column, the drop-down button beside Memo1, and
// the ruler's preview line.
TEST_F(WorkspaceToolsTest, ControlDrawsColumnsDropDownButtonAndRulerPreview) {
    TObjectPtr<TDesignerWorkspace> workspace(Construct<TDesignerWorkspace>(nullptr));
    TDesignerWorkspaceLogic& shown = workspace->Logic();
    shown.SetLists(&objects, &selected);
    shown.SetPage(page);
    shown.SetFreeBandsPlacement(true);
    shown.SetGridAlign(false);
    workspace->SetShowGuides(true);
    workspace->SetShowGrid(false);
    page->SetColumns(2);
    workspace->SetPageDimensions(794, 600, QMargins(0, 0, 0, 0));
    // Hovering over Memo1 makes the control draw its drop-down button.
    workspace->MouseMove({}, 150, 120);
    TObjectPtr<TqorRuler> ruler(Construct<TqorRuler>(nullptr));
    // Starts a ruler drag at y 300 so the preview line is drawn there.
    ASSERT_TRUE(workspace->DragOver(ruler.get(), 10, 300));
    // Converted to ARGB32 so pixel() returns values comparable with the constants below.
    const QImage image = workspace->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The second column's position is stored as a string in qo01cm units. It is multiplied out and
    // floored to a pixel column, and either that pixel or the next one may hold the line.
    const int column = int(std::floor(double(qorStrToFloat(page->ColumnPositions()->Strings(1)) * qo01cm)));
    EXPECT_TRUE(image.pixel(column, 400) == 0xFFC0C0C0 || image.pixel(column + 1, 400) == 0xFFC0C0C0);
    EXPECT_EQ(image.pixel(284, 118), 0xFF000000u); // the button's left side
    EXPECT_EQ(image.pixel(292, 118), 0xFF000000u); // its triangle
    EXPECT_EQ(image.pixel(10, 300), 0xFF000000u);
    workspace->DragLeave();
    EXPECT_FALSE(shown.RulerPreviewShown());
}

// The callback reports that the view scrolled across but not down. Across, the drag's start point
// stays put, so the second dx is 115 − 100 = 15. Down, the start moves to the pointer, so the
// second dy is 125 − 120 = 5.
TEST_F(WorkspaceToolsTest, HandFollowsOnlyWhereTheViewCannotScroll) {
    QList<std::pair<long double, long double>> motions;
    logic.OnHandScroll = [&](long double dx, long double dy) {
        motions.append({dx, dy});
        return std::pair<bool, bool>(true, false); // only across
    };
    logic.SetTool(dtHand);
    // With no button held, moving the hand only sets the cursor.
    logic.MouseMove({}, 100, 100);
    EXPECT_EQ(logic.Cursor(), crHand);
    EXPECT_TRUE(motions.isEmpty());
    logic.MouseDown(mbLeft, {}, 100, 100);
    logic.MouseMove({ssLeft}, 110, 120);
    logic.MouseMove({ssLeft}, 115, 125);
    logic.MouseUp(mbLeft, {}, 115, 125);
    // After the release, moves report nothing more.
    logic.MouseMove({}, 130, 130);
    ASSERT_EQ(motions.size(), 2);
    EXPECT_EQ(motions[0], (std::pair<long double, long double>(10, 20)));
    EXPECT_EQ(motions[1], (std::pair<long double, long double>(15, 5)));
    ExpectBounds(memo, 100, 10, 200, 20); // nothing moved on the page
}

// A pasted object follows the pointer until a click puts it down. Esc before that deletes it.
TEST_F(WorkspaceToolsTest, EscRemovesObjectsFollowingThePointerAfterAPaste) {
    auto* pasted = AddNamed<TqorMemoView>(band, "Pasted", 50, 30, 40, 20);
    Reload();
    selected = {pasted};
    logic.SimulateMove();
    EXPECT_TRUE(logic.IsSimulatingMove());
    // The pointer's reference point sits 20 pixels in from the object's corner, at (70, 150). This
    // move of 30 across shifts Pasted from 50 to 80.
    logic.MouseMove({}, 50 + 20 + 30, 130 + 20 + 10);
    EXPECT_NEAR(double(pasted->Left()), 80, 1e-6);
    // Watches whether Pasted is freed.
    TAlive alive(pasted);
    logic.KeyDown(vk::Escape, {});
    EXPECT_FALSE(alive);
    EXPECT_FALSE(objects.contains(pasted));
    // After Esc only the page stays selected, and the move simulation has ended.
    EXPECT_EQ(selected, QList<TqorComponent*>{page});
    EXPECT_FALSE(logic.IsSimulatingMove());

    // A click puts them down; Esc afterwards deletes nothing.
    selected = {memo};
    logic.SimulateMove();
    // Memo1's reference point is (120, 130), so moving to x 125 shifts it by 5, to 105.
    logic.MouseMove({}, 100 + 20 + 5, 110 + 20);
    logic.MouseDown(mbLeft, {}, 125, 130);
    logic.MouseUp(mbLeft, {}, 125, 130);
    EXPECT_FALSE(logic.IsSimulatingMove());
    EXPECT_NEAR(double(memo->Left()), 105, 1e-6);
    // Once the click has put the object down, Esc leaves it in place.
    logic.KeyDown(vk::Escape, {});
    EXPECT_TRUE(objects.contains(memo));
}

TEST_F(WorkspaceToolsTest, DeletingASubreportReloadsThePageTabs) {
    auto* subreport = AddNamed<TqorSubreport>(band, "Subreport1", 400, 5, 100, 30);
    Reload();
    selected = {subreport};
    // Deleting a subreport makes the host reload the page tabs with index 1.
    logic.DeleteObjects();
    EXPECT_EQ(host.Reloaded, QList<int>{1});
    selected = {memo};
    // Deleting a plain text object does not reload the tabs again.
    logic.DeleteObjects();
    EXPECT_EQ(host.Reloaded, QList<int>{1});
}

TEST_F(WorkspaceToolsTest, ZoomToolScalesAndScrollsTheView) {
    TObjectPtr<TScrollBox> box(Construct<TScrollBox>(nullptr));
    box->SetBounds(0, 0, 400, 300);
    // The scroll box has to be shown for its scroll range to follow the content.
    box->Widget()->show(); // scroll ranges follow the content only on a shown box
    TObjectPtr<TDesignerWorkspace> workspace(Construct<TDesignerWorkspace>(nullptr));
    workspace->SetParent(box.get());
    workspace->Logic().SetLists(&objects, &selected);
    workspace->Logic().SetPage(page);
    workspace->Logic().SetFreeBandsPlacement(true);
    page->SetLeftMargin(10);
    page->SetTopMargin(10);
    // The 38-pixel margins match the 10 mm page margins used by qorZoomScrollValue.
    workspace->SetPageDimensions(794, 1123, QMargins(38, 38, 38, 38));
    workspace->SetTool(dtZoom);
    workspace->MouseDown(mbLeft, {}, 100, 100);
    // A single left click zooms from 1 to 2 and scrolls so the clicked point lands in the middle
    // of the 400 × 300 view.
    workspace->MouseUp(mbLeft, {}, 100, 100);
    EXPECT_NEAR(double(workspace->Scale()), 2, 1e-9);
    const TPointF at = box->ViewportPosition();
    // The viewport position is a float, so the expected value is converted before the exact
    // comparison.
    EXPECT_EQ(at.X, float(qorZoomScrollValue(100, 1, 10, 2, 400)));
    EXPECT_EQ(at.Y, float(qorZoomScrollValue(100, 1, 10, 2, 300)));

    // A dragged rectangle of 192 x 71 control pixels fills the 384 pixels across.
    workspace->MouseDown(mbLeft, {}, 200, 200);
    workspace->MouseMove({ssLeft}, 392, 271);
    workspace->MouseUp(mbLeft, {}, 392, 271);
    // 384 / 192 = 2 on the wider side, applied to the current 2, gives 4.
    EXPECT_NEAR(double(workspace->Scale()), 4, 1e-9);

    workspace->MouseDown(mbRight, {}, 50, 50);
    workspace->MouseUp(mbRight, {}, 50, 50);
    // A right click steps down from 4 to 3.
    EXPECT_NEAR(double(workspace->Scale()), 3, 1e-9);
}

TEST_F(WorkspaceToolsTest, DropDownListChoosesTheField) {
    TObjectPtr<TDesignerWorkspace> workspace(Construct<TDesignerWorkspace>(nullptr));
    TDesignerWorkspaceLogic& shown = workspace->Logic();
    shown.SetLists(&objects, &selected);
    shown.SetPage(page);
    shown.SetFreeBandsPlacement(true);
    int modifications = 0;
    shown.OnModify = [&] { ++modifications; };
    workspace->SetPageDimensions(794, 600, QMargins(0, 0, 0, 0));
    // Hovering over Memo1's button position first makes the press below open the list.
    workspace->MouseMove({}, 295, 112);
    workspace->MouseDown(mbLeft, {}, 295, 112);
    // The press opens a popup form of 140 × 162 holding a list box with the band's three fields.
    ASSERT_NE(workspace->PopupForm(), nullptr);
    EXPECT_EQ(workspace->PopupForm()->Width(), 140);
    EXPECT_EQ(workspace->PopupForm()->Height(), 162);
    ASSERT_NE(workspace->ListBox(), nullptr);
    EXPECT_EQ(workspace->ListBox()->Items()->Count(), 3);
    EXPECT_TRUE(shown.DropDownVisible());
    // Pressed again while open: one list, still open.
    workspace->MouseDown(mbLeft, {}, 295, 112);
    ASSERT_NE(workspace->ListBox(), nullptr);
    EXPECT_TRUE(shown.DropDownVisible());
    // Picking item 1 binds Memo1 to Order Date, closes the list and counts one modification.
    workspace->ListBox()->SetItemIndex(1);
    EXPECT_EQ(memo->DataField(), QStringLiteral("Order Date"));
    EXPECT_EQ(memo->DataSet(), customers);
    EXPECT_FALSE(shown.DropDownVisible());
    EXPECT_EQ(modifications, 1);
    EXPECT_EQ(selected, QList<TqorComponent*>{page}); // the press selected nothing
}

TEST_F(WorkspaceToolsTest, ItemsDraggedFromTheDataTreeAreDropped) {
    report->Variables()->Add()->SetName(QStringLiteral(" Totals"));
    report->Variables()->AddVariable(QStringLiteral("Totals"), QStringLiteral("Rate"), 1);
    TObjectPtr<TqorDataTreeForm> tree(Construct<TqorDataTreeForm>(nullptr));
    tree->SetReport(report.get());
    tree->UpdateItems();
    tree->InsFieldCB->SetIsChecked(true);
    // Only the value object is requested, so each drop below creates a single object and selects
    // only it.
    tree->InsCaptionCB->SetIsChecked(false);
    TObjectPtr<TDesignerWorkspace> workspace(Construct<TDesignerWorkspace>(nullptr));
    workspace->Logic().SetLists(&objects, &selected);
    workspace->Logic().SetPage(page);
    workspace->Logic().SetFreeBandsPlacement(true);
    workspace->SetDataTree(tree.get());

    TTreeViewItem* company = Find(tree->DataTree, QStringLiteral("Company"));
    ASSERT_NE(company, nullptr);
    // The item is also made the tree's selection before the drag.
    tree->DataTree->SetSelected(company);
    // The drop at (300, 140) lands in MasterData1, and the value object is named Company.
    ASSERT_TRUE(workspace->DragOver(company, 300, 140));
    workspace->DragDrop(company, 300, 140);
    TqorMemoView* value = Named(QStringLiteral("Company"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->DataField(), QStringLiteral("Company"));
    EXPECT_EQ(selected, QList<TqorComponent*>{value});

    tree->ShowTab(1);
    TTreeViewItem* rate = Find(tree->VariablesTree, QStringLiteral("Rate"));
    ASSERT_NE(rate, nullptr);
    tree->VariablesTree->SetSelected(rate);
    // Dropped without a DragOver first. A variable creates a text object that shows its name in
    // square brackets.
    workspace->DragDrop(rate, 400, 140);
    ASSERT_NE(Named(QStringLiteral("Rate")), nullptr);
    EXPECT_EQ(Named(QStringLiteral("Rate"))->Lines()->Text(), QStringLiteral("[Rate]\r\n"));

    // Functions are no fields; nor is a tree the workspace does not know.
    tree->ShowTab(2);
    // Tab 2 is shown, and a drag from it is refused.
    EXPECT_FALSE(workspace->DragOver(rate, 400, 140));
    workspace->SetDataTree(nullptr);
    tree->ShowTab(1);
    // With no data tree set, even the variables tab's item is refused.
    EXPECT_FALSE(workspace->DragOver(rate, 400, 140));
}
