// The showcase's samples on dot-matrix pages: lists and a cross-tab in character cells, for
// printers that print text a line at a time.
#include "demo/samples/VitrineSample.h"

#include "objects/qorCross.h"
#include "report/qorClass_page_units.h"
#include "report/qorDMPClass.h"

namespace {

// A text object on a dot-matrix band: `column` and `width` in characters, on line `line`.
TqorDMPMemoView* Text(TqorComponent* band, int column, int line, int width, const QString& text,
                      TqorDMPFontStyles style = {}) {
    auto* memo = Construct<TqorDMPMemoView>(band);
    memo->CreateUniqueName();
    memo->SetBounds(column * qo1CharX, line * qo1CharY, width * qo1CharX, qo1CharY);
    memo->SetText(text);
    // A line printer cuts a text at its cells rather than wrapping it onto a line below.
    memo->SetWordWrap(false);
    if (!style.IsEmpty()) memo->SetFontStyle(style);
    return memo;
}

// A row of texts: the column each starts at and its text; each runs up to the next one, the
// last one up to `end`. A text needs one cell more than its characters, or it wraps.
void Texts(TqorComponent* band, const std::vector<std::pair<int, QString>>& texts, int end,
           TqorDMPFontStyles style = {}) {
    for (size_t i = 0; i < texts.size(); ++i) {
        const int next = i + 1 < texts.size() ? texts[i + 1].first : end;
        Text(band, texts[i].first, 0, next - texts[i].first, texts[i].second, style);
    }
}

// A line across the band, through the middle of line `line`.
void Rule(TqorComponent* band, int line, int width) {
    auto* rule = Construct<TqorDMPLineView>(band);
    rule->CreateUniqueName();
    rule->SetBounds(0, line * qo1CharY, width * qo1CharX, 0);
}

// The page in characters across, and the sample's page made a dot-matrix page.
int DotMatrixPage(TSample& s) {
    auto* page = s.ReplacePage<TqorDMPPage>();
    return int((page->PaperWidth() - page->LeftMargin() - page->RightMargin()) * qo01cm / qo1CharX + 0.5L);
}

// The title in bold wide letters, a rule, and the page number at the bottom.
void TitleAndFooter(TSample& s, int width, const QString& title) {
    auto* band = s.Band<TqorReportTitle>(2 * qo1CharY);
    Text(band, 0, 0, width, title, {fsxBold, fsxWide});
    Rule(band, 1, width);
    auto* footer = s.Band<TqorPageFooter>(qo1CharY);
    Text(footer, width - 12, 0, 12, QStringLiteral("Page [Page#]"))->SetHAlign(haRight);
}

void CustomerList(TSample& s) {
    const int width = DotMatrixPage(s);
    TitleAndFooter(s, width, QStringLiteral("Customer list"));
    Texts(s.Band<TqorPageHeader>(qo1CharY),
          {{0, QStringLiteral("No")},
           {5, QStringLiteral("Company")},
           {34, QStringLiteral("City")},
           {48, QStringLiteral("Country")},
           {63, QStringLiteral("Phone")}},
          width, {fsxBold, fsxUnderline});
    auto* data = s.Data(QStringLiteral("Customers"), qo1CharY);
    Texts(data,
          {{0, Field("Customers", "Cust No")},
           {5, Field("Customers", "Company")},
           {34, Field("Customers", "City")},
           {48, Field("Customers", "Country")},
           {63, Field("Customers", "Phone")}},
          width);
}

void FishList(TSample& s) {
    const int width = DotMatrixPage(s);
    TitleAndFooter(s, width, QStringLiteral("Fish list"));
    Texts(s.Band<TqorPageHeader>(qo1CharY),
          {{0, QStringLiteral("Category")},
           {16, QStringLiteral("Common name")},
           {44, QStringLiteral("Species")},
           {70, QStringLiteral("Length")}},
          width, {fsxBold, fsxUnderline});
    auto* data = s.Data(QStringLiteral("Bio"), qo1CharY);
    Texts(data,
          {{0, Field("Bio", "Category")},
           {16, Field("Bio", "Common Name")},
           {44, Field("Bio", "Species Name")},
           {70, Field("Bio", "Length (cm)") + QStringLiteral(" cm")}},
          width);
    // The species in italics, as printers set them.
    for (TqorComponent* object : data->Objects())
        if (auto* memo = ObjectAs<TqorDMPMemoView>(object);
            memo && memo->Text().trimmed() == Field("Bio", "Species Name"))
            memo->SetFontStyle({fsxItalic});
}

void Crosstab(TSample& s) {
    const int width = DotMatrixPage(s);
    TitleAndFooter(s, width, QStringLiteral("Sales by seller and year"));
    auto* band = s.Block(3 * qo1CharY);
    s.UseDataSet(QStringLiteral("Cross"));
    // On a dot-matrix page the cross-tab's text objects are dot-matrix ones.
    auto* cross = Construct<TqorDBCrossView>(band);
    cross->CreateUniqueName();
    cross->SetBounds(0, 0, 20 * qo1CharX, 3 * qo1CharY);
    cross->SetDataSetName(QStringLiteral("Cross"));
    cross->RowFields()->SetText(QStringLiteral("Name"));
    cross->ColumnFields()->SetText(QStringLiteral("Year"));
    cross->CellFields()->SetText(QStringLiteral("Amount"));
    cross->CornerMemos(1)->SetText(QStringLiteral("Year"));
    cross->CornerMemos(3)->SetText(QStringLiteral("Seller"));
    for (TqorCustomMemoView* memo : cross->MemoList(TqorCrossMemoKind::Cell))
        TSample::Money(memo);
}

} // namespace

const std::vector<TSampleInfo>& qorVitrineDotMatrixSamples() {
    static const std::vector<TSampleInfo> samples = {
        {80, "Customer list", "A list on a dot-matrix page: every object fills whole character cells.",
         CustomerList},
        {81, "Fish list", "The fishes on a dot-matrix page, with printer font styles: bold, wide, italic.",
         FishList},
        {82, "Crosstab", "A cross-tab on a dot-matrix page: its grid drawn in characters.", Crosstab},
    };
    return samples;
}
