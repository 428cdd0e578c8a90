#pragma once
// One showcase sample under construction: a report with one report page, and helpers that place
// bands and objects on it from the top down, in the samples' common look (a title band, column
// captions on a pale fill, money with two decimals, page numbers in the footer).
//
//     TSample s(QStringLiteral("Simple list"), QStringLiteral("A plain list..."));
//     s.Title(QStringLiteral("Customer list"));
//     auto* data = s.Data(QStringLiteral("Customers"));
//     TSample::Cells(data, {{0, Field("Customers", "Company")}, {300, Field("Customers", "City")}});
//     s.Footer();
//     s.Save(folder + QStringLiteral("/2.qo3"));
#include "report/qorClass.h"
#include "report/qorClass_band.h"
#include "report/qorClass_memo.h"
#include "report/qorClass_page.h"
#include "report/qorClass_report.h"

#include <QSet>
#include <functional>
#include <map>
#include <vector>

// Colours of the samples.
constexpr TAlphaColor Ink = 0xFF1F3A5F;
constexpr TAlphaColor Sea = 0xFFD8ECF6;
constexpr TAlphaColor Sand = 0xFFF7F1E1;
constexpr TAlphaColor Grey = 0xFF606060;
// Width of a band on A4 with 10 mm margins, in pixels.
constexpr long double BandWidth = 718;
constexpr long double Row = 20;

// A left edge and the text of a cell in a row of cells.
using TSampleCells = std::vector<std::pair<long double, QString>>;

class TSample {
public:
    static inline const QString WholeNumber = QStringLiteral("#,##0");
    static inline const QString MoneyNumber = QStringLiteral("#,##0.00");

    TSample(const QString& name, const QString& description);

    TqorReport* Report() const { return FReport.get(); }
    TqorReportPage* Page() const { return FPage; }

    // A report page with 10 mm margins (of class T: a dot-matrix page takes its own margins).
    template <typename T = TqorReportPage>
    T* NewPage() {
        auto* page = Construct<T>(FReport.get());
        page->CreateUniqueName();
        PreparePage(page);
        return page;
    }
    // The sample's first page becomes a page of class T.
    template <typename T>
    T* ReplacePage() {
        FreeObject(FPage);
        FTop.clear();
        auto* page = NewPage<T>();
        FPage = page;
        return page;
    }

    // A band of kind T below the bands placed so far on `page`.
    template <typename T>
    T* Band(long double height, TqorReportPage* page = nullptr) {
        page = page ? page : FPage;
        auto* band = Construct<T>(page);
        band->CreateUniqueName();
        band->SetBounds(0, FTop[page], PageWidth(page), height);
        FTop[page] += height + 20;
        return band;
    }
    // A band printed once: a data band of one row without a dataset.
    TqorMasterData* Block(long double height, TqorReportPage* page = nullptr);
    template <typename T = TqorMasterData>
    T* Data(const QString& dataSet, long double height = Row, TqorReportPage* page = nullptr) {
        T* band = Band<T>(height, page);
        UseDataSet(dataSet);
        band->SetDataSetName(dataSet);
        return band;
    }
    // The report lists the datasets it uses; expressions find datasets there by user name.
    void UseDataSet(const QString& dataSet);

    static TqorMemoView* Memo(TqorComponent* parent, long double left, long double top, long double width,
                              long double height, const QString& text);
    // A row of cells: left edges and texts, each cell up to the next left edge, the last one up
    // to `right`.
    static void Cells(TqorComponent* band, const TSampleCells& cells, bool bold = false, TAlphaColor fill = 0,
                      long double right = BandWidth);
    static TqorMemoView* Bold(TqorMemoView* memo, float size = 10);
    static void Underline(TqorView* view);
    // A number with thousands separators, right-aligned; `format` gives the decimals.
    static TqorCustomMemoView* Number(TqorCustomMemoView* memo, const QString& format = WholeNumber);
    // Money: two decimals with thousands separators, right-aligned.
    static TqorCustomMemoView* Money(TqorCustomMemoView* memo) { return Number(memo, MoneyNumber); }
    // The cell of `band` whose text is `text`, or nullptr.
    static TqorMemoView* CellOf(TqorComponent* band, const QString& text);
    // The cells of `band` with these texts show numbers, or money.
    static void NumberCells(TqorComponent* band, const QStringList& texts,
                            const QString& format = WholeNumber);
    static void MoneyCells(TqorComponent* band, const QStringList& texts) {
        NumberCells(band, texts, MoneyNumber);
    }

    // The title band with the sample's name, and the page footer with the page number.
    void Title(const QString& text);
    void Footer();
    static constexpr long double FooterHeight = 24;
    // The height bands take on the sample's first page: its paper less its margins.
    long double PageHeight() const;
    // A page header band repeating the column captions; the captions named in `right` sit
    // over right-aligned columns.
    TqorPageHeader* Header(const TSampleCells& cells, const QStringList& right = {});

    void Save(const QString& fileName) { FReport->SaveToFile(fileName); }

private:
    void PreparePage(TqorReportPage* page);
    // The width bands take on `page`: its paper less its margins.
    static long double PageWidth(TqorReportPage* page);

    TObjectPtr<TqorReport> FReport;
    TqorReportPage* FPage;
    std::map<TqorReportPage*, long double> FTop;
    QSet<QString> FDataSets;
};

// A field of a dataset as a text object shows it: [Customers."Company"].
QString Field(const QString& dataSet, const QString& field);

// One sample: its number (the template file's name), the name and description the template
// carries, and the code that builds it.
struct TSampleInfo {
    int Number;
    const char* Name;
    const char* Description;
    std::function<void(TSample&)> Build;
};

// The cross-tab samples (VitrineCross.cpp), the main features' cross-tab among them. They are
// built apart from the others: the cross-tab's and the chart's headers each name their own sort
// orders, so the two are never included together.
const std::vector<TSampleInfo>& qorVitrineCrossSamples();
// The samples on dot-matrix pages (VitrineDotMatrix.cpp), their cross-tab among them.
const std::vector<TSampleInfo>& qorVitrineDotMatrixSamples();
