// The report classes binding: scripts in the four languages walking and changing a report, the
// members the binding adds, the wide-string list's files, and the calls refused while a report
// runs.
#include "test_report_doubles.h"

#include "common/ScriptRun.h"

#include "foundation/qorUnicodeUtils.h"
#include "platform/Files.h"
#include "report/qorClassRTTI.h"
#include "report/qorClass_page.h"
#include "script/vuk_idialogsrtti.h"
#include "script/vuk_iformsrtti.h"
#include "script/vuk_iinterpreter.h"
#include "script/vuk_iinterpreter_classes.h"

#include <QTemporaryDir>

namespace {

// An engine, store and outline that record what scripts ask of them.
class TRecordingOutline : public TPublished<TRecordingOutline, TFakeOutline> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingOutline"); }
    using TPublished::TPublished;
    // Each item records its text and top joined by @, so the test can check the position the
    // outline received.
    void AddItem(const QString& text, int top) override {
        Items << QStringLiteral("%1@%2").arg(text).arg(top);
    }
    void LevelRoot() override { Items << QStringLiteral("root"); }
    QStringList Items;
};

class TRecordingPages : public TPublished<TRecordingPages, TFakePreviewPages> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingPages"); }
    // Every pages object the factory builds gets a recording outline, which scripts reach as
    // Outline.
    explicit TRecordingPages(TqorReport* report) : TPublished(report) {
        SetOutline(Construct<TRecordingOutline>(this));
    }
    void AddAnchor(const QString& text) override { Anchors << text; }
    // The page number is the anchor's index plus 7, so the second anchor gives 8 and an unknown
    // one gives 6.
    int GetAnchorPage(const QString& text) override { return Anchors.indexOf(text) + 7; }
    QStringList Anchors;
};

class TRecordingEngine : public TPublished<TRecordingEngine, TFakeEngine> {
public:
    static void DeclareClass(TDeclare& c) { c.Name("TRecordingEngine"); }
    using TPublished::TPublished;
    void NewPage() override { Calls << QStringLiteral("NewPage"); }
    void ShowBand(TqorBand* band) override { Calls << QStringLiteral("ShowBand ") + band->Name(); }
    // A fixed value lets the test see that the script's result came from this engine.
    long double FreeSpace() override { return 123.5; }
    QStringList Calls;
};

class ClassRTTITest : public ReportObjectTest {
protected:
    // The binding is registered once for the whole suite, after the base suite set-up.
    static void SetUpTestSuite() {
        ReportObjectTest::SetUpTestSuite();
        qorClassRTTIInitialize();
    }
    void SetUp() override {
        // Both factories are replaced before NewReport, so the report builds its engine and
        // preview pages as recording doubles; the originals are kept for TearDown.
        savedEngine = qorEngineFactory;
        savedPages = qorPreviewPagesFactory;
        qorEngineFactory = [](TqorReport* r) -> TqorCustomEngine* { return Construct<TRecordingEngine>(r); };
        qorPreviewPagesFactory = [](TqorReport* r) -> TqorCustomPreviewPages* {
            return Construct<TRecordingPages>(r);
        };
        NewReport();
    }
    void TearDown() override {
        // The report is released first, then the factories are put back so later suites build
        // ordinary engines and pages.
        report.reset();
        qorEngineFactory = savedEngine;
        qorPreviewPagesFactory = savedPages;
    }

    // A report with a page, two bands, two text objects and a line.
    void NewReport() {
        // The base SetUp, not this class's, replaces the report with a fresh one while the
        // recording factories stay installed; the walk test relies on this to start over once per
        // language.
        ReportObjectTest::SetUp();
        report->EngineOptions()->SetNewSilentMode(simSilent);
        // Linking the engine to the report's pages lets Engine.AddAnchor land in the recording
        // pages.
        report->Engine()->PreviewPages = report->PreviewPages();
        page = Construct<TqorReportPage>(report.get());
        page->SetName("Page1");
        band = Construct<TqorMasterData>(page);
        band->SetName("Band1");
        other = Construct<TqorPageHeader>(page);
        other->SetName("Band2");
        for (const char* name : {"Memo1", "Memo2"}) {
            auto* memo = Construct<TqorMemoView>(band);
            memo->SetName(name);
            memo->SetText("old");
        }
        Construct<TqorLineView>(band)->SetName("Line1");
    }

