// The showcase's sample builder.
#include "demo/samples/VitrineSample.h"

#include "report/qorClass_dataset.h"
#include "report/qorClass_frame.h"
#include "report/qorClass_page_units.h"
#include "report/qorDMPClass.h"

// Builds an empty report named and described by the arguments, then stores its first page, made by
// NewPage, in FPage, which PageHeight later reads.
TSample::TSample(const QString& name, const QString& description) : FReport(Construct<TqorReport>()) {
    FReport->ReportOptions()->Name = name;
    FReport->ReportOptions()->Description()->SetText(description);
    FPage = NewPage();
}

void TSample::PreparePage(TqorReportPage* page) {
    // A dot-matrix page keeps its margins of one character cell.
    if (ObjectAs<TqorDMPPage>(page))
        page->SetDefaults();
    else
        for (auto set : {&TqorReportPage::SetLeftMargin, &TqorReportPage::SetRightMargin,
                         &TqorReportPage::SetTopMargin, &TqorReportPage::SetBottomMargin})
            (page->*set)(10);
    // Each prepared page gets its FTop entry set to zero, replacing any earlier value for that
    // page.
    FTop[page] = 0;
}

// Non-dot-matrix pages all share the fixed BandWidth; a dot-matrix page's width comes from its
// paper width minus its left and right margins, scaled by qo01cm.
long double TSample::PageWidth(TqorReportPage* page) {
    if (!ObjectAs<TqorDMPPage>(page)) return BandWidth;
    return (page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * qo01cm;
}

TqorMasterData* TSample::Block(long double height, TqorReportPage* page) {
    auto* band = Band<TqorMasterData>(height, page);
    // The master-data band gets a row count of one instead of a data set.
    band->SetRowCount(1);
    return band;
}

// Each name is added to the report's DataSets collection once; FDataSets records added names, so a
// repeat call returns early.
void TSample::UseDataSet(const QString& dataSet) {
    if (FDataSets.contains(dataSet)) return;
    FDataSets.insert(dataSet);
    // Add returns a generic collection item, cast here to the data-set item it creates.
    auto* item = static_cast<TqorDataSetItem*>(static_cast<TCollection*>(FReport->DataSets())->Add());
    item->SetDataSetName(dataSet);
}

TqorMemoView* TSample::Memo(TqorComponent* parent, long double left, long double top, long double width,
                            long double height, const QString& text) {
    auto* memo = Construct<TqorMemoView>(parent);
    memo->CreateUniqueName();
    memo->SetBounds(left, top, width, height);
    memo->SetText(text);
    memo->SetVAlign(vaCenter);
    return memo;
}

// Each cell runs from its own left edge to the next cell's left edge, and the last cell runs to
// `right`. For example, cells at 0 and 120 with right 500 give widths 120 and 380. A zero fill
// leaves the colour unset.
void TSample::Cells(TqorComponent* band, const TSampleCells& cells, bool bold, TAlphaColor fill,
                    long double right) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const long double left = cells[i].first;
        const long double end = i + 1 < cells.size() ? cells[i + 1].first : right;
        TqorMemoView* memo = Memo(band, left, 0, end - left, band->Height(), cells[i].second);
        memo->SetGapX(3);
        if (bold) Bold(memo);
        if (fill) memo->SetColor(fill);
    }
}

// Returns the same memo so calls can be nested, as in Title.
TqorMemoView* TSample::Bold(TqorMemoView* memo, float size) {
    memo->Font()->SetStyle({fsBold});
    memo->Font()->SetSize(size);
    memo->Font()->SetColor(Ink);
    return memo;
}

void TSample::Underline(TqorView* view) {
    view->Frame()->SetTyp({ftBottom});
    view->Frame()->SetColor(Ink);
}

TqorCustomMemoView* TSample::Number(TqorCustomMemoView* memo, const QString& format) {
    memo->DisplayFormat()->SetKind(fkNumeric);
    memo->DisplayFormat()->SetFormatStr(format);
    memo->DisplayFormat()->SetDecimalSeparator(QStringLiteral("."));
    memo->DisplayFormat()->SetThousandSeparator(QStringLiteral(","));
    memo->SetHAlign(haRight);
    return memo;
}

// Finds the first memo whose trimmed text equals `text`, or returns nullptr, so NumberCells and
// Header skip captions that are not present.
TqorMemoView* TSample::CellOf(TqorComponent* band, const QString& text) {
    for (TqorComponent* object : band->Objects())
        if (auto* memo = ObjectAs<TqorMemoView>(object); memo && memo->Text().trimmed() == text) return memo;
    return nullptr;
}

void TSample::NumberCells(TqorComponent* band, const QStringList& texts, const QString& format) {
    for (const QString& text : texts)
        if (TqorMemoView* memo = CellOf(band, text)) Number(memo, format);
}

void TSample::Title(const QString& text) {
    auto* title = Band<TqorReportTitle>(40);
    TqorMemoView* caption = Bold(Memo(title, 0, 4, title->Width(), 30, text), 16);
    Underline(caption);
}

long double TSample::PageHeight() const {
    // Reads FPage only, whichever page the caller is building.
    return (FPage->PaperHeight() - FPage->TopMargin() - FPage->BottomMargin()) * qo01cm;
}

void TSample::Footer() {
    auto* footer = Band<TqorPageFooter>(FooterHeight);
    TqorMemoView* page = Memo(footer, 0, 4, footer->Width(), 18, QStringLiteral("Page [Page#]"));
    page->SetHAlign(haRight);
    page->Font()->SetColor(Grey);
    footer->SetTop(1000);
}

// Builds a row-high page header with bold, Sea-filled cells, then right-aligns the cells whose
// captions are listed in `right`.
TqorPageHeader* TSample::Header(const TSampleCells& cells, const QStringList& right) {
    auto* header = Band<TqorPageHeader>(Row);
    Cells(header, cells, true, Sea);
    for (const QString& caption : right)
        if (TqorMemoView* memo = CellOf(header, caption)) memo->SetHAlign(haRight);
    return header;
}

// Builds a field expression; Field("Customers", "City") gives [Customers."City"].
QString Field(const QString& dataSet, const QString& field) {
    return QStringLiteral("[%1.\"%2\"]").arg(dataSet, field);
}
