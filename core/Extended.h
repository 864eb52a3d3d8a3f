#pragma once

#include "Error.h"

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>

namespace trovaradici {

// The x87 80-bit extended format: 1 sign bit, 15-bit biased exponent, 64-bit
// significand with an explicit integer bit.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381 &&
                  std::numeric_limits<long double>::has_denorm == std::denorm_present,
              "long double must be the x87 80-bit extended format");

// The one real type of the solver. Every operation is rounded to the format at
// once (the FPU's round to nearest, ties to even) and tested: a result that is
// not finite is handed to one cold function that restores the FPU's start-up
// state and throws the fault with its exact message. Values are always finite.
class Extended {
public:
    constexpr Extended() = default;
    // For finite literals and exactly representable values only.
    constexpr explicit Extended(long double value) : value_(value) {}
    constexpr explicit Extended(float value) : value_(value) {}
    constexpr explicit Extended(std::int32_t value) : value_(value) {}

    // The raw fields of the format, for constants and tests.
    static Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand);
    std::uint16_t SignAndExponent() const;
    std::uint64_t Significand() const;

    friend Extended operator+(Extended a, Extended b) { return Checked(a.value_ + b.value_); }
    friend Extended operator-(Extended a, Extended b) { return Checked(a.value_ - b.value_); }
    friend Extended operator*(Extended a, Extended b) { return Checked(a.value_ * b.value_); }
    friend Extended operator/(Extended a, Extended b) {
        const long double result = a.value_ / b.value_;
        if (!IsFinite(result)) [[unlikely]]
            RaiseFault(result, b.value_ == 0);
        return Extended(result);
    }
    Extended operator-() const { return Extended(-value_); }

    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        return a.value_ <=> b.value_;
    }
    friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

    friend Extended Abs(Extended a) { return Extended(a.value_ < 0 ? -a.value_ : a.value_); }
    bool SignBit() const { return (SignAndExponent() & 0x8000) != 0; }

    // Correct to within the last place; faults with overflow once a*log2(e),
    // rounded to the nearest integer, reaches 16384 (so from a ~ 11356.18 on,
    // a little before the true value stops being representable).
    friend Extended Exp(Extended a) {
        // log2(e) nearest in the format: 0x3FFF B8AA3B295C17F0BC.
        constexpr long double Log2E = 0xB8AA3B295C17F0BCp-63L;
        // The x87 exponential scales by 2^k with k = a*log2(e) rounded to nearest
        // (ties to even): k reaches 16384 exactly from here on, and 2^16384
        // exceeds the largest value.
        constexpr long double OverflowPower = 16383.5L;
        if (a.value_ * Log2E >= OverflowPower) [[unlikely]]
            RaiseFault(HUGE_VALL, false);
        return Extended(std::exp(a.value_));
    }

    // The native value, for the decimal conversions and the benchmark's baseline.
    constexpr long double Native() const { return value_; }

private:
    static bool IsFinite(long double v) { return std::isfinite(v); }
    static Extended Checked(long double result) {
        if (!IsFinite(result)) [[unlikely]]
            RaiseFault(result, false);
        return Extended(result);
    }
    // The one fault path: classifies a non-finite result, resets the FPU, throws.
    [[noreturn, gnu::cold, gnu::noinline]] static void RaiseFault(long double result,
                                                                  bool zeroDivisor);

    long double value_ = 0;
};

} // namespace trovaradici
