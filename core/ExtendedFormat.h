#pragma once

#include <cstdint>

namespace trovaradici {

// The fields of the x87 80-bit extended format, whichever backend computes.
struct ExtendedBits {
    std::uint16_t signAndExponent = 0; // bit 15 the sign, bits 14..0 the biased exponent
    std::uint64_t significand = 0;     // bit 63 the explicit integer bit

    friend constexpr bool operator==(ExtendedBits, ExtendedBits) = default;
};

inline constexpr std::uint16_t SignMask = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7FFF;
inline constexpr int ExponentBias = 16383;
inline constexpr int SignificandBits = 64;
// The explicit integer bit of a normal significand.
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
// The least normal value is 2^LeastNormalExponent, 2^-16382.
inline constexpr int LeastNormalExponent = 1 - ExponentBias;
// The biased exponent of the largest binade; all ones is infinity or NaN.
inline constexpr int LargestBiased = ExponentMask - 1;

// The format's limits, from their bit patterns, so that no code takes them
// from the host's long double (the x87 format only on x86).
inline constexpr ExtendedBits LargestFiniteBits{LargestBiased,
                                                0xFFFFFFFFFFFFFFFF}; // (2 - 2^-63) x 2^16383
inline constexpr ExtendedBits LeastNormalBits{0x0001, IntegerBit};   // 2^-16382
inline constexpr ExtendedBits LeastSubnormalBits{0x0000, 1};         // 2^-16445

// The other values the arithmetic needs as constants, written once.
inline constexpr ExtendedBits OneBits{0x3FFF, IntegerBit};
inline constexpr ExtendedBits InfinityBits{0x7FFF, IntegerBit};
// log2(e) nearest in the format; its significand is round(2^63 / ln 2).
inline constexpr ExtendedBits Log2EBits{0x3FFF, 0xB8AA3B295C17F0BC};
// The exponential's overflow rule: from 16383.5 = 0x7FFF x 2^-1 on, a*log2(e)
// rounds to the integer 16384, and 2^16384 exceeds the largest value.
inline constexpr ExtendedBits ExpOverflowPowerBits{0x400C, 0xFFFE000000000000};

// The same limits as values of a backend.
template <class Real> struct FormatLimits {
    static constexpr Real Largest = Real::FromBits(LargestFiniteBits);
    static constexpr Real LeastNormal = Real::FromBits(LeastNormalBits);
    static constexpr Real LeastSubnormal = Real::FromBits(LeastSubnormalBits);
};

} // namespace trovaradici
