// The report object: defaults, clearing, options, the error list, the error handler,
// expressions and names, the script variables and the windows attached to it.
#include "test_report_doubles.h"

#include "platform/Interaction.h"
#include "platform/Streams.h"
#include "report/qorClass_report_pages.h"
#include "report/qorModalForm.h"
#include "report/qorPassw.h"
#include "script/vuk_iinterpreter.h"

#include <QStandardPaths>

namespace {

using ReportTest = ReportObjectTest;

// Checks every default a new report starts with. The script text is a three-line empty program,
// the option objects hold their stock values, and no pages exist yet. The expected lists here
// serve as the reference for what Clear must restore later.
TEST_F(ReportTest, NewReportHasTheDefaults) {
    EXPECT_EQ(report->ScriptText()->ToStringList(), QStringList({"begin", "", "end."}));
    EXPECT_EQ(report->ScriptLanguage(), "ZidadoZurivo");
    EXPECT_EQ(report->Version(), "4.12");
    EXPECT_EQ(report->IniFile(), "\\Software\\Qorbis Labs");
    EXPECT_EQ(report->EngineOptions()->MaxMemSize(), 10);
    EXPECT_TRUE(report->EngineOptions()->ConvertNulls());
    EXPECT_TRUE(report->EngineOptions()->DestroyForms());
    EXPECT_TRUE(report->EngineOptions()->UseGlobalDataSetList());
    EXPECT_EQ(report->EngineOptions()->NewSilentMode(), simMessageBoxes);
    EXPECT_EQ(report->PreviewOptions()->OutlineWidth, 120);
    EXPECT_EQ(report->PreviewOptions()->PagesInCache, 50);
    // The default button set must not contain pbNoClose, so the preview keeps a way to be closed
    // unless a template asks otherwise.
    EXPECT_EQ(report->PreviewOptions()->Buttons, TqorPreviewOptions::DefaultButtons());
    EXPECT_FALSE(report->PreviewOptions()->Buttons.Contains(pbNoClose));
    EXPECT_EQ(report->PrintOptions()->Copies, 1);
    EXPECT_EQ(report->PrintOptions()->SplicingLine, 3);
    EXPECT_EQ(report->PrintOptions()->Printer, "Default");
    EXPECT_TRUE(report->ReportOptions()->IsFMXReport);
    EXPECT_EQ(report->ReportOptions()->Report(), report.get());
    EXPECT_TRUE(report->ShowProgress());
    EXPECT_TRUE(report->StoreInDFM());
    EXPECT_EQ(report->PagesCount(), 0);
    // The nine system variables come back in exactly this order, and each '#' form is its own
    // entry rather than a variant of a plain name.
    EXPECT_EQ(report->SystemVariables(), QStringList({"Date", "Time", "Page", "Page#", "TotalPages",
                                                      "TotalPages#", "Line", "Line#", "CopyName#"}));
    EXPECT_EQ(report->GetDescription(), "Report object");
    // The engine and the store know each other and the report.
    ASSERT_TRUE(report->Engine() && report->PreviewPages());
    // The engine and the preview pages hold each other directly, so either one can reach the other
    // without going through the report.
    EXPECT_EQ(report->Engine()->PreviewPages, report->PreviewPages());
    EXPECT_EQ(report->PreviewPages()->Engine, report->Engine());
    EXPECT_EQ(report->Engine()->Report(), report.get());
    EXPECT_NE(report->PreviewPages()->Outline(), nullptr);
    // The outline lives on the preview pages yet points at the same engine, so all three share one
    // engine.
    EXPECT_EQ(report->PreviewPages()->Outline()->Engine(), report->Engine());
}

TEST_F(ReportTest, VersionStaysWhateverIsWritten) {
    // The setter accepts the value, but Version still returns the built-in "4.12". A stored
    // version never replaces the running one.
    report->SetVersion("5.0");
    EXPECT_EQ(report->Version(), "4.12");
}

// Changes every area Clear should reset. It also changes two options that belong to the
// application (MaxMemSize and Modal), which Clear must leave as they are.
TEST_F(ReportTest, ClearResetsWhatANewTemplateResets) {
    Construct<TqorDataPage>(report.get());
    report->Variables()->SetVariable("A", 1);
    report->SetScriptLanguage("JScript");
    report->ScriptText()->SetText("x");
    report->SetDotMatrixReport(true);
    report->OnStartReport = "Start";
    report->EngineOptions()->SetDoublePass(true);
    report->EngineOptions()->SetMaxMemSize(20);
    report->PreviewOptions()->OutlineVisible = true;
    report->PreviewOptions()->Modal = false;
    report->PrintOptions()->Copies = 4;
    report->ReportOptions()->Name = "Sales";

    report->Clear();
    EXPECT_EQ(report->PagesCount(), 0);
    EXPECT_EQ(report->Variables()->Count(), 0);
    EXPECT_EQ(report->ScriptLanguage(), "ZidadoZurivo");
    // Three lines is the size of the default empty program, so the script text was reset rather
    // than just emptied.
    EXPECT_EQ(report->ScriptText()->Count(), 3);
    EXPECT_FALSE(report->DotMatrixReport());
    EXPECT_TRUE(report->OnStartReport.isEmpty());
    EXPECT_FALSE(report->EngineOptions()->DoublePass());
    EXPECT_FALSE(report->PreviewOptions()->OutlineVisible);
    EXPECT_EQ(report->PrintOptions()->Copies, 1);
    EXPECT_TRUE(report->ReportOptions()->Name.isEmpty());
    // Clear resets only some options of the application.
    EXPECT_EQ(report->EngineOptions()->MaxMemSize(), 20);
    EXPECT_FALSE(report->PreviewOptions()->Modal);
}

TEST_F(ReportTest, StylesAreCopiedIntoTheReport) {
    // The source styles object stays alive for the whole test. That allows it to be assigned a
    // second time after Clear.
    TObjectPtr<TqorStyles> styles(Construct<TqorStyles>());
    styles->Add()->SetName("Title");
    report->SetStyles(styles.get());
    ASSERT_EQ(report->Styles()->Count(), 1);
    // A different item pointer shows that SetStyles copies the items. Freeing the source later
    // cannot leave the report holding its items.
    EXPECT_NE(report->Styles()->Items(0), styles->Items(0));
    EXPECT_EQ(report->Styles()->Report(), report.get());
    report->Clear();
    EXPECT_EQ(report->Styles()->Count(), 0);
    report->SetStyles(styles.get());
    // Passing null empties the report's styles instead of keeping the last copy.
    report->SetStyles(nullptr);
    EXPECT_EQ(report->Styles()->Count(), 0);
}

// Assign copies only template-level settings. The thread-safe flag, DestroyForms and
// UseGlobalDataSetList stay at the target's values, while MaxMemSize and the silent mode follow
// the source.
TEST_F(ReportTest, OptionAssignLeavesWhatBelongsToTheApplication) {
    TObjectPtr<TqorEngineOptions> engine(Construct<TqorEngineOptions>());
    engine->SetEnableThreadSafe(true);
    engine->SetDestroyForms(false);
    engine->SetUseGlobalDataSetList(false);
    engine->SetMaxMemSize(33);
    engine->SetNewSilentMode(simReThrow);
    report->EngineOptions()->Assign(engine.get());
    EXPECT_FALSE(report->EngineOptions()->EnableThreadSafe());
    EXPECT_TRUE(report->EngineOptions()->DestroyForms());
    EXPECT_TRUE(report->EngineOptions()->UseGlobalDataSetList());
    EXPECT_EQ(report->EngineOptions()->MaxMemSize(), 33);
    EXPECT_EQ(report->EngineOptions()->NewSilentMode(), simReThrow);

    TObjectPtr<TqorPrintOptions> print(Construct<TqorPrintOptions>());
    print->Copies = 2;
    print->PagesOnSheet = 4;
    print->SwapPageSize = true;
    print->Duplex = dmVertical;
    print->SplicingLine = 7;
    report->PrintOptions()->Assign(print.get());
    // Of the print options, Copies and SplicingLine are copied. PagesOnSheet, SwapPageSize and
    // Duplex keep their defaults whatever the source holds.
    EXPECT_EQ(report->PrintOptions()->Copies, 2);
    EXPECT_EQ(report->PrintOptions()->SplicingLine, 7);
    EXPECT_EQ(report->PrintOptions()->PagesOnSheet, 0);
    EXPECT_FALSE(report->PrintOptions()->SwapPageSize);
    EXPECT_EQ(report->PrintOptions()->Duplex, dmNone);

    TObjectPtr<TqorReportOptions> options(Construct<TqorReportOptions>());
    options->Author = "Ann";
    options->Description()->SetText("About");
    options->ConnectionName = "db";
    options->PrevPassword = "p";
    options->HiddenPassword = "h";
    options->Info = true;
    report->ReportOptions()->Assign(options.get());
    EXPECT_EQ(report->ReportOptions()->Author, "Ann");
    // The description is a string list, so its text reads back with a line ending: "About" becomes
    // "About\r\n".
    EXPECT_EQ(report->ReportOptions()->Description()->Text(), "About\r\n");
    // The connection name, both remembered passwords and the Info flag are not taken from the
    // source.
    EXPECT_TRUE(report->ReportOptions()->ConnectionName.isEmpty());
    EXPECT_TRUE(report->ReportOptions()->PrevPassword.isEmpty());
    EXPECT_TRUE(report->ReportOptions()->HiddenPassword.isEmpty());
    EXPECT_FALSE(report->ReportOptions()->Info);
}

// SilentMode is a boolean view of NewSilentMode. Writing true gives simSilent and writing false
// gives simMessageBoxes. Reading gives true only for simSilent, so simReThrow reads as false.
TEST_F(ReportTest, SilentModeIsAViewOfNewSilentMode) {
    TqorEngineOptions* options = report->EngineOptions();
    options->SetSilentMode(true);
    EXPECT_EQ(options->NewSilentMode(), simSilent);
    options->SetNewSilentMode(simReThrow);
    EXPECT_FALSE(options->SilentMode());
    options->SetSilentMode(false);
    EXPECT_EQ(options->NewSilentMode(), simMessageBoxes);
}

// With Info set, Clear keeps the author and the description but still empties the name and the
// password. Once Info is false, the author is cleared as well.
TEST_F(ReportTest, ReportOptionsClearInInfoModeKeepsTheDescription) {
    TqorReportOptions* options = report->ReportOptions();
    options->Author = "Ann";
    options->Description()->SetText("About");
    options->Name = "Sales";
    options->Password = "secret";
    options->Info = true;
    options->Clear();
    EXPECT_EQ(options->Author, "Ann");
    EXPECT_EQ(options->Description()->Count(), 1);
    EXPECT_TRUE(options->Name.isEmpty());
    EXPECT_TRUE(options->Password.isEmpty());
    options->Info = false;
    options->Clear();
    EXPECT_TRUE(options->Author.isEmpty());
}

TEST_F(ReportTest, ErrorListIsSortedAndKeepsEachMessageOnce) {
    // Adding "b", "a", "b" leaves "a", "b": the list sorts its lines and drops the repeated
    // message.
    for (const char* line : {"b", "a", "b"})
        report->Errors()->Add(line);
    EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"a", "b"}));
}

