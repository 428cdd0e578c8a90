// The component base: tree, names, geometry, fonts, differences, copies and alignment.
#include "report_fixture.h"

#include "foundation/qorRes.h"
#include "platform/Streams.h"

namespace {

class ComponentTest : public ReportTest {
protected:
    void SetUp() override {
        report = TObjectPtr<TTestReport>(Construct<TTestReport>());
        page = Construct<TTestPage>(report.get());
        page->SetName(QStringLiteral("Page1"));
        page->SetBounds(0, 0, 700, 1000);
    }
    TTestView* View(TqorComponent* parent, const QString& name, long double left = 0, long double top = 0,
                    long double width = 10, long double height = 10) {
        auto* view = Construct<TTestView>(parent);
        view->SetName(name);
        view->SetBounds(left, top, width, height);
        return view;
    }

    TObjectPtr<TTestReport> report;
    TTestPage* page = nullptr;
};

// A and B end up with the same Owner, the report, even though B's Parent is A. Ownership is flat,
// and Parent carries the tree. Absolute positions add up along the parents: AbsLeft is 5 + 1 = 6
// and AbsTop is 7 + 2 = 9. The rect area then reaches 6 + 10 = 16 and 9 + 10 = 19.
TEST_F(ComponentTest, TreeOwnershipAndLookups) {
    TTestView* a = View(page, QStringLiteral("A"), 5, 7);
    TTestView* b = View(a, QStringLiteral("B"), 1, 2);
    EXPECT_EQ(a->Owner(), report.get());
    EXPECT_EQ(b->Owner(), report.get());
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(b->Page(), page);
    EXPECT_EQ(b->Report(), report.get());
    EXPECT_EQ(b->AbsLeft(), 6.0L);
    EXPECT_EQ(b->AbsTop(), 9.0L);
    const TqorRectArea area(*b);
    EXPECT_EQ(std::tuple(area.X, area.Y, area.X1, area.Y1), std::tuple(6.0L, 9.0L, 16.0L, 19.0L));
    // FindObject matches names without regard to case, so "b" finds the view named B.
    EXPECT_EQ(report->FindObject(QStringLiteral("b")), b);
    EXPECT_EQ(report->FindObject(QStringLiteral("none")), nullptr);
    EXPECT_EQ(a->BaseName(), QStringLiteral("TTest")); // no "Tqor" to remove; the first "View" goes
    // Making A a child of its own child B would form a cycle, so SetParent throws instead.
    EXPECT_THROW(a->SetParent(b), EInvalidOperation);

    // Component streaming sees the tree, not the owner's flat list, and reads children back
    // into the object they belong to.
    QList<TComponent*> streamed;
    // With the report as root, GetChildren yields only the page, not A and B, although the report
    // owns all three.
    report->GetChildren([&streamed](TComponent* child) { streamed << child; }, report.get());
    EXPECT_EQ(streamed, QList<TComponent*>{page});
    EXPECT_EQ(a->GetChildOwner(), a);

    // Moving B empties A's Objects list and appends B at the end of the page's list.
    b->SetParent(page);
    EXPECT_TRUE(a->Objects().isEmpty());
    EXPECT_EQ(page->Objects().last(), b);
}

// CreateUniqueName takes the lowest free number after the base name: TTest1 and TTest3 exist, so
// TTest2 is the one left.
TEST_F(ComponentTest, NamesAreUniqueInTheReport) {
    View(page, QStringLiteral("TTest1"));
    View(page, QStringLiteral("TTest3"));
    auto* fresh = Construct<TTestView>(page);
    fresh->CreateUniqueName();
    EXPECT_EQ(fresh->Name(), QStringLiteral("TTest2"));

    fresh->SetName(QStringLiteral("TTEST2"));
    EXPECT_EQ(fresh->Name(), QStringLiteral("TTest2")); // only the case differs: ignored
    // Name clashes are checked without regard to case, so "ttest1" collides with TTest1.
    EXPECT_THROW(fresh->SetName(QStringLiteral("ttest1")), EDuplicateName);
    // Once this resource is registered, the EDuplicateName message is read from it.
    qorResources()->Add(QStringLiteral("prDupl"), QStringLiteral("Duplicate name"));
    try {
        fresh->SetName(QStringLiteral("TTest3"));
        ADD_FAILURE() << "renamed onto another object's name";
    } catch (const EDuplicateName& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Duplicate name"));
    }
    // A rejected rename leaves the old name in place.
    EXPECT_EQ(fresh->Name(), QStringLiteral("TTest2"));

    // With the ancestor flag set, a real rename throws, but clearing the name with an empty string
    // does not.
    fresh->SetAncestorFlag(true);
    EXPECT_THROW(fresh->SetName(QStringLiteral("Other")), Exception);
    EXPECT_NO_THROW(fresh->SetName(QString()));
}

// Only an object made through DesignCreate is designing, and only there do rfDontMove and
// rfDontSize block SetBounds. It keeps its starting left and width of 0. Plain, which is not
// designing, moves despite rfDontMove.
TEST_F(ComponentTest, RestrictionsHoldOnlyWhileDesigning) {
    auto* designed = static_cast<TTestView*>(TqorComponent::DesignCreate(TTestView::StaticClass(), page));
    EXPECT_TRUE(designed->IsDesigning());
    designed->SetRestrictions({rfDontMove, rfDontSize});
    designed->SetBounds(10, 20, 30, 40);
    EXPECT_EQ(designed->Left(), 0.0L);
    EXPECT_EQ(designed->Width(), 0.0L);
    TTestView* plain = View(page, QStringLiteral("Plain"));
    plain->SetRestrictions({rfDontMove});
    plain->SetLeft(10);
    EXPECT_EQ(plain->Left(), 10.0L);
}

// The default font is Arial with colour 0xFF000000. Resizing P's font turns off P's own
// ParentFont. C keeps following P, so G sees size 14 through C.
TEST_F(ComponentTest, FontFollowsTheParentUntilSetOwn) {
    TTestView* parent = View(page, QStringLiteral("P"));
    TTestView* child = View(parent, QStringLiteral("C"));
    TTestView* grandchild = View(child, QStringLiteral("G"));
    EXPECT_EQ(child->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(child->Font()->Color(), 0xFF000000u);
    parent->Font()->SetSize(14);
    EXPECT_FALSE(parent->ParentFont());
    EXPECT_TRUE(child->ParentFont());
    EXPECT_EQ(grandchild->Font()->Size(), 14.0f);

    // After SetFont, C no longer follows P. P's later size of 20 leaves C at the size of `own`,
    // which is 10, while G now follows C's Courier New.
    TqorFont own;
    own.SetName(QStringLiteral("Courier New"));
    child->SetFont(&own);
    EXPECT_FALSE(child->ParentFont());
    parent->Font()->SetSize(20);
    EXPECT_EQ(child->Font()->Size(), 10.0f);
    EXPECT_EQ(grandchild->Font()->Name(), QStringLiteral("Courier New"));
}

// A left edge that differs by only 0.00005 produces no attribute, while 10.001 does. The colour
// 0xFFFF0000 is written as a signed 32-bit value, -65536. Setting the font colour also clears
// ParentFont, so ParentFont="0" appears.
TEST_F(ComponentTest, InternalDiffRecordsWhatDiffers) {
    TTestView* tmpl = View(page, QStringLiteral("T"), 10, 20, 30, 40);
    TTestView* copy = View(page, QStringLiteral("C"), 10.00005L, 20, 30, 40);
    EXPECT_EQ(copy->InternalDiff(tmpl), QString());
    copy->SetLeft(10.001L);
    copy->Font()->SetColor(0xFFFF0000);
    copy->SetTag(3);
    EXPECT_EQ(copy->InternalDiff(tmpl),
              QStringLiteral(R"( l="10.001" Font.Color="-65536" ParentFont="0" Tag="3")"));

    // Against a template of another class, all four short geometry attributes are written. This
    // includes t="20", which equals the template's top.
    auto* band = Construct<TTestBand>(page);
    band->SetTop(20);
    EXPECT_EQ(band->InternalDiff(tmpl), QStringLiteral(R"( l="0" t="20" w="0" h="0")"));

    // The colour reads back through the serializer.
    TqorXMLSerializer s;
    // Reading the diff back into the template sets its colour and left edge without any serializer
    // errors.
    s.XMLToObj(copy->InternalDiff(tmpl), tmpl);
    EXPECT_EQ(tmpl->Font()->Color(), 0xFFFF0000u);
    EXPECT_EQ(tmpl->Left(), 10.001L);
    EXPECT_EQ(s.Errors()->Count(), 0);
}

// With no template, AllDiff writes only the full geometry names. With a template, the InternalDiff
// is appended after them, and here only t differs (25 against 20).
TEST_F(ComponentTest, AllDiffWritesEveryAttribute) {
    TTestView* tmpl = View(page, QStringLiteral("T"), 10, 20, 30, 40);
    TTestView* copy = View(page, QStringLiteral("C"), 10, 25, 30, 40);
    EXPECT_EQ(copy->AllDiff(nullptr), QStringLiteral(R"(Left="10" Top="25" Width="30" Height="40")"));
    EXPECT_EQ(copy->AllDiff(tmpl), QStringLiteral(R"(Left="10" Top="25" Width="30" Height="40"  t="25")"));
}

// Assign takes Top from the source but keeps the target's own name D. It leaves the target with no
// children: neither Old nor a copy of Inner remains.
TEST_F(ComponentTest, AssignCopiesAttributesAndAssignAllTheTree) {
    TTestView* source = View(page, QStringLiteral("S"), 1, 2, 3, 4);
    View(source, QStringLiteral("Inner"), 5, 6, 7, 8);
    TTestView* target = View(page, QStringLiteral("D"));
    View(target, QStringLiteral("Old"));
    target->Assign(source);
    EXPECT_EQ(target->Name(), QStringLiteral("D"));
    EXPECT_EQ(target->Top(), 2.0L);
    EXPECT_TRUE(target->Objects().isEmpty());

    // AssignAll rebuilds the page's whole tree in another report, so Inner appears there under S.
    TObjectPtr<TTestReport> other(Construct<TTestReport>());
    auto* otherPage = Construct<TTestPage>(other.get());
    otherPage->AssignAll(page);
    EXPECT_NE(other->FindObject(QStringLiteral("Inner")), nullptr);
    EXPECT_EQ(other->FindObject(QStringLiteral("Inner"))->Parent()->Name(), QStringLiteral("S"));
}

// Clear removes only the children not marked as ancestor. Freeing the parent then leaves the
// inherited child alive: its handle still resolves to it, and its Parent is null.
TEST_F(ComponentTest, ClearKeepsInheritedChildrenAndFreeingDetachesThem) {
    TTestView* parent = View(page, QStringLiteral("P"));
    TTestView* inherited = View(parent, QStringLiteral("I"));
    inherited->SetAncestor(true);
    View(parent, QStringLiteral("N"));
    const int handle = inherited->ObjectHandle();
    parent->Clear();
    ASSERT_EQ(parent->Objects().size(), 1);
    EXPECT_EQ(parent->Objects().first(), inherited);

    FreeObject(parent);
    ASSERT_EQ(ObjectFromHandle(handle), inherited);
    EXPECT_EQ(inherited->Parent(), nullptr);
}

// The page is 700 wide. baLeft views sit side by side: B moves to 100, right after A's width of
// 100. C lies at top 100, clear of the 0–20 row that A and B share, and stays at 0. D (baRight,
// width 50) goes to 700 - 50 = 650. E (baClient) fills the full width and moves to top 0.
TEST_F(ComponentTest, AlignChildrenPlacesViewsBesideEachOther) {
    TTestView* a = View(page, QStringLiteral("A"), 0, 0, 100, 20);
    TTestView* b = View(page, QStringLiteral("B"), 50, 0, 100, 20);
    TTestView* c = View(page, QStringLiteral("C"), 50, 100, 100, 20);
    TTestView* d = View(page, QStringLiteral("D"), 300, 0, 50, 20);
    TTestView* e = View(page, QStringLiteral("E"), 0, 200, 10, 10);
    for (TTestView* v : {a, b, c})
        v->Align = baLeft;
    d->Align = baRight;
    e->Align = baClient;
    page->AlignChildren();
    EXPECT_EQ(a->Left(), 0.0L);
    EXPECT_EQ(b->Left(), 100.0L);
    EXPECT_EQ(c->Left(), 0.0L);
    EXPECT_EQ(d->Left(), 650.0L);
    EXPECT_EQ(e->Width(), 700.0L);
    EXPECT_EQ(e->Top(), 0.0L);
}

// AfterPrint brings back the bounds in place at BeforePrint, undoing SetBounds. GetRealBounds'
// Right is then 1 + 3 = 4.
TEST_F(ComponentTest, PrintCycleRestoresGeometry) {
    TTestView* v = View(page, QStringLiteral("V"), 1, 2, 3, 4);
    v->BeforePrint();
    v->SetBounds(10, 20, 30, 40);
    v->AfterPrint();
    EXPECT_EQ(v->Top(), 2.0L);
    EXPECT_EQ(v->Height(), 4.0L);
    const TqorRect r = v->GetRealBounds();
    EXPECT_EQ(r.Right, 4.0L);
}

} // namespace