    // Runs `text` in the report's own script, which sees the report, its engine and outline and
    // its objects by name; the error message, empty on success.
    std::string Run(const QString& text, const QString& language = QStringLiteral("ZidadoZurivo")) {
        TvukScript* script = report->Script();
        // Clearing first drops the classes, objects and text left by an earlier Run.
        script->Clear();
        // The doubles are registered under the base class names, so scripts see Engine and Outline
        // with the members of those types.
        script->AddClass(TRecordingEngine::StaticClass(), QStringLiteral("TqorCustomEngine"));
        script->AddClass(TRecordingOutline::StaticClass(), QStringLiteral("TqorCustomOutline"));
        script->AddObject(QStringLiteral("Report"), report.get());
        script->AddObject(QStringLiteral("Engine"), report->Engine());
        script->AddObject(QStringLiteral("Outline"), report->PreviewPages()->Outline());
        // Each object is added by its name, which is why scripts can write Memo1 or Band2
        // directly; objects created after this call are not reachable by name.
        for (TqorComponent* c : report->AllObjects())
            script->AddObject(c->Name(), c);
        return qortest::RunScript(*script, text, language);
    }
    Variant Value(const char* name) { return report->Script()->GetVariable(QString::fromLatin1(name)); }
    TqorMemoView* Memo(const char* name) { return ObjectAs<TqorMemoView>(report->FindObject(name)); }
    // The cast holds because the factory installed in SetUp built the engine.
    TRecordingEngine* Engine() { return static_cast<TRecordingEngine*>(report->Engine()); }

    TqorEngineFactory savedEngine = nullptr;
    TqorPreviewPagesFactory savedPages = nullptr;
    TqorReportPage* page = nullptr;
    TqorBand* band = nullptr;
    TqorBand* other = nullptr;
};

// The same walk in each language: every text object gets a new text, alignment and position
// from the constants and enumerations; the count goes to a global variable, a date part to
// the report's variables.
struct TWalk {
    const char* Language;
    const char* Text;
};
// Each script counts from index 0 over the same six objects, so Memo1 sits at 2 and Memo2 at 3,
// which sets their Left values checked below.
const TWalk Walks[] = {
    {"ZidadoZurivo",
     "var i: Integer; c: TqorComponent; m: TqorMemoView;\n"
     "begin\n"
     "  for i := 0 to Report.AllObjects.Count - 1 do begin\n"
     "    c := TqorComponent(Report.AllObjects[i]);\n"
     "    if c is TqorMemoView then begin\n"
     "      m := TqorMemoView(c); m.Text := 'Seen ' + m.Name; m.HAlign := haCenter; m.Left := qo1cm * i;\n"
     "    end;\n"
     "  end;\n"
     "  qorGlobalVariables['Walked'] := Report.AllObjects.Count;\n"
     "  Report.Variables['Year'] := YearOf(EncodeDate(2012, 3, 4));\n"
     "end."},
    {"Z++Ozerer",
     "int i; TqorComponent c; TqorMemoView m;\n"
     "{\n"
     "  for (i = 0; i < Report.AllObjects.Count; i++) {\n"
     "    c = TqorComponent(Report.AllObjects[i]);\n"
     "    if (c is TqorMemoView) { m = TqorMemoView(c); m.Text = \"Seen \" + m.Name; m.HAlign = haCenter; "
     "m.Left = qo1cm * i; }\n"
     "  }\n"
     "  qorGlobalVariables[\"Walked\"] = Report.AllObjects.Count;\n"
     "  Report.Variables[\"Year\"] = YearOf(EncodeDate(2012, 3, 4));\n"
     "}"},
    {"DirazOzirez",
     "dim i, c as TqorComponent, m as TqorMemoView\n"
     "for i = 0 to Report.AllObjects.Count - 1\n"
     "  c = TqorComponent(Report.AllObjects[i])\n"
     "  if c is TqorMemoView then\n"
     "    m = TqorMemoView(c) : m.Text = \"Seen \" & m.Name : m.HAlign = haCenter : m.Left = qo1cm * i\n"
     "  end if\n"
     "next\n"
     "qorGlobalVariables[\"Walked\"] = Report.AllObjects.Count\n"
     "Report.Variables[\"Year\"] = YearOf(EncodeDate(2012, 3, 4))"},
    {"JScript", "var i, c, m;\n"
                "for (i = 0; i < Report.AllObjects.Count; i++) {\n"
                "  c = Report.AllObjects[i];\n"
                "  if (c is TqorMemoView) { m = c; m.Text = \"Seen \" + m.Name; "
                "m.HAlign = haCenter; m.Left = qo1cm * i; }\n"
                "}\n"
                "qorGlobalVariables[\"Walked\"] = Report.AllObjects.Count;\n"
                "Report.Variables[\"Year\"] = YearOf(EncodeDate(2012, 3, 4));"},
};