TEST_F(ReportTest, CommonErrorHandlerFollowsTheSilentMode) {
    // The headless scope records message requests instead of showing them, so the test can count
    // them.
    HeadlessInteractionScope interaction;
    report->EngineOptions()->SetNewSilentMode(simMessageBoxes);
    qorCommonErrorHandler(report.get(), "shown");
    ASSERT_EQ(interaction->Requests().size(), 1u);
    EXPECT_EQ(interaction->Requests()[0].Message.Text, "shown");
    EXPECT_EQ(interaction->Requests()[0].Message.Type, mtError);

    report->EngineOptions()->SetNewSilentMode(simSilent);
    qorCommonErrorHandler(report.get(), "quiet");
    // Silent mode adds no request; the count stays at the one from simMessageBoxes.
    EXPECT_EQ(interaction->Requests().size(), 1u);

    report->EngineOptions()->SetNewSilentMode(simReThrow);
    try {
        qorCommonErrorHandler(report.get(), "raised");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "raised");
    }
    // Rethrow mode raises the text itself and shows nothing, so the count is still one.
    EXPECT_EQ(interaction->Requests().size(), 1u);
}

// Answers the password prompt with `answer`, or cancels it.
class PasswordAnswer {
public:
    // Installs a modal-form hook that counts each prompt. It types the given answer and clicks OK,
    // or clicks Cancel when no answer is given. The previous hook is kept so the destructor can
    // restore it, so instances must nest like scopes.
    explicit PasswordAnswer(std::optional<QString> answer)
        : FPrevious(qorSetModalFormHook([this, answer](TCommonCustomForm& form) {
              ++Prompts;
              // The cast relies on the password form being the only modal form shown while this
              // object is alive.
              auto& passwordForm = static_cast<TqorPasswordForm&>(form);
              if (answer) passwordForm.PasswordE->SetText(*answer);
              (answer ? passwordForm.OkB : passwordForm.CancelB)->Click();
          })) {}
    ~PasswordAnswer() { qorSetModalFormHook(FPrevious); }
    int Prompts = 0;

private:
    // The hook that was active before this object; it is put back on destruction.
    TqorModalFormHook FPrevious;
};

