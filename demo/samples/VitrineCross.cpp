// The showcase's cross-tab samples. Most sum the sales of the dataset "Cross" (seller, region,
// year, quarter, amount, items) in a different way; two are filled by the report's script, one of
// them the way older reports did it, from a data band.
#include "demo/samples/VitrineSample.h"

#include "objects/qorCross.h"
#include "report/qorClass_frame.h"
#include "report/qorClass_highlight.h"
#include "report/qorClass_shape.h"

namespace {

// A cross-tab of class T on `band` with these numbers of levels: headers on the pale fill, totals
// on the sand fill, amounts with two decimals. `rows` name the row levels in the corner,
// `columns` titles the column header.
template <typename T>
T* CrossObject(TqorBand* band, int rowLevels, int columnLevels, int cellLevels, const QStringList& rows,
               const QString& columns) {
    // The cross-tab is made on `band` and gets a generated name at once. Samples whose script
    // refers to it by name rename it afterwards, as OldStyle, ScriptCross and Calendar do.
    auto* cross = Construct<T>(band);
    cross->CreateUniqueName();
    cross->SetBounds(0, 0, 200, 60);
    // The level counts are set before any memo list is read or dressed, so the captions, fills and
    // formats below land on the memos of this layout.
    cross->SetRowLevels(rowLevels);
    cross->SetColumnLevels(columnLevels);
    cross->SetCellLevels(cellLevels);
    // Corner memo 1 takes the column caption and the memos from 3 on take the row captions, one
    // per name. The size check drops a name that has no corner memo left instead of indexing past
    // the list. NoRows passes no names, so there only memo 1 gets text.
    cross->CornerMemos(1)->SetText(columns);
    for (int i = 0; i < rows.size() && 3 + i < int(cross->MemoList(TqorCrossMemoKind::Corner).size()); ++i)
        cross->CornerMemos(3 + i)->SetText(rows[i]);
    // Every header kind gets the same ink and bold font; only the fill differs. Sea goes on the
    // column and row headers, the corner and the cell captions, and Sand on both kinds of totals.
    auto dress = [cross](TqorCrossMemoKind kind, TAlphaColor fill) {
        for (TqorCustomMemoView* memo : cross->MemoList(kind)) {
            memo->SetColor(fill);
            memo->Font()->SetColor(Ink);
            memo->Font()->SetStyle({fsBold});
        }
    };
    dress(TqorCrossMemoKind::Column, Sea);
    dress(TqorCrossMemoKind::Row, Sea);
    dress(TqorCrossMemoKind::ColumnTotal, Sand);
    dress(TqorCrossMemoKind::RowTotal, Sand);
    dress(TqorCrossMemoKind::Corner, Sea);
    dress(TqorCrossMemoKind::CellHeader, Sea);
    // Cell memos keep their own fill and get the money format. Samples that count items or hours
    // set their own format on top of it afterwards.
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
        TSample::Money(memo);
    return cross;
}

// A cross-tab over the sales of "Cross": each line of the lists names a field or is an
// expression.
TqorDBCrossView* SalesCross(TSample& s, TqorBand* band, const QStringList& rows, const QStringList& columns,
                            const QStringList& cells, const QStringList& rowCaptions,
                            const QString& columnCaption) {
    // The sample is told to use "Cross", and the cross-tab is then bound to that dataset by the
    // same name.
    s.UseDataSet(QStringLiteral("Cross"));
    // The level counts come from the list sizes, so an empty list gives a cross-tab without that
    // dimension; NoRows and NoColumns pass such lists.
    auto* cross = CrossObject<TqorDBCrossView>(band, int(rows.size()), int(columns.size()), int(cells.size()),
                                               rowCaptions, columnCaption);
    cross->SetDataSetName(QStringLiteral("Cross"));
    // Each list goes in one entry per line, joined with CR LF. The line order is the level order:
    // TwoRowsOneColumn puts Region first to group the sellers by region.
    cross->RowFields()->SetText(rows.join(QStringLiteral("\r\n")));
    cross->ColumnFields()->SetText(columns.join(QStringLiteral("\r\n")));
    cross->CellFields()->SetText(cells.join(QStringLiteral("\r\n")));
    return cross;
}

// The captions of the cell levels, over every column and total column.
void CellCaptions(TqorCustomCrossView* cross, const QStringList& captions) {
    // The cell-caption memos repeat across the columns, and the index modulo the caption count
    // cycles through the captions. With Sum and Average, headers 0, 1, 2 and 3 read Sum, Average,
    // Sum, Average. `captions` must not be empty, or the modulo divides by zero.
    const auto& headers = cross->MemoList(TqorCrossMemoKind::CellHeader);
    for (int i = 0; i < int(headers.size()); ++i)
        headers[i]->SetText(captions[i % captions.size()]);
}

// A sample page with a title, one band for the cross-tab and the page footer.
TqorBand* CrossPage(TSample& s, const QString& title) {
    // The title comes first, then the block 60 high that the caller puts the cross-tab on, then
    // the footer. Only the block is returned.
    s.Title(title);
    TqorBand* band = s.Block(60);
    s.Footer();
    return band;
}

// These are the one-entry lists most sales samples share: the seller's name down, the year across,
// the amount in the cells, and the row caption for the corner.
const QStringList Seller = {QStringLiteral("Name")};
const QStringList Year = {QStringLiteral("Year")};
const QStringList Amount = {QStringLiteral("Amount")};
const QStringList SellerCaption = {QStringLiteral("Seller")};

// One level each way; the other sales samples vary this shape.
void OneRowOneColumn(TSample& s) {
    SalesCross(s, CrossPage(s, QStringLiteral("Sales by seller and year")), Seller, Year, Amount,
               SellerCaption, QStringLiteral("Year"));
}

void TwoColumnsOneRow(TSample& s) {
    // There are two column levels, year outside quarter, so each year splits into its quarters.
    // The sample's description says this grid prints in strips across pages.
    auto* cross = SalesCross(s, CrossPage(s, QStringLiteral("Sales by seller, year and quarter")), Seller,
                             {QStringLiteral("Year"), QStringLiteral("Quarter")}, Amount, SellerCaption,
                             QStringLiteral("Year and quarter"));
    // A year's quarters close with the year's total.
    cross->ColumnTotalMemos(1)->SetText(QStringLiteral("Total [VALUE]"));
}

void NoRows(TSample& s) {
    // Empty lists for both the row fields and the row captions give zero row levels, so the corner
    // loop writes no row caption.
    SalesCross(s, CrossPage(s, QStringLiteral("Sales by year, no rows")), {}, Year, Amount, {},
               QStringLiteral("Year"));
}

void NoColumns(TSample& s) {
    // There are no column levels, yet the column caption still goes into corner memo 1, here as
    // "Sales".
    SalesCross(s, CrossPage(s, QStringLiteral("Sales by seller, no columns")), Seller, {}, Amount,
               SellerCaption, QStringLiteral("Sales"));
}

void TwoRowsOneColumn(TSample& s) {
    // Region is the outer row level and name the inner one. The captions follow the same order
    // into corner memos 3 and 4.
    SalesCross(s, CrossPage(s, QStringLiteral("Sales by region, seller and year")),
               {QStringLiteral("Region"), QStringLiteral("Name")}, Year, Amount,
               {QStringLiteral("Region"), QStringLiteral("Seller")}, QStringLiteral("Year"));
}

void TwoCellValues(TSample& s) {
    // Two cell fields give two cell levels under every year.
    auto* cross = SalesCross(s, CrossPage(s, QStringLiteral("Amount and items sold by seller and year")),
                             Seller, Year, {QStringLiteral("Amount"), QStringLiteral("Items")}, SellerCaption,
                             QStringLiteral("Year"));
    // The two values side by side under each year.
    cross->PlainCells = true;
    // The captions cycle over the pairs: Amount, Items, Amount, Items, across every year and total
    // column.
    CellCaptions(cross, {QStringLiteral("Amount"), QStringLiteral("Items")});
    // Each cell's second value counts items.
    for (int i = 1; i < int(cross->MemoList(TqorCrossMemoKind::Cell).size()); i += 2)
        cross->CellMemos(i)->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0"));
}

void Highlight(TSample& s) {
    auto* cross = SalesCross(s, CrossPage(s, QStringLiteral("Years above 45,000 stand out")), Seller, Year,
                             Amount, SellerCaption, QStringLiteral("Year"));
    // Only the sellers' yearly figures, not the totals.
    TqorHighlight* highlight = cross->CellMemos(0)->Highlight();
    // Value in the condition is the cell's figure; cells that meet the condition take this fill.
    highlight->SetCondition(QStringLiteral("Value > 45000"));
    highlight->SetColor(0xFFC8EBC8);
    // The highlight's font starts as a copy of the cell's font, and then only its style and colour
    // change. Assigning after those two lines would undo them.
    highlight->Font()->Assign(cross->CellMemos(0)->Font());
    highlight->Font()->SetStyle({fsBold});
    highlight->Font()->SetColor(0xFF1E6B1E);
}

void AlternateCells(TSample& s) {
    auto* cross = SalesCross(s, CrossPage(s, QStringLiteral("Every other cell shaded, shifting each row")),
                             Seller, {QStringLiteral("Year"), QStringLiteral("Quarter")}, Amount,
                             SellerCaption, QStringLiteral("Year and quarter"));
    // The column totals are switched off and their memo hidden, so no total column sits between
    // the quarter cells that the shading alternates over.
    cross->ShowColumnTotal = false;
    cross->ColumnTotalMemos(1)->SetVisible(false);
    // OnPrintCell holds the name of a script procedure, which the script below defines with this
    // parameter list. In it, row 0 column 1 sums to 1 and is shaded, while row 1 column 1 sums to
    // 2 and stays white, so each row shifts the pattern by one column. The empty main block
    // completes the script.
    cross->OnPrintCell = QStringLiteral("CrossCell");
    s.Report()->ScriptText()->SetText(
        QStringLiteral("procedure CrossCell(Memo: TqorMemoView; RowIndex, ColumnIndex, CellIndex: Integer;\n"
                       "  RowValues, ColumnValues, Value: Variant);\n"
                       "begin\n"
                       "  if (RowIndex + ColumnIndex) mod 2 = 1 then Memo.Color := claLightsteelblue\n"
                       "  else Memo.Color := claWhite;\n"
                       "end;\n"
                       "\n"
                       "begin\n"
                       "end."));
}

void OldStyle(TSample& s) {
    // A data band walks the records, and its script adds each one to a cross-tab that prints in
    // the summary.
    s.Title(QStringLiteral("Filled record by record, printed at the end"));
    // The data band walks "Cross", and its before-print event names the script procedure that
    // feeds the cross-tab.
    auto* walk = s.Data(QStringLiteral("Cross"), 0);
    walk->OnBeforePrint = QStringLiteral("WalkBeforePrint");
    // The cross-tab sits in the report summary, so it prints after the walk has added the records.
    auto* summary = s.Band<TqorReportSummary>(60);
    auto* cross = CrossObject<TqorCrossView>(summary, 1, 1, 1, SellerCaption, QStringLiteral("Year"));
    // The script calls the cross-tab "Sales", so this name and the script's must change together.
    cross->SetName(QStringLiteral("Sales"));
    // AddValue takes three arrays (row values, column values and cell values), here each record's
    // name, year and amount read through Report.Calc.
    s.Report()->ScriptText()->SetText(
        QStringLiteral("procedure WalkBeforePrint(Sender: TqorComponent);\n"
                       "begin\n"
                       "  Sales.AddValue([Report.Calc('Cross.\"Name\"')], [Report.Calc('Cross.\"Year\"')],\n"
                       "    [Report.Calc('Cross.\"Amount\"')]);\n"
                       "end;\n"
                       "\n"
                       "begin\n"
                       "  { Kept for the summary, not begun anew when it prints. }\n"
                       "  Sales.ClearBeforePrint := False;\n"
                       "  Sales.BeginMatrix;\n"
                       "end."));
    // The page footer comes after the summary band.
    s.Footer();
}

void ScriptCross(TSample& s) {
    // This is a plain TqorCrossView with no dataset; every value comes from the script.
    auto* cross =
        CrossObject<TqorCrossView>(CrossPage(s, QStringLiteral("Hours of sunshine, added by the script")), 1,
                                   1, 1, {QStringLiteral("City")}, QStringLiteral("Month"));
    // The generated script addresses the cross-tab as "Sunshine".
    cross->SetName(QStringLiteral("Sunshine"));
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0"));
    // The before-print event runs the procedure that the loop below writes.
    cross->OnBeforePrint = QStringLiteral("SunshineBeforePrint");
    struct TCity {
        const char* Name;
        int Hours[6];
    };
    // Four cities with six monthly figures each make 24 AddValue calls in the generated procedure.
    static const TCity cities[] = {{"Lisbon", {142, 156, 215, 260, 290, 330}},
                                   {"Oslo", {40, 76, 126, 178, 246, 250}},
                                   {"Vienna", {64, 89, 141, 196, 237, 241}},
                                   {"Rome", {121, 133, 167, 201, 264, 285}}};
    // The month keys lead with their number, so as text they still come in order from January to
    // June for these single digits.
    static const char* const months[] = {"1 Jan", "2 Feb", "3 Mar", "4 Apr", "5 May", "6 Jun"};
    // Values added before the cross-tab's before-print event are dropped when it begins its
    // matrix; the event adds them afresh at every printing.
    QString script = QStringLiteral("procedure SunshineBeforePrint(Sender: TqorComponent);\nbegin\n");
    // The first `arg` fills %1 and %2 together and the second fills %3. The first line comes out
    // as `Sunshine.AddValue(['Lisbon'], ['1 Jan'], [142]);`.
    for (const TCity& city : cities)
        for (int m = 0; m < 6; ++m)
            script += QStringLiteral("  Sunshine.AddValue(['%1'], ['%2'], [%3]);\n")
                          .arg(QString::fromLatin1(city.Name), QString::fromLatin1(months[m]))
                          .arg(city.Hours[m]);
    // This closes the procedure and adds the empty main block the script needs.
    script += QStringLiteral("end;\n\nbegin\nend.");
    s.Report()->ScriptText()->SetText(script);
}

void Calendar(TSample& s) {
    // Rows are months and their weeks, columns the days of the week, each cell a day's number.
    // The keys are dates shown through display formats, so they sort as dates.
    auto* cross =
        CrossObject<TqorCrossView>(CrossPage(s, QStringLiteral("The first quarter of 2027")), 2, 1, 1,
                                   {QStringLiteral("Month"), QStringLiteral("Week")}, QStringLiteral("Day"));
    // The script below addresses the cross-tab as "Calendar".
    cross->SetName(QStringLiteral("Calendar"));
    cross->MinWidth = 34;
    // Totals are off, along with the visible row-total memo, since a sum of day numbers would mean
    // nothing here.
    cross->ShowRowTotal = false;
    cross->ShowColumnTotal = false;
    cross->RowTotalMemos(1)->SetVisible(false);
    // Each formatted memo gets a kind, a pattern and centred text.
    auto format = [](TqorCustomMemoView* memo, TqorFormatKind kind, const char* pattern) {
        memo->DisplayFormat()->SetKind(kind);
        memo->DisplayFormat()->SetFormatStr(QString::fromLatin1(pattern));
        memo->SetHAlign(haCenter);
    };
    // Row level 0 shows a month's first day as month and year, and level 1 shows the week number.
    // The column shows its date as a weekday name, and the cell shows the day number.
    format(cross->RowMemos(0), fkDateTime, "mmmm yyyy");
    format(cross->RowMemos(1), fkNumeric, "Week %d");
    format(cross->ColumnMemos(0), fkDateTime, "ddd");
    format(cross->CellMemos(0), fkNumeric, "0");
    cross->OnBeforePrint = QStringLiteral("CalendarBeforePrint");
    // With Sunday as 1, (DayOfWeek + 5) mod 7 turns Monday into 0 and Sunday into 6. Adding that
    // to Monday 4 January 2027 gives a date in that one week, which names the column. January 2027
    // begins on a Friday, so Offset is 4. Day 1 falls in week (1+4-1) div 7 + 1 = 1, and Monday
    // the 4th in week (4+4-1) div 7 + 1 = 2. The loop stops before 1 April.
    s.Report()->ScriptText()->SetText(
        QStringLiteral("procedure CalendarBeforePrint(Sender: TqorComponent);\n"
                       "var Day, First, Monday: TDateTime; Y, M, D, Offset: Word;\n"
                       "begin\n"
                       "  Monday := EncodeDate(2027, 1, 4);\n"
                       "  Day := EncodeDate(2027, 1, 1);\n"
                       "  while Day < EncodeDate(2027, 4, 1) do\n"
                       "  begin\n"
                       "    DecodeDate(Day, Y, M, D);\n"
                       "    First := EncodeDate(Y, M, 1);\n"
                       "    { Monday is 0 }\n"
                       "    Offset := (DayOfWeek(First) + 5) mod 7;\n"
                       "    Calendar.AddValue([First, (D + Offset - 1) div 7 + 1],\n"
                       "      [Monday + (DayOfWeek(Day) + 5) mod 7], [D]);\n"
                       "    Day := Day + 1;\n"
                       "  end;\n"
                       "end;\n"
                       "\n"
                       "begin\n"
                       "end."));
}

void Expressions(TSample& s) {
    // The entries are expressions over angle-bracket field references. The second column level
    // turns quarters 1 and 2 into "First half" and quarters 3 and 4 into "Second half", and the
    // cell divides the amount by 1000.
    auto* cross = SalesCross(s, CrossPage(s, QStringLiteral("Sales by region and half-year, in thousands")),
                             {QStringLiteral("UpperCase(<Cross.\"Region\">)")},
                             {QStringLiteral("Year"),
                              QStringLiteral("IIF(<Cross.\"Quarter\"> <= 2, 'First half', 'Second half')")},
                             {QStringLiteral("<Cross.\"Amount\"> / 1000")}, {QStringLiteral("Region")},
                             QStringLiteral("Year and half-year"));
    // The cells show thousands with one decimal and a " k" suffix: an amount of 12345.60 becomes
    // 12.3 k.
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.0 k"));
}

void ObjectsInside(TSample& s) {
    auto* cross = SalesCross(s, CrossPage(s, QStringLiteral("Cells that carry objects of their own")), Seller,
                             Year, Amount, SellerCaption, QStringLiteral("Year"));
    // A marker in every cell, copied with the cell's memo; its colour tells the grand total's
    // cell from the others.
    auto nest = [cross](TqorCustomMemoView* memo, TqorShapeKind kind, TAlphaColor color, long double size) {
        // The tag is one more than the count of nested objects the cross-tab reports at this
        // point, before the new shape joins its memo. The name joins the cross-tab's name and the
        // tag, so the two markers get different names.
        const int tag = int(cross->GetNestedObjects().size()) + 1;
        auto* shape = Construct<TqorShapeView>();
        // Parenting the shape to the memo is what puts it inside the cell. It sits 4 in and 6
        // down, `size` wide and 8 high.
        shape->SetParent(memo);
        shape->SetBounds(4, 6, size, 8);
        shape->SetShape(kind);
        shape->SetColor(color);
        shape->Frame()->SetColor(Ink);
        shape->SetTag(tag);
        shape->SetName(cross->Name() + QStringLiteral("Object") + QString::number(tag));
    };
    // The first cell memo gets a blue ellipse, and the last one in the cell list gets an orange
    // diamond.
    nest(cross->CellMemos(0), skEllipse, 0xFF4F81BD, 8);
    nest(cross->CellMemos(int(cross->MemoList(TqorCrossMemoKind::Cell).size()) - 1), skDiamond, 0xFFD0602A,
         8);
    // Room for it before the amounts.
    cross->AddWidth = 14;
}

void Features(TSample& s) {
    // Two row levels with subtotals, two functions of one field per cell, a highlight and
    // styles of their own.
    auto* cross = SalesCross(s, CrossPage(s, QStringLiteral("Cross-tab features")),
                             {QStringLiteral("Region"), QStringLiteral("Name")}, Year,
                             {QStringLiteral("Amount"), QStringLiteral("Amount")},
                             {QStringLiteral("Region"), QStringLiteral("Seller")}, QStringLiteral("Year"));
    // The two cell values go side by side, as in TwoCellValues.
    cross->PlainCells = true;
    // Only level 1 is set to the average. Level 0 keeps the cross-tab's own function and is
    // captioned Sum below.
    cross->SetCellFunctions(1, cfAvg);
    CellCaptions(cross, {QStringLiteral("Sum"), QStringLiteral("Average")});
    // Whole amounts keep the grid within the page's width, the grand total's two values too;
    // with cents its last column would go to a strip of its own on the next page.
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0"));
    // The highlight sits on cell memo 0 only, as in the Highlight sample, here with a lower
    // threshold and no colour change of its own for the text.
    TqorHighlight* highlight = cross->CellMemos(0)->Highlight();
    highlight->SetCondition(QStringLiteral("Value > 20000"));
    highlight->SetColor(0xFFFFE8B0);
    highlight->Font()->Assign(cross->CellMemos(0)->Font());
    highlight->Font()->SetStyle({fsBold});
    // Every row-total memo gets a fill of its own, on top of the sand set by CrossObject.
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::RowTotal))
        memo->SetColor(0xFFE4E9F2);
    // The caption of the second row-total memo.
    cross->RowTotalMemos(1)->SetText(QStringLiteral("[VALUE] total"));
}

} // namespace

