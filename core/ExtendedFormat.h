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

// exp(a) rounded once to the format (to nearest, ties to even, subnormals
// included), computed with MPFR: the same bits on every machine. No fault test:
// callers apply the overflow rule first, so the result is always finite.
ExtendedBits CorrectlyRoundedExp(ExtendedBits a);

} // namespace trovaradici
