// The worst-case solves (1025 iterations, no fault) of both families with each
// backend's checked Extended, as a click runs them (checks deferred to the end
// of each iteration where the backend can) and with every result tested,
// beside the same loop on unchecked native long double, with the C library's
// expl and with the same correctly rounded exponential: the price of the
// checks, of rounding the exponential correctly, and of emulating the format.
#include "ExtendedMpfr.h"
#include "FunctionFamilies.h"
#include "Solver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

using namespace trovaradici;

namespace {

template <class Real> BasicParameterSet<Real> ExpMinusOne() { // exp(x) - 1, from 1019
    BasicParameterSet<Real> p;
    p.r = Real(1);
    p.s = Real(0);
    p.q = Real(-1);
    return p;
}

template <class Real> BasicParameterSet<Real> SquarePlusOne() { // x^2 + 1, from 0.5
    BasicParameterSet<Real> p;
    p.c[0] = Real(1);
    p.c[2] = Real(1);
    return p;
}

// As a click solves: F on Real and on its unchecked form, the checks deferred
// where the backend defers them.
template <class Real> void CheckedF1(benchmark::State &state) {
    const SelectedFunction<Real> F(1, ExpMinusOne<Real>());
    for (auto _ : state) {
        const auto r = Solve(Real(1019), F);
        benchmark::DoNotOptimize(r);
    }
}

template <class Real> void CheckedF2(benchmark::State &state) {
    const SelectedFunction<Real> F(2, SquarePlusOne<Real>());
    for (auto _ : state) {
        const auto r = Solve(Real(0.5f), F);
        benchmark::DoNotOptimize(r);
    }
}

// F on Real only: every result tested as it is formed.
template <class Real> void PerOperationF1(benchmark::State &state) {
    const BasicParameterSet<Real> p = ExpMinusOne<Real>();
    for (auto _ : state) {
        const auto r = Solve(Real(1019), [&](Real x) { return F1(p, x); });
        benchmark::DoNotOptimize(r);
    }
}

template <class Real> void PerOperationF2(benchmark::State &state) {
    const BasicParameterSet<Real> p = SquarePlusOne<Real>();
    for (auto _ : state) {
        const auto r = Solve(Real(0.5f), [&](Real x) { return F2(p, x); });
        benchmark::DoNotOptimize(r);
    }
}

template <class Real> int RegisterBackend(const std::string &name) {
    const auto add = [&](const char *what, void (*run)(benchmark::State &)) {
        benchmark::RegisterBenchmark((what + ("<" + name + ">")).c_str(), run)
            ->Unit(benchmark::kMicrosecond);
    };
    add("CheckedF1", CheckedF1<Real>);
    add("CheckedF2", CheckedF2<Real>);
    if constexpr (FaultDeferral<Real>::Defers) { // else the same solves as above
        add("PerOperationF1", PerOperationF1<Real>);
        add("PerOperationF2", PerOperationF2<Real>);
    }
    return 0;
}

// The backends measured, one line each.
const int Registered[] = {
    RegisterBackend<ExtendedMpfr>("ExtendedMpfr"),
    RegisterBackend<ExtendedSoft>("ExtendedSoft"),
#if TROVARADICI_HAVE_X87
    RegisterBackend<ExtendedX87>("ExtendedX87"),
#endif
};

#if TROVARADICI_HAVE_X87

// The unchecked baseline: the same operations in the same order on long double.
struct NativeParameters {
    long double c[6], r, s, q;
};

template <class Function> int NativeSolve(long double x, Function &&F) {
    using Constants = SolverConstants<ExtendedX87>;
    const long double h = Constants::Step.Native(), factor = Constants::DifferenceFactor.Native(),
                      tolerance = Constants::Tolerance.Native();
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

long double LibraryExp(long double a) {
    return std::exp(a);
}

template <long double (*Exp)(long double)>
long double NativeF1(const NativeParameters &p, long double x) {
    return (Exp(p.r * x) + p.s * x) + p.q;
}

long double NativeF2(const NativeParameters &p, long double x) {
    long double acc = p.c[0], power = 1;
    for (int i = 1; i <= 5; ++i) {
        power = power * x;
        acc = acc + p.c[i] * power;
    }
    return acc;
}

// Known: the parameters are constants the compiler folds into the loop (a
// factor 1 vanishes, 0 needs no load). Unknown: hidden from it, as a click's
// parameters are, which come from the boxes: loaded from memory like the
// checked solves' (the fair baseline).
template <bool Known> NativeParameters Parameters(NativeParameters p) {
    if constexpr (!Known)
        benchmark::DoNotOptimize(p);
    return p;
}

template <long double (*Exp)(long double), bool Known = true>
void UncheckedF1(benchmark::State &state) {
    const NativeParameters p = Parameters<Known>({{0, 0, 0, 0, 0, 0}, 1, 0, -1});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            NativeSolve(1019.0L, [&](long double x) { return NativeF1<Exp>(p, x); }));
}

template <bool Known = true> void UncheckedF2(benchmark::State &state) {
    const NativeParameters p = Parameters<Known>({{1, 0, 1, 0, 0, 0}, 0, 0, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(NativeSolve(0.5L, [&](long double x) { return NativeF2(p, x); }));
}

BENCHMARK_TEMPLATE(UncheckedF1, LibraryExp)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(UncheckedF1, ExtendedX87::UncheckedExp)->Unit(benchmark::kMicrosecond);
BENCHMARK(UncheckedF2)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(UncheckedF1, LibraryExp, false)
    ->Name("UncheckedF1Unknown<LibraryExp>")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(UncheckedF1, ExtendedX87::UncheckedExp, false)
    ->Name("UncheckedF1Unknown<ExtendedX87::UncheckedExp>")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(UncheckedF2, false)->Name("UncheckedF2Unknown")->Unit(benchmark::kMicrosecond);

#endif

} // namespace

BENCHMARK_MAIN();
