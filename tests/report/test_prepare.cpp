// Preparation against the recording engine double: the dataset check, script errors,
// exceptions, the template put back after the run, the names a report registers in its script,
// expressions in the four languages and refusing what a running preparation cannot allow.
#include "test_report_doubles.h"

#include "platform/Streams.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_report_pages.h"
#include "script/vuk_iinterpreter.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each test gets a report with a data page "Data" holding "Memo1" at left 10, the value later
// tests check is put back. Engine() and Store() cast to the recording doubles, which the report in
// these tests is expected to use.
class PrepareTest : public ReportObjectTest {
protected:
    void SetUp() override {
        ReportObjectTest::SetUp();
        // Silent mode makes PrepareReport return false and keep errors in Errors(); the one test
        // that wants an exception switches to simReThrow.
        report->EngineOptions()->SetNewSilentMode(simSilent);
        page = Construct<TqorDataPage>(report.get());
        page->SetName("Data");
        memo = Construct<TqorMemoView>(page);
        memo->SetName("Memo1");
        memo->SetLeft(10);
    }
    TFakeEngine* Engine() const { return static_cast<TFakeEngine*>(report->Engine()); }
    TFakePreviewPages* Store() const { return static_cast<TFakePreviewPages*>(report->PreviewPages()); }
    QStringList Errors() const { return report->Errors()->ToStringList(); }
    void Script(const QString& text) { report->ScriptText()->SetText(text); }

    TqorDataPage* page = nullptr;
    TqorMemoView* memo = nullptr;
};

// The dataset entry names "Orders" but holds no dataset, which fails the check. The script would
// create "Ran", so its absence, together with zero engine runs, shows the check comes before the
// script. The preview store is still cleared once.
TEST_F(PrepareTest, MissingDatasetStopsBeforeTheScript) {
    report->DataSets()->Add(nullptr)->SetDataSetName("Orders");
    Script("begin Set('Ran', 1) end.");
    report->EngineOptions()->SetNewSilentMode(simReThrow);
    try {
        report->PrepareReport();
        FAIL() << "no error reported";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "The following error(s) have occured:\r\nDataset \"Orders\" does not exist\r\n");
    }
    EXPECT_EQ(Engine()->Runs, 0);
    EXPECT_EQ(Store()->Clears, 1);
    EXPECT_EQ(report->Variables()->IndexOf("Ran"), -1);
}

TEST_F(PrepareTest, ScriptErrorStopsBeforeTheEngine) {
    // The broken statement is on the script's second row, and the error names that row. There is
    // exactly one error, and the engine is never started.
    Script("begin\r\n  x := ;\r\nend.");
    EXPECT_FALSE(report->PrepareReport());
    ASSERT_EQ(report->Errors()->Count(), 1) << report->Errors()->Text().toStdString();
    EXPECT_TRUE(Errors()[0].startsWith("Script error at 2:")) << Errors()[0].toStdString();
    EXPECT_EQ(Engine()->Runs, 0);
}

// An exception from a host function in the main block becomes one error and keeps the engine from
// running. An exception from the engine replaces the earlier errors with its own message, and
// OnEndDoc is not called.
TEST_F(PrepareTest, ErrorsOfTheMainBlockAndTheEngineAreCollected) {
    report->OnUserFunction = [](const QString&, Variant&) -> Variant { throw Exception("host failed"); };
    report->AddFunction("procedure Fail");
    Script("begin Fail end.");
    EXPECT_FALSE(report->PrepareReport());
    ASSERT_EQ(report->Errors()->Count(), 1);
    EXPECT_TRUE(Errors()[0].contains("host failed")) << Errors()[0].toStdString();
    EXPECT_EQ(Engine()->Runs, 0);

    Script("begin end.");
    int endDocs = 0;
    report->OnEndDoc = TNotifyEvent([&](TObject*) { ++endDocs; });
    Engine()->OnRun = []() -> bool { throw Exception("engine failed"); };
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(Errors(), QStringList{"engine failed"});
    EXPECT_EQ(endDocs, 0);
}

