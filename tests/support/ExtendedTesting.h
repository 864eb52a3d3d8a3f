#pragma once

#include "Extended.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <stdexcept>
#include <string>

#include <mpfr.h> // after <cstdint>, for mpfr_get_uj

// A literal as Extended, converted by the compiler: no test computes in long
// double at run time, so the tests also run under memcheck (which emulates the
// x87 at double precision) on the MPFR backend. Only values that a double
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

// A number's own digits as Extended, correctly rounded to the format by MPFR
// (64-bit significand, the format's exponent range, subnormals) rather than by
// the compiler, whose long double may be narrower: 0.1_x, 1e4931_x,
// 0x1p-16445_x. Negative values by unary minus, which is exact.
inline Extended operator""_x(const char *digits) {
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    // MPFR's exponents count from 0.5: the largest finite value is below
    // 2^16384, and the least subnormal 2^-16445 has exponent -16444.
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
    mpfr_t x;
    mpfr_init2(x, SignificandBits);
    char *end = nullptr;
    const int rounding = mpfr_strtofr(x, digits, &end, 0, MPFR_RNDN);
    mpfr_subnormalize(x, rounding, MPFR_RNDN);
    const bool wellFormed = *end == '\0' && mpfr_number_p(x);
    ExtendedBits bits{static_cast<std::uint16_t>(mpfr_signbit(x) ? SignMask : 0), 0};
    if (wellFormed && !mpfr_zero_p(x)) {
        // Normal: significand |x| 2^(64 - e), biased exponent e - 1 + 16383;
        // subnormal: |x| 2^16445 with biased exponent 0.
        const int biased = static_cast<int>(mpfr_get_exp(x)) - 1 + ExponentBias;
        const long shift = biased > 0 ? SignificandBits - mpfr_get_exp(x) : 16445;
        mpfr_abs(x, x, MPFR_RNDN);
        mpfr_mul_2si(x, x, shift, MPFR_RNDN);
        bits.signAndExponent |= static_cast<std::uint16_t>(biased > 0 ? biased : 0);
        bits.significand = static_cast<std::uint64_t>(mpfr_get_uj(x, MPFR_RNDN));
    }
    mpfr_clear(x);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    if (!wellFormed)
        throw std::invalid_argument(std::string("not a finite number of the format: ") + digits);
    return Extended::FromBits(bits);
}

// Failures print the fields: sign and biased exponent, then the significand.
template <class Real>
requires requires(const Real &x) {
    { x.SignAndExponent() } -> std::same_as<std::uint16_t>;
    { x.Significand() } -> std::same_as<std::uint64_t>;
}
void PrintTo(const Real &x, std::ostream *os) {
    *os << std::hex << std::uppercase << std::setfill('0') << "0x" << std::setw(4)
        << x.SignAndExponent() << ':' << std::setw(16) << x.Significand() << std::dec
        << std::nouppercase << std::setfill(' ');
}

} // namespace trovaradici
