#pragma once
// The gallery of series kinds: each series class with the name users pick it by and the
// gallery page that lists it, and the creation of a new series of a picked kind.
//
//     RegisterTeeStandardSeries();                       // once, at start-up
//     TChartSeries* s = CreateNewSeries(nullptr, chart, TPieSeries::StaticClass(), nullptr);
//     GetGallerySeriesName(s);                            // "Pie"
//     s->Name();                                          // "Series1"
//
// The chart stream knows exactly the classes of the gallery, whether registered or not.
#include "objects/chart/Chart.h"

#include <QString>
#include <vector>

struct TChartGalleryEntry {
    const TClass* SeriesClass = nullptr;
    QString Name;
    QString Page;
};

// The seven standard kinds, page "Standard": Line, Area, Point, Bar, Horizontal Bar, Pie and
// Fast Line.
const std::vector<TChartGalleryEntry>& TeeSeriesGallery();
// The entries of one page, in gallery order.
std::vector<TChartGalleryEntry> TeeGalleryPage(const QString& page);

// Makes the standard series classes and the chart classes known to the class registry, so
// that they are found by name. Safe to call more than once.
void RegisterTeeStandardSeries();

// The gallery class of that name (case ignored); nullptr for any other.
const TClass* FindSeriesClass(QStringView className);
// The gallery name of the series' exact class; its class name for classes outside the gallery.
QString GetGallerySeriesName(const TChartSeries* series);
// A new series of `seriesClass`, owned by `owner` (none: the chart frees it), named "Series"
// and the first number no series of the chart or component of the owner has, added to the end
// of the chart's series; nullptr when the class is not a series class. This library has no
// function classes: `functionClass` is not used.
TChartSeries* CreateNewSeries(TComponent* owner, TCustomChart* chart, const TClass* seriesClass,
                              const TClass* functionClass);