// A full run calls the hooks in the order begin, compiled, run, end. Setting Terminated in the
// compile hook makes PrepareReport return false with no error and no later steps. An engine that
// returns false also makes the preparation fail.
TEST_F(PrepareTest, HooksRunInOrderAndAStopSkipsTheEngine) {
    QStringList steps;
    report->OnBeginDoc = TNotifyEvent([&](TObject*) { steps << "begin"; });
    report->OnAfterScriptCompile = TNotifyEvent([&](TObject*) { steps << "compiled"; });
    report->OnEndDoc = TNotifyEvent([&](TObject*) { steps << "end"; });
    Engine()->OnRun = [&] {
        steps << "run";
        return true;
    };
    EXPECT_TRUE(report->PrepareReport());
    EXPECT_EQ(steps, QStringList({"begin", "compiled", "run", "end"}));

    // Stopped before the engine: no pages, no error, no OnEndDoc.
    steps.clear();
    report->OnAfterScriptCompile = TNotifyEvent([&](TObject*) { report->SetTerminated(true); });
    EXPECT_FALSE(report->PrepareReport());
    EXPECT_EQ(steps, QStringList({"begin"}));
    EXPECT_EQ(report->Errors()->Count(), 0);
    // The engine says it could not start.
    report->OnAfterScriptCompile = TNotifyEvent();
    Engine()->OnRun = nullptr;
    Engine()->RunResult = false;
    EXPECT_FALSE(report->PrepareReport());
}

// All four pairs of file cache and engine failure are tried. During the run the engine sees the
// copy: cleared password, one cache file when caching, and the variable changed by the script. Its
// edits to Memo1, the added "Extra", the variable and the options are all undone afterwards. The
// cache folder is empty again, and Errors holds only this run's failure.
TEST_F(PrepareTest, TemplateIsPutBackOnEveryPath) {
    QTemporaryDir cacheDir;
    ASSERT_TRUE(cacheDir.isValid());
    report->Variables()->SetVariable("V", "'original'");
    report->ReportOptions()->Password = "secret";
    report->ReportOptions()->ConnectionName = "main";
    report->PrintOptions()->SplicingLine = 7;
    report->PrintOptions()->Duplex = dmVertical;
    Script("begin Set('V', 'changed by the script') end.");

    for (const bool fileCache : {false, true})
        for (const bool engineFails : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "file cache " << fileCache << ", engine fails " << engineFails);
            report->EngineOptions()->SetUseFileCache(fileCache);
            report->EngineOptions()->SetTempDir(cacheDir.path());
            Engine()->OnRun = [&] {
                // The copy is written in the clear, to a real file with the file cache.
                EXPECT_EQ(report->ReportOptions()->Password, "");
                EXPECT_EQ(QDir(cacheDir.path()).entryList(QDir::Files).size(), fileCache ? 1 : 0);
                EXPECT_EQ(report->Variables()->GetVariable("V"), Variant("changed by the script"));
                report->FindObject("Memo1")->SetLeft(99);
                Construct<TqorMemoView>(report->FindObject("Data"))->SetName("Extra");
                if (engineFails) throw Exception("engine failed");
                return true;
            };
            EXPECT_EQ(report->PrepareReport(), !engineFails);
            ASSERT_NE(report->FindObject("Memo1"), nullptr);
            EXPECT_EQ(report->FindObject("Memo1")->Left(), 10);
            EXPECT_EQ(report->FindObject("Extra"), nullptr);
            EXPECT_EQ(report->Variables()->GetVariable("V"), Variant("'original'"));
            EXPECT_EQ(report->ReportOptions()->Password, "secret");
            EXPECT_EQ(report->ReportOptions()->ConnectionName, "main");
            EXPECT_EQ(report->PrintOptions()->SplicingLine, 7);
            EXPECT_EQ(report->PrintOptions()->Duplex, dmVertical);
            EXPECT_TRUE(QDir(cacheDir.path()).entryList(QDir::Files).isEmpty());
            EXPECT_EQ(Errors(), engineFails ? QStringList{"engine failed"} : QStringList{});
        }
}

// With DestroyForms off, the memo after the run is the same object and keeps the left of 99 set
// during the run, so no template copy is put back.
TEST_F(PrepareTest, WithoutDestroyFormsTheChangesStay) {
    report->EngineOptions()->SetDestroyForms(false);
    Engine()->OnRun = [&] {
        memo->SetLeft(99);
        return true;
    };
    EXPECT_TRUE(report->PrepareReport());
    EXPECT_EQ(report->FindObject("Memo1"), memo);
    EXPECT_EQ(memo->Left(), 99);
}

