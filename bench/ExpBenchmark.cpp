// The exponential per call on random arguments in [-50, 50]: the correctly
// rounded one (its fast path, its own slow path where that cannot decide),
// MPFR's correctly rounded exponential of the format for comparison, and,
// where long double is the x87 format, the C library's expl, which is not
// correctly rounded.
#include "CorrectlyRoundedExp.h"
#include "ExpInternals.h"
#include "ExtendedFormat.h"
#include "MpfrFormat.h"
#if TROVARADICI_HAVE_X87
#include "ExtendedX87.h"
#endif

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace trovaradici;

namespace {

// Arguments uniform in [-50, 50], each with 64 random bits.
std::vector<ExtendedBits> Arguments() {
    std::mt19937_64 random(20260111);
    std::vector<ExtendedBits> arguments(4096);
    for (ExtendedBits &a : arguments)
        a = UniformBits(random(), -50, 50);
    return arguments;
}

template <class Exp> void PerCall(benchmark::State &state, Exp &&exp) {
    const std::vector<ExtendedBits> arguments = Arguments();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(exp(arguments[i]));
        i = (i + 1) % arguments.size();
    }
    state.counters["fallbacks"] = static_cast<double>(detail::ExpFallbackCount());
}

void CorrectlyRounded(benchmark::State &state) {
    PerCall(state, [](ExtendedBits a) { return CorrectlyRoundedExp(a); });
}
void Mpfr(benchmark::State &state) {
    PerCall(state, [](ExtendedBits a) { return *MpfrExp(a); });
}
BENCHMARK(CorrectlyRounded);
BENCHMARK(Mpfr);

#if TROVARADICI_HAVE_X87
void LibraryExpl(benchmark::State &state) {
    PerCall(state, [](ExtendedBits a) { return std::exp(ExtendedX87::FromBits(a).Native()); });
}
BENCHMARK(LibraryExpl);
#endif

} // namespace

BENCHMARK_MAIN();