TEST_F(ReportTest, CheckPasswordAsksOnlyForAnUnknownPassword) {
    // Silent mode stops a refused password from raising, so the refusals below can be checked
    // through the error list.
    report->EngineOptions()->SetNewSilentMode(simSilent);
    TqorReportOptions* options = report->ReportOptions();
    {
        PasswordAnswer answer(QString("wrong"));
        options->Password.clear();
        // An empty password needs no check. After that, a matching HiddenPassword or PrevPassword
        // passes without any prompt.
        EXPECT_TRUE(options->CheckPassword());
        options->Password = "secret";
        options->HiddenPassword = "secret";
        EXPECT_TRUE(options->CheckPassword());
        options->HiddenPassword.clear();
        options->PrevPassword = "secret";
        EXPECT_TRUE(options->CheckPassword());
        EXPECT_EQ(answer.Prompts, 0);
    }
    options->PrevPassword.clear();
    {
        PasswordAnswer answer(QString("secret"));
        // With no known password the user is asked once. The accepted answer is kept in
        // PrevPassword, so the next check would not ask again.
        EXPECT_TRUE(options->CheckPassword());
        EXPECT_EQ(answer.Prompts, 1);
        EXPECT_EQ(options->PrevPassword, "secret");
    }
    options->PrevPassword.clear();
    // Two kinds of refusal: a wrong answer, and an empty optional, which makes the hook click
    // Cancel.
    for (const std::optional<QString>& refusal :
         {std::optional<QString>("wrong"), std::optional<QString>()}) {
        // The error list drops repeated messages. Without clearing it here, an "Invalid password"
        // left from the first pass would hide a missing one in the second.
        report->Errors()->Clear();
        PasswordAnswer answer(refusal);
        EXPECT_FALSE(options->CheckPassword());
        EXPECT_EQ(answer.Prompts, 1);
        EXPECT_EQ(report->Errors()->ToStringList(), QStringList({"Invalid password"}));
    }
}

