#pragma once
// The chart: a panel with a title and a foot, a legend, four axes around a plot area closed
// by walls, and the series it shows, drawn in 2-D or in 3-D (a depth offset with walls, or a
// tilted pie). It is not a widget: it renders onto any canvas, or into a bitmap of a given
// size, at 96 dpi.
//
//     TObjectPtr<TChart> chart(Construct<TChart>(nullptr));
//     auto* pie = new TPieSeries(chart.get());   // the chart owns and frees it
//     chart->AddSeries(pie);
//     pie->Add(40, "North");
//     pie->Add(25, "South");
//     chart->Title()->Text = "Sales by region";
//     TObjectPtr<TBitmap> picture = chart->TeeCreateBitmap(0, TRectF(0, 0, 400, 300));
//
// Its settings and its series, points included, are stored with `WriteToStream` and read
// back with `ReadFromStream` (see ChartStream.h). A chart frees the series it owns, like any
// owner, and also those it shows that have no owner.
#include "objects/chart/ChartAxis.h"
#include "objects/chart/ChartPanelParts.h"
#include "objects/chart/ChartSeries.h"
#include "platform/Component.h"

#include <QList>

class TBitmap;
class TCanvas;
class TStream;

class TCustomChart : public TPublished<TCustomChart, TComponent> {
public:
    explicit TCustomChart(TComponent* owner = nullptr);
    ~TCustomChart() override;
    static void DeclareClass(TDeclare& c);
    void BeforeDestruction() override;
    // Another chart: its settings and copies of its series with their points.
    void Assign(TPersistent* source) override;

    // --- Series ---
    int SeriesCount() const { return int(FSeries.size()); }
    // EListError "List index out of bounds (%d)" outside 0 .. SeriesCount - 1.
    TChartSeries* Series(int index) const;
    const QList<TChartSeries*>& SeriesList() const { return FSeries; }
    // Shows the series as the chart's last one (taking it from another chart); a series
    // without a colour gets the next colour of the palette.
    void AddSeries(TChartSeries* series);
    // Stops showing the series (it stays alive).
    void RemoveSeries(TChartSeries* series);
    // Frees every series the chart shows.
    void FreeAllSeries();
    // The series that are active, in order.
    QList<TChartSeries*> ActiveSeries() const;

    // --- Parts ---
    TChartWall* BackWall() const { return FBackWall.get(); }
    TChartWall* BottomWall() const { return FBottomWall.get(); }
    TChartWall* LeftWall() const { return FLeftWall.get(); }
    TChartAxis* BottomAxis() const { return FBottomAxis.get(); }
    TChartAxis* LeftAxis() const { return FLeftAxis.get(); }
    TChartAxis* RightAxis() const { return FRightAxis.get(); }
    TChartAxis* TopAxis() const { return FTopAxis.get(); }
    TChartTitle* Foot() const { return FFoot.get(); }
    TChartPen* Frame() const { return FFrame.get(); }
    TTeeGradient* Gradient() const { return FGradient.get(); }
    TChartLegend* Legend() const { return FLegend.get(); }
    TChartTitle* Title() const { return FTitle.get(); }
    TView3DOptions* View3DOptions() const { return FView3DOptions.get(); }

    // --- Drawing ---
    // Draws the chart into `bounds` of the canvas; `background` 0 means the chart's `Color`.
    void Draw(TCanvas& canvas, const TRectF& bounds, TAlphaColor background = 0);
    // A new bitmap of the rectangle's size holding the chart drawn into it (the rectangle's
    // position does not matter); an empty bitmap when either side is below one pixel.
    TObjectPtr<TBitmap> TeeCreateBitmap(TAlphaColor background, const TRectF& rect);

    // --- Storing ---
    void WriteToStream(TStream& stream);
    // Replaces settings and series by those stored; on bad data raises EReadError and leaves
    // the chart as it was.
    void ReadFromStream(TStream& stream);

    bool AxisVisible = true;
    TBevelCut BevelInner = bvNone;
    TBevelCut BevelOuter = bvNone;
    int BevelWidth = 1;
    // Kept for the platform's charts: drawing always goes through the caller's canvas.
    bool BufferedDisplay = false;
    // Depth of the 3-D view, in percent of the plot area's smaller side.
    int Chart3DPercent = 15;
    // Whether series are cut at the plot area.
    bool ClipPoints = true;
    TAlphaColor Color = claWhite;
    // Space around the inner parts, in percent of the chart's width or height.
    int MarginBottom = 4;
    int MarginLeft = 3;
    int MarginRight = 3;
    int MarginTop = 4;
    bool View3D = true;
    bool View3DWalls = true;

private:
    QList<TChartSeries*> FSeries;
    TObjectPtr<TChartWall> FBackWall;
    TObjectPtr<TChartWall> FBottomWall;
    TObjectPtr<TChartWall> FLeftWall;
    TObjectPtr<TChartAxis> FBottomAxis;
    TObjectPtr<TChartAxis> FLeftAxis;
    TObjectPtr<TChartAxis> FRightAxis;
    TObjectPtr<TChartAxis> FTopAxis;
    TObjectPtr<TChartTitle> FFoot;
    TObjectPtr<TChartPen> FFrame;
    TObjectPtr<TTeeGradient> FGradient;
    TObjectPtr<TChartLegend> FLegend;
    TObjectPtr<TChartTitle> FTitle;
    TObjectPtr<TView3DOptions> FView3DOptions;

    friend class TChartSeries;
    void DetachSeries(TChartSeries* series);
};

class TChart : public TPublished<TChart, TCustomChart> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c);
};
