// Chart bindings: scripts in the four languages add series to a chart object, fill and change
// them, and reach its bindings and the chart library's classes.
#include "chart_report_fixture.h"
#include "common/ScriptRun.h"
#include "objects/chart/ChartStandardSeries.h"
#include "objects/qorChartRTTI.h"
#include "objects/vuk_ichartrtti.h"
#include "script/vuk_iinterpreter.h"

namespace {

// Builds on the chart report fixture: its set-up runs first, then AddSales gets an empty list and
// the grouped report is built. Scripts reach the fixture's `chart` as Chart1, so a script's
// changes can be checked through `chart` afterwards.
class ChartRTTITest : public ChartReportTest {
protected:
    void SetUp() override {
        ChartReportTest::SetUp();
        AddSales({});
        BuildGroupedReport();
    }

    // Runs `text` in the report's script, which sees the report's objects by name; the error
    // message, empty on success.
    std::string Run(const QString& text, const QString& language) {
        TvukScript* script = report->Script();
        // Clear comes first so that objects registered by an earlier Run don't carry over; then
        // every object of the report is registered under its own name, which is how a script can
        // write Chart1.
        script->Clear();
        for (TqorComponent* c : report->AllObjects())
            script->AddObject(c->Name(), c);
        return qortest::RunScript(*script, text, language);
    }
};

// Language goes to Run as Latin-1 and Text as UTF-8.
struct TScript {
    const char* Language;
    const char* Text;
};

// The same work in each language: a bar series with two points of which the first is deleted,
// switched off and titled; its binding sorted descending by number; a line series filled and
// cleared; the chart's title; the counts written to the chart's tag.
const TScript Scripts[] = {
    {"ZidadoZurivo",
     "var s: TChartSeries; d: TqorSeriesData;\n"
     "begin\n"
     "  Chart1.AddSeries(csBar);\n"
     "  s := Chart1.Series[0];\n"
     "  s.Add(10, 'a', 0); s.Add(20, 'b', 0); s.Delete(0);\n"
     "  s.Active := False; s.Title := 'Sales';\n"
     "  d := Chart1.SeriesData; d[0].SortOrder := 2; d[0].DataType := dtFixedData;\n"
     "  Chart1.AddSeries(csLine); Chart1.Series[1].Add(1, 'x', 0); Chart1.Series[1].Clear;\n"
     "  Chart1.Chart.Title.Text := 'Title';\n"
     "  if (s.Count = 1) and (Chart1.SeriesCount = 2) and not s.Active then Chart1.TagStr := s.Title;\n"
     "end."},
    {"Z++Ozerer", "TChartSeries s; TqorSeriesData d;\n"
                  "{\n"
                  "  Chart1.AddSeries(csBar);\n"
                  "  s = Chart1.Series[0];\n"
                  "  s.Add(10, \"a\", 0); s.Add(20, \"b\", 0); s.Delete(0);\n"
                  "  s.Active = false; s.Title = \"Sales\";\n"
                  "  d = Chart1.SeriesData; d[0].SortOrder = 2; d[0].DataType = dtFixedData;\n"
                  "  Chart1.AddSeries(csLine); Chart1.Series[1].Add(1, \"x\", 0); Chart1.Series[1].Clear;\n"
                  "  Chart1.Chart.Title.Text = \"Title\";\n"
                  "  if ((s.Count == 1) && (Chart1.SeriesCount == 2) && !s.Active) Chart1.TagStr = s.Title;\n"
                  "}"},
    {"DirazOzirez", "dim s as TChartSeries, d as TqorSeriesData\n"
                    "Chart1.AddSeries(csBar)\n"
                    "s = Chart1.Series[0]\n"
                    "s.Add(10, \"a\", 0) : s.Add(20, \"b\", 0) : s.Delete(0)\n"
                    "s.Active = False : s.Title = \"Sales\"\n"
                    "d = Chart1.SeriesData : d[0].SortOrder = 2 : d[0].DataType = dtFixedData\n"
                    "Chart1.AddSeries(csLine) : Chart1.Series[1].Add(1, \"x\", 0) : Chart1.Series[1].Clear\n"
                    "Chart1.Chart.Title.Text = \"Title\"\n"
                    "if (s.Count = 1) and (Chart1.SeriesCount = 2) and not s.Active then\n"
                    "  Chart1.TagStr = s.Title\n"
                    "end if"},
    {"JScript", "var s, d;\n"
                "Chart1.AddSeries(csBar);\n"
                "s = Chart1.Series[0];\n"
                "s.Add(10, \"a\", 0); s.Add(20, \"b\", 0); s.Delete(0);\n"
                "s.Active = false; s.Title = \"Sales\";\n"
                "d = Chart1.SeriesData; d[0].SortOrder = 2; d[0].DataType = dtFixedData;\n"
                "Chart1.AddSeries(csLine); Chart1.Series[1].Add(1, \"x\", 0); Chart1.Series[1].Clear();\n"
                "Chart1.Chart.Title.Text = \"Title\";\n"
                "if ((s.Count == 1) && (Chart1.SeriesCount == 2) && !s.Active) Chart1.TagStr = s.Title;"},
};

// The four scripts share one fixture chart, so each pass first removes the series and the tag left
// by the previous language.
TEST_F(ChartRTTITest, AScriptInEveryLanguageBuildsAndFillsSeries) {
    for (const TScript& s : Scripts) {
        SCOPED_TRACE(s.Language);
        chart->ClearSeries();
        chart->SetTagStr(QString());
        // ASSERT rather than EXPECT: after a script error the series read below may not exist, and
        // indexing them would fail for the wrong reason.
        ASSERT_EQ(Run(QString::fromUtf8(s.Text), QString::fromLatin1(s.Language)), "");
        TCustomChart* c = chart->Chart();
        ASSERT_EQ(c->SeriesCount(), 2);
        // csBar must have produced a bar series; the result is checked against null before its
        // points are read.
        auto* bars = ObjectAs<TBarSeries>(c->Series(0));
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->Count(), 1);
        // Two points were added and the first deleted, so the one left is "b" with 20.
        EXPECT_EQ(bars->Label(0), u"b");
        EXPECT_DOUBLE_EQ(bars->YValues()->Value(0), 20);
        EXPECT_FALSE(bars->Active);
        EXPECT_EQ(bars->Title, u"Sales");
        EXPECT_EQ(c->Series(1)->Count(), 0);
        EXPECT_EQ(c->Title()->Text, u"Title");
        ASSERT_EQ(chart->SeriesData()->Count(), 2);
        // The scripts write SortOrder 2, which reads back as soDescending.
        EXPECT_EQ(chart->SeriesData()->Items(0)->SortOrder(), soDescending);
        EXPECT_EQ(chart->SeriesData()->Items(0)->DataType(), dtFixedData);
        // The scripts set the tag only when all three checks held, so "Sales" here proves that,
        // inside the script, Count was 1, SeriesCount was 2 and the series was inactive.
        EXPECT_EQ(chart->TagStr(), u"Sales");
    }
}

