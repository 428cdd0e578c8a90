/*
 * Builds a chart from parts it owns for its whole life, declares its stored fields, keeps the list
 * of series it shows, and stores, copies and draws itself. This code never appends to FSeries.
 * AddSeries and RemoveSeries hand the work to the series' SetParentChart, and DetachSeries, which
 * TChartSeries reaches as a friend, takes a series out. Destruction first runs BeforeDestruction,
 * which frees unowned series and unlinks the rest; the destructor then unlinks anything still
 * listed. Copying and reading both go through the stored stream form, and each drawing is handed
 * to one TChartPainter.
 */
#include "objects/chart/Chart.h"

#include "objects/chart/ChartPainter.h"
#include "objects/chart/ChartStream.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"

#include <cmath>

// Each part is made once here and is never replaced, so the pointers the accessors return stay
// valid while the chart lives. The bottom and left walls share one colour, apart from the white
// back wall.
TCustomChart::TCustomChart(TComponent* owner)
    : TPublished(owner), FBackWall(MakeChartPart<TChartWall>(claWhite)),
      FBottomWall(MakeChartPart<TChartWall>(0xFFEEEEEE)), FLeftWall(MakeChartPart<TChartWall>(0xFFEEEEEE)),
      FBottomAxis(MakeChartPart<TChartAxis>(TChartAxisDirection::Horizontal)),
      FLeftAxis(MakeChartPart<TChartAxis>(TChartAxisDirection::Vertical)),
      FRightAxis(MakeChartPart<TChartAxis>(TChartAxisDirection::Vertical)),
      FTopAxis(MakeChartPart<TChartAxis>(TChartAxisDirection::Horizontal)),
      FFoot(MakeChartPart<TChartTitle>(8, TFontStyles{fsItalic})), FFrame(MakeChartPart<TChartPen>(claGray)),
      FGradient(MakeChartPart<TTeeGradient>()), FLegend(MakeChartPart<TChartLegend>()),
      FTitle(MakeChartPart<TChartTitle>()), FView3DOptions(MakeChartPart<TView3DOptions>()) {}

// Only the back pointers are cleared here; the series themselves are not freed.
TCustomChart::~TCustomChart() {
    // A plain delete skips BeforeDestruction: no series may keep pointing here.
    for (TChartSeries* series : FSeries)
        series->FParentChart = nullptr;
}

// Each Default here equals the initial value of the member in the class, and the parts are
// declared without defaults.
void TCustomChart::DeclareClass(TDeclare& c) {
    c.Name("TCustomChart");
    ChartField(c, "AxisVisible", &TCustomChart::AxisVisible).Default(true);
    c.Property("BackWall", &TCustomChart::BackWall);
    ChartField(c, "BevelInner", &TCustomChart::BevelInner).Default(bvNone);
    ChartField(c, "BevelOuter", &TCustomChart::BevelOuter).Default(bvNone);
    ChartField(c, "BevelWidth", &TCustomChart::BevelWidth).Default(1);
    c.Property("BottomAxis", &TCustomChart::BottomAxis);
    c.Property("BottomWall", &TCustomChart::BottomWall);
    ChartField(c, "BufferedDisplay", &TCustomChart::BufferedDisplay).Default(false);
    ChartField(c, "Chart3DPercent", &TCustomChart::Chart3DPercent).Default(15);
    ChartField(c, "ClipPoints", &TCustomChart::ClipPoints).Default(true);
    // Color alone is given its type information explicitly.
    ChartField(c, "Color", &TCustomChart::Color).Type(AlphaColorTypeInfo()).Default(claWhite);
    c.Property("Foot", &TCustomChart::Foot);
    c.Property("Frame", &TCustomChart::Frame);
    c.Property("Gradient", &TCustomChart::Gradient);
    c.Property("LeftAxis", &TCustomChart::LeftAxis);
    c.Property("LeftWall", &TCustomChart::LeftWall);
    c.Property("Legend", &TCustomChart::Legend);
    ChartField(c, "MarginBottom", &TCustomChart::MarginBottom).Default(4);
    ChartField(c, "MarginLeft", &TCustomChart::MarginLeft).Default(3);
    ChartField(c, "MarginRight", &TCustomChart::MarginRight).Default(3);
    ChartField(c, "MarginTop", &TCustomChart::MarginTop).Default(4);
    c.Property("RightAxis", &TCustomChart::RightAxis);
    c.Property("Title", &TCustomChart::Title);
    c.Property("TopAxis", &TCustomChart::TopAxis);
    ChartField(c, "View3D", &TCustomChart::View3D).Default(true);
    c.Property("View3DOptions", &TCustomChart::View3DOptions);
    ChartField(c, "View3DWalls", &TCustomChart::View3DWalls).Default(true);
}

