// Reading and writing a large prepared-report-like document, against a plain
// QXmlStreamReader pass over the same file.
#include "foundation/qorXML.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// The generated tree stops growing once the running size estimate reaches 50 MiB (52,428,800). The
// written file differs from this figure, because the estimate is rough.
constexpr int64_t TargetSize = 50 * 1024 * 1024;

// Heap bytes in use.
int64_t HeapBytes() {
    // These are glibc counters. uordblks counts the bytes in allocated heap chunks and hblkhd the
    // bytes in mmap-ed blocks. Adding the two keeps large allocations in the total.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

// Pages of positioned objects as the prepared-pages store writes them.
void BuildPreparedReport(TqorXMLDocument& document, int64_t targetSize) {
    TqorXMLItem* root = document.Root();
    root->SetName("preparedreport");
    root->Add("report")->Add("TqorReport")->SetText(R"(Name="Report1" DotMatrixReport="False")");
    TqorXMLItem* pages = root->Add("previewpages");
    int64_t size = 0;
    // The loop ends on the size estimate, not on a page count: pages are added until the estimate
    // passes targetSize.
    for (int page = 0; size < targetSize; ++page) {
        // The page names repeat as page0, page1, page2. Every page from the third one on is marked
        // unloadable, which is what lets BM_ReadPartial leave those pages in the file.
        TqorXMLItem* item = pages->Add(QStringLiteral("page%1").arg(page % 3));
        item->SetUnloadable(page > 1);
        item->SetText(QStringLiteral(R"(l="0" t="0" w="793.7" h="1122.5")"));
        for (int i = 0; i < 60; ++i) {
            TqorXMLItem* object = item->Add(QStringLiteral("m%1").arg(i % 25));
            object->SetProp("l", QString::number(37.7953 + i * 3.5, 'g', 15));
            object->SetProp("t", QString::number(18.9 * i, 'g', 15));
            object->SetProp("w", "200");
            object->SetProp("h", "18.9");
            // The text holds &, <, > and double quotes, so writing has to escape them and reading
            // has to unescape them.
            object->SetProp("x", QStringLiteral("Customer %1 & Co. <%2> \"quoted\"").arg(page).arg(i));
            // A rough size per object: name and text lengths plus 12. This figure only decides
            // when the page loop stops.
            size += object->Name().size() + object->Text().size() + 12;
        }
    }
}

struct TFixture {
    // Dir is declared before Path, and Path's initializer calls Dir.filePath. Declaration order
    // guarantees that Dir is constructed first.
    QTemporaryDir Dir;
    QString Path;
    int64_t Size = 0;

    // Builds the tree, saves it with indentation into the temporary directory, and records the
    // file size in bytes. The benchmarks use that size for throughput and for the file_MB counter.
    TFixture() : Path(Dir.filePath("prepared.qp3")) {
        TqorXMLDocument document;
        BuildPreparedReport(document, TargetSize);
        document.SetAutoIndent(true);
        QFile file(Path);
        file.open(QIODevice::WriteOnly);
        document.SaveToStream(file);
        Size = file.size();
    }
};

const TFixture& Fixture() {
    // A function-local static, so the first benchmark that runs pays for building the file. Every
    // caller gets this before its timed loop starts.
    static const TFixture fixture;
    return fixture;
}

// Loads the fixture with `load` and reports the speed and the heap the tree takes.
template <typename Load>
void MeasureRead(benchmark::State& state, Load load) {
    const TFixture& fixture = Fixture();
    int64_t memory = 0;
    for (auto _ : state) {
        // The document lives only inside one round, so the previous tree has been freed before the
        // next baseline is read. The reported tree_MB comes from the last round.
        const int64_t before = HeapBytes();
        TqorXMLDocument document;
        load(document, fixture.Path);
        memory = HeapBytes() - before;
        // Reading the root's child count makes the loaded tree observable, so the load cannot be
        // optimized away.
        benchmark::DoNotOptimize(document.Root()->Count());
    }
    state.SetBytesProcessed(state.iterations() * fixture.Size);
    state.counters["file_MB"] = static_cast<double>(fixture.Size) / (1 << 20);
    state.counters["tree_MB"] = static_cast<double>(memory) / (1 << 20);
}

void BM_ReadFull(benchmark::State& state) {
    MeasureRead(state, [](TqorXMLDocument& document, const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        document.LoadFromStream(file);
    });
}
BENCHMARK(BM_ReadFull)->Unit(benchmark::kMillisecond);

// Pages after the second stay in the file.
void BM_ReadPartial(benchmark::State& state) {
    MeasureRead(state, [](TqorXMLDocument& document, const QString& path) { document.LoadFromFile(path); });
}
BENCHMARK(BM_ReadPartial)->Unit(benchmark::kMillisecond);

void BM_QXmlStreamReaderPass(benchmark::State& state) {
    const TFixture& fixture = Fixture();
    for (auto _ : state) {
        QFile file(fixture.Path);
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader reader(&file);
        int64_t elements = 0;
        while (!reader.atEnd()) {
            // Only start elements are counted, and no tree is built. This gives a baseline for raw
            // parsing of the same file.
            if (reader.readNext() == QXmlStreamReader::StartElement) ++elements;
        }
        // Marks the run as failed with the parser's message rather than reporting a time for a
        // partial parse.
        if (reader.hasError()) state.SkipWithError(reader.errorString().toUtf8().constData());
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(state.iterations() * fixture.Size);
}
BENCHMARK(BM_QXmlStreamReaderPass)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State& state) {
    const TFixture& fixture = Fixture();
    // The document is loaded once, outside the loop, so only SaveToStream is timed.
    TqorXMLDocument document;
    {
        QFile file(fixture.Path);
        file.open(QIODevice::ReadOnly);
        document.LoadFromStream(file);
    }
    document.SetAutoIndent(true);
    const QString target = fixture.Dir.filePath("written.qp3");
    for (auto _ : state) {
        QFile file(target);
        // QFile opened WriteOnly truncates the file, so each round rewrites the same file from the
        // start.
        file.open(QIODevice::WriteOnly);
        document.SaveToStream(file);
    }
    state.SetBytesProcessed(state.iterations() * fixture.Size);
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
