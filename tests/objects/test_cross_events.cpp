// Cross-tab script events: routines of the report's script resize columns and rows as the
// layout measures them and see every produced memo before it prints, each followed by its host
// twin; the grid position variables and the produced memos' before-print events.
#include "cross_object_fixture.h"

#include "report/qorClass_page.h"
#include "report/qorVariables.h"
#include "script/vuk_iinterpreter.h"

using namespace addintest;

namespace {

const char* Script = R"(var Log: String;
procedure CalcW(ColumnIndex: Integer; ColumnValues: Variant; var Width: Extended);
begin
  if ColumnIndex = 0 then Width := -5;
  if ColumnValues[0] = 'c2' then Width := 80;
end;
procedure CalcH(RowIndex: Integer; RowValues: Variant; var Height: Extended);
begin
  if RowIndex = 1 then Height := 55;
end;
procedure Cell(Memo: TqorMemoView; RowIndex, ColumnIndex, CellIndex: Integer; RowValues, ColumnValues, Value: Variant);
begin
  if Value = 'x' then Memo.Visible := False;
  Log := IntToStr(RowIndex) + IntToStr(ColumnIndex) + IntToStr(CellIndex) + ';';
end;
procedure Header(Memo: TqorMemoView; HeaderIndexes, HeaderValues, Value: Variant);
begin
  Memo.Text := 'H ' + Value;
end;
begin end.)";

class CrossEventsTest : public CrossObjectTest {
protected:
    void SetUp() override {
        CrossObjectTest::SetUp();
        report->Script()->Lines()->SetText(QString::fromUtf8(Script));
        ASSERT_TRUE(report->Script()->Compile()) << report->Script()->ErrorMsg().toStdString();
        report->Engine()->Running = true;
    }
    void TearDown() override {
        report->Engine()->Running = false;
        CrossObjectTest::TearDown();
    }
    // Rows r1, r2 and columns c1, c2 holding short texts.
    void Fill() { CrossObjectTest::Fill(std::vector<QString>(4, QStringLiteral("x"))); }
    QString Log() { return report->Script()->GetVariable(QStringLiteral("Log")).AsString(); }
};

TEST_F(CrossEventsTest, RoutinesResizeColumnsAndRowsBeforeTheHostSeesThem) {
    cross->OnCalcWidth = QStringLiteral("CalcW");
    cross->OnCalcHeight = QStringLiteral("CalcH");
    std::vector<long double> hostWidths(3, -1);
    cross->OnBeforeCalcWidth = TqorOnCalcWidthEvent([&](int column, const Variant&, long double& width) {
        hostWidths[static_cast<size_t>(column)] = width;
    });
    Fill();
    // A width below 0 counts as 0: the column is hidden, not folded over its neighbour.
    EXPECT_EQ(Widths()[0], 0);
    EXPECT_EQ(Widths()[1], 80);
    EXPECT_EQ(Heights()[1], 55);
    EXPECT_EQ(hostWidths, (std::vector<long double>{0, 80, static_cast<long double>(cross->MaxWidth)}));

    // Outside a run (the designer's picture) no routine runs; the host twin still does.
    report->Engine()->Running = false;
    Fill();
    EXPECT_GT(Widths()[0], 0);
    EXPECT_LT(Widths()[1], 80);
    EXPECT_NE(Heights()[1], 55);
    EXPECT_EQ(hostWidths[1], cross->MaxWidth);
}

TEST_F(CrossEventsTest, HeightZeroAndEmptyNames) {
    cross->OnCalcHeight = QStringLiteral("");
    int heightCalls = 0;
    cross->OnBeforeCalcHeight = TqorOnCalcHeightEvent([&](int, const Variant&, long double& height) {
        ++heightCalls;
        height = 0;
    });
    Fill();
    EXPECT_EQ(heightCalls, 3);
    EXPECT_EQ(Heights(), (std::vector<long double>{0, 0, 0}));
}

