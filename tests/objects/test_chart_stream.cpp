// The chart stream: every setting and every series with its points round-trips, into any
// chart; bad data gives a clear error and leaves the chart as it was.
#include "chart_fixtures.h"
#include "objects/chart/ChartStream.h"
#include "platform/Exceptions.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

using namespace charttest;
using TypeInfoDetail::Category;

namespace {

// Serialises the chart into memory. Equal byte arrays are used in these tests as the proof that
// two charts hold the same stored state.
QByteArray Bytes(TCustomChart& chart) {
    TMemoryStream stream;
    chart.WriteToStream(stream);
    return stream.Bytes();
}

// Reads the chart back from an in-memory copy of the bytes. The tests expect bad data to surface
// here as EReadError.
void Read(TCustomChart& chart, const QByteArray& bytes) {
    TBytesStream stream(bytes);
    chart.ReadFromStream(stream);
}

// Gives every value the walk reaches another value than it has.
void ChangeEverything(TPersistent* instance) {
    // Enumerations step by one and wrap around (with MaxValue 2, a value of 2 becomes 0). Sets
    // toggle their lowest bit, other ordinals add 7, and floats add 1.25. Strings gain a non-ASCII
    // character and a ';' separator, so that the encoding and the separator handling are both
    // exercised. Any other property category fails the test, so no value can be left at its
    // default without being noticed.
    ForEachChartValue(
        instance, instance, [](TPersistent* owner, TPersistent*, const TPropInfo* prop, const QString&) {
            const TTypeInfo* type = prop->PropType();
            switch (prop->Category()) {
            case Category::Ordinal:
                if (type->Kind() == tkEnumeration)
                    SetOrdProp(owner, prop, (GetOrdProp(owner, prop) + 1) % (type->MaxValue() + 1));
                else if (type->Kind() == tkSet)
                    SetOrdProp(owner, prop, GetOrdProp(owner, prop) ^ 1);
                else
                    SetOrdProp(owner, prop, GetOrdProp(owner, prop) + 7);
                break;
            case Category::Float:
                SetFloatProp(owner, prop, GetFloatProp(owner, prop) + 1.25L);
                break;
            case Category::String:
                SetStrProp(owner, prop, GetStrProp(owner, prop) + QStringLiteral("ü;x"));
                break;
            default:
                FAIL() << prop->Name().toStdString();
            }
        });
}

// Every kind, with labels, colours, nulls and X values out of order.
TObjectPtr<TChart> MakeFullChart() {
    TObjectPtr<TChart> chart = MakeChart();
    ChangeEverything(chart.get());
    // One series per gallery entry. The round-trip test below expects seven series, so this loop
    // must produce exactly that many.
    for (const TChartGalleryEntry& entry : TeeSeriesGallery()) {
        TChartSeries* series = CreateNewSeries(chart.get(), chart.get(), entry.SeriesClass, nullptr);
        ChangeEverything(series);
        // Turning the ordering off lets the X values stay as added (3, -1, 2) instead of being
        // sorted.
        series->XValues()->Order = loNone;
        // A colour with a non-zero top byte, a large-magnitude Y value, an empty label, a null
        // point with a label and a label holding ';' are each stored once per series.
        series->AddXY(3, 1.5, QStringLiteral("three"), 0xFF102030);
        series->AddXY(-1, -2e10, QString());
        series->AddNull(QStringLiteral("gap"));
        series->AddXY(2, 0.1, QStringLiteral("two;with separator"));
    }
    return chart;
}

TEST(ChartStream, EverySettingAndPointRoundTrips) {
    TObjectPtr<TChart> chart = MakeFullChart();
    const QByteArray bytes = Bytes(*chart);

    TObjectPtr<TChart> copy = MakeChart();
    Read(*copy, bytes);
    // Writing the copy again must give the very same bytes, so nothing is lost or reordered on the
    // way through the stream.
    EXPECT_EQ(Bytes(*copy), bytes);
    ASSERT_EQ(copy->SeriesCount(), 7);
    for (int s = 0; s < 7; ++s) {
        const TChartSeries& from = *chart->Series(s);
        const TChartSeries& to = *copy->Series(s);
        EXPECT_EQ(to.ClassType(), from.ClassType());
        EXPECT_EQ(to.Name(), from.Name());
        // Read series belong to the chart that reads them, not to the chart that wrote them.
        EXPECT_EQ(to.Owner(), copy.get());
        ASSERT_EQ(to.Count(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ((*to.XValues())[i], (*from.XValues())[i]);
            EXPECT_EQ((*to.YValues())[i], (*from.YValues())[i]);
            EXPECT_EQ(to.Label(i), from.Label(i));
            EXPECT_EQ(to.PointColor(i), from.PointColor(i));
            EXPECT_EQ(to.IsNull(i), from.IsNull(i));
        }
    }
    EXPECT_EQ(copy->Title()->Text, chart->Title()->Text);
    EXPECT_EQ(copy->View3DOptions()->Elevation, chart->View3DOptions()->Elevation);
    EXPECT_EQ(copy->LeftAxis()->Grid()->Color, chart->LeftAxis()->Grid()->Color);
    EXPECT_EQ(copy->BottomAxis()->Increment, chart->BottomAxis()->Increment);

    // Assign copies through the stream.
    TObjectPtr<TChart> assigned = MakeChart();
    assigned->Assign(chart.get());
    // Assign must give the same bytes as a write followed by a read.
    EXPECT_EQ(Bytes(*assigned), bytes);
}

TEST(ChartStream, DefaultsTravelIntoAChartSetOtherwise) {
    // What the reader finds in the target does not matter: defaults are stored too.
    TObjectPtr<TChart> plain = MakeChart();
    // The plain chart changes nothing but its single pie series with one point.
    AddSeries<TPieSeries>(*plain)->Add(1);
    TObjectPtr<TChart> target = MakeChart();
    target->View3DOptions()->Rotation = 0;
    target->Title()->Text = QStringLiteral("old");
    target->Color = claRed;
    AddSeries<TBarSeries>(*target);
    Read(*target, Bytes(*plain));
    // 345 is the rotation of the plain chart, which kept its own value. Reading brings that value
    // in and replaces the 0 set on the target.
    EXPECT_EQ(target->View3DOptions()->Rotation, 345);
    EXPECT_EQ(target->Title()->Text, "");
    EXPECT_EQ(target->Color, claWhite);
    ASSERT_EQ(target->SeriesCount(), 1);
    // The target's own bar series is removed; only the pie from the stream is left.
    EXPECT_EQ(target->Series(0)->ClassType(), TPieSeries::StaticClass());
    EXPECT_EQ(Bytes(*target), Bytes(*plain));
}

TEST(ChartStream, SeriesOfOtherOwnersKeepTheStreamReadable) {
    TObjectPtr<TChart> chart = MakeChart();
    TComponent first;
    TComponent second;
    // Two series from different owners both carry the name "Sales", so the copy would get a clash
    // if it took both names.
    for (TComponent* owner : {&first, &second}) {
        auto* series = Construct<TLineSeries>(owner);
        series->SetName(QStringLiteral("Sales"));
        chart->AddSeries(series);
    }
    TObjectPtr<TChart> copy = MakeChart();
    Read(*copy, Bytes(*chart));
    ASSERT_EQ(copy->SeriesCount(), 2);
    EXPECT_EQ(copy->Series(0)->Name(), "Sales");
    // The reader keeps the first "Sales" and leaves the second series unnamed instead of failing.
    EXPECT_EQ(copy->Series(1)->Name(), "");
}

TEST(ChartStream, CutDataRaisesAndLeavesTheChartAsItWas) {
    // Cuts all through a small and a large chart (the fuzz target tries the rest).
    TObjectPtr<TChart> chart = MakeBarChart();
    const QByteArray before = Bytes(*chart);
    // The small chart is cut every 3 bytes and the full chart every 17. Stopping before the full
    // size means every prefix tried is shorter than the real data.
    for (const auto& [bytes, stride] : {std::pair{before, 3}, std::pair{Bytes(*MakeFullChart()), 17}}) {
        for (qsizetype length = 0; length < bytes.size(); length += stride) {
            try {
                // Every cut must be rejected, and the error must carry the prefix checked below.
                Read(*chart, bytes.left(length));
                ADD_FAILURE() << "a cut at " << length << " was read";
            } catch (const EReadError& error) {
                ASSERT_TRUE(error.Message().startsWith("Invalid chart data: "))
                    << error.Message().toStdString();
            }
        }
    }
    // After all these failed reads the chart writes exactly what it wrote before, so a failed read
    // applies nothing.
    EXPECT_EQ(Bytes(*chart), before);
}

TEST(ChartStream, DamagedBytesNeverCrash) {
    const QByteArray bytes = Bytes(*MakeFullChart());
    TObjectPtr<TChart> chart = MakeChart();
    // Every 13th byte is flipped, once in all bits and once in the lowest bit. Each read may
    // either succeed or raise EReadError; any other exception, or a crash, fails the test.
    for (qsizetype i = 0; i < bytes.size(); i += 13) {
        for (char flip : {char(0xFF), char(0x01)}) {
            QByteArray damaged = bytes;
            damaged[i] = char(damaged[i] ^ flip);
            try {
                // The same chart is reused, so what a successful damaged read leaves behind is
                // also read over by the next attempt.
                Read(*chart, damaged);
            } catch (const EReadError&) {
            }
        }
    }
}

// A stream of the header, the chart's records and the series part that `body` writes.
QByteArray Crafted(const std::function<void(TWriter&)>& chartRecords,
                   const std::function<void(TWriter&)>& series,
                   const QString& signature = QStringLiteral("QCHART"), int version = ChartStreamVersion) {
    // The layout: signature, version, the chart's property records, a list end, then the series
    // list between a list begin and a list end.
    TMemoryStream stream;
    TWriter writer(stream);
    writer.WriteStr(signature);
    writer.WriteInteger(version);
    chartRecords(writer);
    writer.WriteListEnd();
    writer.WriteListBegin();
    series(writer);
    writer.WriteListEnd();
    return stream.Bytes();
}

TEST(ChartStream, UnknownDataIsNamedInTheError) {
    const auto none = [](TWriter&) {};
    // One bar series: its class name, an empty property list, then an empty list of points.
    const auto oneBar = [](TWriter& w) {
        w.WriteStr(QStringLiteral("TBarSeries"));
        w.WriteListEnd();
        w.WriteListBegin();
        w.WriteListEnd();
    };
    // One line series with a single point, written as two doubles, a label, the given colour and a
    // false flag. Only the colour changes between the cases.
    const auto withPoint = [](qint64 colour) {
        return [colour](TWriter& w) {
            w.WriteStr(QStringLiteral("TLineSeries"));
            w.WriteListEnd();
            w.WriteListBegin();
            w.WriteDouble(1);
            w.WriteDouble(2);
            w.WriteString(QStringLiteral("a"));
            w.WriteInteger(colour);
            w.WriteBoolean(false);
            w.WriteListEnd();
        };
    };
    const struct {
        QByteArray Bytes;
        const char* Message;
    } cases[] = {
        {Crafted(none, none, QStringLiteral("QCHARX")), "Invalid chart data: not a chart"},
        {Crafted(none, none, QStringLiteral("QCHART"), 2), "Invalid chart data: version 2 is not supported"},
        {Crafted(none, none, QStringLiteral("QCHART"), 0), "Invalid chart data: version 0 is not supported"},
        {Crafted(
             [](TWriter& w) {
                 // A property path that the title does not have.
                 w.WritePropName(QStringLiteral("Title.Nonsense"));
                 w.WriteInteger(1);
             },
             none),
         "Invalid chart data: Property Title.Nonsense does not exist"},
        {Crafted(
             [](TWriter& w) {
                 // A string where View3D expects another kind of value.
                 w.WritePropName(QStringLiteral("View3D"));
                 w.WriteString(QStringLiteral("yes"));
             },
             none),
         "Invalid chart data: Invalid property value"},
        {Crafted(none,
                 [](TWriter& w) {
                     // A class that exists but is not a series class.
                     w.WriteStr(QStringLiteral("TComponent"));
                     w.WriteListEnd();
                 }),
         "Invalid chart data: unknown series class TComponent"},
        {Crafted(none,
                 [&](TWriter& w) {
                     // The first bar is valid. The second bar then gets a name with blanks, which
                     // is rejected as a component name.
                     oneBar(w);
                     w.WriteStr(QStringLiteral("TBarSeries"));
                     w.WritePropName(QStringLiteral("Name"));
                     w.WriteString(QStringLiteral("not a name"));
                 }),
         "Invalid chart data: 'not a name' is not a valid component name"},
        {Crafted(none, withPoint(-1)), "Invalid chart data: Invalid point colour -1"},
        {Crafted(none, withPoint(0x100000000)), "Invalid chart data: Invalid point colour 4294967296"},
    };
    for (const auto& c : cases) {
        TObjectPtr<TChart> chart = MakeChart();
        try {
            Read(*chart, c.Bytes);
            ADD_FAILURE() << "read: " << c.Message;
        } catch (const EReadError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
    // A new chart stores no records at all.
    EXPECT_EQ(Bytes(*MakeChart()), Crafted(none, none));
    // The largest colour is one.
    TObjectPtr<TChart> chart = MakeChart();
    // 0xFFFFFFFF is the top of the range and reads back unchanged.
    Read(*chart, Crafted(none, withPoint(0xFFFFFFFF)));
    EXPECT_EQ(chart->Series(0)->PointColor(0), 0xFFFFFFFFu);
}

} // namespace
