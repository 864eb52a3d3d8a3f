#pragma once

// The format's fields from the values a program writes as constants, and the
// order of two fields, for the backends that hold the format as its fields.

#include "ExtendedFormat.h"
#include "FormatRounding.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace trovaradici {

struct FormatEncoding {
    // magnitude x 2^exponent, magnitude not 0, with a normal result.
    static constexpr ExtendedBits Normalized(bool negative, std::uint64_t magnitude, int exponent) {
        const int shift = std::countl_zero(magnitude);
        return ExtendedBits::Compose(SignField(negative), exponent - shift + LastPlaceBias,
                                     magnitude << shift);
    }

    static constexpr ExtendedBits FromInteger(std::int32_t value) {
        if (value == 0)
            return {};
        const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -std::int64_t{value} : value);
        return Normalized(value < 0, magnitude, 0);
    }

    // A float's bits: every float is exact in the format.
    static constexpr ExtendedBits FromFloat(std::uint32_t bits) {
        const bool negative = (bits >> 31) != 0;
        const int biased = static_cast<int>(bits >> 23 & 0xFF);
        const std::uint32_t fraction = bits & 0x7FFFFF;
        if (biased == 0) // zero or subnormal: fraction x 2^-149
            return fraction == 0 ? ExtendedBits::Compose(SignField(negative), 0, 0)
                                 : Normalized(negative, fraction, -149);
        return Normalized(negative, fraction | 0x800000, biased - 150); // 1.f x 2^(biased-127)
    }

    // A literal converted by the compiler: exact where its long double holds
    // the literal exactly (as the x87 format does), else rounded to nearest.
    // -0.0L gives +0.
    static consteval ExtendedBits FromLiteral(long double value);

    // Signed magnitudes order as (biased exponent, significand); the two zeros
    // are equal.
    static constexpr std::partial_ordering Compare(ExtendedBits a, ExtendedBits b) {
        const bool negativeA = a.Negative() && a.significand != 0;
        const bool negativeB = b.Negative() && b.significand != 0;
        if (negativeA != negativeB)
            return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
        const int magnitudeA = a.Biased();
        const int magnitudeB = b.Biased();
        const std::partial_ordering magnitude = magnitudeA == magnitudeB
                                                    ? (a.significand <=> b.significand)
                                                    : (magnitudeA <=> magnitudeB);
        return negativeA ? 0 <=> magnitude : magnitude;
    }
};

consteval ExtendedBits FormatEncoding::FromLiteral(long double value) {
    const bool negative = value < 0;
    if (negative)
        value = -value;
    if (value == 0)
        return {};
    // value = m x 2^exponent with m in [2^63, 2^64).
    constexpr long double Two63 = 9223372036854775808.0L;
    int exponent = 0;
    while (value >= 2 * Two63) {
        value /= 2;
        ++exponent;
    }
    while (value < Two63) {
        value *= 2;
        --exponent;
    }
    // Its bits below m's last place, the half unit first, and a sticky bit for
    // any left below those 64 (a long double of two doubles may have them).
    const std::uint64_t m = static_cast<std::uint64_t>(value);
    const long double rest = (value - static_cast<long double>(m)) * (2 * Two63);
    const std::uint64_t low = static_cast<std::uint64_t>(rest);
    return RoundToFormat(
        SignField(negative), exponent + LastPlaceBias,
        {m, low | std::uint64_t{rest != static_cast<long double>(low)}},
        [](std::uint16_t) -> ExtendedBits { throw "literal too large for the format"; });
}

} // namespace trovaradici
