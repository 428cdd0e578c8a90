// The chart object drawn for each series kind, compared with small golden pictures (set
// QOR_UPDATE_GOLDEN=1 to write them again). Texts are left out, so fonts play no part.
#include "chart_report_fixture.h"
#include "common/TestSupport.h"
#include "objects/chart/ChartStandardSeries.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QFile>

namespace {

// How many pixels differ from the golden picture by more than a little in any channel.
int DifferingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 ||
                std::abs(qBlue(p) - qBlue(q)) > 40)
                ++count;
        }
    return count;
}

TEST_F(ChartReportTest, EveryKindDrawsItsGoldenPicture) {
    const std::pair<TqorChartSeries, const char*> kinds[] = {
        {csLine, "line"},         {csArea, "area"}, {csPoint, "point"},   {csBar, "bar"},
        {csHorizBar, "horizbar"}, {csPie, "pie"},   {csGantt, "fastline"}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(name);
        TObjectPtr<TqorChartView> view(Construct<TqorChartView>(nullptr));
        view->SetBounds(0, 0, 160, 120);
        TChartSeries* series = view->AddSeries(kind);
        series->Marks()->Visible = false;
        series->SeriesColor = 0xFF2E6DB4;
        TCustomChart* c = view->Chart();
        c->Legend()->Visible = false;
        for (TChartAxis* axis : {c->LeftAxis(), c->BottomAxis()})
            axis->Labels = false;
        TqorSeriesItem* item = view->SeriesData()->Items(0);
        item->SetValues(0, QStringLiteral(";a;b;c;d"));
        item->SetValues(1, QStringLiteral(";3;7;5;9"));
        QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        view->Draw(&canvas, 1, 1, 0, 0);
        canvas.EndScene();

        const QString golden =
            qortest::dataPath(QStringLiteral("objects/chartview-%1.png").arg(QLatin1String(name)));
        if (qEnvironmentVariableIsSet("QOR_UPDATE_GOLDEN")) {
            image.save(golden);
            continue;
        }
        const QImage expected(golden);
        ASSERT_FALSE(expected.isNull()) << golden.toStdString();
        ASSERT_EQ(expected.size(), image.size());
        EXPECT_LT(DifferingPixels(image.convertToFormat(QImage::Format_RGB32),
                                  expected.convertToFormat(QImage::Format_RGB32)),
                  160 * 120 / 100);
        // The series' colour shows (a pie colours each slice from the palette).
        if (kind == csPie) continue;
        int blue = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) {
                const QRgb p = image.pixel(x, y);
                if (std::abs(qRed(p) - 0x2E) + std::abs(qGreen(p) - 0x6D) + std::abs(qBlue(p) - 0xB4) < 60)
                    ++blue;
            }
        EXPECT_GT(blue, 40);
    }
}

} // namespace