TEST_F(ClassRTTITest, AScriptInEveryLanguageWalksTheReportAndChangesIt) {
    for (const TWalk& walk : Walks) {
        SCOPED_TRACE(walk.Language);
        // A fresh report per language keeps one script's changes from leaking into the next.
        NewReport();
        // Global variables outlive the report, so they are cleared as well.
        qorGlobalVariables()->Clear();
        ASSERT_EQ(Run(QString::fromUtf8(walk.Text), QString::fromLatin1(walk.Language)), "");
        // AllObjects: Page1, Band1, Memo1, Memo2, Line1, Band2.
        EXPECT_EQ(Memo("Memo1")->Text().trimmed(), "Seen Memo1");
        // Text is trimmed because a memo's text carries a line ending after each line.
        EXPECT_EQ(Memo("Memo2")->Text().trimmed(), "Seen Memo2");
        EXPECT_EQ(Memo("Memo2")->HAlign(), haCenter);
        // The expected values take qo1cm as 37.7953, times each memo's loop index.
        EXPECT_NEAR(double(Memo("Memo1")->Left()), 2 * 37.7953, 1e-4);
        EXPECT_NEAR(double(Memo("Memo2")->Left()), 3 * 37.7953, 1e-4);
        // Walked counts all six objects, not only the memos.
        EXPECT_EQ(qorGlobalVariables()->GetVariable("Walked"), Variant(6));
        EXPECT_EQ(report->Variables()->GetVariable("Year"), Variant(2012));
    }
}

