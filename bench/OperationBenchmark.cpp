// One rounded operation per call on each backend, beside each other: the x87's
// own arithmetic with its fault test, the integer backend and the MPFR
// reference. The operands are normal values of mixed signs and exponents
// within a few binades, so that no call faults and few round exactly.
#include "Extended.h"
#include "ExtendedMpfr.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace trovaradici;

namespace {

template <class Real> std::vector<Real> Operands() {
    std::mt19937_64 random(20261217);
    std::vector<Real> operands(4096);
    for (Real &x : operands) {
        const std::uint16_t sign = SignField(random() & 1);
        const auto biased = static_cast<int>(ExponentBias - 8 + random() % 16);
        x = Real::FromBits(ExtendedBits::Compose(sign, biased, random() | IntegerBit));
    }
    return operands;
}

template <class Real, class Operation>
void PerCall(benchmark::State &state, Operation &&operation) {
    const std::vector<Real> operands = Operands<Real>();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(operands[i], operands[i + 1]));
        i = (i + 2) % operands.size();
    }
}

template <class Real> void Add(benchmark::State &state) {
    PerCall<Real>(state, [](Real a, Real b) { return a + b; });
}
template <class Real> void Subtract(benchmark::State &state) {
    PerCall<Real>(state, [](Real a, Real b) { return a - b; });
}
template <class Real> void Multiply(benchmark::State &state) {
    PerCall<Real>(state, [](Real a, Real b) { return a * b; });
}
template <class Real> void Divide(benchmark::State &state) {
    PerCall<Real>(state, [](Real a, Real b) { return a / b; });
}
// The exponential with its overflow rule, on arguments in (-256, 256).
template <class Real> void Exponential(benchmark::State &state) {
    PerCall<Real>(state, [](Real a, Real) { return Exp(a); });
}

// Latency: each result is the next call's operand, as in a click's chain of
// dependent operations, so that a call waits for the one before. The
// multiply's factors alternate between an operand and its rounded
// reciprocal, the add's terms between an operand and its negation, so that
// the chain stays near 1.
template <class Real, class Operation>
void Chained(benchmark::State &state, std::vector<Real> terms, Operation &&operation) {
    Real x(1);
    std::size_t i = 0;
    for (auto _ : state) {
        x = operation(x, terms[i]);
        i = (i + 1) % terms.size();
    }
    benchmark::DoNotOptimize(x);
}
template <class Real> void AddChain(benchmark::State &state) {
    std::vector<Real> terms = Operands<Real>();
    for (std::size_t i = 1; i < terms.size(); i += 2)
        terms[i] = -terms[i - 1];
    Chained<Real>(state, terms, [](Real a, Real b) { return a + b; });
}
template <class Real> void MultiplyChain(benchmark::State &state) {
    std::vector<Real> terms = Operands<Real>();
    for (std::size_t i = 1; i < terms.size(); i += 2)
        terms[i] = Real(1) / terms[i - 1];
    Chained<Real>(state, terms, [](Real a, Real b) { return a * b; });
}

#define TROVARADICI_OPERATIONS(Real)                                                               \
    BENCHMARK_TEMPLATE(Add, Real);                                                                 \
    BENCHMARK_TEMPLATE(Subtract, Real);                                                            \
    BENCHMARK_TEMPLATE(Multiply, Real);                                                            \
    BENCHMARK_TEMPLATE(Divide, Real);                                                              \
    BENCHMARK_TEMPLATE(Exponential, Real);                                                         \
    BENCHMARK_TEMPLATE(AddChain, Real);                                                            \
    BENCHMARK_TEMPLATE(MultiplyChain, Real)

#if TROVARADICI_HAVE_X87
TROVARADICI_OPERATIONS(ExtendedX87);
#endif
TROVARADICI_OPERATIONS(ExtendedSoft);
TROVARADICI_OPERATIONS(ExtendedMpfr);

} // namespace

BENCHMARK_MAIN();
