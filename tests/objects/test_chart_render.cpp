// Rendering: pixels at places the layout fixes, the background colour, empty sizes, and
// every kind drawn with awkward data and settings without harm.
#include "chart_fixtures.h"
#include "platform/Bitmap.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace charttest;

namespace {

constexpr int Width = 400;
constexpr int Height = 300;

// A flat chart without title, legend or 3-D, so that the plot fills the picture.
TObjectPtr<TChart> MakePlainChart() {
    TObjectPtr<TChart> chart = MakeChart();
    chart->View3D = false;
    chart->Legend()->Visible = false;
    return chart;
}

TAlphaColor PixelAt(const QImage& image, double x, double y) {
    return TAlphaColor(image.pixel(int(x * image.width()), int(y * image.height())));
}

TEST(ChartRender, BackgroundIsTheChartsColourOrTheOneGiven) {
    TObjectPtr<TChart> chart = MakePlainChart();
    EXPECT_EQ(TAlphaColor(Render(*chart, Width, Height).pixel(2, 2)), claWhite);
    chart->Color = claNavy;
    EXPECT_EQ(TAlphaColor(Render(*chart, Width, Height).pixel(2, 2)), claNavy);
    const QImage given = chart->TeeCreateBitmap(claYellow, TRectF(50, 50, 150, 100))->Image();
    EXPECT_EQ(given.size(), QSize(100, 50));
    EXPECT_EQ(TAlphaColor(given.pixel(1, 1)), claYellow);
}

TEST(ChartRender, SizesBelowOnePixelGiveAnEmptyBitmap) {
    TObjectPtr<TChart> chart = MakeBarChart();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const TRectF& rect :
         {TRectF(0, 0, 0, 100), TRectF(0, 0, 100, -5), TRectF(10, 10, 10.4f, 50), TRectF(0, 0, nan, 10)})
        EXPECT_TRUE(chart->TeeCreateBitmap(0, rect)->IsEmpty());
    EXPECT_FALSE(chart->TeeCreateBitmap(0, TRectF(0, 0, 1, 1))->IsEmpty());
}

TEST(ChartRender, BarsFillTheirPlace) {
    TObjectPtr<TChart> chart = MakePlainChart();
    auto* only = AddSeries<TBarSeries>(*chart);
    only->Add(10);
    // One bar of the whole range: the middle of the picture lies in it.
    EXPECT_EQ(PixelAt(Render(*chart, Width, Height), 0.5, 0.5), only->SeriesColor);

    // Side by side: the first bar left of the middle, the second right of it.
    auto* second = AddSeries<TBarSeries>(*chart);
    second->Add(10);
    QImage image = Render(*chart, Width, Height);
    EXPECT_EQ(PixelAt(image, 0.42, 0.5), only->SeriesColor);
    EXPECT_EQ(PixelAt(image, 0.58, 0.5), second->SeriesColor);

    // Stacked: the second on top of the first.
    only->SetMultiBar(mbStacked);
    image = Render(*chart, Width, Height);
    EXPECT_EQ(PixelAt(image, 0.5, 0.7), only->SeriesColor);
    EXPECT_EQ(PixelAt(image, 0.5, 0.3), second->SeriesColor);

    // Horizontal bars run across the middle.
    TObjectPtr<TChart> across = MakePlainChart();
    auto* horizontal = AddSeries<THorizBarSeries>(*across);
    horizontal->Add(10, "", claGreen);
    image = Render(*across, Width, Height);
    EXPECT_EQ(PixelAt(image, 0.5, 0.5), claGreen);
    EXPECT_EQ(PixelAt(image, 0.8, 0.5), claGreen);
}

// A null point between two others leaves its place empty: lines and areas break there instead of
// joining the neighbours, points and bars skip it.
TEST(ChartRender, NullPointsLeaveGaps) {
    for (const TClass* kind :
         {TLineSeries::StaticClass(), TAreaSeries::StaticClass(), TPointSeries::StaticClass(),
          TBarSeries::StaticClass(), TFastLineSeries::StaticClass()}) {
        SCOPED_TRACE(kind->ClassName().toStdString());
        for (bool null : {false, true}) {
            TObjectPtr<TChart> chart = MakePlainChart();
            chart->AxisVisible = false; // the plot's middle is the picture's
            TChartSeries* series = CreateNewSeries(chart.get(), chart.get(), kind, nullptr);
            series->SeriesColor = claRed;
            series->Add(4, QStringLiteral("a"));
            if (null)
                series->AddNull(QStringLiteral("b"));
            else
                series->Add(5, QStringLiteral("b"));
            series->Add(6, QStringLiteral("c"));
            // The middle point's column, top to bottom; thin lines are smoothed into pink.
            const QImage image = Render(*chart, Width, Height);
            int red = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = image.width() / 2 - 1; x <= image.width() / 2 + 1; ++x)
                    red += qRed(image.pixel(x, y)) - qGreen(image.pixel(x, y)) > 60;
            if (null)
                EXPECT_EQ(red, 0);
            else
                EXPECT_GT(red, 0);
        }
    }
}

