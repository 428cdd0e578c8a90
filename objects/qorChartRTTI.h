#pragma once
// The binding of the chart object for report scripts: the enumerations TqorSeriesDataType and
// TqorChartSeries, the series bindings (TqorSeriesItem with its published properties,
// TqorSeriesData with Add and the default Items) and TqorChartView with Chart, Series[i],
// SeriesData, SeriesCount and AddSeries.
//
//     qorChartRTTIInitialize();   // after vukChartRTTIInitialize, at the add-in objects' start-up
//     // a script: Chart1.AddSeries(csBar); Chart1.Series[0].Add(10, 'a', 0);
//     //           Chart1.SeriesData[0].SortOrder := 2;   { descending: sort orders go by number }
#include "script/vuk_iinterpreter_modules.h"

TvukRTTIModuleClass qorChartRTTI();
// Appends the module to vukRTTIModules; once, however often start-up runs.
void qorChartRTTIInitialize();
