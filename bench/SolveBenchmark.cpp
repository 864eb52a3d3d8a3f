// The worst-case solves (1025 iterations, no fault) of both families with the
// checked Extended, beside the same loop on unchecked native long double: the
// price of testing every result.
#include "FunctionFamilies.h"
#include "Solver.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace trovaradici;

namespace {

ParameterSet ExpMinusOne() { // exp(x) - 1, from 1019
    ParameterSet p;
    p.r = Extended(1.0L);
    p.s = Extended(0.0L);
    p.q = Extended(-1.0L);
    return p;
}

ParameterSet SquarePlusOne() { // x^2 + 1, from 0.5
    ParameterSet p;
    p.c[0] = Extended(1.0L);
    p.c[2] = Extended(1.0L);
    return p;
}

void CheckedF1(benchmark::State &state) {
    const ParameterSet p = ExpMinusOne();
    for (auto _ : state) {
        const SolveResult r = Solve(Extended(1019.0L), [&](Extended x) { return F1(p, x); });
        benchmark::DoNotOptimize(r);
    }
}

void CheckedF2(benchmark::State &state) {
    const ParameterSet p = SquarePlusOne();
    for (auto _ : state) {
        const SolveResult r = Solve(Extended(0.5L), [&](Extended x) { return F2(p, x); });
        benchmark::DoNotOptimize(r);
    }
}

// The unchecked baseline: the same operations in the same order on long double.
struct NativeParameters {
    long double c[6], r, s, q;
};

template <class Function> int NativeSolve(long double x, Function &&F) {
    const long double h = Step.Native(), factor = DifferenceFactor.Native(),
                      tolerance = Tolerance.Native();
    int n = 0;
    for (;;) {
        ++n;
        const long double Fp = F(x + h);
        const long double Fm = F(x - h);
        const long double D = (Fp - Fm) * factor;
        const long double delta = F(x) / D;
        x = x - delta;
        if (std::fabs(delta) < tolerance || n > IterationLimit)
            break;
    }
    benchmark::DoNotOptimize(x);
    return n;
}

long double NativeF1(const NativeParameters &p, long double x) {
    return (std::exp(p.r * x) + p.s * x) + p.q;
}

long double NativeF2(const NativeParameters &p, long double x) {
    long double acc = p.c[0], power = 1;
    for (int i = 1; i <= 5; ++i) {
        power = power * x;
        acc = acc + p.c[i] * power;
    }
    return acc;
}

void UncheckedF1(benchmark::State &state) {
    const NativeParameters p{{0, 0, 0, 0, 0, 0}, 1, 0, -1};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NativeSolve(1019.0L, [&](long double x) { return NativeF1(p, x); }));
}

void UncheckedF2(benchmark::State &state) {
    const NativeParameters p{{1, 0, 1, 0, 0, 0}, 0, 0, 0};
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeSolve(0.5L, [&](long double x) { return NativeF2(p, x); }));
}

} // namespace

BENCHMARK(CheckedF1)->Unit(benchmark::kMicrosecond);
BENCHMARK(UncheckedF1)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckedF2)->Unit(benchmark::kMicrosecond);
BENCHMARK(UncheckedF2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
