// Speed of the script interpreter's value type: arithmetic and comparison on the inline
// paths (Integer, Double, strings) and on the general routines, copies, and array access.
#include "platform/Variant.h"

#include <benchmark/benchmark.h>

namespace {

// Copies both operands into locals once, before the timed loop, so only the operation itself is
// measured. DoNotOptimize on both operands in every round keeps the compiler from treating them as
// constants and folding the result away.
template <typename Op>
void RunBinary(benchmark::State& state, const Variant& a, const Variant& b, Op op) {
    Variant left = a, right = b;
    for (auto _ : state) {
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
        benchmark::DoNotOptimize(op(left, right));
    }
}

// The three operations are lambdas so that RunBinary's template parameter can inline them; each
// round builds a fresh result Variant.
const auto Add = [](const Variant& a, const Variant& b) { return a + b; };
const auto Less = [](const Variant& a, const Variant& b) { return a < b; };
const auto Equal = [](const Variant& a, const Variant& b) { return a == b; };

void AddIntegers(benchmark::State& state) {
    RunBinary(state, 12345, 678, Add);
}
void AddDoubles(benchmark::State& state) {
    RunBinary(state, 1.5, 2.25, Add);
}
void AddIntegerAndDouble(benchmark::State& state) {
    RunBinary(state, 3, 2.25, Add);
}
void AddCurrencies(benchmark::State& state) {
    RunBinary(state, Variant::FromCurrency(15000), Variant::FromCurrency(2500), Add);
}
void ConcatenateStrings(benchmark::State& state) {
    // Both literals become string Variants, so each round times a concatenation that builds a new
    // string result.
    RunBinary(state, "Customer ", "Name", Add);
}
void LessIntegers(benchmark::State& state) {
    RunBinary(state, 12345, 678, Less);
}
void LessDoubles(benchmark::State& state) {
    RunBinary(state, 1.5, 2.25, Less);
}
void LessStrings(benchmark::State& state) {
    RunBinary(state, "Customer 1", "Customer 2", Less);
}
void EqualStrings(benchmark::State& state) {
    RunBinary(state, "Customer 1", "Customer 1", Equal);
}
void LessIntegerAndDouble(benchmark::State& state) {
    RunBinary(state, 3, 2.25, Less);
}
void EqualStringAndInteger(benchmark::State& state) {
    RunBinary(state, "42", 42, Equal);
}

// Every step of the inner loop (the compare, the increment and the addition) is a Variant
// operation. One benchmark iteration is therefore 1000 additions, and SetItemsProcessed turns the
// timing into a rate per addition.
void IntegerLoop(benchmark::State& state) {
    for (auto _ : state) {
        // The total is created anew in each iteration, so it always ends at 0+1+…+999 = 499500
        // instead of growing across iterations.
        Variant total = 0;
        for (Variant i = 0; i < 1000; i += 1)
            total += i;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void CopyString(benchmark::State& state) {
    const Variant text = "Customer Name";
    for (auto _ : state) {
        Variant copy = text;
        benchmark::DoNotOptimize(copy);
    }
}

void ArrayGet(benchmark::State& state) {
    // The bounds {0, 999} give 1000 elements. The index wraps with % 1000, so every read stays in
    // range.
    const Variant array = VarArrayCreate({0, 999}, varVariant);
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VarArrayGet(array, {i}));
        i = (i + 1) % 1000;
    }
}

void ArrayPut(benchmark::State& state) {
    Variant array = VarArrayCreate({0, 999}, varVariant);
    int32_t i = 0;
    for (auto _ : state) {
        // The value comes before the index list: index i receives the value i.
        VarArrayPut(array, i, {i});
        i = (i + 1) % 1000;
    }
    benchmark::DoNotOptimize(array);
}

void ArrayGet2D(benchmark::State& state) {
    // The bound list pairs a low and a high bound per dimension, giving 100 × 100 elements. i runs
    // from 0 to 9999; i % 100 is the first index and i / 100 the second, so i = 250 reads (50, 2).
    const Variant array = VarArrayCreate({0, 99, 0, 99}, varInteger);
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VarArrayGet(array, {i % 100, i / 100}));
        i = (i + 1) % 10000;
    }
}

} // namespace

BENCHMARK(AddIntegers);
BENCHMARK(AddDoubles);
BENCHMARK(AddIntegerAndDouble);
BENCHMARK(AddCurrencies);
BENCHMARK(ConcatenateStrings);
BENCHMARK(LessIntegers);
BENCHMARK(LessDoubles);
BENCHMARK(LessStrings);
BENCHMARK(EqualStrings);
BENCHMARK(LessIntegerAndDouble);
BENCHMARK(EqualStringAndInteger);
BENCHMARK(IntegerLoop);
BENCHMARK(CopyString);
BENCHMARK(ArrayGet);
BENCHMARK(ArrayPut);
BENCHMARK(ArrayGet2D);
BENCHMARK_MAIN();
