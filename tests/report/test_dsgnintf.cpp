// The designer registries: objects, component editors, property editors, export filters and
// wizards.
#include "test_report_doubles.h"

#include "platform/Menus.h"
#include "report/qorClass_report_pages.h"
#include "report/qorDsgnIntf.h"

namespace {

// Test double for component editors. GetMenuItems adds one checked item, "Auto width" with tag 7.
// Kind records which subclass the registry built, so a test can tell which registration won.
class TestEditor : public TqorComponentEditor {
public:
    using TqorComponentEditor::TqorComponentEditor;
    void GetMenuItems() override { AddItem("Auto width", 7, true); }
    int Kind = 0;
};
class ViewEditor : public TestEditor {
public:
    // Each subclass only sets its own Kind (1, 2 or 3). The values match the registrations for
    // TqorView, TqorShapeView and TqorComponent in the editor test below.
    ViewEditor(TqorComponent* c, TqorCustomDesigner* d, TPopupMenu* m) : TestEditor(c, d, m) { Kind = 1; }
};
class ShapeEditor : public TestEditor {
public:
    ShapeEditor(TqorComponent* c, TqorCustomDesigner* d, TPopupMenu* m) : TestEditor(c, d, m) { Kind = 2; }
};
class ComponentEditor : public TestEditor {
public:
    ComponentEditor(TqorComponent* c, TqorCustomDesigner* d, TPopupMenu* m) : TestEditor(c, d, m) {
        Kind = 3;
    }
};

// A minimal concrete export filter, published so its class can be created through
// StaticClass()->Create. ExportObject does nothing because only registration is checked.
class TTestFilter : public TPublished<TTestFilter, TqorCustomExportFilter> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTestFilter"); }
    using TPublished::TPublished;
    void ExportObject(TqorComponent*) override {}
};

class DsgnIntfTest : public ReportObjectTest {
protected:
    // Each test starts from empty registries (start-up registers the standard editors and the
    // dot-matrix objects).
    void SetUp() override {
        ReportObjectTest::SetUp();
        // Freeing after the base SetUp gives every count here a start of 0.
        qorFreeDesignRegistries();
    }
    // Freeing again keeps registrations made by one test out of the next.
    void TearDown() override { qorFreeDesignRegistries(); }
};

// Registering the same class twice with default arguments keeps one entry. RegisterObject1 with
// flags 1 adds a second entry for the same class: the count goes 1 → 2.
TEST_F(DsgnIntfTest, ObjectsAreRegisteredOncePerClassAndFlags) {
    TqorObjectCollection* objects = qorObjects();
    objects->RegisterObject(TqorShapeView::StaticClass(), nullptr);
    objects->RegisterObject(TqorShapeView::StaticClass(), nullptr);
    EXPECT_EQ(objects->Count(), 1);
    objects->RegisterObject1(TqorShapeView::StaticClass(), nullptr, "Ellipse", "", 1);
    EXPECT_EQ(objects->Count(), 2);
    // The defaults show on the first entry (ButtonImageIndex -1), and the second keeps its own
    // hint and flags.
    EXPECT_EQ(objects->Items(1)->Flags, 1);
    EXPECT_EQ(objects->Items(1)->ButtonHint, "Ellipse");
    EXPECT_EQ(objects->Items(0)->ButtonImageIndex, -1);
    // Unregister by class removes every entry of that class, here both: 2 → 0.
    objects->Unregister(TqorShapeView::StaticClass());
    EXPECT_EQ(objects->Count(), 0);
}