TEST_F(ClassRTTITest, ObjectsTreeGeometryAndText) {
    ASSERT_EQ(Run("var list: TWideStrings; v: TqorVariables;\n"
                  "begin\n"
                  "  v := Report.Variables;\n"
                  "  Memo1.Lines.Clear; Memo1.Lines.Add('one'); Memo1.Lines.Add('two');\n"
                  "  list := TWideStrings.Create; list.Text := 'a' + #13#10 + 'b' + #13#10 + 'c';\n"
                  "  Memo2.Lines := list; list.Add('d'); list.Free;\n"
                  "  Memo2.SetBounds(10, 20, 30, 40);\n"
                  "  Line1.Parent := Band2;\n"
                  "  v['Counts'] := IntToStr(Band1.Objects.Count) + '/' + IntToStr(Band2.Objects.Count);\n"
                  "  v['Found'] := Report.FindObject('memo2') = Memo2;\n"
                  "  v['OnPage'] := Memo1.Page = Page1;\n"
                  "  v['Abs'] := Memo2.AbsLeft;\n"
                  "  v['Missing'] := Report.FindObject('Nothing') = nil;\n"
                  "  v['Text'] := Memo1.Text;\n"
                  "end."),
              "");
    // Assigning a list to Lines copies it: 'd', added afterwards, never reaches Memo2, and freeing
    // the list leaves the memo's lines intact.
    EXPECT_EQ(Memo("Memo1")->Lines()->ToStringList(), (QStringList{"one", "two"}));
    EXPECT_EQ(Memo("Memo2")->Lines()->ToStringList(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(double(Memo("Memo2")->Width()), 30);
    // Setting Parent from the script moved Line1 to Band2, which is why the counts read 2/1.
    EXPECT_EQ(report->FindObject("Line1")->Parent(), other);
    const TqorVariables* v = report->Variables();
    EXPECT_EQ(v->GetVariable("Counts"), Variant(QStringLiteral("2/1")));
    // FindObject found 'memo2' regardless of case.
    EXPECT_EQ(v->GetVariable("Found"), Variant(true));
    EXPECT_EQ(v->GetVariable("OnPage"), Variant(true));
    EXPECT_EQ(v->GetVariable("Abs").AsDouble(), double(Memo("Memo2")->AbsLeft()));
    EXPECT_EQ(v->GetVariable("Missing"), Variant(true));
    // Text joins the lines, each followed by CR LF.
    EXPECT_EQ(v->GetVariable("Text"), Variant(QStringLiteral("one\r\ntwo\r\n")));
}

TEST_F(ClassRTTITest, ReportVariablesStylesAndFunctions) {
    ASSERT_EQ(
        Run("var vars: TqorVariables; arr: TqorArray; s: TqorStyleItem;\n"
            "    total, three, day, month, year, tree, tools: Variant;\n"
            "begin\n"
            "  vars := TqorVariables.Create; vars['A'] := 5; Report.Variables['Copied'] := vars['a']; "
            "vars.Free;\n"
            "  arr := TqorArray.Create; arr[7] := 'seven'; Report.Variables['Keyed'] := arr['7']; arr.Free;\n"
            "  s := Report.Styles.Add; s.Name := 'Bold';\n"
            "  Report.Styles[0] := nil;\n"
            "  Report.Variables['Style'] := Report.Styles.Find('bold').Name;\n"
            "  three := Report.Calc('1 + 2');\n"
            "  total := SUM(1);\n"
            "  day := DayOf(EncodeDate(2012, 3, 4)); month := MonthOf(EncodeDate(2012, 3, 4));\n"
            "  year := YearOf(EncodeDate(2012, 3, 4));\n"
            "  tree := pbTree; tools := pbTools;\n"
            "end."),
        "");
    const TqorVariables* v = report->Variables();
    // Variable names ignore case: 'A' was written and 'a' read.
    EXPECT_EQ(v->GetVariable("Copied"), Variant(5));
    // The array treats the key 7 and the text '7' as the same entry.
    EXPECT_EQ(v->GetVariable("Keyed"), Variant(QStringLiteral("seven")));
    // Assigning nil to Styles[0] leaves the style in place, so the list still holds one item and
    // Find, ignoring case, returns it.
    ASSERT_EQ(report->Styles()->Count(), 1);
    EXPECT_EQ(v->GetVariable("Style"), Variant(QStringLiteral("Bold")));
    EXPECT_EQ(Value("three"), Variant(3));
    // SUM called straight from the script, outside any band, gives 0.
    EXPECT_EQ(Value("total"), Variant(0));
    EXPECT_EQ(Value("day"), Variant(4));
    EXPECT_EQ(Value("month"), Variant(3));
    EXPECT_EQ(Value("year"), Variant(2012));
    // The bits of the preview's own buttons.
    EXPECT_EQ(Value("tree"), Variant(1 << pbOutline));
    EXPECT_EQ(Value("tools"), Variant(1 << pbTools));
}

TEST_F(ClassRTTITest, CalcFromAScriptRaisesWithoutAddingToTheErrors) {
    // A syntax error in Calc reaches the script as an error, so Run returns a message, yet the
    // report's error list stays empty.
    EXPECT_NE(Run("var x: Variant; begin x := Report.Calc('1 +') end."), "");
    EXPECT_EQ(report->Errors()->Count(), 0);
}

TEST_F(ClassRTTITest, EngineAndOutlineReachTheRunningEngine) {
    // CurY is set before the run because the outline item takes the engine's position as its top.
    Engine()->CurY = 12.5;
    ASSERT_EQ(Run("var p: Integer; free: Extended;\n"
                  "begin\n"
                  "  Engine.AddAnchor('first'); Engine.AddAnchor('second');\n"
                  "  p := Engine.GetAnchorPage('second');\n"
                  "  Engine.NewPage; Engine.ShowBand(Band2); free := Engine.FreeSpace;\n"
                  "  Outline.AddItem('Chapter'); Outline.LevelRoot;\n"
                  "  Engine.StopReport;\n"
                  "end."),
              "");
    auto* pages = static_cast<TRecordingPages*>(report->PreviewPages());
    EXPECT_EQ(pages->Anchors, (QStringList{"first", "second"}));
    EXPECT_EQ(Value("p"), Variant(8));
    EXPECT_EQ(Engine()->Calls, (QStringList{"NewPage", "ShowBand Band2"}));
    EXPECT_EQ(Value("free").AsDouble(), 123.5);
    // The engine's position, rounded halves to even.
    EXPECT_EQ(static_cast<TRecordingOutline*>(pages->Outline())->Items, (QStringList{"Chapter@12", "root"}));
    // StopReport marks the report as terminated.
    EXPECT_TRUE(report->Terminated());
}

// The path travels through a report variable, so the script text needs no escaping; the host
// script has only the base binding and the report.
TEST_F(ClassRTTITest, LoadingAMissingTemplateGivesFalseAndAClearedReport) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    report->Variables()->SetVariable("Path", dir.filePath("missing.qo3"));
    TObjectPtr<TvukScript> host(Construct<TvukScript>());
    host->AddRTTI();
    host->AddObject("Report", report.get());
    host->Lines()->SetText("var ok: Boolean; begin ok := Report.LoadFromFile(Report.Variables['Path']) end.");
    ASSERT_TRUE(host->Compile()) << host->ErrorMsg().toStdString();
    host->Execute();
    // LoadFromFile reports the failure as false instead of raising, and the report no longer holds
    // the Page1 it had.
    EXPECT_EQ(host->GetVariable("ok"), Variant(false));
    EXPECT_EQ(report->PagesCount(), 0);
}

// Loading, clearing or rebuilding a report under its running engine or script would free what
// the run uses: the script gets an error and the report stays as it is.
TEST_F(ClassRTTITest, DestructiveCallsWhileTheReportRunsRaise) {
    const char* calls[] = {"Report.Clear", "Report.LoadFromFile('x.qo3')", "Report.ShowReport", "Band1.Clear",
                           "Page1.LoadFromStream(nil)"};
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        TObjectPtr<TvukScript> host(Construct<TvukScript>());
        host->AddRTTI();
        host->AddObject("Report", report.get());
        host->AddObject("Band1", band);
        host->AddObject("Page1", page);
        // Each call runs in a host script of its own, compiled before Running is set, so only
        // execution meets the check.
        host->Lines()->SetText(QStringLiteral("begin %1 end.").arg(QLatin1String(call)));
        ASSERT_TRUE(host->Compile()) << host->ErrorMsg().toStdString();
        // Running is set straight on the engine before Execute and cleared right after the try, so
        // the next call and later tests start idle.
        Engine()->Running = true;
        try {
            host->Execute();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "The report is being prepared");
        }
        Engine()->Running = false;
        // All six objects are still there after each refused call.
        EXPECT_EQ(report->AllObjects().size(), 6);
    }
    // A memo holds no objects: clearing it stays allowed.
    Engine()->Running = true;
    EXPECT_EQ(Run("begin Memo1.Clear end."), "");
    Engine()->Running = false;
    // The report's own script, running, may not load over itself either.
    EXPECT_EQ(Run("begin Report.LoadFromFile('x.qo3') end."), "The report is being prepared");
}

