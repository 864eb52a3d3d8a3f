#pragma once

#include "Extended.h"
#include "ExtendedFormat.h"
#include "Int128.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace trovaradici {

// A decimal number 0.d1d2d3... x 10^exponent, with d1 != 0 unless there are no
// digits at all (the value zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    friend bool operator==(const DecimalNumber &, const DecimalNumber &) = default;
};

// The value of the format nearest to the number (ties to even); values too
// small become subnormal or a zero of the number's sign. Empty when the number
// is too large, that is at or beyond the largest value plus half a unit in its
// last place (the tie rounds to even, which is beyond the largest). In
// integers only: raises no arithmetic fault, the same bits on every machine.
std::optional<ExtendedBits> NearestBits(const DecimalNumber &number);

// The finite value rounded to `significantDigits` decimal digits (1 to 36), to
// nearest with ties to even, exactly; trailing zeros dropped, zero gives no digits.
DecimalNumber RoundBitsToDecimal(ExtendedBits value, int significantDigits);

template <class Real = Extended> std::optional<Real> NearestExtended(const DecimalNumber &number) {
    const std::optional<ExtendedBits> bits = NearestBits(number);
    if (!bits)
        return std::nullopt;
    return Real::FromBits(*bits);
}

template <class Real> DecimalNumber RoundToDecimal(Real value, int significantDigits) {
    return RoundBitsToDecimal(value.Bits(), significantDigits);
}

// The steps behind the two conversions, for their tests.
namespace decimal {

// 10^q = significand x 2^exponent x (1 + d) with 0 <= d < 2^-125, the
// significand in [2^127, 2^128): never above the power.
struct PowerOfTen {
    UInt128 significand;
    int exponent = 0;
};
inline constexpr int MinPower = -5000, MaxPower = 5000;
PowerOfTen ApproximatePowerOfTen(int q);

// floor(x log10(2)), exactly for |x| <= 16600.
int FloorLog10OfPowerOfTwo(int x);

// At least as many significant digits as any halfway point between two
// values of the format with last place 2^lastPlace has, (2s + 1) x
// 2^(lastPlace - 1) with s < 2^64: beyond them a number's digits only tell on
// which side of such a point it lies, as one sticky digit would.
constexpr std::size_t HalfwayDigits(int lastPlace) {
    // An integer below 2^(64 + lastPlace): floor((64 + lastPlace) log10(2)) + 1
    // digits at most, with 0.30103 > log10(2). Else (2s + 1) x 5^k / 10^k,
    // k = 1 - lastPlace: floor(65 log10(2) + k log10(5)) + 1 at most, with
    // 19.568 > 65 log10(2) and 0.69898 > log10(5).
    if (lastPlace >= 1)
        return static_cast<std::size_t>((64 + std::int64_t{lastPlace}) * 30103 / 100000 + 1);
    const std::int64_t k = 1 - std::int64_t{lastPlace};
    return static_cast<std::size_t>((1956800 + 69898 * k) / 100000 + 1);
}
// The most of them, at the subnormals' last place 2^-16445: exactly the
// digits of the longest halfway point, (2^65 - 1) x 2^-16446.
inline constexpr std::size_t MaxSignificantDigits = HalfwayDigits(LeastLastPlace);
static_assert(MaxSignificantDigits == 11515);

// Which rounding path to take: the fast one where its error bound decides,
// or the exact comparison always.
enum class Path { Fastest, Exact };
// How a conversion ended, when asked.
struct Trace {
    bool exact = false; // the exact comparison decided
};
std::optional<ExtendedBits> NearestBits(const DecimalNumber &number, Path path,
                                        Trace *trace = nullptr);
DecimalNumber RoundBitsToDecimal(ExtendedBits value, int significantDigits, Path path,
                                 Trace *trace = nullptr);

} // namespace decimal

} // namespace trovaradici
