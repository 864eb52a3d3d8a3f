#pragma once

#include "Error.h"
#include "ExtendedFormat.h"

#include <bit>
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

// The x87 backend. Every operation is rounded to the format at once (the FPU's
// round to nearest, ties to even) and tested: a result that is not finite is
// handed to one cold function that restores the FPU's start-up state and
// throws the fault with its exact message. Values are always finite.
class ExtendedX87 {
public:
    constexpr ExtendedX87() = default;
    // For finite literals and exactly representable values only.
    constexpr explicit ExtendedX87(long double value) : value_(value) {}
    constexpr explicit ExtendedX87(float value) : value_(value) {}
    constexpr explicit ExtendedX87(std::int32_t value) : value_(value) {}

    // The raw fields of the format, for constants and tests (finite encodings
    // with the integer bit set unless the biased exponent is 0).
    static constexpr ExtendedX87 FromBits(std::uint16_t signAndExponent,
                                          std::uint64_t significand) {
        return ExtendedX87(std::bit_cast<long double>(Layout{significand, signAndExponent, {}}));
    }
    static constexpr ExtendedX87 FromBits(ExtendedBits bits) {
        return FromBits(bits.signAndExponent, bits.significand);
    }
    std::uint16_t SignAndExponent() const { return std::bit_cast<Layout>(value_).signAndExponent; }
    std::uint64_t Significand() const { return std::bit_cast<Layout>(value_).significand; }
    ExtendedBits Bits() const { return {SignAndExponent(), Significand()}; }

    friend ExtendedX87 operator+(ExtendedX87 a, ExtendedX87 b) {
        return Checked(a.value_ + b.value_);
    }
    friend ExtendedX87 operator-(ExtendedX87 a, ExtendedX87 b) {
        return Checked(a.value_ - b.value_);
    }
    friend ExtendedX87 operator*(ExtendedX87 a, ExtendedX87 b) {
        return Checked(a.value_ * b.value_);
    }
    friend ExtendedX87 operator/(ExtendedX87 a, ExtendedX87 b) {
        const long double result = a.value_ / b.value_;
        if (!IsFinite(result)) [[unlikely]]
            RaiseFault(result, b.value_ == 0);
        return ExtendedX87(result);
    }
    constexpr ExtendedX87 operator-() const { return ExtendedX87(-value_); }

    friend constexpr std::partial_ordering operator<=>(ExtendedX87 a, ExtendedX87 b) {
        return a.value_ <=> b.value_;
    }
    friend constexpr bool operator==(ExtendedX87 a, ExtendedX87 b) { return a.value_ == b.value_; }

    friend constexpr ExtendedX87 Abs(ExtendedX87 a) {
        return ExtendedX87(a.value_ < 0 ? -a.value_ : a.value_);
    }
    bool SignBit() const { return (SignAndExponent() & SignMask) != 0; }

    // Correctly rounded (CorrectlyRoundedExp); faults with overflow once a*log2(e), rounded
    // to the format, reaches 16383.5 (so from a ~ 11356.18 on, a little before
    // the true value stops being representable).
    friend ExtendedX87 Exp(ExtendedX87 a) {
        // log2(e) nearest in the format: 0x3FFF B8AA3B295C17F0BC.
        constexpr long double Log2E = 0xB8AA3B295C17F0BCp-63L;
        // The platform's exponential scales by 2^k with k = a*log2(e) rounded
        // to nearest (ties to even): k reaches 16384 exactly from here on, and
        // 2^16384 exceeds the largest value.
        constexpr long double OverflowPower = 16383.5L;
        if (a.value_ * Log2E >= OverflowPower) [[unlikely]]
            RaiseFault(HUGE_VALL, false);
        return ExtendedX87(UncheckedExp(a.value_));
    }

    // The native value, for the decimal conversions and the benchmark's baseline.
    constexpr long double Native() const { return value_; }
    // The exponential of Exp on a native value, without the overflow test.
    static long double UncheckedExp(long double a);

private:
    struct Layout {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        unsigned char padding[sizeof(long double) - 10];
    };

    // v - v is exactly 0 for every finite v and NaN otherwise: cheaper on the x87
    // than comparing |v| with a 10-byte constant from memory. (The invalid flag
    // it may set is never read.)
    static bool IsFinite(long double v) { return v - v == 0; }
    static ExtendedX87 Checked(long double result) {
        if (!IsFinite(result)) [[unlikely]]
            RaiseFault(result, false);
        return ExtendedX87(result);
    }
    // The one fault path: classifies a non-finite result, resets the FPU, throws.
    [[noreturn, gnu::cold, gnu::noinline]] static void RaiseFault(long double result,
                                                                  bool zeroDivisor);

    long double value_ = 0;
};

} // namespace trovaradici
