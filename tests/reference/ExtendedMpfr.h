#pragma once

#include "Error.h"
#include "ExtendedFormat.h"
#include "FormatEncoding.h"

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
    consteval explicit ExtendedMpfr(long double literal)
        : bits_(FormatEncoding::FromLiteral(literal)) {}
    constexpr explicit ExtendedMpfr(float value)
        : bits_(FormatEncoding::FromFloat(std::bit_cast<std::uint32_t>(value))) {}
    constexpr explicit ExtendedMpfr(std::int32_t value)
        : bits_(FormatEncoding::FromInteger(value)) {}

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
        return FormatEncoding::Compare(a.bits_, b.bits_);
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
    static ExtendedMpfr Add(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Subtract(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Multiply(ExtendedMpfr a, ExtendedMpfr b);
    static ExtendedMpfr Divide(ExtendedMpfr a, ExtendedMpfr b);

    ExtendedBits bits_;
};

} // namespace trovaradici