// In thread-safe mode no dialog is shown. An unknown password fails at once, and only a matching
// HiddenPassword passes.
TEST_F(ReportTest, ThreadSafeReportRefusesAnUnknownPasswordWithoutAsking) {
    report->EngineOptions()->SetNewSilentMode(simSilent);
    report->EngineOptions()->SetEnableThreadSafe(true);
    PasswordAnswer answer(QString("secret"));
    report->ReportOptions()->Password = "secret";
    EXPECT_FALSE(report->ReportOptions()->CheckPassword());
    EXPECT_EQ(answer.Prompts, 0);
    report->ReportOptions()->HiddenPassword = "secret";
    EXPECT_TRUE(report->ReportOptions()->CheckPassword());
}

// The cache keeps one compiled expression per text. Text that repeats exactly reuses its entry, so
// the count stays at 1.
TEST_F(ReportTest, CalcCompilesEachExpressionOnce) {
    EXPECT_EQ(report->Calc("1+2"), Variant(3));
    EXPECT_EQ(report->ExpressionCache()->Count(), 1);
    EXPECT_EQ(report->Calc("1+2"), Variant(3));
    EXPECT_EQ(report->ExpressionCache()->Count(), 1);
    // Letter case alone makes no new expression, unless asked to.
    EXPECT_EQ(report->Calc("Abs(-2)"), Variant(2));
    EXPECT_EQ(report->Calc("ABS(-2)"), Variant(2));
    // Two spellings that differ only in letter case share one entry, so the count is 2, not 3.
    // With case sensitivity on, "aBS(-2)" adds a third.
    EXPECT_EQ(report->ExpressionCache()->Count(), 2);
    report->SetCaseSensitiveExpressions(true);
    EXPECT_EQ(report->Calc("aBS(-2)"), Variant(2));
    EXPECT_EQ(report->ExpressionCache()->Count(), 3);
}

