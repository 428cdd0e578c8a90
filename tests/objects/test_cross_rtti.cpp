// Cross-tab bindings: scripts in the four languages fill a cross-tab, choose its cell function
// and ask about the filled matrix; bad calls raise script errors.
#include "cross_object_fixture.h"

#include "common/ScriptRun.h"
#include "script/vuk_iinterpreter.h"

using namespace addintest;

namespace {

// Adds a dataset cross-tab named DBCross1 beside the fixture's Cross1, so the Ask scripts can set
// it by name.
class CrossRTTITest : public CrossObjectTest {
protected:
    void SetUp() override {
        CrossObjectTest::SetUp();
        dbCross = Construct<TqorDBCrossView>(band);
        dbCross->SetName(QStringLiteral("DBCross1"));
    }
    // Runs `text` in the report's script, which sees the report's objects by name; the error
    // message, empty on success.
    std::string Run(const QString& text, const QString& language = QStringLiteral("ZidadoZurivo")) {
        // The script is cleared, and every report object is added under its name before each run,
        // so a script reaches Cross1 and DBCross1 by those names.
        TvukScript* script = report->Script();
        script->Clear();
        for (TqorComponent* c : report->AllObjects())
            script->AddObject(c->Name(), c);
        // The returned message is empty on success, so the tests compare it with "".
        return qortest::RunScript(*script, text, language);
    }
    TqorDBCrossView* dbCross = nullptr;
};

// The same two scripts, written once for each of the four script languages.
struct TScript {
    const char* Language;
    // Fills r1/c1 10, r1/c2 5, r2/c1 1 by maximum, and turns ClearBeforePrint off; TagStr "ok"
    // when the function and the flag read back.
    const char* Fill;
    // After the totals: Tag := ColCount * 10 + RowCount when the total queries answer right;
    // the dataset cross-tab takes cfCount at level 1 and a new matrix.
    const char* Ask;
};

// Fill calls BeginMatrix twice before adding values. In Ask, the columns are c1, c2 and the grand
// total and the rows are r1, r2 and the grand total, so index 2 is the grand total both ways, and
// Tag becomes 3 × 10 + 3 = 33.
const TScript Scripts[] = {
    {"ZidadoZurivo",
     "begin\n"
     "  Cross1.BeginMatrix; Cross1.BeginMatrix;\n"
     "  Cross1.CellFunctions[0] := cfMax;\n"
     "  Cross1.AddValue(['r1'], ['c1'], [10]); Cross1.AddValue(['r1'], ['c2'], [5]);\n"
     "  Cross1.AddValue(['r2'], ['c1'], [1]);\n"
     "  Cross1.ClearBeforePrint := False;\n"
     "  if (Cross1.CellFunctions[0] = cfMax) and not Cross1.ClearBeforePrint then Cross1.TagStr := 'ok';\n"
     "end.",
     "begin\n"
     "  if Cross1.IsGrandTotalColumn(2) and not Cross1.IsGrandTotalColumn(1) and Cross1.IsTotalRow(2)\n"
     "     and not Cross1.IsTotalColumn(0) and Cross1.IsGrandTotalRow(2) and not Cross1.IsTotalRow(1) then\n"
     "    Cross1.Tag := Cross1.ColCount * 10 + Cross1.RowCount;\n"
     "  DBCross1.CellFunctions[1] := cfCount; DBCross1.ClearBeforePrint := False; DBCross1.BeginMatrix;\n"
     "end."},
    {"Z++Ozerer",
     "{\n"
     "  Cross1.BeginMatrix; Cross1.BeginMatrix;\n"
     "  Cross1.CellFunctions[0] = cfMax;\n"
     "  Cross1.AddValue([\"r1\"], [\"c1\"], [10]); Cross1.AddValue([\"r1\"], [\"c2\"], [5]);\n"
     "  Cross1.AddValue([\"r2\"], [\"c1\"], [1]);\n"
     "  Cross1.ClearBeforePrint = false;\n"
     "  if ((Cross1.CellFunctions[0] == cfMax) && !Cross1.ClearBeforePrint) Cross1.TagStr = \"ok\";\n"
     "}",
     "{\n"
     "  if (Cross1.IsGrandTotalColumn(2) && !Cross1.IsGrandTotalColumn(1) && Cross1.IsTotalRow(2)\n"
     "      && !Cross1.IsTotalColumn(0) && Cross1.IsGrandTotalRow(2) && !Cross1.IsTotalRow(1))\n"
     "    Cross1.Tag = Cross1.ColCount * 10 + Cross1.RowCount;\n"
     "  DBCross1.CellFunctions[1] = cfCount; DBCross1.ClearBeforePrint = false; DBCross1.BeginMatrix;\n"
     "}"},
    {"DirazOzirez",
     "Cross1.BeginMatrix : Cross1.BeginMatrix\n"
     "Cross1.CellFunctions[0] = cfMax\n"
     "Cross1.AddValue([\"r1\"], [\"c1\"], [10]) : Cross1.AddValue([\"r1\"], [\"c2\"], [5])\n"
     "Cross1.AddValue([\"r2\"], [\"c1\"], [1])\n"
     "Cross1.ClearBeforePrint = False\n"
     "if (Cross1.CellFunctions[0] = cfMax) and not Cross1.ClearBeforePrint then\n"
     "  Cross1.TagStr = \"ok\"\n"
     "end if",
     "if Cross1.IsGrandTotalColumn(2) and not Cross1.IsGrandTotalColumn(1) and Cross1.IsTotalRow(2) _\n"
     "   and not Cross1.IsTotalColumn(0) and Cross1.IsGrandTotalRow(2) and not Cross1.IsTotalRow(1) then\n"
     "  Cross1.Tag = Cross1.ColCount * 10 + Cross1.RowCount\n"
     "end if\n"
     "DBCross1.CellFunctions[1] = cfCount : DBCross1.ClearBeforePrint = False : DBCross1.BeginMatrix"},
    {"JScript",
     "Cross1.BeginMatrix(); Cross1.BeginMatrix();\n"
     "Cross1.CellFunctions[0] = cfMax;\n"
     "Cross1.AddValue([\"r1\"], [\"c1\"], [10]); Cross1.AddValue([\"r1\"], [\"c2\"], [5]);\n"
     "Cross1.AddValue([\"r2\"], [\"c1\"], [1]);\n"
     "Cross1.ClearBeforePrint = false;\n"
     "if ((Cross1.CellFunctions[0] == cfMax) && !Cross1.ClearBeforePrint) Cross1.TagStr = \"ok\";",
     "if (Cross1.IsGrandTotalColumn(2) && !Cross1.IsGrandTotalColumn(1) && Cross1.IsTotalRow(2)\n"
     "    && !Cross1.IsTotalColumn(0) && Cross1.IsGrandTotalRow(2) && !Cross1.IsTotalRow(1))\n"
     "  Cross1.Tag = Cross1.ColCount() * 10 + Cross1.RowCount();\n"
     "DBCross1.CellFunctions[1] = cfCount; DBCross1.ClearBeforePrint = false; DBCross1.BeginMatrix();"},
};

TEST_F(CrossRTTITest, AScriptInEveryLanguageFillsAndAsksTheMatrix) {
    for (const TScript& s : Scripts) {
        SCOPED_TRACE(s.Language);
        const QString language = QString::fromLatin1(s.Language);
        // Everything the scripts set is reset first, so each language has to set it again to pass.
        cross->ClearBeforePrint = true;
        cross->SetCellFunctions(0, cfSum);
        cross->SetTagStr(QString());
        cross->SetTag(0);
        dbCross->ClearBeforePrint = true;
        dbCross->SetCellFunctions(1, cfSum);
        dbCross->ClearMatrix();
        ASSERT_EQ(Run(QString::fromUtf8(s.Fill), language), "");
        EXPECT_EQ(cross->TagStr(), "ok");
        EXPECT_FALSE(cross->ClearBeforePrint);
        // The matrix is ended here, before totals are read and before the Ask script asks about
        // rows and columns.
        cross->EndMatrix();
        // Columns c1, c2 and the grand total; rows r1, r2 and the grand total.
        EXPECT_EQ(cross->GetValue(0, 2, 0), Variant(10));
        EXPECT_EQ(cross->GetValue(2, 0, 0), Variant(10));
        ASSERT_EQ(Run(QString::fromUtf8(s.Ask), language), "");
        // 33 is set only if every total question in Ask answered as expected.
        EXPECT_EQ(cross->Tag(), 33);
        EXPECT_EQ(dbCross->CellFunctions(1), cfCount);
        EXPECT_FALSE(dbCross->ClearBeforePrint);
        EXPECT_NE(dbCross->Matrix(), nullptr);
    }
}

// Each call runs alone, wrapped in begin ... end. in the default language, and each must give a
// script error. The calls pass a plain value where an array is wanted, function numbers 6 and -1,
// indexes 32 and -1, and a text as a row number.
TEST_F(CrossRTTITest, BadArgumentsRaiseScriptErrors) {
    const char* calls[] = {
        "Cross1.AddValue('r1', ['c1'], [1])",
        "Cross1.AddValue(['r1'], ['c1'], 1)",
        "Cross1.CellFunctions[0] := 6",
        "Cross1.CellFunctions[0] := -1",
        "Cross1.CellFunctions[32] := cfSum",
        "Cross1.Tag := Cross1.CellFunctions[-1]",
        "Cross1.IsTotalRow('x')",
    };
    cross->BeginMatrix();
    for (const char* call : calls) {
        SCOPED_TRACE(call);
        EXPECT_NE(Run(QStringLiteral("begin %1; end.").arg(QLatin1String(call))), "");
    }
    // None of the failed assignments changed cell function 0 from cfSum.
    EXPECT_EQ(cross->CellFunctions(0), cfSum);
}

} // namespace
