#pragma once

#include "Error.h"
#include "ExtendedFormat.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace trovaradici {

// The MPFR backend: the x87 format held as its fields and computed with MPFR
// at 64 bits in the format's exponent range, subnormals emulated, so that
// every result has the bits the x87 gives, on any machine. A NaN, MPFR's
// divide-by-zero flag or its overflow flag go to one cold function that
// throws the fault with its exact message; underflow is silent.
class ExtendedMpfr {
public:
    constexpr ExtendedMpfr() = default;
    // For literals, converted by the compiler: exact where its long double
    // holds the literal exactly (as the x87 format does), else rounded to
    // nearest. -0.0L gives +0: negate a zero instead.
    consteval explicit ExtendedMpfr(long double literal) : bits_(FromLiteral(literal)) {}
    constexpr explicit ExtendedMpfr(float value)
        : bits_(FromFloat(std::bit_cast<std::uint32_t>(value))) {}
    constexpr explicit ExtendedMpfr(std::int32_t value) : bits_(FromInteger(value)) {}

    // The raw fields of the format, for constants and tests (finite encodings
    // with the integer bit set unless the biased exponent is 0).
    static constexpr ExtendedMpfr FromBits(std::uint16_t signAndExponent,
                                           std::uint64_t significand) {
        return FromBits(ExtendedBits{signAndExponent, significand});
    }
    static constexpr ExtendedMpfr FromBits(ExtendedBits bits) {
        ExtendedMpfr x;
        x.bits_ = bits;
        return x;
    }
    constexpr std::uint16_t SignAndExponent() const { return bits_.signAndExponent; }
    constexpr std::uint64_t Significand() const { return bits_.significand; }
    constexpr ExtendedBits Bits() const { return bits_; }

    friend ExtendedMpfr operator+(ExtendedMpfr a, ExtendedMpfr b) { return Add(a, b); }
    friend ExtendedMpfr operator-(ExtendedMpfr a, ExtendedMpfr b) { return Subtract(a, b); }
    friend ExtendedMpfr operator*(ExtendedMpfr a, ExtendedMpfr b) { return Multiply(a, b); }
    friend ExtendedMpfr operator/(ExtendedMpfr a, ExtendedMpfr b) { return Divide(a, b); }
    constexpr ExtendedMpfr operator-() const {
        return FromBits(bits_.signAndExponent ^ SignMask, bits_.significand);
    }

    // On the fields: magnitudes order as (biased exponent, significand), and
    // the two zeros are equal.
    friend constexpr std::partial_ordering operator<=>(ExtendedMpfr a, ExtendedMpfr b) {
        const bool negativeA = a.SignBit() && !a.IsZero();
        const bool negativeB = b.SignBit() && !b.IsZero();
        if (negativeA != negativeB)
            return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
        const std::partial_ordering magnitude = Magnitude(a.bits_) == Magnitude(b.bits_)
                                                    ? (a.bits_.significand <=> b.bits_.significand)
                                                    : (Magnitude(a.bits_) <=> Magnitude(b.bits_));
        return negativeA ? 0 <=> magnitude : magnitude;
    }
    friend constexpr bool operator==(ExtendedMpfr a, ExtendedMpfr b) { return (a <=> b) == 0; }

    friend constexpr ExtendedMpfr Abs(ExtendedMpfr a) {
        return FromBits(a.bits_.signAndExponent & ExponentMask, a.bits_.significand);
    }
    constexpr bool SignBit() const { return (bits_.signAndExponent & SignMask) != 0; }

    // Correctly rounded; faults with overflow once a*log2(e), rounded to the
    // format, reaches 16383.5, exactly as the x87 backend.
    friend ExtendedMpfr Exp(ExtendedMpfr a);

private:
    constexpr bool IsZero() const { return bits_.significand == 0; }
    static constexpr std::uint16_t Magnitude(ExtendedBits bits) {
        return bits.signAndExponent & ExponentMask;
    }

    static ExtendedMpfr Add(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Subtract(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Multiply(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Divide(ExtendedMpfr a, ExtendedMpfr b);

    // magnitude x 2^exponent, magnitude not 0, with a normal result.
    static constexpr ExtendedBits Normalized(bool negative, std::uint64_t magnitude, int exponent) {
        const int shift = std::countl_zero(magnitude);
        return {
            static_cast<std::uint16_t>((negative ? SignMask : 0) |
                                       (exponent - shift + (SignificandBits - 1) + ExponentBias)),
            magnitude << shift};
    }
    static constexpr ExtendedBits FromInteger(std::int32_t value) {
        if (value == 0)
            return {};
        const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -std::int64_t{value} : value);
        return Normalized(value < 0, magnitude, 0);
    }
    static constexpr ExtendedBits FromFloat(std::uint32_t bits) {
        const bool negative = (bits >> 31) != 0;
        const int biased = static_cast<int>(bits >> 23 & 0xFF);
        const std::uint32_t fraction = bits & 0x7FFFFF;
        if (biased == 0) // zero or subnormal: fraction x 2^-149
            return fraction == 0 ? ExtendedBits{negative ? SignMask : std::uint16_t{0}, 0}
                                 : Normalized(negative, fraction, -149);
        return Normalized(negative, fraction | 0x800000, biased - 150); // 1.f x 2^(biased-127)
    }
    static consteval ExtendedBits FromLiteral(long double value);

    ExtendedBits bits_;
};

consteval ExtendedBits ExtendedMpfr::FromLiteral(long double value) {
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
    std::uint64_t m = static_cast<std::uint64_t>(value);
    const long double rest = value - static_cast<long double>(m);
    if (rest > 0.5L || (rest == 0.5L && (m & 1) != 0)) {
        if (++m == 0) {
            m = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    int biased = exponent + (SignificandBits - 1) + ExponentBias;
    if (biased >= ExponentMask)
        throw "literal too large for the format";
    if (biased <= 0) { // subnormal: shift right, to nearest even
        const int shift = 1 - biased;
        if (shift >= SignificandBits) {
            m = shift == SignificandBits && m > std::uint64_t{1} << 63 ? 1 : 0;
        } else {
            const std::uint64_t lost = m & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            m >>= shift;
            if (lost > half || (lost == half && (m & 1) != 0))
                ++m;
        }
        biased = m >> 63; // rounding up to 2^63 reaches the least normal
    }
    return {static_cast<std::uint16_t>((negative ? SignMask : 0) | biased), m};
}

} // namespace trovaradici
