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

// The format's limits, from their bit patterns, so that no code takes them
// from the host's long double (the x87 format only on x86).
inline constexpr ExtendedBits LargestFiniteBits{0x7FFE,
                                                0xFFFFFFFFFFFFFFFF};       // (2 - 2^-63) x 2^16383
inline constexpr ExtendedBits LeastNormalBits{0x0001, 0x8000000000000000}; // 2^-16382
inline constexpr ExtendedBits LeastSubnormalBits{0x0000, 1};               // 2^-16445

// The same limits as values of a backend.
template <class Real> struct FormatLimits {
    static constexpr Real Largest = Real::FromBits(LargestFiniteBits);
    static constexpr Real LeastNormal = Real::FromBits(LeastNormalBits);
    static constexpr Real LeastSubnormal = Real::FromBits(LeastSubnormalBits);
};

// exp(a) rounded once to the format (to nearest, ties to even, subnormals
// included), in integer arithmetic only: the same bits on every machine. No
// fault test: callers apply the overflow rule first, so the result is always
// finite.
ExtendedBits CorrectlyRoundedExp(ExtendedBits a);

} // namespace trovaradici
