#pragma once
// Charts the chart tests share: made in memory, with fixed data.
#include "objects/chart/Chart.h"
#include "objects/chart/ChartGallery.h"
#include "objects/chart/ChartStandardSeries.h"

#include <QImage>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace charttest {

inline TObjectPtr<TChart> MakeChart() {
    return TObjectPtr<TChart>(Construct<TChart>(nullptr));
}

// A series of class T owned and shown by the chart.
template <typename T>
T* AddSeries(TCustomChart& chart) {
    auto* series = Construct<T>(&chart);
    chart.AddSeries(series);
    return series;
}

// Four quarters of sales in two regions, as bars; titled, with axis titles.
TObjectPtr<TChart> MakeBarChart();
// Five slices with labels.
TObjectPtr<TChart> MakePieChart();

// The picture of the chart at the size.
QImage Render(TCustomChart& chart, int width, int height);

} // namespace charttest