TEST_F(ClassRTTITest, WideStringFilesAndStreamsReadBackWhatWasWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    report->Variables()->SetVariable("Path", dir.filePath("lines.txt"));
    report->Variables()->SetVariable("Wide", dir.filePath("wide.txt"));
    // A file another program wrote as UTF-16 with its mark.
    QByteArray wide("\xFF\xFE", 2);
    for (QChar c : QStringLiteral("Zürich\r\n€5\r\n"))
        wide.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    WriteFileBytes(dir.filePath("wide.txt"), wide);
    // A file round trip and a stream round trip must give back the same lines, and the
    // hand-written file must load with its characters intact.
    ASSERT_EQ(Run("var a, b: TWideStrings; s: TMemoryStream;\n"
                  "begin\n"
                  "  a := TWideStrings.Create; b := TWideStrings.Create; s := TMemoryStream.Create;\n"
                  "  a.Add('Grüße'); a.Add('€ 5');\n"
                  "  a.SaveToFile(Report.Variables['Path']); b.LoadFromFile(Report.Variables['Path']);\n"
                  "  Report.Variables['File'] := b.Text;\n"
                  "  a.SaveToStream(s); s.Position := 0; b.LoadFromStream(s);\n"
                  "  Report.Variables['Stream'] := b.Text;\n"
                  "  b.LoadFromFile(Report.Variables['Wide']); Report.Variables['Wide'] := b[0] + b[1];\n"
                  "  a.Free; b.Free; s.Free;\n"
                  "end."),
              "");
    // Text ends every line, the last included, with CR LF.
    EXPECT_EQ(report->Variables()->GetVariable("File"), Variant(QStringLiteral("Grüße\r\n€ 5\r\n")));
    EXPECT_EQ(report->Variables()->GetVariable("Stream"), Variant(QStringLiteral("Grüße\r\n€ 5\r\n")));
    // b[0] + b[1] joins the two lines without any line ending.
    EXPECT_EQ(report->Variables()->GetVariable("Wide"), Variant(QStringLiteral("Zürich€5")));
}