TEST_F(ReportTest, CalcInEveryLanguage) {
    for (const char* language : {"ZidadoZurivo", "Z++Ozerer", "DirazOzirez", "JScript"}) {
        // The cache is cleared before each language switch, so "2*3" is compiled again under that
        // language rather than reused from the last one.
        report->ExpressionCache()->Clear();
        report->ExpressionCache()->SetScriptLanguage(language);
        EXPECT_EQ(report->Calc("2*3"), Variant(6)) << language;
    }
}

TEST_F(ReportTest, ExpressionErrorsAreReportedAndNotCached) {
    // The current object's name prefixes the message, giving "Memo1: Error in expression '1+':
    // ..." in both the exception and the error list.
    report->CurObject = "Memo1";
    try {
        report->Calc("1+");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith("Memo1: Error in expression '1+': ")) << e.Message().toStdString();
        ASSERT_EQ(report->Errors()->Count(), 1);
        EXPECT_EQ(report->Errors()->Strings(0), e.Message());
    }
    // A failed compile leaves nothing in the cache, so the same text is compiled again next time.
    EXPECT_EQ(report->ExpressionCache()->Count(), 0);
    // The silent form raises its own text and adds nothing.
    report->Errors()->Clear();
    try {
        report->CalcSilent("1+");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // CalcSilent raises a message with its own text and no object prefix, and adds nothing to
        // the error list.
        EXPECT_TRUE(e.Message().startsWith("clErrorInExpError in expression '1+'"))
            << e.Message().toStdString();
    }
    EXPECT_EQ(report->Errors()->Count(), 0);
    // A later good expression is not disturbed by the failed one.
    EXPECT_EQ(report->Calc("4"), Variant(4));
}

