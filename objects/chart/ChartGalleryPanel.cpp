/*
 * Shows one gallery page in a QListWidget in icon mode, each item's icon rendered from a small
 * chart of that kind. FEntries mirrors the list's rows, so a row index maps straight to its
 * gallery entry. CreateGalleryPage has to run before GetSeriesClass can return true, because the
 * list starts empty.
 */
#include "objects/chart/ChartGalleryPanel.h"

#include "objects/chart/ChartStandardSeries.h"
#include "platform/Bitmap.h"

#include <QIcon>
#include <QListWidget>
#include <QPixmap>

namespace {

constexpr int SampleWidth = 96;
constexpr int SampleHeight = 72;

// A small chart of the kind with a few fixed points, drawn for the kind's item.
QIcon SampleIcon(const TClass* seriesClass) {
    TObjectPtr<TChart> chart(Construct<TChart>(nullptr));
    chart->Legend()->Visible = false;
    chart->AxisVisible = false;
    chart->Chart3DPercent = 20;
    // The series is created with the sample chart as its owner and then added to it.
    auto* series = static_cast<TChartSeries*>(seriesClass->Create(chart.get()));
    chart->AddSeries(series);
    series->Marks()->Visible = false;
    // Kinds that draw without axes are shown tilted; PieTilt(315) gives a 45-degree tilt.
    if (!series->UsesAxes()) {
        chart->View3DOptions()->Orthogonal = false;
        chart->View3DOptions()->Elevation = 315;
    }
    // Every kind gets the same five values, so the samples are comparable.
    for (double value : {3.0, 5.0, 2.0, 6.0, 4.0})
        series->Add(value);
    return QIcon(
        QPixmap::fromImage(chart->TeeCreateBitmap(0, TRectF(0, 0, SampleWidth, SampleHeight))->Image()));
}

} // namespace

// The list widget is handed to the base as the control's widget; List() casts it back.
TChartGalleryPanel::TChartGalleryPanel(TComponent* owner) : TPublished(owner, new QListWidget, 400, 300) {
    QListWidget* list = List();
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(SampleWidth, SampleHeight));
    // Static movement keeps the user from dragging icons; Adjust lays the items out again when the
    // panel is resized.
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setSpacing(6);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void TChartGalleryPanel::DeclareClass(TDeclare& c) {
    c.Name("TChartGalleryPanel");
}

QListWidget* TChartGalleryPanel::List() const {
    return static_cast<QListWidget*>(Widget());
}

void TChartGalleryPanel::CreateGalleryPage(const QString& page) {
    // FEntries is replaced before the rows are rebuilt, so row i and FEntries[i] stay the same
    // kind.
    FEntries = TeeGalleryPage(page);
    QListWidget* list = List();
    list->clear();
    for (const TChartGalleryEntry& entry : FEntries)
        list->addItem(new QListWidgetItem(SampleIcon(entry.SeriesClass), entry.Name));
    // This runs after FEntries is set because SetItemIndex checks indexes against it.
    SetItemIndex(FEntries.empty() ? -1 : 0);
}

int TChartGalleryPanel::ItemIndex() const {
    return List()->currentRow();
}

void TChartGalleryPanel::SetItemIndex(int index) {
    // An index out of range clears the selection: with seven entries, 7 gives -1.
    List()->setCurrentRow(index >= 0 && index < int(FEntries.size()) ? index : -1);
}

bool TChartGalleryPanel::GetSeriesClass(const TClass*& seriesClass, const TClass*& functionClass,
                                        int&) const {
    const int index = ItemIndex();
    // currentRow is -1 when nothing is selected; the upper bound check against FEntries is kept as
    // well.
    if (index < 0 || index >= int(FEntries.size())) return false;
    seriesClass = FEntries[size_t(index)].SeriesClass;
    // Set only on success; on failure both outputs are left untouched.
    functionClass = nullptr;
    return true;
}
