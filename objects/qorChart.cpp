// TqorChartView: class table, the chart and its series, storing, the print cycle and drawing.
#include "objects/qorChart.h"

#include "foundation/qorRes.h"
#include "objects/chart/ChartGallery.h"
#include "objects/chart/ChartStandardSeries.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/PropertyStream.h"
#include "report/qorClass_collections.h"
#include "report/qorClass_dataset.h"
#include "report/qorClass_seams.h"
#include "report/qorDsgnIntf.h"

// The chart's own published property is IgnoreNulls; Color, Cursor, Frame, TagStr and URL belong
// to the view and are declared here with their type infos and defaults (Color and Cursor 0,
// IgnoreNulls false).
void TqorChartView::DeclareClass(TDeclare& c) {
    c.Name("TqorChartView");
    c.Property("IgnoreNulls", &TqorChartView::IgnoreNulls, &TqorChartView::SetIgnoreNulls).Default(false);
    c.Property("Color", &TqorView::Color, &TqorView::SetColor).Type(AlphaColorTypeInfo()).Default(0);
    c.Property("Cursor", &TqorView::Cursor, &TqorView::SetCursor).Type(CursorTypeInfo()).Default(0);
    c.Property("Frame", &TqorView::Frame, &TqorView::SetFrame);
    c.Property("TagStr", &TqorView::TagStr, &TqorView::SetTagStr);
    c.Property("URL", &TqorView::URL, &TqorView::SetURL);
}

// The bitmap starts empty, so Draw stretches nothing until the first refill; the chart is made
// before the bindings, which receive this object's report (ObjectAs may give nullptr) and this
// object.
TqorChartView::TqorChartView(TComponent* owner) : TPublished(owner), FNormalSize(Construct<TBitmap>()) {
    CreateChart();
    FSeriesData.reset(Construct<TqorSeriesData>(ObjectAs<TqorReport>(Report()), this));
}

TqorChartView::~TqorChartView() = default;

void TqorChartView::BeforeDestruction() {
    // The engine's notify list holds the object only while its report prepares.
    if (auto* report = ObjectAs<TqorReport>(Report()); report && !report->HasState(csDestroying))
        if (TqorCustomEngine* engine = report->Engine()) engine->NotifyList().removeAll(this);
    // The chart goes before the bitmap and before the inherited teardown; the notify-list removal
    // above is skipped while the report itself is being destroyed.
    FreeChart();
    FNormalSize.reset();
    inherited::BeforeDestruction();
}

QString TqorChartView::GetDescription() const {
    return qorResources()->Get(QStringLiteral("obChart"));
}

// ---- the chart

void TqorChartView::CreateChart() {
    // GetChartClass is virtual, so a subclass chooses the class; the settings below apply to every
    // chart made here, including the fresh ones from ClearSeries and ReadChart.
    FChart = static_cast<TCustomChart*>(GetChartClass()->Create(this));
    FChart->Color = claWhite;
    FChart->BevelInner = bvNone;
    FChart->BevelOuter = bvNone;
    FChart->SetName(QStringLiteral("Chart"));
    FChart->Frame()->Visible = false;
    FChart->View3DOptions()->Rotation = 0;
    FChart->Title()->Text.clear();
}

void TqorChartView::FreeChart() {
    FreeObject(std::exchange(FChart, nullptr));
}

// The series is owned by the chart and added to its list, and exactly one binding is added, so
// series i and binding i stay paired only when both counts were equal before.
TChartSeries* TqorChartView::AddSeries(TqorChartSeries kind) {
    const TClass* seriesClass = qorChartSeriesClass(kind);
    auto* series = static_cast<TChartSeries*>(seriesClass->Create(FChart));
    FChart->AddSeries(series);
    FSeriesData->Add();
    // The view follows the newest series: adding a pie and then a bar turns axes, walls and the
    // orthogonal view back on.
    const bool notPie = !ObjectAs<TPieSeries>(series);
    FChart->View3DOptions()->Orthogonal = notPie;
    FChart->AxisVisible = notPie;
    FChart->View3DWalls = notPie;
    return series;
}

// Remaking the chart also drops every setting made since CreateChart, such as a changed elevation.
void TqorChartView::ClearSeries() {
    FreeChart();
    CreateChart();
    FSeriesData->Clear();
}

void TqorChartView::FillChart() {
    // Bindings without a series (or series without a binding) are left out.
    const int count = std::min(FSeriesData->Count(), FChart->SeriesCount());
    for (int i = 0; i < count; ++i)
        FSeriesData->Items(i)->FillSeries(FChart->Series(i));
}

// ---- storing

void TqorChartView::ReadChart(TStream& stream) {
    // A fresh chart first, so the series read from the stream do not join the ones already there.
    FreeChart();
    CreateChart();
    FChart->ReadFromStream(stream);
}

