// A client dataset over a 100,000-row data packet: loading the packet, and walking every record
// reading every field, through the fields and through the report's adapter; and filling a
// created table record by record, unordered and ordered by a key.
#include "platform/ClientDataSet.h"
#include "platform/Fields.h"
#include "platform/Strings.h"
#include "report/qorDBSet.h"

#include <QString>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace {

// The row count is used to build the packet and also for every rows and items figure below, so the
// two stay in step.
constexpr int Rows = 100'000;

// The METADATA part declares eight fields, and one ROW element per record follows. Each value
// comes from i. Both %2 markers take CustNo, because arg fills every copy of the lowest marker.
// Month 1 + i mod 12 and day 1 + i mod 28 are zero-padded, so each date is valid. Paid is FALSE
// only when i is divisible by 3. For i = 5 this gives OrderNo 1005, CustNo 5, "City 5", month and
// day 06, minute 05, Paid TRUE, Freight 1.25 and Total 8.76. "&amp;" reads back as "&".
QByteArray BuildPacket() {
    QString xml = QStringLiteral(R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="OrderNo" fieldtype="i4"/>
<FIELD attrname="CustNo" fieldtype="i4"/>
<FIELD attrname="Company" fieldtype="string" WIDTH="30"/>
<FIELD attrname="City" fieldtype="string" WIDTH="20"/>
<FIELD attrname="SaleDate" fieldtype="dateTime"/>
<FIELD attrname="Paid" fieldtype="boolean"/>
<FIELD attrname="Freight" fieldtype="r8"/>
<FIELD attrname="Total" fieldtype="fixed" WIDTH="12" DECIMALS="2"/>
</FIELDS><PARAMS/></METADATA><ROWDATA>
)");
    for (int i = 0; i < Rows; ++i)
        xml += QStringLiteral(
                   R"(<ROW OrderNo="%1" CustNo="%2" Company="Company number %2 &amp; Sons" City="City %3" )"
                   R"(SaleDate="2024%4%5T10:%6:00000" Paid="%7" Freight="%8" Total="%9"/>)"
                   "\n")
                   .arg(i + 1000)
                   .arg(i % 997)
                   .arg(i % 53)
                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                   .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                   .arg(i % 60, 2, 10, QLatin1Char('0'))
                   .arg(i % 3 ? "TRUE" : "FALSE")
                   .arg(i * 0.25)
                   .arg(QString::number(i * 1.75 + 0.01, 'f', 2));
    xml += QStringLiteral("</ROWDATA></DATAPACKET>\n");
    return xml.toUtf8();
}

const QByteArray& Packet() {
    // The static local builds the packet on the first call and keeps it for every benchmark in the
    // process.
    static const QByteArray packet = BuildPacket();
    return packet;
}

void LoadPacket(benchmark::State& state) {
    Packet(); // built outside the timing
    for (auto _ : state) {
        // A new dataset each iteration means every load starts empty. The timing covers
        // construction, parsing and freeing.
        TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
        dataSet->LoadFromPacket(Packet());
        benchmark::DoNotOptimize(dataSet->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
    // Counting the packet's byte size per iteration also reports throughput in bytes of XML per
    // second.
    state.SetBytesProcessed(state.iterations() * Packet().size());
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations() * Rows), benchmark::Counter::kIsRate);
}
BENCHMARK(LoadPacket)->Unit(benchmark::kMillisecond);

// The XML reader alone over the same packet: the floor under LoadPacket.
void XmlOnly(benchmark::State& state) {
    for (auto _ : state) {
        QXmlStreamReader reader(Packet());
        int64_t n = 0;
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement) n += reader.attributes().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(XmlOnly)->Unit(benchmark::kMillisecond);

void WalkFields(benchmark::State& state) {
    TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
    dataSet->LoadFromPacket(Packet());
    // The field list is read once outside the timing, so the walk measures only moving between
    // records and reading Value of each of the eight fields.
    const QList<TField*> fields = dataSet->Fields()->List();
    for (auto _ : state) {
        for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
            for (TField* field : fields)
                benchmark::DoNotOptimize(field->Value());
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations() * Rows), benchmark::Counter::kIsRate);
}
BENCHMARK(WalkFields)->Unit(benchmark::kMillisecond);

// What a report does: the adapter's walk, every field read by name.
void WalkAdapter(benchmark::State& state) {
    TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
    dataSet->LoadFromPacket(Packet());
    TObjectPtr<TqorDBDataset> adapter(Construct<TqorDBDataset>());
    adapter->SetName("Orders");
    adapter->SetDataSet(dataSet.get());
    TStringList names;
    // The names come from the adapter's own field list and are turned into a QStringList once.
    // Each GetValue in the loop still looks its field up by name for every row.
    adapter->GetFieldList(&names);
    const QStringList fields = names.ToStringList();
    // Initialize is called before the first walk and Finalize after the last one, so the pair
    // wraps all iterations.
    adapter->Initialize();
    for (auto _ : state) {
        for (adapter->First(); !adapter->Eof(); adapter->Next())
            for (const QString& field : fields)
                benchmark::DoNotOptimize(adapter->GetValue(field));
    }
    adapter->Finalize();
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations() * Rows), benchmark::Counter::kIsRate);
}
BENCHMARK(WalkAdapter)->Unit(benchmark::kMillisecond);

// Loading the packet and walking it once through the adapter, as a report over fresh data.
void LoadAndWalkAdapter(benchmark::State& state) {
    // Here loading, adapter setup and one walk reading three fields per row are all timed
    // together.
    for (auto _ : state) {
        TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
        dataSet->LoadFromPacket(Packet());
        TObjectPtr<TqorDBDataset> adapter(Construct<TqorDBDataset>());
        adapter->SetName("Orders");
        adapter->SetDataSet(dataSet.get());
        adapter->Initialize();
        for (adapter->First(); !adapter->Eof(); adapter->Next()) {
            benchmark::DoNotOptimize(adapter->GetValue("OrderNo"));
            benchmark::DoNotOptimize(adapter->GetValue("Company"));
            benchmark::DoNotOptimize(adapter->GetValue("Total"));
        }
        adapter->Finalize();
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(state.iterations() * Rows), benchmark::Counter::kIsRate);
}
BENCHMARK(LoadAndWalkAdapter)->Unit(benchmark::kMillisecond);

} // namespace

// Appends state.range(0) records; with an index on a key that comes in no particular order.
void AppendRecords(benchmark::State& state, const char* index) {
    const int rows = int(state.range(0));
    for (auto _ : state) {
        TObjectPtr<TClientDataSet> dataSet(Construct<TClientDataSet>());
        dataSet->FieldDefs()->Add("Key", ftInteger);
        dataSet->FieldDefs()->Add("Name", ftString, 20);
        dataSet->CreateDataSet();
        // An empty index name gives the unordered case, and "Key" orders by the key as records
        // arrive.
        dataSet->SetIndexFieldNames(index);
        for (int i = 0; i < rows; ++i)
            dataSet->AppendRecord({(i * 7919) % 1009, "name"});
        benchmark::DoNotOptimize(dataSet->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK_CAPTURE(AppendRecords, unordered, "")->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AppendRecords, by_key, "Key")->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
