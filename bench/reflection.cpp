// Reading and writing published properties: by name and through cached property information
// (the serializer's hot path), enumerating a class's properties, looking up live objects, and
// streaming properties in the binary property-stream format.
#include "platform/Component.h"
#include "platform/PropertyStream.h"
#include "platform/Streams.h"
#include "platform/TypeInfo.h"

#include <benchmark/benchmark.h>

namespace {

enum TBenchAlign { baNone, baLeft, baRight };

} // namespace

// The names are listed in declaration order, so ordinals 0, 1 and 2 map to baNone, baLeft and
// baRight.
template <>
const TTypeInfo* TypeInfoOf<TBenchAlign>() {
    return EnumTypeInfo<TBenchAlign>("TBenchAlign", {"baNone", "baLeft", "baRight"});
}

namespace {

// Nine published properties are declared. Left and Hint go through getter and setter methods, and
// the rest read and write fields directly, so the benchmarks cover both access paths.
class TBenchView : public TPublished<TBenchView, TComponent> {
public:
    using TPublished::TPublished;
    static void DeclareClass(TDeclare& c) {
        c.Name("TBenchView");
        c.Property("Left", &TBenchView::Left, &TBenchView::SetLeft);
        c.Property("Top", &TBenchView::FTop, &TBenchView::FTop);
        c.Property("Width", &TBenchView::FWidth, &TBenchView::FWidth);
        c.Property("Height", &TBenchView::FHeight, &TBenchView::FHeight);
        // Align's default is baNone but the field starts at baLeft. Color's default is 0 but the
        // field starts nonzero. Visible starts equal to its default. A writer that skips defaults
        // therefore meets values both to keep and to omit.
        c.Property("Align", &TBenchView::FAlign, &TBenchView::FAlign).Default(baNone);
        c.Property("Visible", &TBenchView::FVisible, &TBenchView::FVisible).Default(true);
        c.Property("Color", &TBenchView::FColor, &TBenchView::FColor).Default(0);
        c.Property("DataField", &TBenchView::FDataField, &TBenchView::FDataField);
        c.Property("Hint", &TBenchView::Hint, &TBenchView::SetHint);
    }
    long double Left() const { return FLeft; }
    void SetLeft(long double value) { FLeft = value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& value) { FHint = value; }

    long double FLeft = 10, FTop = 20, FWidth = 100, FHeight = 18;
    TBenchAlign FAlign = baLeft;
    bool FVisible = true;
    quint32 FColor = 0xFF00FF00;
    QString FDataField = QStringLiteral("Customer");
    QString FHint = QStringLiteral("A hint");
};

// The name is resolved to its property information on every call, so this includes the lookup that
// GetOrdByInfo avoids.
void GetOrdByName(benchmark::State& state) {
    TBenchView view;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetOrdProp(&view, u"Color"));
}
BENCHMARK(GetOrdByName);

void GetOrdByInfo(benchmark::State& state) {
    TBenchView view;
    // The property information is fetched once, outside the timed loop, so only the access itself
    // is measured.
    const TPropInfo* prop = GetPropInfo(&view, u"Color");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetOrdProp(&view, prop));
}
BENCHMARK(GetOrdByInfo);

void SetOrdByInfo(benchmark::State& state) {
    TBenchView view;
    const TPropInfo* prop = GetPropInfo(&view, u"Align");
    int value = 0;
    // The value cycles 1, 2, 0, 1, ..., staying within TBenchAlign's three ordinals.
    for (auto _ : state)
        SetOrdProp(&view, prop, (value = (value + 1) % 3));
}
BENCHMARK(SetOrdByInfo);

void GetFloatByInfo(benchmark::State& state) {
    TBenchView view;
    const TPropInfo* prop = GetPropInfo(&view, u"Left");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetFloatProp(&view, prop));
}
BENCHMARK(GetFloatByInfo);

void SetFloatByName(benchmark::State& state) {
    TBenchView view;
    // The name is spelt in lower case, unlike the declared Left.
    for (auto _ : state)
        SetFloatProp(&view, u"left", 12.5L);
}
BENCHMARK(SetFloatByName);

void GetStrByInfo(benchmark::State& state) {
    TBenchView view;
    const TPropInfo* prop = GetPropInfo(&view, u"Hint");
    for (auto _ : state)
        benchmark::DoNotOptimize(GetStrProp(&view, prop));
}
BENCHMARK(GetStrByInfo);

void SetStrByInfo(benchmark::State& state) {
    TBenchView view;
    const TPropInfo* prop = GetPropInfo(&view, u"DataField");
    const QString value = QStringLiteral("Orders");
    for (auto _ : state)
        SetStrProp(&view, prop, value);
}
BENCHMARK(SetStrByInfo);

// What the serializer does per object: walk the list, test stored and default, read each value.
void VisitAllProperties(benchmark::State& state) {
    TBenchView view;
    for (auto _ : state) {
        int written = 0;
        // IsStored is tested before any value is read, so properties that are not stored cost only
        // that test.
        for (const TPropInfo* prop : view.ClassType()->Properties()) {
            if (!prop->IsStored(&view)) continue;
            switch (prop->Kind()) {
            case tkFloat:
                benchmark::DoNotOptimize(GetFloatProp(&view, prop));
                break;
            case tkUString:
                benchmark::DoNotOptimize(GetStrProp(&view, prop));
                break;
            default:
                // An ordinal counts as written when it has no default or differs from it; with the
                // initial values above, Align and Color differ and Visible does not.
                if (!prop->HasDefault() || GetOrdProp(&view, prop) != prop->Default()) ++written;
            }
        }
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(VisitAllProperties);

void FindClassByName(benchmark::State& state) {
    RegisterClass(TBenchView::StaticClass());
    for (auto _ : state)
        benchmark::DoNotOptimize(FindClass(u"tbenchview"));
}
BENCHMARK(FindClassByName);

void ObjectFromLiveHandle(benchmark::State& state) {
    TBenchView view;
    // The handle is taken once; view outlives the loop, so every lookup hits a live object.
    const int handle = view.ObjectHandle();
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjectFromHandle<TComponent>(handle));
}
BENCHMARK(ObjectFromLiveHandle);

void WritePropertyStream(benchmark::State& state) {
    TBenchView view;
    for (auto _ : state) {
        // A fresh stream and writer each iteration start every measurement from an empty stream.
        TMemoryStream stream;
        TWriter writer(stream);
        writer.WriteProperties(&view);
        benchmark::DoNotOptimize(stream.Size());
    }
}
BENCHMARK(WritePropertyStream);

void ReadPropertyStream(benchmark::State& state) {
    TBenchView source;
    TMemoryStream stream;
    {
        TWriter writer(stream);
        writer.WriteProperties(&source);
    }
    TBenchView target;
    for (auto _ : state) {
        // Rewinding rereads the same bytes each pass, overwriting target's properties with
        // source's values.
        stream.SetPosition(0);
        TReader reader(stream);
        reader.ReadProperties(&target);
    }
}
BENCHMARK(ReadPropertyStream);

} // namespace

BENCHMARK_MAIN();