// Only the name is set; TChart declares no fields of its own.
void TChart::DeclareClass(TDeclare& c) {
    c.Name("TChart");
}

void TCustomChart::BeforeDestruction() {
    // The series the chart shows without owning them go with it, as unowned children go with
    // their parent; owned ones are left to their owners.
    const QList<TChartSeries*> series = FSeries;
    // The loop walks a copy, because freeing a series may change FSeries while it runs.
    for (TChartSeries* item : series)
        if (!item->Owner()) FreeObject(item);
    // Series owned elsewhere survive, so they lose their back pointer before the list is emptied.
    for (TChartSeries* item : FSeries)
        item->FParentChart = nullptr;
    FSeries.clear();
    // The inherited step runs last, once no series refers to the chart.
    inherited::BeforeDestruction();
}

TChartSeries* TCustomChart::Series(int index) const {
    if (index < 0 || index >= SeriesCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return FSeries[index];
}

// Null is ignored. This method itself never touches FSeries.
void TCustomChart::AddSeries(TChartSeries* series) {
    if (!series) return;
    series->SetParentChart(this);
}

void TCustomChart::RemoveSeries(TChartSeries* series) {
    // Only a series shown by this chart is let go; a null series, or one shown by another chart,
    // is left alone.
    if (series && series->FParentChart == this) series->SetParentChart(nullptr);
}

void TCustomChart::DetachSeries(TChartSeries* series) {
    // Removes the first matching entry and leaves the series' back pointer as it is.
    FSeries.removeOne(series);
}

void TCustomChart::FreeAllSeries() {
    // The loop only ends if freeing each series takes it out of FSeries; otherwise it would free
    // the same pointer again.
    while (!FSeries.isEmpty())
        FreeObject(FSeries.last());
}

QList<TChartSeries*> TCustomChart::ActiveSeries() const {
    // Keeps the list order; a chart with no active series gives an empty list.
    QList<TChartSeries*> active;
    for (TChartSeries* series : FSeries)
        if (series->Active) active.append(series);
    return active;
}

// A source that is not a chart goes to the inherited Assign, and assigning a chart to itself does
// nothing. Otherwise the source is written to a memory stream and read back, so series and points
// are copied from their stored form with ReadFromStream's all-or-nothing reading.
void TCustomChart::Assign(TPersistent* source) {
    auto* chart = ObjectAs<TCustomChart>(source);
    if (!chart) return inherited::Assign(source);
    if (chart == this) return;
    TMemoryStream stream;
    chart->WriteToStream(stream);
    stream.SetPosition(0);
    ReadFromStream(stream);
}

void TCustomChart::Draw(TCanvas& canvas, const TRectF& bounds, TAlphaColor background) {
    TChartPainter(*this, canvas, bounds, background).Paint();
}

TObjectPtr<TBitmap> TCustomChart::TeeCreateBitmap(TAlphaColor background, const TRectF& rect) {
    // Sides are rounded to whole pixels. A 400.4 by 299.6 rectangle gives 400 by 300, while a side
    // of 0.4 rounds to 0 and gives the empty bitmap. NaN or infinite sides count as 0.
    const int width = std::isfinite(rect.Width()) ? int(std::lround(rect.Width())) : 0;
    const int height = std::isfinite(rect.Height()) ? int(std::lround(rect.Height())) : 0;
    if (width < 1 || height < 1) return TObjectPtr<TBitmap>(Construct<TBitmap>());
    TObjectPtr<TBitmap> bitmap(Construct<TBitmap>(width, height));
    Draw(bitmap->Canvas(), TRectF(0, 0, float(width), float(height)), background);
    // The scene is closed before the bitmap is handed out.
    bitmap->Canvas().EndScene();
    return bitmap;
}

void TCustomChart::WriteToStream(TStream& stream) {
    WriteChartStream(*this, stream);
}

void TCustomChart::ReadFromStream(TStream& stream) {
    // Read aside first: bad data must not leave a half-read chart behind.
    TObjectPtr<TCustomChart> read(static_cast<TCustomChart*>(ClassType()->Create(nullptr)));
    // If reading throws, the TObjectPtr frees only the fresh chart, and this one is untouched.
    ReadChartStream(*read, stream);
    // The old series are freed before settings are copied, so they never mix with the read ones.
    FreeAllSeries();
    CopyChartValues(this, read.get());
    // The list is copied first, since moving each series to this chart may change the read chart's
    // list while it is walked.
    for (TChartSeries* series : QList<TChartSeries*>(read->SeriesList())) {
        InsertComponent(series);
        AddSeries(series);
    }
}