// Without an explicit set, a view class lands in ctReport, while {ctDMP} given to RegisterObject1
// is kept as it is. RegisterCategory adds an entry with no class and an empty category, carrying
// only its image index 3.
TEST_F(DsgnIntfTest, CategoriesAreDerivedFromTheClass) {
    TqorObjectCollection* objects = qorObjects();
    objects->RegisterObject(TqorShapeView::StaticClass(), nullptr);
    objects->RegisterObject1(TqorDataPage::StaticClass(), nullptr, "", "", 0, -1, {ctDMP});
    objects->RegisterCategory("Other", nullptr, "More objects", 3);
    EXPECT_EQ(objects->Items(0)->Category, TqorObjectCategories({ctReport}));
    EXPECT_EQ(objects->Items(1)->Category, TqorObjectCategories({ctDMP}));
    EXPECT_EQ(objects->Items(2)->ClassRef, nullptr);
    EXPECT_TRUE(objects->Items(2)->Category.IsEmpty());
    EXPECT_EQ(objects->Items(2)->ButtonImageIndex, 3);
    // A registered class can be made by name, as templates do.
    EXPECT_EQ(GetClass(u"TqorShapeView"), TqorShapeView::StaticClass());
}

// Lookup prefers an exact class entry regardless of registration order. Among ancestor entries,
// the one registered later wins.
TEST_F(DsgnIntfTest, ComponentEditorPrefersTheExactClassThenTheLastAncestor) {
    TqorComponentEditorCollection* editors = qorComponentEditors();
    editors->Register(TqorComponent::StaticClass(), &qorMakeComponentEditor<ComponentEditor>);
    editors->Register(TqorShapeView::StaticClass(), &qorMakeComponentEditor<ShapeEditor>);
    editors->Register(TqorView::StaticClass(), &qorMakeComponentEditor<ViewEditor>);

    auto* page = Construct<TqorDataPage>(report.get());
    auto* shape = Construct<TqorShapeView>(page);
    TObjectPtr<TPopupMenu> menu(Construct<TPopupMenu>());
    // Each lookup's editor is owned here and freed on return. A null editor maps to 0, so "no
    // editor" is distinguishable from every Kind.
    const auto kind = [&](TqorComponent* c) {
        std::unique_ptr<TqorComponentEditor> editor(editors->GetComponentEditor(c, nullptr, menu.get()));
        return editor ? static_cast<TestEditor*>(editor.get())->Kind : 0;
    };
    EXPECT_EQ(kind(shape), 2); // exact match, though a later ancestor entry exists
    EXPECT_EQ(kind(page), 3);  // the only ancestor
    // UnRegister takes the factory function, not the class. With ShapeEditor gone, the shape
    // matches TqorComponent (registered first) and TqorView (later), so ViewEditor gives 1.
    editors->UnRegister(&qorMakeComponentEditor<ShapeEditor>);
    EXPECT_EQ(kind(shape), 1); // of two ancestors, the later one
    editors->UnRegister(&qorMakeComponentEditor<ComponentEditor>);
    // With the TqorComponent entry gone, nothing covers the data page.
    EXPECT_EQ(kind(page), 0);

    // This is the ViewEditor again. Edit returns false since TestEditor does not override it. The
    // added item goes into the popup menu passed at construction and is owned by it.
    std::unique_ptr<TqorComponentEditor> editor(editors->GetComponentEditor(shape, nullptr, menu.get()));
    EXPECT_EQ(editor->Component(), shape);
    EXPECT_FALSE(editor->Edit());
    editor->GetMenuItems();
    ASSERT_EQ(menu->ItemsCount(), 1);
    EXPECT_EQ(menu->Items(0)->Text(), "Auto width");
    EXPECT_EQ(menu->Items(0)->Tag(), 7);
    EXPECT_TRUE(menu->Items(0)->IsChecked());
    EXPECT_EQ(menu->Items(0)->Owner(), menu.get());
}

