#pragma once

#include <bit>
#include <cstdint>

namespace trovaradici {

// The format's definition: 1 sign bit, a 15-bit exponent biased by 16383 and
// a 64-bit significand with an explicit integer bit. Every other fact of the
// format below, and in the code, is written from these.
inline constexpr std::uint16_t SignMask = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7FFF;
inline constexpr int ExponentBias = 16383;
inline constexpr int SignificandBits = 64;

// The explicit integer bit of a normal significand.
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << (SignificandBits - 1);
// A finite value is significand x 2^(biased - LastPlaceBias), the biased
// exponent read as 1 when it is 0: the significand's last place lies 63
// places below its leading bit.
inline constexpr int LastPlaceBias = ExponentBias + (SignificandBits - 1);
// The least normal value is 2^LeastNormalExponent, 2^-16382.
inline constexpr int LeastNormalExponent = 1 - ExponentBias;
// The last place of the subnormals, the format's finest grid: 2^-16445.
inline constexpr int LeastLastPlace = 1 - LastPlaceBias;
// The biased exponent of the largest binade; all ones is infinity or NaN.
inline constexpr int LargestBiased = ExponentMask - 1;

// The sign field of a value of that sign: 0 or SignMask.
constexpr std::uint16_t SignField(bool negative) {
    return negative ? SignMask : 0;
}

// A nonzero value as its sign and a significand with its top bit set:
// (-1)^sign x significand x 2^(biased - LastPlaceBias), `biased` 1 or less for
// a subnormal.
struct UnpackedBits {
    std::uint16_t sign; // 0 or SignMask
    int biased;
    std::uint64_t significand;
};

// The fields of the x87 80-bit extended format, whichever backend computes.
// The sign and the biased exponent are read through the accessors alone.
struct ExtendedBits {
    std::uint16_t signAndExponent = 0; // bit 15 the sign, bits 14..0 the biased exponent
    std::uint64_t significand = 0;     // bit 63 the explicit integer bit

    // The fields composed: `sign` 0 or SignMask (SignField), `biased` from 0
    // to ExponentMask.
    static constexpr ExtendedBits Compose(std::uint16_t sign, int biased,
                                          std::uint64_t significand) {
        return {static_cast<std::uint16_t>(sign | biased), significand};
    }

    // The sign bit in its place: 0 or SignMask.
    constexpr std::uint16_t Sign() const { return signAndExponent & SignMask; }
    constexpr bool Negative() const { return Sign() != 0; }
    constexpr int Biased() const { return signAndExponent & ExponentMask; }
    // The exponent field all ones: an infinity or a NaN.
    constexpr bool InfinityOrNan() const { return Biased() == ExponentMask; }
    friend constexpr bool SameSign(ExtendedBits a, ExtendedBits b) {
        return ((a.signAndExponent ^ b.signAndExponent) & SignMask) == 0;
    }
    // Of two zeros, whether they are the same zero: a zero's exponent field is
    // 0, so the sign is its whole field (one compare, where SameSign takes two
    // more instructions on a path every zero term takes).
    friend constexpr bool SameZero(ExtendedBits a, ExtendedBits b) {
        return a.signAndExponent == b.signAndExponent;
    }
    constexpr ExtendedBits Negated() const {
        return {static_cast<std::uint16_t>(signAndExponent ^ SignMask), significand};
    }
    constexpr ExtendedBits Magnitude() const {
        return {static_cast<std::uint16_t>(Biased()), significand};
    }
    // A nonzero finite value normalised: a subnormal's (or an unnormal's)
    // significand shifted up to its top bit, its biased exponent down as far.
    constexpr UnpackedBits Unpack() const {
        const int shift = std::countl_zero(significand);
        return {Sign(), (Biased() == 0 ? 1 : Biased()) - shift, significand << shift};
    }

    friend constexpr bool operator==(ExtendedBits, ExtendedBits) = default;
};

// The format's limits, from their bit patterns, so that no code takes them
// from the host's long double (the x87 format only on x86).
inline constexpr ExtendedBits LargestFiniteBits{LargestBiased,
                                                0xFFFFFFFFFFFFFFFF}; // (2 - 2^-63) x 2^16383
inline constexpr ExtendedBits LeastNormalBits{1, IntegerBit};        // 2^-16382
inline constexpr ExtendedBits LeastSubnormalBits{0, 1};              // 2^-16445

// The other values the arithmetic needs as constants, written once.
inline constexpr ExtendedBits OneBits{ExponentBias, IntegerBit};
inline constexpr ExtendedBits InfinityBits{ExponentMask, IntegerBit};
// log2(e) nearest in the format; its significand is round(2^63 / ln 2).
inline constexpr ExtendedBits Log2EBits{ExponentBias, 0xB8AA3B295C17F0BC};
// The exponential's overflow rule: from 16383.5 = 0x7FFF x 2^-1 on, a*log2(e)
// rounds to the integer 16384, and 2^16384 exceeds the largest value.
inline constexpr ExtendedBits ExpOverflowPowerBits{ExponentBias + 13, 0xFFFE000000000000};

// The same limits as values of a backend.
template <class Real> struct FormatLimits {
    static constexpr Real Largest = Real::FromBits(LargestFiniteBits);
    static constexpr Real LeastNormal = Real::FromBits(LeastNormalBits);
    static constexpr Real LeastSubnormal = Real::FromBits(LeastSubnormalBits);
};

} // namespace trovaradici
