#pragma once
// The chart stream: a chart's settings and its series in order, points included, in the
// platform's binary property-stream values (platform/PropertyStream.h). Templates keep it as
// the chart object's "Chart" block.
//
//   "QCHART" (short string), the version (integer, 1)
//   the chart's property records ("Title.Font.Size" 10 ...), up to vaNull
//   a list of series, each: its class name (short string), its property records ("Name"
//     first, unless empty or taken by a series before) up to vaNull, then a list of its
//     points, each X (double), Y (double), label (string), colour (integer, 0 to $FFFFFFFF)
//     and null flag (Boolean)
//   the list's end
//
// The records hold what differs from a new chart or a new series of the class; a reader
// starts from new ones (TCustomChart::ReadFromStream reads into a new chart and copies it over,
// so the chart read into ends up the same whatever it held). Reading checks every length and
// kind; unknown signatures, newer versions, properties and series classes the library does
// not know, and data cut short raise EReadError "Invalid chart data: ...". Nothing is skipped.
class TCustomChart;
class TStream;

constexpr int ChartStreamVersion = 1;

void WriteChartStream(TCustomChart& chart, TStream& stream);
// Reads into `chart`, which should be new (its series are freed first); on an error the chart
// holds what was read so far (TCustomChart::ReadFromStream keeps it as it was).
void ReadChartStream(TCustomChart& chart, TStream& stream);
