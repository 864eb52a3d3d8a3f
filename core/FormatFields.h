#pragma once

// What every backend that holds the format as its fields has in common: the
// values a program writes as constants, the raw fields, and what needs the
// fields alone (sign, magnitude, order). Each backend adds its arithmetic.

#include "ExtendedFormat.h"
#include "FormatEncoding.h"

#include <bit>
#include <compare>
#include <cstdint>

namespace trovaradici {

// Derived: the backend, derived from FormatFields<Derived> with no fields of
// its own. It inherits the constructors and declares the literal one again
// (with its default constructor): GCC 12 cannot evaluate an inherited
// consteval constructor.
template <class Derived> class FormatFields {
public:
    constexpr FormatFields() = default;
    // For literals, converted by the compiler: exact where its long double
    // holds the literal exactly (as the x87 format does), else rounded to
    // nearest. -0.0L gives +0: negate a zero instead.
    consteval explicit FormatFields(long double literal)
        : bits_(FormatEncoding::FromLiteral(literal)) {}
    constexpr explicit FormatFields(float value)
        : bits_(FormatEncoding::FromFloat(FloatBits(value))) {}
    constexpr explicit FormatFields(std::int32_t value)
        : bits_(FormatEncoding::FromInteger(value)) {}

    // The raw fields of the format, for constants and tests (finite encodings
    // with the integer bit set unless the biased exponent is 0).
    static constexpr Derived FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        return FromBits(ExtendedBits{signAndExponent, significand});
    }
    static constexpr Derived FromBits(ExtendedBits bits) {
        Derived x;
        x.bits_ = bits;
        return x;
    }
    constexpr std::uint16_t SignAndExponent() const { return bits_.signAndExponent; }
    constexpr std::uint64_t Significand() const { return bits_.significand; }
    constexpr ExtendedBits Bits() const { return bits_; }

    constexpr Derived operator-() const { return FromBits(bits_.Negated()); }

    // On the fields: magnitudes order as (biased exponent, significand), and
    // the two zeros are equal.
    friend constexpr std::partial_ordering operator<=>(Derived a, Derived b) {
        return FormatEncoding::Compare(a.Bits(), b.Bits());
    }
    friend constexpr bool operator==(Derived a, Derived b) { return (a <=> b) == 0; }

    friend constexpr Derived Abs(Derived a) { return FromBits(a.bits_.Magnitude()); }
    constexpr bool SignBit() const { return bits_.Negative(); }

private:
    // libc++ 13 (Emscripten's) has no std::bit_cast; its compiler has the
    // builtin that std::bit_cast is made of.
    static constexpr std::uint32_t FloatBits(float value) {
#if defined(__cpp_lib_bit_cast)
        return std::bit_cast<std::uint32_t>(value);
#else
        return __builtin_bit_cast(std::uint32_t, value);
#endif
    }

    ExtendedBits bits_;
};

} // namespace trovaradici