// PrepareScript ends designing mode on views and marks pictures changed. It registers Report,
// Engine, Outline and each named object, and each name evaluates to the handle of its object.
// "Value" reads the local value: 5 * 2 = 10. A second PrepareScript leaves the symbol count equal,
// so old registrations are replaced, not added.
TEST_F(PrepareTest, ScriptSeesTheReportAndItsObjects) {
    auto* picture = Construct<TqorPictureView>(page);
    picture->SetName("Picture1");
    memo->SetIsDesigning(true);
    ASSERT_TRUE(report->PrepareScript());
    EXPECT_FALSE(memo->IsDesigning());
    EXPECT_TRUE(picture->PictureChanged());
    const struct {
        const char* Name;
        TObject* Object;
    } objects[] = {{"Report", report.get()},
                   {"Engine", report->Engine()},
                   {"Outline", report->PreviewPages()->Outline()},
                   {"Memo1", memo},
                   {"Picture1", picture}};
    for (const auto& o : objects)
        EXPECT_EQ(report->Calc(o.Name), Variant(HandleOf(o.Object))) << o.Name;
    report->SetLocalValue(5);
    EXPECT_EQ(report->Calc("Value * 2"), Variant(10));
    report->SetSelfValue(memo);
    EXPECT_EQ(report->SelfValue(), memo);

    // Registering again replaces what the last preparation registered.
    const int symbols = report->Script()->Count();
    ASSERT_TRUE(report->PrepareScript());
    EXPECT_EQ(report->Script()->Count(), symbols);
}

