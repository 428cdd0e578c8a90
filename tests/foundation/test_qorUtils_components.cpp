// Component references by name.
#include "foundation/qorUtils.h"

#include "platform/Component.h"
#include "platform/Exceptions.h"
#include "platform/TypeInfo.h"

#include <gtest/gtest.h>

namespace {

// Stands for the report class, which the report core registers under this name.
class TFakeReport : public TPublished<TFakeReport, TComponent> {
public:
    using TPublished::TPublished;
    // Registered under this name so that component lookup treats instances as reports.
    static void DeclareClass(TDeclare& c) { c.Name("TqorReport"); }
};

TComponent* Make(TComponent* owner, const char* name) {
    auto* component = new TComponent(owner);
    component->SetName(name);
    return component;
}

// An application with two forms; a report on the first.
class qorUtilsComponents : public testing::Test {
protected:
    void SetUp() override {
        // The static initialiser runs RegisterClass once per process, however many tests use the
        // fixture.
        static const bool registered = (RegisterClass(TFakeReport::StaticClass()), true);
        (void)registered;
        Form1 = Make(&App, "Form1");
        DataSet1 = Make(Form1, "DataSet1");
        Edit1 = Make(Make(Form1, "Panel1"), "Edit1");
        Form2 = Make(&App, "Form2");
        Table1 = Make(Form2, "Table1");
        Report = new TFakeReport(Form1);
        Report->SetName("Report1");
        Memo1 = Make(Report, "Memo1");
        Inner = Make(Memo1, "Inner1");
        // The global lookup is replaced by one that searches only App's direct children and throws
        // for "Boom". The previous lookup is kept so TearDown can restore it.
        FPrevious = qorSetGlobalComponentLookup([this](const QString& name) -> TComponent* {
            if (name == "Boom") throw EInvalidOperation("broken");
            return App.FindComponent(name);
        });
    }
    void TearDown() override { qorSetGlobalComponentLookup(std::move(FPrevious)); }

    TComponent App;
    TComponent *Form1, *DataSet1, *Edit1, *Form2, *Table1, *Report, *Memo1, *Inner;

private:
    TqorGlobalComponentLookup FPrevious;
};

// Matching ignores case. A report searches its own components and then its owner's. A dotted name
// resolves its first part through the global lookup and then descends by ownership. With no owner,
// only dotted names resolve. A failing global lookup becomes EClassNotFound with "Missing " plus
// the full name.
TEST_F(qorUtilsComponents, FindComponentResolvesStoredNames) {
    struct TCase {
        TComponent* Owner;
        const char* Name;
        TComponent* Expected;
    };
    const TCase cases[] = {
        {Report, "Memo1", Memo1},
        {Report, "MEMO1", Memo1},
        {Report, "DataSet1", DataSet1}, // the report's owner is searched too
        {Memo1, "DataSet1", nullptr},   // only a report looks beyond its components
        {Report, "Form1.DataSet1", DataSet1},
        {Report, "Form1.Panel1.Edit1", Edit1},
        {nullptr, "Form2.Table1", Table1},
        {Report, "Form3.Table1", nullptr},
        {Report, "Form1.Nothing", nullptr},
        {Report, "Form1.Nothing.Edit1", nullptr},
        {nullptr, "Memo1", nullptr},
        {Report, "", nullptr},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(qorFindComponent(c.Owner, c.Name), c.Expected) << c.Name;
    try {
        qorFindComponent(Report, "Boom.Table1");
        ADD_FAILURE() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Missing Boom.Table1");
    }
}

// A bare name is given when the component is reachable from the report or has no owner.
// "Form.Name" is given when its owner is found by the global lookup. Otherwise the result is
// empty.
TEST_F(qorUtilsComponents, FullNameOfAReference) {
    auto orphan = std::make_unique<TComponent>();
    orphan->SetName("Orphan");
    EXPECT_EQ(qorGetFullName(Report, Memo1), "Memo1");
    EXPECT_EQ(qorGetFullName(Report, DataSet1), "DataSet1");
    EXPECT_EQ(qorGetFullName(Report, orphan.get()), "Orphan");
    EXPECT_EQ(qorGetFullName(Report, Table1), "Form2.Table1");
    EXPECT_EQ(qorGetFullName(Memo1, DataSet1), "Form1.DataSet1");
    EXPECT_EQ(qorGetFullName(Report, Inner), ""); // owned by a component that is not global
    EXPECT_EQ(qorGetFullName(Report, Edit1), "");
    EXPECT_EQ(qorGetFullName(Report, nullptr), "");
    // Clearing the lookup stops global names from being formed or resolved; TearDown puts the
    // saved one back.
    qorSetGlobalComponentLookup(nullptr);
    EXPECT_EQ(qorGetFullName(Report, Table1), "");
    EXPECT_EQ(qorFindComponent(Report, "Form2.Table1"), nullptr);
}

} // namespace