TEST_F(ClassRTTITest, TheModuleStandsBetweenTheFormsAndTheDialogsModules) {
    qorClassRTTIInitialize(); // a second start-up adds nothing
    const TvukRTTIModuleList& modules = *vukRTTIModules();
    QList<int> found;
    // Each module is looked up by identity; exactly three positions, each one after the last, show
    // the order forms, classes, dialogs with nothing between them.
    for (TvukRTTIModuleClass wanted : {vukFormsRTTI(), qorClassRTTI(), vukDialogsRTTI()})
        for (int i = 0; i < modules.Count(); ++i)
            if (modules[i] == wanted) found << i;
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[1], found[0] + 1);
    EXPECT_EQ(found[2], found[1] + 1);
}

// Registering the module straight into a bare script, without AddRTTI, leaves TWideStrings
// undefined, yet Lines keeps it as its type name.
TEST_F(ClassRTTITest, WithoutTheBaseClassesThereIsNoWideStringClass) {
    TObjectPtr<TvukScript> bare(Construct<TvukScript>());
    const auto module = qorClassRTTI()(bare.get());
    EXPECT_EQ(bare->FindClass("TWideStrings"), nullptr);
    TvukClassVariable* memo = bare->FindClass("TqorCustomMemoView");
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(memo->Find("Lines"), nullptr);
    EXPECT_EQ(memo->Find("Lines")->TypeName, "TWideStrings");
    EXPECT_NE(bare->FindClass("TqorReport"), nullptr);
    // The global variables and constants such as qo1in come with the module itself, not with the
    // base classes.
    EXPECT_NE(bare->Find("qorGlobalVariables"), nullptr);
    EXPECT_EQ(bare->GetVariable("qo1in"), Variant(96));
}

} // namespace