// Each bad call must come back as a non-empty error message from Run.
TEST_F(ChartRTTITest, BadCallsRaiseScriptErrors) {
    const QString language = QStringLiteral("ZidadoZurivo");
    EXPECT_NE(Run(QStringLiteral("begin Chart1.AddSeries(csFastLine); end."), language), "");
    // The rejected csFastLine leaves the chart with no series.
    EXPECT_EQ(chart->Chart()->SeriesCount(), 0);
    // With no series, Series[0] is out of range.
    EXPECT_NE(Run(QStringLiteral("begin Chart1.Series[0].Clear; end."), language), "");
    EXPECT_NE(Run(QStringLiteral("begin Chart1.AddSeries(99); end."), language), "");
    // The new bar series has no points, so Delete(3) is out of range.
    EXPECT_NE(
        Run(QStringLiteral("begin Chart1.AddSeries(csBar); Chart1.Series[0].Delete(3); end."), language), "");
}

TEST_F(ChartRTTITest, ModulesJoinTheListOnceInOrder) {
    TvukRTTIModuleList* modules = vukRTTIModules();
    int library = -1, object = -1, count = 0;
    for (int i = 0; i < modules->Count(); ++i) {
        // The comma expression records the index and counts the match in one statement.
        if ((*modules)[i] == vukChartRTTI()) library = i, ++count;
        if ((*modules)[i] == qorChartRTTI()) object = i, ++count;
    }
    // Together the three checks prove each module is listed exactly once. If the library module
    // were listed twice, object would stay -1 and the order check would fail. If the object module
    // were listed twice, library would stay -1 and the last check would fail.
    EXPECT_EQ(count, 2);
    EXPECT_LT(library, object);
    EXPECT_GE(library, 0);
}

} // namespace