// A long chain of operators nests its operator tree as deep as the chain is long, and
// brackets and calls nest the text itself: an expression error, where the chain once
// overflowed the stack.
TEST_F(ReportTest, AnExpressionNestedTooDeeplyIsAnError) {
    report->CurObject = "Memo1";
    // Wraps middle in count copies of open and close. For example, nested("(", "1", ")", 2) gives
    // "((1))".
    const auto nested = [](const QString& open, const QString& middle, const QString& close, int count) {
        return open.repeated(count) + middle + close.repeated(count);
    };
    // Each case pairs a deep text that must fail with a shallow one of the same shape that must
    // still evaluate. 299 "1+" followed by "1" sums 300 ones, giving 300.
    const struct {
        const char* Name;
        QString Deep;
        QString Shallow;
        Variant Value;
    } cases[] = {
        {"a chain of additions", QStringLiteral("1+").repeated(20000) + u'1',
         QStringLiteral("1+").repeated(299) + u'1', 300},
        {"brackets", nested("(", "1", ")", 100000), nested("(", "1", ")", 50), 1},
        {"calls", nested("Abs(", "-1", ")", 100000), nested("Abs(", "-1", ")", 20), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        report->Errors()->Clear();
        try {
            report->Calc(c.Deep);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            // Only the start and end of the message are compared, so the test does not depend on
            // how much of the very long text the message quotes.
            EXPECT_TRUE(e.Message().startsWith("Memo1: Error in expression '" + c.Deep.left(20)))
                << e.Message().left(80).toStdString();
            EXPECT_TRUE(e.Message().endsWith("': Program is nested too deeply"))
                << e.Message().right(80).toStdString();
            EXPECT_EQ(report->Errors()->Count(), 1);
        }
        // A shallow expression right after the failure still evaluates, so the depth count is not
        // left raised by the failed one.
        EXPECT_EQ(report->Calc(c.Shallow), c.Value);
    }
}

TEST_F(ReportTest, DivisionByZeroIsAnErrorUnlessIgnored) {
    EXPECT_THROW(report->Calc("1/0"), Exception);
    report->Errors()->Clear();
    report->EngineOptions()->SetIgnoreDevByZero(true);
    // With IgnoreDevByZero set, 1/0 gives Null instead of raising, and no error is recorded.
    EXPECT_TRUE(report->Calc("1/0").IsNull());
    EXPECT_EQ(report->Errors()->Count(), 0);
}

// DoGetValue answers names from several sources. A report variable's text is evaluated ("2*3"
// gives 6), global variables come back as plain text, OnGetValue answers host names, and system
// names come from the preview pages and the engine.
TEST_F(ReportTest, NamesResolveWithoutCompiling) {
    report->Variables()->SetVariable("Expr", "2*3");
    report->Variables()->SetVariable("Lines", "a\r\nb");
    report->Variables()->SetVariable("Number", 7);
    qorGlobalVariables()->SetVariable("GlobalText", "2*3");
    qorGlobalVariables()->SetVariable("CopyName0", "Copy");
    report->OnGetValue = TqorGetValueEvent([](const QString& name, Variant& value) {
        if (name == "Host") value = 42;
    });
    // The cast relies on the fixture supplying fake preview pages, whose counters can be set
    // directly.
    auto* pages = static_cast<TFakePreviewPages*>(report->PreviewPages());
    // Page# comes out as CurPage plus one (2 gives 3), while Page reads LogicalPageNo (5).
    pages->CurPage = 2;
    pages->LogicalPageNo = 5;
    report->Engine()->TotalPages = 9;
    report->Engine()->CurLine = 4;

    const struct {
        const char* Name;
        Variant Expected;
    } cases[] = {{"Expr", 6},  {"Lines", "a\r\nb"},  {"Number", 7}, {"GlobalText", "2*3"},
                 {"Host", 42}, {"Page#", 3},         {"Page", 5},   {"TotalPages#", 9},
                 {"Line", 4},  {"CopyName#", "Copy"}};
    for (const auto& c : cases) {
        Variant value;
        EXPECT_TRUE(report->DoGetValue(c.Name, value)) << c.Name;
        EXPECT_EQ(value, c.Expected) << c.Name;
    }
    Variant value;
    // An unknown name returns false and leaves the value Null.
    EXPECT_FALSE(report->DoGetValue("Nothing", value));
    EXPECT_TRUE(value.IsNull());
    EXPECT_EQ(report->ExpressionCache()->Count(), 1); // only the text of Expr was compiled
    // Global variables outlive the report, so they are cleared to keep later tests unaffected.
    qorGlobalVariables()->Clear();
}

TEST_F(ReportTest, CircularVariablesEndInAnError) {
    // A and B refer to each other and Self refers to itself. Each expansion must end in an
    // exception instead of looping.
    report->Variables()->SetVariable("A", "B+1");
    report->Variables()->SetVariable("B", "A+1");
    report->Variables()->SetVariable("Self", "Self");
    EXPECT_THROW(report->Calc("A"), Exception);
    EXPECT_THROW(report->Calc("Self"), Exception);
    // The guard is released: a sound variable still evaluates.
    report->Variables()->SetVariable("A", "1");
    EXPECT_EQ(report->Calc("A"), Variant(1));
}

// Stored variables that each name the next expand one inside the other: a long chain is an
// error, where it once overflowed the stack.
TEST_F(ReportTest, AChainOfVariablesTooLongIsAnError) {
    // Builds a variables file of 5001 items. V0 to V4999 each name the next one, and V5000 holds
    // 1.
    QByteArray file = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><variables>";
    for (int i = 0; i < 5000; ++i)
        file += QStringLiteral("<item Name=\"V%1\" Value=\"V%2\"/>").arg(i).arg(i + 1).toUtf8();
    file += "<item Name=\"V5000\" Value=\"1\"/></variables>";
    TBytesStream stream(file);
    report->Variables()->LoadFromStream(stream);
    report->CurObject = "Memo1";
    try {
        report->Calc("V0");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // Expansion stops when the chain is 1000 deep. The message names V1000, the variable at
        // which the limit was passed.
        EXPECT_EQ(e.Message(), "Memo1: Variables are nested more than 1000 levels deep: V1000");
        EXPECT_EQ(report->Errors()->ToStringList(), QStringList{e.Message()});
    }
    // Every expansion was taken back: the rest of the chain evaluates.
    EXPECT_EQ(report->Calc("V4500"), Variant(1));
}

TEST_F(ReportTest, ScriptVariablesValueAndSelf) {
    // Value and Self are read through script variables of those names; until they exist, reads
    // give Null.
    EXPECT_TRUE(report->LocalValue().IsNull());
    report->SetLocalValue(5); // nothing to write to yet
    report->Script()->AddVariable("Value", "Variant", Null());
    report->Script()->AddVariable("Self", "TqorView", Null());
    report->SetLocalValue(5);
    EXPECT_EQ(report->LocalValue(), Variant(5));
    // The expression sees the value just written into the script variable Value.
    EXPECT_EQ(report->Calc("Value + 1"), Variant(6));
    auto* shape = Construct<TqorShapeView>(Construct<TqorDataPage>(report.get()));
    report->SetSelfValue(shape);
    EXPECT_EQ(report->SelfValue(), shape);
    // Once the script drops them, nothing stale is used.
    report->Script()->Clear();
    // Once Script()->Clear has removed the variables, reads give Null and nullptr instead of stale
    // values.
    EXPECT_TRUE(report->LocalValue().IsNull());
    EXPECT_EQ(report->SelfValue(), nullptr);
}

TEST_F(ReportTest, PreviewFollowsTheReport) {
    auto* preview = Construct<TFakePreview>();
    report->SetPreview(preview);
    // SetPreview initialises the preview once and hands it both the report and its preview pages.
    EXPECT_EQ(preview->Inits, 1);
    EXPECT_EQ(preview->Report, report.get());
    EXPECT_EQ(preview->PreviewPages, report->PreviewPages());
    FreeObject(preview);
    // Freeing the preview clears the report's pointer to it, so no dangling preview remains.
    EXPECT_EQ(report->Preview(), nullptr);
}

TEST_F(ReportTest, DestroyingAReportDetachesItsPreviewAndDesigner) {
    // The smart pointers keep the preview and the designer alive after report.reset(), so their
    // back pointers can still be checked.
    TObjectPtr<TFakePreview> preview(Construct<TFakePreview>());
    TObjectPtr<TFakeDesigner> designer(Construct<TFakeDesigner>(nullptr, report.get(), false));
    report->SetPreview(preview.get());
    report->Designer = designer.get();
    report.reset();
    EXPECT_EQ(preview->Report, nullptr);
    EXPECT_EQ(preview->PreviewPages, nullptr);
    EXPECT_EQ(designer->Report, nullptr);
}

TEST_F(ReportTest, DesignerMarksTheReportModifiedOnlyWhenSet) {
    TObjectPtr<TFakeDesigner> designer(Construct<TFakeDesigner>(nullptr, report.get(), false));
    // Clearing the designer's modified flag does not change the report. Only true is passed on to
    // it.
    designer->SetModified(false);
    EXPECT_FALSE(report->Modified);
    designer->SetModified(true);
    EXPECT_TRUE(report->Modified);
}

TEST_F(ReportTest, TerminatedStopsTheScript) {
    // Terminating the report also sets the script's Terminated flag, so running script code can
    // see the stop.
    report->SetTerminated(true);
    EXPECT_TRUE(report->Terminated());
    EXPECT_TRUE(report->Script()->Terminated);
    report->Engine()->StopReport();
    // After StopReport, clearing the flag lets the report run again.
    report->SetTerminated(false);
    EXPECT_FALSE(report->Terminated());
}

TEST_F(ReportTest, ComponentStreamWithoutStoreInDFMHoldsNoChildren) {
    Construct<TqorDataPage>(report.get());
    int handed = 0;
    // By default the report hands its one page to the component stream. With StoreInDFM off it
    // hands none.
    report->GetChildren([&](TComponent*) { ++handed; }, report.get());
    EXPECT_EQ(handed, 1);
    report->SetStoreInDFM(false);
    handed = 0;
    report->GetChildren([&](TComponent*) { ++handed; }, report.get());
    EXPECT_EQ(handed, 0);
}

TEST_F(ReportTest, SettingsFileLivesInTheConfigurationFolder) {
    // Test mode points the config location at a test folder, so the real settings are not touched.
    QStandardPaths::setTestModeEnabled(true);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Backslashes become slashes and ".ini" is added when no extension is given. Parent-folder
    // steps are dropped, so "..\\..\\etc\\x.cfg" stays inside the config folder. An absolute path
    // is kept as it is, and an empty name becomes "qor.ini".
    EXPECT_EQ(qorIniFilePath("\\Software\\Qorbis Labs"), config + "/Software/Qorbis Labs.ini");
    EXPECT_EQ(qorIniFilePath("..\\..\\etc\\x.cfg"), config + "/etc/x.cfg");
    EXPECT_EQ(qorIniFilePath("/tmp/settings.ini"), "/tmp/settings.ini");
    EXPECT_EQ(qorIniFilePath(""), config + "/qor.ini");
}

TEST_F(ReportTest, ScriptEventsRunWhileTheEngineRuns) {
    report->Script()->SetLines(
        QStringList{"var Seen: Integer;", "procedure Event(Sender: Variant);", "begin Seen := Seen + 1; end;",
                    "procedure Change(var A: Variant);", "begin A := 'changed'; end;", "begin end."});
    // Event counts its calls in Seen, and Change writes back through its var parameter.
    ASSERT_TRUE(report->Script()->Compile()) << report->Script()->ErrorMsg().toStdString();
    const auto seen = [&] { return report->Script()->GetVariable("Seen").AsInteger(); };
    auto* shape = Construct<TqorShapeView>(Construct<TqorDataPage>(report.get()));
    shape->OnBeforePrint = "Event";
    int hostCalls = 0;
    report->OnBeforePrint = TqorBeforePrintEvent([&](TqorReportComponent* c) { hostCalls += c == shape; });

    // While the engine is not running, neither the named script event nor the shape's
    // OnBeforePrint script runs. The host's OnBeforePrint still fires once.
    report->DoNotifyEvent(shape, "Event");
    report->DoBeforePrint(shape);
    EXPECT_EQ(seen(), 0); // the engine is not running
    EXPECT_EQ(hostCalls, 1);
    // The third argument forces the call while the engine is idle, so Seen becomes 1. An empty
    // event name calls nothing.
    report->DoNotifyEvent(shape, "Event", true);
    report->DoNotifyEvent(shape, "", true);
    EXPECT_EQ(seen(), 1);
    report->Engine()->Running = true;
    // With the engine running, DoBeforePrint also runs the shape's script handler, so Seen becomes
    // 2.
    report->DoBeforePrint(shape);
    EXPECT_EQ(seen(), 2);

    // The parameters travel as a variant array, and the script's assignment to its var parameter
    // is written back into element 0.
    Variant params = VarArrayOf({Variant("old")});
    report->DoParamEvent("Change", params);
    EXPECT_EQ(VarArrayGet(params, {0}), Variant("changed"));
}

TEST_F(ReportTest, UserFunctionsReachTheHost) {
    // The handler gets the function's name and its argument array, and its return value becomes
    // the call's result.
    report->OnUserFunction = [](const QString& name, Variant& params) -> Variant {
        return name + ":" + VarToStr(VarArrayGet(params, {0}));
    };
    report->AddFunction("function Twice(X: Integer): String", "Mine", "Doubles");
    // Written as "Twice", the name reaches the handler as "TWICE", so the handler receives the
    // name in upper case.
    EXPECT_EQ(report->Calc("Twice(4)"), Variant("TWICE:4"));
}

} // namespace
