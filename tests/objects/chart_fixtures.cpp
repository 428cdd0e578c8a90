/*
 * Builds the charts the chart tests share. MakeBarChart and MakePieChart start from an empty chart
 * and fill its series with fixed values and labels. Render draws any chart into a bitmap of the
 * requested size and returns that bitmap's image.
 */
#include "chart_fixtures.h"

#include "platform/Bitmap.h"

namespace charttest {

TObjectPtr<TChart> MakeBarChart() {
    TObjectPtr<TChart> chart = MakeChart();
    chart->Title()->Text = QStringLiteral("Sales by quarter");
    chart->LeftAxis()->Title()->Caption = QStringLiteral("Thousands");
    const QStringList quarters = {"Q1", "Q2", "Q3", "Q4"};
    // north and south hold one value per quarter, matched by index to quarters. Each pass adds
    // both series' points under the same label, so every quarter shows two bars.
    const double north[] = {12, 18, 9, 21};
    const double south[] = {8, 11, 15, 13};
    auto* first = AddSeries<TBarSeries>(*chart);
    first->Title = QStringLiteral("North");
    auto* second = AddSeries<TBarSeries>(*chart);
    second->Title = QStringLiteral("South");
    for (int i = 0; i < 4; ++i) {
        first->Add(north[i], quarters[i]);
        second->Add(south[i], quarters[i]);
    }
    return chart;
}

TObjectPtr<TChart> MakePieChart() {
    TObjectPtr<TChart> chart = MakeChart();
    chart->Title()->Text = QStringLiteral("Market share");
    auto* pie = AddSeries<TPieSeries>(*chart);
    const QStringList labels = {"Cars", "Phones", "Tables", "Chairs", "Lamps"};
    // The five values add up to 100, one per label in the same order.
    const double values[] = {40, 25, 15, 12, 8};
    for (int i = 0; i < 5; ++i)
        pie->Add(values[i], labels[i]);
    return chart;
}

QImage Render(TCustomChart& chart, int width, int height) {
    TObjectPtr<TBitmap> bitmap = chart.TeeCreateBitmap(0, TRectF(0, 0, float(width), float(height)));
    return bitmap->Image();
}

} // namespace charttest