void TqorChartView::DefineProperties(TFiler* filer) {
    inherited::DefineProperties(filer);
    filer->DefineBinaryProperty(
        QStringLiteral("Chart"), [this](TStream& stream) { ReadChart(stream); },
        [this](TStream& stream) { FChart->WriteToStream(stream); }, true);
    filer->DefineProperty(
        QStringLiteral("ChartElevation"),
        [this](TReader& reader) { FChart->View3DOptions()->Elevation = reader.ReadInteger(); },
        [this](TWriter& writer) { writer.WriteInteger(FChart->View3DOptions()->Elevation); }, true);
    qorDefineCollection(filer, QStringLiteral("SeriesData"), FSeriesData.get(), *this);
}

void TqorChartView::Notification(TComponent* component, TOperation operation) {
    inherited::Notification(component, operation);
    // Only removals matter; FSeriesData is checked because it may still be unset.
    if (operation != opRemove || !FSeriesData) return;
    for (int i = 0; i < FSeriesData->Count(); ++i) {
        TqorSeriesItem* item = FSeriesData->Items(i);
        // A removed dataset is cleared from dataset references and a removed band from band
        // references, in every binding.
        if (ObjectAs<TqorDataSet>(component) && item->DataSet() == component)
            item->SetDataSet(nullptr);
        else if (ObjectAs<TqorBand>(component) && item->DataBand() == component)
            item->SetDataBand(nullptr);
    }
}

// ---- print cycle

void TqorChartView::BeforeStartReport() {
    for (int i = 0; i < FSeriesData->Count(); ++i)
        FSeriesData->Items(i)->ClearValues();
    // Joining the notify list makes the engine call OnNotify; BeforeDestruction takes this object
    // off the list again.
    if (auto* report = ObjectAs<TqorReport>(Report()))
        if (TqorCustomEngine* engine = report->Engine()) engine->NotifyList().append(this);
}

void TqorChartView::OnNotify(TObject* sender) {
    inherited::OnNotify(sender);
    auto* report = ObjectAs<TqorReport>(Report());
    if (!report) return;
    for (int i = 0; i < FSeriesData->Count(); ++i) {
        TqorSeriesItem* item = FSeriesData->Items(i);
        // Only band bindings whose band is the sender take the record; dataset and fixed bindings
        // fill in GetData.
        if (item->DataType() != dtBandData || !sender || item->DataBand() != sender) continue;
        report->CurObject = Name();
        item->AppendRecord(*report, false, FIgnoreNulls);
    }
}

void TqorChartView::GetData() {
    inherited::GetData();
    auto* report = ObjectAs<TqorReport>(Report());
    for (int i = 0; i < FSeriesData->Count(); ++i) {
        TqorSeriesItem* item = FSeriesData->Items(i);
        switch (item->DataType()) {
        // A dataset binding needs both a report and a dataset; otherwise its lists stay as
        // BeforeStartReport or AfterPrint left them.
        case dtDBData:
            if (report && item->DataSet()) item->WalkDataSet(*report, FIgnoreNulls);
            break;
        case dtFixedData:
            // Each of the SlotCount slots takes its fixed text as its list.
            for (int slot = 0; slot < TqorSeriesItem::SlotCount; ++slot)
                item->SetValues(slot, item->Source(slot));
            break;
        case dtBandData:
            break;
        }
    }
}

void TqorChartView::AfterPrint() {
    inherited::AfterPrint();
    // The lists are emptied after printing, so the next printed instance collects from empty.
    for (int i = 0; i < FSeriesData->Count(); ++i)
        FSeriesData->Items(i)->ClearValues();
}

// ---- drawing

void TqorChartView::Draw(TCanvas* canvas, long double scaleX, long double scaleY, long double offsetX,
                         long double offsetY) {
    TCanvasStateGuard guard(*canvas);
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    // Every flag is read and cleared, also after the first one found set.
    bool refill = false;
    for (int i = 0; i < FSeriesData->Count(); ++i) {
        TqorSeriesItem* item = FSeriesData->Items(i);
        // The call comes before || refill: in the other order, short-circuiting would skip every
        // flag after the first one found set.
        refill = item->IsDataChanged() || refill;
        item->SetIsDataChanged(false);
    }
    // The chart is refilled only when a binding changed; a Color of 0 renders on white.
    if (refill) {
        FillChart();
        FChart->Color = Color() ? Color() : claWhite;
        FChart->BufferedDisplay = true;
        // The rendering has the object's unscaled size, from (0,0) to (Width, Height).
        FNormalSize = FChart->TeeCreateBitmap(0, TRectF(0, 0, float(Width()), float(Height())));
    }
    if (!FNormalSize->IsEmpty())
        canvas->DrawBitmap(*FNormalSize, TRectF(0, 0, float(Width()), float(Height())),
                           TRectF(float(FX), float(FY), float(FX1), float(FY1)), 1, true);
    DrawFrame();
}

void qorChartInitialize() {
    // The static's initializer runs only once, so repeated start-ups register the standard series
    // and the class only once.
    static const bool done = [] {
        RegisterTeeStandardSeries();
        qorObjects()->RegisterObject1(TqorChartView::StaticClass(), nullptr, QString(), QString(), 0, 25, {});
        return true;
    }();
    (void)done;
}
