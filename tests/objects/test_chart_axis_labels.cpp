// Axis labels as the painter draws them: where they do not all fit, every n-th one shows, evenly,
// and no two run into each other; where they fit, all show.
#include "chart_fixtures.h"
#include "objects/chart/ChartPainter.h"
#include "platform/Canvas.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace charttest;

namespace {

// "8 Jan" and the like, distinct for the first 84 points.
QString DateLabel(int i) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2").arg(1 + i % 28).arg(QString::fromLatin1(months[i % 12]));
}

struct LabelCase {
    const char* Name;
    bool Horizontal; // bars lying along the left axis, their labels on it
    bool DateValues; // X values are dates, labelled by the scale; else each point's label
    int Points;
    int Width, Height;
    int Angle; // of the category axis's labels
    bool AllFit;
};

// The labels drawn on `axis` of the chart drawn at the case's size.
std::vector<TChartDrawnLabel> DrawnLabels(const LabelCase& c, TChart& chart, const TChartAxis* axis) {
    QImage image(c.Width, c.Height, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    TChartPainter painter(chart, canvas, TRectF(0, 0, float(c.Width), float(c.Height)), 0);
    painter.Paint();
    canvas.EndScene();
    std::vector<TChartDrawnLabel> labels;
    for (const TChartDrawnLabel& label : painter.DrawnLabels())
        if (label.Axis == axis) labels.push_back(label);
    return labels;
}

// The room between two boxes along the axis (negative when they overlap).
float Room(const TRectF& a, const TRectF& b, bool horizontal) {
    return horizontal ? std::max(b.Left - a.Right, a.Left - b.Right)
                      : std::max(b.Top - a.Bottom, a.Top - b.Bottom);
}

TEST(ChartAxisLabels, CrowdedLabelsThinOutEvenlyAndNeverTouch) {
    const LabelCase cases[] = {
        {"dates as labels, crowded", false, false, 40, 600, 160, 0, false},
        {"dates as labels, roomy", false, false, 8, 600, 160, 0, true},
        {"labels turned upright", false, false, 80, 400, 240, 90, false},
        {"labels turned upright, roomy", false, false, 10, 400, 240, 90, true},
        {"labels of lying bars", true, false, 40, 400, 200, 0, false},
        {"labels of lying bars, roomy", true, false, 6, 400, 300, 0, true},
        {"date values", false, true, 60, 300, 160, 0, false},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TObjectPtr<TChart> chart = MakeChart();
        chart->Legend()->Visible = false;
        TChartSeries* series = c.Horizontal ? static_cast<TChartSeries*>(AddSeries<THorizBarSeries>(*chart))
                                            : AddSeries<TBarSeries>(*chart);
        series->XValues()->DateTime = c.DateValues;
        const TDateTime first = EncodeDate(2025, 1, 1);
        for (int i = 0; i < c.Points; ++i) {
            const double value = 100 + (i * 37) % 90;
            if (c.DateValues)
                series->AddXY(first + 3 * i, value);
            else
                series->Add(value, DateLabel(i));
        }
        TChartAxis* axis = c.Horizontal ? chart->LeftAxis() : chart->BottomAxis();
        axis->LabelsAngle = c.Angle;

        const std::vector<TChartDrawnLabel> labels = DrawnLabels(c, *chart, axis);
        ASSERT_GE(labels.size(), 2u);
        // Texts side by side need clearly more room than the spaces inside them.
        const float least = axis->Horizontal() == (c.Angle % 180 == 0) ? 5 : 2;
        for (size_t i = 0; i + 1 < labels.size(); ++i)
            EXPECT_GE(Room(labels[i].Box, labels[i + 1].Box, axis->Horizontal()), least)
                << labels[i].Text.toStdString() << " / " << labels[i + 1].Text.toStdString();
        if (c.DateValues) continue; // the scale picks those labels; they only must not touch

        // The points whose labels show: 0, step, 2 step ... to the end.
        std::vector<int> shown;
        for (const TChartDrawnLabel& label : labels)
            for (int i = 0; i < c.Points; ++i)
                if (DateLabel(i) == label.Text) shown.push_back(i);
        ASSERT_EQ(shown.size(), labels.size());
        const int step = shown[1] - shown[0];
        EXPECT_EQ(shown[0], 0);
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], int(i) * step);
        EXPECT_EQ(int(shown.size()), (c.Points + step - 1) / step);
        if (c.AllFit)
            EXPECT_EQ(step, 1);
        else
            EXPECT_GT(step, 1);
    }
}

} // namespace