TEST_F(CrossEventsTest, PrintRoutinesWorkOnTheMemoNotOnTheMatrix) {
    cross->OnPrintCell = QStringLiteral("Cell");
    cross->OnPrintColumnHeader = QStringLiteral("Header");
    Fill();
    TObjectPtr<TqorMemoView> memo(Construct<TqorMemoView>());
    QString hostSaw;
    cross->OnBeforePrintCell =
        TqorOnPrintCellEvent([&](TqorCustomMemoView* m, int row, int column, int cell, const Variant&,
                                 const Variant&, const Variant& value) {
            hostSaw = QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(m->Visible())
                          .arg(row)
                          .arg(column)
                          .arg(cell)
                          .arg(value.AsString());
        });
    cross->DoOnCell(memo.get(), 1, 0, 0, Variant("x"));
    EXPECT_FALSE(memo->Visible());
    EXPECT_EQ(Log(), "100;");
    EXPECT_EQ(hostSaw, "0 1 0 0 x");

    TqorCrossHeader* c2 = cross->ColumnHeader()->TerminalItems()[1];
    cross->DoOnColumnHeader(memo.get(), c2);
    EXPECT_EQ(memo->Text(), "H c2\r\n");
    EXPECT_EQ(c2->Value(), Variant("c2"));
    // No routine named for rows: the memo stays as it is.
    cross->DoOnRowHeader(memo.get(), cross->RowHeader()->TerminalItems()[0]);
    EXPECT_EQ(memo->Text(), "H c2\r\n");
}

TEST_F(CrossEventsTest, ProducedMemosRunBeforePrint) {
    QStringList seen;
    report->OnBeforePrint =
        TqorBeforePrintEvent([&](TqorReportComponent* c) { seen << c->Name() + u'@' + report->CurObject; });
    TObjectPtr<TqorMemoView> memo(Construct<TqorMemoView>());
    memo->SetName(QStringLiteral("Cross1Cell0"));
    cross->DoMemoBeforePrint(memo.get(), Variant(5));
    EXPECT_EQ(seen, QStringList{"Cross1Cell0@Cross1Cell0"});
}

// A prepared report: the routines see every produced header and cell memo before it prints,
// and the grid position stays with the last cell printed.
class CrossEventsReportTest : public AddInTest {};

TEST_F(CrossEventsReportTest, RoutinesChangeWhatPrints) {
    TqorCrossView* cross = AddCrossOnTitle(*report);
    cross->ClearBeforePrint = false;
    cross->OnPrintCell = QStringLiteral("Cell");
    cross->OnPrintColumnHeader = QStringLiteral("Header");
    report->Script()->Lines()->SetText(QString::fromUtf8(Script));
    ASSERT_TRUE(report->Script()->Compile()) << report->Script()->ErrorMsg().toStdString();
    cross->SetCellFunctions(0, cfNone);
    cross->BeginMatrix();
    // r1/c1 holds the "x" the cell routine hides.
    const char* values[2][2] = {{"x", "a"}, {"b", "c"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            cross->AddValue(TqorVariantArray{QStringLiteral("r%1").arg(r + 1)},
                            TqorVariantArray{QStringLiteral("c%1").arg(c + 1)},
                            TqorVariantArray{values[r][c]});
    ASSERT_TRUE(report->PrepareReport(true)) << report->Errors()->Text().toStdString();

    QStringList shown;
    TqorCustomPreviewPages* pages = report->PreviewPages();
    ASSERT_EQ(pages->Count(), 1);
    for (TqorComponent* obj : pages->Page(0)->AllObjects())
        if (auto* memo = ObjectAs<TqorCustomMemoView>(obj); memo && memo->Visible())
            shown << memo->Text().trimmed();
    EXPECT_TRUE(shown.contains(QStringLiteral("H c1")) && shown.contains(QStringLiteral("H c2")))
        << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("r1")));
    EXPECT_FALSE(shown.contains(QStringLiteral("x")));
    EXPECT_TRUE(shown.contains(QStringLiteral("a")) && shown.contains(QStringLiteral("c")));
    // Two rows and two columns with their grand totals: the last cell sits at 2, 2.
    TqorVariables* globals = qorGlobalVariables();
    EXPECT_EQ(globals->GetVariable(QStringLiteral("RowIndex")), Variant(2));
    EXPECT_EQ(globals->GetVariable(QStringLiteral("ColumnIndex")), Variant(2));
    EXPECT_EQ(report->Script()->GetVariable(QStringLiteral("Log")).AsString(), "220;");
}

} // namespace
