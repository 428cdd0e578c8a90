/*
 * Builds the fixed table of standard series kinds once, on first use, and every other function
 * here walks that table. The table is used to filter by page, register classes, map a class name
 * to a class or a series to its kind name, and create a uniquely named series. Name lookups go
 * through SameName, while GetGallerySeriesName compares class pointers, so only exact gallery
 * classes get a gallery name.
 */
#include "objects/chart/ChartGallery.h"

#include "objects/chart/ChartStandardSeries.h"
#include "platform/ObjectsNames.h"

const std::vector<TChartGalleryEntry>& TeeSeriesGallery() {
    static const QString standard = QStringLiteral("Standard");
    // A function-local static, so it is built on the first call and every later call returns the
    // same vector; its order is the order pages and lookups report.
    static const std::vector<TChartGalleryEntry> gallery = {
        {TLineSeries::StaticClass(), QStringLiteral("Line"), standard},
        {TAreaSeries::StaticClass(), QStringLiteral("Area"), standard},
        {TPointSeries::StaticClass(), QStringLiteral("Point"), standard},
        {TBarSeries::StaticClass(), QStringLiteral("Bar"), standard},
        {THorizBarSeries::StaticClass(), QStringLiteral("Horizontal Bar"), standard},
        {TPieSeries::StaticClass(), QStringLiteral("Pie"), standard},
        {TFastLineSeries::StaticClass(), QStringLiteral("Fast Line"), standard},
    };
    return gallery;
}

std::vector<TChartGalleryEntry> TeeGalleryPage(const QString& page) {
    std::vector<TChartGalleryEntry> entries;
    for (const TChartGalleryEntry& entry : TeeSeriesGallery())
        if (SameName(entry.Page, page)) entries.push_back(entry);
    return entries;
}

void RegisterTeeStandardSeries() {
    for (const TChartGalleryEntry& entry : TeeSeriesGallery())
        RegisterClass(entry.SeriesClass);
    RegisterClass(TChart::StaticClass());
}

const TClass* FindSeriesClass(QStringView className) {
    for (const TChartGalleryEntry& entry : TeeSeriesGallery())
        if (SameName(entry.SeriesClass->ClassName(), className)) return entry.SeriesClass;
    return nullptr;
}

QString GetGallerySeriesName(const TChartSeries* series) {
    if (!series) return QString();
    for (const TChartGalleryEntry& entry : TeeSeriesGallery())
        if (entry.SeriesClass == series->ClassType()) return entry.Name;
    return series->ClassName();
}

TChartSeries* CreateNewSeries(TComponent* owner, TCustomChart* chart, const TClass* seriesClass,
                              const TClass*) {
    // A null class, a class outside TChartSeries or one that cannot be created gives nullptr
    // before anything is made.
    if (!seriesClass || !seriesClass->InheritsFrom(TChartSeries::StaticClass()) || !seriesClass->CanCreate())
        return nullptr;
    // A name counts as taken if the owner has a component of that name or any series of the chart
    // has it; each check is skipped when its pointer is null.
    const auto taken = [&](const QString& name) {
        if (owner && owner->FindComponent(name)) return true;
        if (chart)
            for (TChartSeries* series : chart->SeriesList())
                if (SameName(series->Name(), name)) return true;
        return false;
    };
    // Counts up from 1 to the first free number: with Series1 and Series3 present the new one is
    // Series2.
    int number = 1;
    while (taken(QStringLiteral("Series%1").arg(number)))
        ++number;
    // The static_cast relies on the InheritsFrom check above.
    auto* series = static_cast<TChartSeries*>(seriesClass->Create(owner));
    series->SetName(QStringLiteral("Series%1").arg(number));
    // Without a chart the series is still created and named, but added to no chart.
    if (chart) chart->AddSeries(series);
    return series;
}
