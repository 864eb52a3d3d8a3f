#pragma once

// Exact literals and the printing of Extended, which need no MPFR (the
// web build's tests have none); the other literals are in ExtendedTesting.h.

#include "Extended.h"
#include "FieldsText.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ostream>

// A literal as Extended, converted by the compiler: no test computes in long
// double at run time, so the tests also run under memcheck (which emulates the
// x87 at double precision) on the integer backend. Only values that a double
// holds exactly, so that the literal means the same on every machine (long
// double may be no wider than double); any other value is a _x literal.
consteval trovaradici::Extended X(long double literal) {
    if (static_cast<long double>(static_cast<double>(literal)) != literal)
        throw "not exact in double: write it as a _x literal";
    return trovaradici::Extended(literal);
}
template <std::size_t N>
consteval std::array<trovaradici::Extended, N> Xs(const std::array<long double, N> &literals) {
    std::array<trovaradici::Extended, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = X(literals[i]);
    return values;
}

namespace trovaradici {

// Failures print the fields: sign and biased exponent, then the significand.
template <class Real>
requires requires(const Real &x) {
    { x.SignAndExponent() } -> std::same_as<std::uint16_t>;
    { x.Significand() } -> std::same_as<std::uint64_t>;
}
void PrintTo(const Real &x, std::ostream *os) {
    *os << FieldsText({x.SignAndExponent(), x.Significand()});
}

} // namespace trovaradici
