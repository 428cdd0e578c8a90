/*
 * Writes a chart and its series to the platform's property stream and reads them back.
 * WriteChartStream puts the signature, the version and the chart's records, then for each series
 * its class name, an optional Name record, its records and its points. ReadChartStream takes them
 * in that same order, so the two must change together. A value left out of the records reads back
 * as a new object of the class holds it.
 */
#include "objects/chart/ChartStream.h"

#include "objects/chart/Chart.h"
#include "objects/chart/ChartGallery.h"
#include "platform/Exceptions.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"

#include <QSet>
#include <limits>

using TypeInfoDetail::Category;

namespace {

// A function-local static, built on the first call and shared by the writer and the reader.
const QString& Signature() {
    static const QString signature = QStringLiteral("QCHART");
    return signature;
}

// One property record. Not the platform's writer: it leaves out what equals a declared default,
// which is not always what a new chart holds (sub-objects differ by their place).
void WriteRecord(TWriter& writer, TPersistent* owner, const TPropInfo* prop, const QString& path) {
    // Dispatches on the property's category. Each branch writes the name and then one value of the
    // matching kind, so a name is never written without its value.
    const TTypeInfo* type = prop->PropType();
    switch (prop->Category()) {
    case Category::Ordinal: {
        const int value = GetOrdProp(owner, prop);
        if (type->Kind() == tkEnumeration) {
            const QString name = GetEnumName(type, value);
            if (name.isEmpty()) return; // outside the enumeration: nothing a reader could take
            writer.WritePropName(path);
            return writer.WriteIdent(name);
        }
        writer.WritePropName(path);
        if (type->Kind() == tkSet) return writer.WriteSet(type, value);
        if (type->Kind() == tkChar || type->Kind() == tkWChar)
            return writer.WriteChar(QChar(static_cast<char16_t>(value)));
        return writer.WriteInteger(value);
    }
    case Category::Int64:
        writer.WritePropName(path);
        return writer.WriteInteger(GetInt64Prop(owner, prop));
    case Category::Float: {
        const long double value = GetFloatProp(owner, prop);
        writer.WritePropName(path);
        // The float type picks the width: ftSingle and ftDouble narrow the long double that was
        // read, and any other float type keeps it whole.
        if (type->FloatType() == ftSingle) return writer.WriteSingle(float(value));
        if (type->FloatType() == ftDouble) return writer.WriteDouble(double(value));
        return writer.WriteFloat(value);
    }
    case Category::String:
        writer.WritePropName(path);
        return writer.WriteString(GetStrProp(owner, prop));
    case Category::Variant:
        writer.WritePropName(path);
        return writer.WriteVariant(GetVariantProp(owner, prop));
    case Category::Class:
    case Category::Method:
        return;
    }
}

// The values that differ from those of a new object of the class: readers start from one.
void WriteRecords(TWriter& writer, TPersistent* instance) {
    // The new object has no owner and lives only for the comparison. Each value where it and
    // `instance` differ becomes one record, and the list end closes them.
    const TObjectPtr<TObject> fresh(instance->ClassType()->Create(nullptr));
    ForEachChartValue(
        instance, static_cast<TPersistent*>(fresh.get()),
        [&writer](TPersistent* owner, TPersistent* other, const TPropInfo* prop, const QString& path) {
            if (!SameChartValue(owner, other, prop)) WriteRecord(writer, owner, prop, path);
        });
    writer.WriteListEnd();
}

void WritePoints(TWriter& writer, const TChartSeries& series) {
    writer.WriteListBegin();
    // Each point is five values in a fixed order, which ReadPoints reads back the same way. The
    // colour is widened to qint64 so that the reader's range check accepts it.
    for (int i = 0; i < series.Count(); ++i) {
        writer.WriteDouble((*series.XValues())[i]);
        writer.WriteDouble((*series.YValues())[i]);
        writer.WriteString(series.Label(i));
        writer.WriteInteger(qint64(series.PointColor(i)));
        writer.WriteBoolean(series.IsNull(i));
    }
    writer.WriteListEnd();
}

void ReadRecords(TReader& reader, TPersistent* instance) {
    // Each record names its property, and ReadProperty sets it on `instance`; this goes on until
    // the list end that WriteRecords puts.
    while (!reader.EndOfList())
        reader.ReadProperty(instance);
    reader.ReadListEnd();
}

void ReadPoints(TReader& reader, TChartSeries& series) {
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const double x = reader.ReadDouble();
        const double y = reader.ReadDouble();
        const QString label = reader.ReadString();
        const qint64 color = reader.ReadInt64();
        const bool null = reader.ReadBoolean();
        // The colour is read as 64 bits so that out-of-range values can be seen and refused. For
        // example, -1, or anything above the TAlphaColor maximum, raises EReadError instead of
        // being cut down by the cast.
        if (color < 0 || color > qint64(std::numeric_limits<TAlphaColor>::max()))
            throw EReadError(QStringLiteral("Invalid point colour %1").arg(color));
        series.AppendStoredPoint(x, y, label, TAlphaColor(color), null);
    }
    reader.ReadListEnd();
}

} // namespace

void WriteChartStream(TCustomChart& chart, TStream& stream) {
    TWriter writer(stream);
    writer.WriteStr(Signature());
    writer.WriteInteger(ChartStreamVersion);
    WriteRecords(writer, &chart);
    writer.WriteListBegin();
    // Read back, the chart owns its series: a name shared by series of different owners is
    // stored once, so that the stream stays readable.
    QSet<QString> names;
    for (TChartSeries* series : chart.SeriesList()) {
        writer.WriteStr(series->ClassName());
        // Names compare in lower case, so "Bar1" and "bar1" count as one name. The first of them
        // keeps its Name record, and the later one is written without it.
        const QString name = series->Name().toLower();
        if (!name.isEmpty() && !names.contains(name)) {
            names.insert(name);
            writer.WritePropName(QStringLiteral("Name"));
            writer.WriteString(series->Name());
        }
        WriteRecords(writer, series);
        WritePoints(writer, *series);
    }
    writer.WriteListEnd();
}

void ReadChartStream(TCustomChart& chart, TStream& stream) {
    // The series already in the chart are freed before anything is read, so they are gone even if
    // the stream then proves invalid.
    chart.FreeAllSeries();
    TReader reader(stream);
    try {
        if (reader.ReadStr() != Signature()) throw EReadError(QStringLiteral("not a chart"));
        const int version = reader.ReadInteger();
        // Only versions from 1 up to ChartStreamVersion are accepted; with version 1, both 0 and 2
        // are refused.
        if (version < 1 || version > ChartStreamVersion)
            throw EReadError(QStringLiteral("version %1 is not supported").arg(version));
        ReadRecords(reader, &chart);
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            const QString className = reader.ReadStr();
            const TClass* seriesClass = FindSeriesClass(className);
            if (!seriesClass) throw EReadError(QStringLiteral("unknown series class %1").arg(className));
            // The series is owned by and added to the chart before its records are read, so a
            // later failure leaves it in the chart holding what was read so far.
            auto* series = static_cast<TChartSeries*>(seriesClass->Create(&chart));
            chart.AddSeries(series);
            ReadRecords(reader, series);
            ReadPoints(reader, *series);
        }
        reader.ReadListEnd();
    } catch (const Exception& error) {
        throw EReadError(QStringLiteral("Invalid chart data: %1").arg(error.Message()));
    }
}