// With Rate = 3: Get('Rate') * 2 = 6, <Rate> + 1 = 4, 3 > 2 gives "big" and 3 > 5 gives "small".
TEST_F(PrepareTest, GetSetAndIIF) {
    report->Variables()->SetVariable("Rate", 3);
    ASSERT_TRUE(report->PrepareScript());
    const struct {
        const char* Expression;
        Variant Expected;
    } cases[] = {
        {"Get('Rate') * 2", 6},
        {"<Rate> + 1", 4},
        {"IIF(<Rate> > 2, 'big', 'small')", "big"},
        {"IIF(<Rate> > 5, 'big', 'small')", "small"},
        {"IIF(1 / 0 > 1, 'big', 'small')", Variant()}, // errors inside IIF give nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(report->Calc(c.Expression), c.Expected) << c.Expression;

    // A script compiled and run by hand can create variables through Set as well.
    report->Script()->SetLines(QStringList{"begin Set('Made', 5) end."});
    ASSERT_TRUE(report->Script()->Compile());
    report->Script()->Execute();
    EXPECT_EQ(report->Variables()->GetVariable("Made"), Variant(5));

    // An unknown name is an error in the list, and the expression goes on with Null.
    report->Errors()->Clear();
    // Errors is cleared first so the list holds only the message for this expression.
    EXPECT_TRUE(report->Calc("<Nothing>").IsNull());
    EXPECT_EQ(Errors(), QStringList{"Unknown variable or datafield: Nothing"});
}

// The double answers 42 for every aggregate and records each call. AVG's third argument "1 + 2"
// arrives as flags 3. No band is passed from a plain Calc, and COUNT() has an empty expression.
// Expressions are trimmed because the text handed over may keep spaces.
TEST_F(PrepareTest, AggregateFunctionsAskTheEngine) {
    ASSERT_TRUE(report->PrepareScript());
    Engine()->AggregateResult = 42;
    EXPECT_EQ(report->Calc("SUM(<Orders.\"Amount\">)"), Variant(42));
    EXPECT_EQ(report->Calc("AVG(<x>, 0, 1 + 2)"), Variant(42));
    // Get passes an aggregate call that is no name on to Calc.
    EXPECT_EQ(report->Calc("Get('MAX(<y>)')"), Variant(42));
    EXPECT_EQ(report->Calc("COUNT()"), Variant(42));
    ASSERT_EQ(Engine()->AggregateCalls.size(), 4u);
    const struct {
        const char* Name;
        const char* Expression;
        int Flags;
    } expected[] = {
        {"SUM", "<Orders.\"Amount\">", 0}, {"AVG", "<x>", 3}, {"MAX", "<y>", 0}, {"COUNT", "", 0}};
    for (size_t i = 0; i < 4; ++i) {
        const TFakeEngine::TAggregateCall& call = Engine()->AggregateCalls[i];
        EXPECT_EQ(call.Name, expected[i].Name);
        EXPECT_EQ(call.Expression.trimmed(), expected[i].Expression);
        EXPECT_EQ(call.Band, nullptr);
        EXPECT_EQ(call.Flags, expected[i].Flags);
    }
}

// The script sets Modified only when Button and Shift are both 1, which mbRight with ssShift
// satisfies here. With the last argument false neither the procedure nor the host handler runs, so
// modified stays false and the host list stays empty. With true the procedure runs first, and the
// host then sees modified already true, giving "Memo1 1".
TEST_F(PrepareTest, PreviewClicksRunTheObjectsProcedureThenTheHost) {
    Script("procedure MemoClick(Sender: TObject; Button, Shift: Integer; var Modified: Boolean);\r\n"
           "begin Set('Sender', Sender); Modified := (Button = 1) and (Shift = 1) end;\r\n"
           "begin end.");
    ASSERT_TRUE(report->PrepareScript()) << report->Errors()->Text().toStdString();
    memo->OnPreviewDblClick = "MemoClick";
    QStringList host;
    report->OnDblClickObject =
        TqorClickObjectEvent([&](TqorView* v, TMouseButton, TShiftState, bool& modified) {
            host << QStringLiteral("%1 %2").arg(v->Name()).arg(modified);
        });
    bool modified = false;
    report->DoPreviewClick(memo, mbRight, TShiftState{ssShift}, modified, false); // no click procedure
    EXPECT_FALSE(modified);
    report->DoPreviewClick(memo, mbRight, TShiftState{ssShift}, modified, true);
    EXPECT_TRUE(modified);
    EXPECT_EQ(report->Variables()->GetVariable("Sender"), Variant(HandleOf(memo)));
    EXPECT_EQ(host, QStringList{"Memo1 1"});
}

// A variable that reaches itself, directly or through B, ends in Null. Each cycle yields one error
// naming the variable it came back to, A rather than B. The list holds A before Loop, not the
// order of the Calc calls.
TEST_F(PrepareTest, SelfReferringVariablesEndInUnknownNames) {
    report->Variables()->SetVariable("Loop", "<Loop> + 1");
    report->Variables()->SetVariable("A", "<B> + 1");
    report->Variables()->SetVariable("B", "<A> + 1");
    ASSERT_TRUE(report->PrepareScript());
    EXPECT_TRUE(report->Calc("<Loop>").IsNull());
    EXPECT_TRUE(report->Calc("<A>").IsNull());
    EXPECT_EQ(Errors(),
              QStringList({"Unknown variable or datafield: A", "Unknown variable or datafield: Loop"}));
}

// Each language has its own empty script and string syntax; expressions[i] is compared with
// expected[i] after switching the language and preparing again.
TEST_F(PrepareTest, ExpressionsInEveryLanguage) {
    report->Variables()->SetVariable("Rate", 3);
    const struct {
        const char* Language;
        const char* EmptyScript;
        QStringList Expressions; // 7, "abc", 6, "big", 4
    } languages[] = {
        {"ZidadoZurivo",
         "begin end.",
         {"1 + 2 * 3", "'ab' + 'c'", "<Rate> * 2", "IIF(<Rate> > 2, 'big', 'small')", "Get('Rate') + 1"}},
        {"Z++Ozerer",
         "{}",
         {"1 + 2 * 3", "\"ab\" + \"c\"", "<Rate> * 2", "IIF(<Rate> > 2, \"big\", \"small\")",
          "Get(\"Rate\") + 1"}},
        {"DirazOzirez",
         "",
         {"1 + 2 * 3", "\"ab\" & \"c\"", "<Rate> * 2", "IIF(<Rate> > 2, \"big\", \"small\")",
          "Get(\"Rate\") + 1"}},
        {"JScript",
         "",
         {"1 + 2 * 3", "\"ab\" + \"c\"", "<Rate> * 2", "IIF(<Rate> > 2, \"big\", \"small\")",
          "Get(\"Rate\") + 1"}},
    };
    const Variant expected[] = {7, "abc", 6, "big", 4};
    for (const auto& language : languages) {
        report->SetScriptLanguage(language.Language);
        report->ScriptText()->SetText(language.EmptyScript);
        ASSERT_TRUE(report->PrepareScript())
            << language.Language << ": " << report->Errors()->Text().toStdString();
        for (int i = 0; i < language.Expressions.size(); ++i)
            EXPECT_EQ(report->Calc(language.Expressions[i]), expected[i])
                << language.Language << ": " << language.Expressions[i].toStdString();
    }
}

// The cache key keeps case inside quoted literals: 'abc' and 'ABC' are two entries and repeating
// 'abc' adds none. Outside quotes case is ignored: LENGTH('x') reuses the Length('x') entry, while
// Length('X') adds a fifth. A double quote inside a single-quoted literal does not end it, so the
// last two expressions still differ by case.
TEST_F(PrepareTest, CacheKeepsTheCaseOfQuotedLiterals) {
    const struct {
        const char* Expression;
        Variant Expected;
        int Entries;
    } cases[] = {
        {"'abc'", "abc", 1},
        {"'ABC'", "ABC", 2},
        {"'abc'", "abc", 2},
        {"'aBc'", "aBc", 3},
        {"Length('x')", 1, 4},
        {"LENGTH('x')", 1, 4},
        {"Length('X')", 1, 5},
        {"'it\"s' + 'A'", "it\"sA", 6},
        {"'it\"S' + 'a'", "it\"Sa", 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(report->Calc(c.Expression), c.Expected) << c.Expression;
        EXPECT_EQ(report->ExpressionCache()->Count(), c.Entries) << c.Expression;
    }
}

// A dataset whose fields answer Null, typed by their first letter.
class TTypedNullDataSet : public TPublished<TTypedNullDataSet, TqorUserDataSet> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TTypedNullDataSet"); }
    using TPublished::TPublished;
    // Type by first letter, case-sensitive: "sName" is string, "bPaid" boolean, and anything else,
    // "amount" and "given" included, numeric.
    TqorFieldType GetFieldType(const QString& index) override {
        return index.startsWith(u's') ? fftString : index.startsWith(u'b') ? fftBoolean : fftNumeric;
    }
};

// With ConvertNulls, a Null from a numeric field becomes 0, from a string field "" and from a
// boolean field false; without it the value stays Null. "given" gets 12 either way. "orders" finds
// the dataset named "Orders". Type and text are both compared, since 0, "" and false could print
// alike. An empty field name or an unknown dataset makes DoGetValue return false.
TEST_F(PrepareTest, NullFieldsConvertByTheirType) {
    auto* dataSet = Construct<TTypedNullDataSet>(page);
    dataSet->SetName("Orders");
    report->DataSets()->Add(dataSet);
    dataSet->OnGetValue = TqorGetValueEvent([](const QString& field, Variant& value) {
        if (field == "given") value = 12;
    });
    const struct {
        const char* Name;
        Variant Converted;
    } cases[] = {{"Orders.\"amount\"", 0},
                 {"Orders.\"sName\"", ""},
                 {"Orders.\"bPaid\"", false},
                 {"orders.\"given\"", 12}};
    for (const bool convert : {true, false}) {
        report->EngineOptions()->SetConvertNulls(convert);
        for (const auto& c : cases) {
            Variant value;
            EXPECT_TRUE(report->DoGetValue(c.Name, value)) << c.Name;
            const Variant expected = convert || QString(c.Name).endsWith("\"given\"") ? c.Converted : Null();
            EXPECT_EQ(value.VType(), expected.VType()) << c.Name;
            EXPECT_EQ(VarToStr(value), VarToStr(expected)) << c.Name;
        }
    }
    Variant value;
    EXPECT_FALSE(report->DoGetValue("Orders.\"\"", value));
    EXPECT_FALSE(report->DoGetValue("Missing.\"amount\"", value));
}

// Inside the run the report says it is preparing. A nested PrepareReport returns false and
// ShowReport is let through. Clear and LoadFromFile raise EInvalidOperation. Resetting the owner
// while running leaves the object reachable by its handle until the run ends, the outer
// PrepareReport then returns false, and the handle resolves to null. raw is used because report no
// longer holds the object.
TEST_F(PrepareTest, ARunningPreparationRefusesWhatWouldPullTheTemplateAway) {
    TqorReport* raw = report.get();
    const int handle = raw->ObjectHandle();
    Engine()->OnRun = [&] {
        EXPECT_TRUE(raw->Preparing());
        EXPECT_FALSE(raw->PrepareReport());
        raw->ShowReport();
        EXPECT_THROW(raw->Clear(), EInvalidOperation);
        EXPECT_THROW(raw->LoadFromFile("elsewhere.qo3"), EInvalidOperation);
        EXPECT_EQ(raw->FindObject("Memo1"), memo);
        // Freed while it runs: it goes once the run is over.
        report.reset();
        EXPECT_EQ(ObjectFromHandle(handle), raw);
        return true;
    };
    EXPECT_FALSE(raw->PrepareReport());
    EXPECT_EQ(ObjectFromHandle(handle), nullptr);
}

} // namespace