// Each entry holds the sample's number, which names its template, then the tree caption, the
// description and the function that builds the report. The list is built once, on the first call,
// and the returned reference stays valid for the program's run.
const std::vector<TSampleInfo>& qorVitrineCrossSamples() {
    static const std::vector<TSampleInfo> samples = {
        {60, "Cross from non-DB data",
         "A cross-tab filled by the report's script: hours of sunshine per city and month, with their "
         "totals.",
         ScriptCross},
        {61, "No Rows", "A cross-tab without row levels: one row of yearly sales and their total.", NoRows},
        {62, "No columns", "A cross-tab without column levels: each seller's sales in one column.",
         NoColumns},
        {63, "One row, one column",
         "A cross-tab over a dataset: each seller's sales summed by year, with totals both ways.",
         OneRowOneColumn},
        {64, "Objects inside the cross",
         "Text objects of the cross-tab carry objects of their own: a marker in every cell, another one "
         "in the grand total.",
         ObjectsInside},
        {65, "Two rows, one column",
         "Two row levels: sellers grouped by region, with a subtotal per region, and years across.",
         TwoRowsOneColumn},
        {66, "Two columns, one row",
         "Years split into quarters make the cross-tab wider than the page: it prints in strips across "
         "pages, each with the sellers' names again.",
         TwoColumnsOneRow},
        {67, "Two cell values", "Each cell holds two values side by side: the amount and the items sold.",
         TwoCellValues},
        {68, "Highlight", "A highlight marks the yearly figures above 45,000 in green.", Highlight},
        {69, "Alternate column each row",
         "A script event shades every other cell and shifts the shading by one column on each row.",
         AlternateCells},
        {70, "Old-style cross tab",
         "The way older reports built cross-tabs: a data band walks the records, its script adds each one "
         "to a cross-tab, and the cross-tab prints in the summary.",
         OldStyle},
        {71, "Calendar",
         "A cross-tab as a calendar: months and weeks down, the days of the week across, filled by the "
         "script.",
         Calendar},
        {73, "Expressions in the cross",
         "Expressions instead of fields: regions in capitals, half-years from the quarters, amounts in "
         "thousands.",
         Expressions},
        {101, "Crosstab features",
         "Several features at once: two row levels with subtotals, the sum and the average of each cell, "
         "and a highlight.",
         Features},
    };
    return samples;
}