TEST_F(DsgnIntfTest, PropertyEditorsAndHiddenProperties) {
    TqorPropertyEditorCollection* editors = qorPropertyEditors();
    // The semicolon list becomes one entry per property, in order, each with a null editor class:
    // "Cursor" at 0, "Hint" at 1.
    qorHideProperties(TqorShapeView::StaticClass(), "Cursor;Hint");
    ASSERT_EQ(editors->Count(), 2);
    EXPECT_EQ(editors->Items(1)->PropertyName, "Hint");
    EXPECT_EQ(editors->Items(1)->ComponentClass, TqorShapeView::StaticClass());
    EXPECT_EQ(editors->Items(1)->EditorClass, nullptr);

    const TClass* editorA = TqorShapeView::StaticClass(); // any class stands for an editor here
    const TClass* events = TqorDataPage::StaticClass();
    // These calls append at index 2, then the event editor at index 3, whose position
    // EventEditorItem reports.
    editors->Register(nullptr, nullptr, "Color", editorA);
    editors->RegisterEventEditor(events);
    EXPECT_EQ(editors->EventEditorItem(), 3);
    editors->UnRegister(editorA); // an item before it goes: the index follows
    EXPECT_EQ(editors->EventEditorItem(), 2);
    EXPECT_EQ(editors->Items(2)->EditorClass, events);
    // Removing the event editor itself resets the index to -1.
    editors->UnRegister(events);
    EXPECT_EQ(editors->EventEditorItem(), -1);
}

TEST_F(DsgnIntfTest, ExportFiltersListThemselvesWhileTheyLive) {
    TqorExportFilterCollection* filters = qorExportFilters();
    // Creating the filter through its class lists it in qorExportFilters at once. CreateNoRegister
    // builds one that stays off the list, so the count is 1.
    auto* listed = static_cast<TTestFilter*>(TTestFilter::StaticClass()->Create(nullptr));
    TqorCustomExportFilter* hidden = TqorCustomExportFilter::CreateNoRegister(TTestFilter::StaticClass());
    ASSERT_EQ(filters->Count(), 1);
    EXPECT_EQ(filters->Items(0)->Filter, listed);
    EXPECT_TRUE(hidden->NoRegister());
    // New filters start with ShowDialog, UseFileCache and ShowProgress all on.
    EXPECT_TRUE(listed->ShowDialog && listed->UseFileCache && listed->ShowProgress);
    // Registering a filter that is already listed, or a null one, adds nothing.
    filters->Register(listed);
    filters->Register(nullptr);
    EXPECT_EQ(filters->Count(), 1);
    // Freeing a listed filter takes it off the list: 1 → 0.
    FreeObject(listed);
    EXPECT_EQ(filters->Count(), 0);
    FreeObject(hidden);
    // CreateNoRegister checks that the class is a filter class and throws EInvalidCast for a view
    // class.
    EXPECT_THROW(TqorCustomExportFilter::CreateNoRegister(TqorShapeView::StaticClass()), EInvalidCast);
}

TEST_F(DsgnIntfTest, WizardsAreRegisteredOnce) {
    TqorWizardCollection* wizards = qorWizards();
    // A second registration of TqorShapeView leaves the first entry as it was: IsToolbarWizard
    // stays true and the image index stays -1 rather than 5.
    wizards->Register(TqorShapeView::StaticClass(), nullptr, true);
    wizards->Register1(TqorShapeView::StaticClass(), 5);
    wizards->Register1(TqorDataPage::StaticClass(), 5);
    ASSERT_EQ(wizards->Count(), 2);
    EXPECT_TRUE(wizards->Items(0)->IsToolbarWizard);
    EXPECT_EQ(wizards->Items(0)->ButtonImageIndex, -1);
    EXPECT_EQ(wizards->Items(1)->ButtonImageIndex, 5);
    // Unregister by class removes only that class's entry: 2 → 1.
    wizards->Unregister(TqorShapeView::StaticClass());
    EXPECT_EQ(wizards->Count(), 1);
}

TEST_F(DsgnIntfTest, RegistriesComeBackEmptyAfterShutdown) {
    // After qorFreeDesignRegistries the accessor hands back an empty registry, not the old
    // entries.
    qorObjects()->RegisterObject(TqorShapeView::StaticClass(), nullptr);
    qorFreeDesignRegistries();
    EXPECT_EQ(qorObjects()->Count(), 0);
}

} // namespace