TEST(ChartRender, PieSlicesTurnCounterClockwiseFromThreeOClock) {
    TObjectPtr<TChart> chart = MakePlainChart();
    auto* pie = AddSeries<TPieSeries>(*chart);
    pie->Marks()->Visible = false;
    pie->Add(75, "", claRed);
    pie->Add(25, "", claBlue);
    // 75 takes 0 to 270 degrees: left, top and bottom left; 25 the quarter at the bottom right.
    QImage image = Render(*chart, Width, Height);
    EXPECT_EQ(PixelAt(image, 0.4, 0.5), claRed);
    EXPECT_EQ(PixelAt(image, 0.5, 0.3), claRed);
    EXPECT_EQ(PixelAt(image, 0.55, 0.6), claBlue);

    pie->RotationAngle = 90; // the blue quarter moves to the top right
    image = Render(*chart, Width, Height);
    EXPECT_EQ(PixelAt(image, 0.55, 0.4), claBlue);
    EXPECT_EQ(PixelAt(image, 0.55, 0.6), claRed);

    // Tilted in 3-D: the side below the disc shows the slices darker.
    chart->View3D = true;
    chart->View3DOptions()->Orthogonal = false;
    chart->View3DOptions()->Elevation = 300;
    chart->View3DOptions()->Rotation = 0;
    pie->RotationAngle = 0;
    image = Render(*chart, Width, Height);
    bool darkSide = false;
    for (int y = image.height() / 2; y < image.height() && !darkSide; ++y)
        darkSide = TAlphaColor(image.pixel(image.width() / 2 + 5, y)) == ShadeColor(claBlue, 0.7);
    EXPECT_TRUE(darkSide);
}

TEST(ChartRender, TitleAndLegendTakeRoom) {
    // Black text in the top rows.
    const auto inkInTopRows = [](const QImage& image) {
        int ink = 0;
        for (int y = 0; y < image.height() / 12; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qRed(image.pixel(x, y)) < 90 && qGreen(image.pixel(x, y)) < 90 &&
                       qBlue(image.pixel(x, y)) < 90;
        return ink;
    };
    TObjectPtr<TChart> chart = MakePieChart();
    chart->Legend()->Visible = false;
    chart->Series(0)->Marks()->Visible = false;
    EXPECT_GT(inkInTopRows(Render(*chart, Width, Height)), 0);
    chart->Title()->Visible = false;
    EXPECT_EQ(inkInTopRows(Render(*chart, Width, Height)), 0);
}

// Every kind with awkward points: nothing raises, nothing crashes.
TEST(ChartRender, AwkwardDataAndSettingsDrawWithoutHarm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<double>> data = {
        {}, {5}, {0, 0, 0}, {-3, -7, 2}, {1e300, -1e300}, {nan, 1, inf}, {1e-300, 2e-300}};
    for (bool view3D : {false, true}) {
        for (const std::vector<double>& values : data) {
            TObjectPtr<TChart> chart = MakeChart();
            chart->View3D = view3D;
            chart->View3DOptions()->Orthogonal = values.size() % 2 == 0;
            for (const TChartGalleryEntry& entry : TeeSeriesGallery()) {
                TChartSeries* series = CreateNewSeries(chart.get(), chart.get(), entry.SeriesClass, nullptr);
                series->Marks()->Visible = true;
                for (double value : values)
                    series->Add(value, QStringLiteral("label"));
                series->AddNull(QStringLiteral("gap"));
            }
            for (int size : {3, 60, 300})
                EXPECT_NO_THROW(Render(*chart, size, size));
        }
    }
    // Series without points, in every kind of legend.
    for (TLegendStyle style : {lsAuto, lsSeries, lsValues, lsLastValues}) {
        TObjectPtr<TChart> empty = MakeChart();
        empty->Legend()->LegendStyle = style;
        for (const TChartGalleryEntry& entry : TeeSeriesGallery())
            CreateNewSeries(empty.get(), empty.get(), entry.SeriesClass, nullptr);
        EXPECT_NO_THROW(Render(*empty, Width, Height));
    }
    TObjectPtr<TChart> extreme = MakeBarChart();
    extreme->MarginLeft = extreme->MarginTop = 80;
    extreme->BevelOuter = bvRaised;
    extreme->BevelInner = bvLowered;
    extreme->BevelWidth = 500;
    extreme->Chart3DPercent = 400;
    extreme->LeftAxis()->LabelsAngle = 45;
    extreme->LeftAxis()->SetMinMax(5, 5);
    extreme->BottomAxis()->Increment = 1e-300;
    extreme->BottomAxis()->Inverted = true;
    extreme->Legend()->Alignment = laBottom;
    extreme->View3DOptions()->OrthoAngle = 1000;
    extreme->Series(0)->XValues()->DateTime = true;
    static_cast<TBarSeries*>(extreme->Series(1))->BarWidthPercent = -50;
    static_cast<TBarSeries*>(extreme->Series(1))->BarStyle = bsCilinder;
    EXPECT_NO_THROW(Render(*extreme, Width, Height));
}

// Writes the sample picture kept for a look by eye (tests/data/objects/chart-sample.png)
// when QOR_CHART_SAMPLE names the file.
TEST(ChartRender, SamplePicture) {
    const QString path = qEnvironmentVariable("QOR_CHART_SAMPLE");
    if (path.isEmpty()) GTEST_SKIP() << "set QOR_CHART_SAMPLE to write the sample picture";
    TObjectPtr<TChart> chart = MakeBarChart();
    static_cast<TBarSeries*>(chart->Series(0))->Marks()->Visible = true;
    chart->Foot()->Text = QStringLiteral("Figures in thousands");
    chart->Legend()->Alignment = laBottom;
    chart->TeeCreateBitmap(0, TRectF(0, 0, 480, 300))->SaveToFile(path);
}

} // namespace
