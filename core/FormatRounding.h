#pragma once

// The one step that rounds onto the format, to nearest with ties to even, as
// the x87 rounds with its exceptions masked: on the 64-bit significand, below
// the normal range directly on the subnormals' grid of 2^-16445, and past the
// largest value to infinity, or to what the caller's `overflow` gives there
// (or throws). Everything that rounds a result onto the format comes here, so
// that the grid, the carry into the next binade and the overflow are handled
// once.

#include "ExtendedFormat.h"

#include <cstdint>

namespace trovaradici {

// How many places the last place of a value whose leading bit has biased
// exponent `biased` (of any size) lies above the normal one, 63 places below
// that bit: none in the normal range, 1 - biased below it, where the
// subnormals' grid ends.
constexpr int SubnormalShift(int biased) {
    return biased < 1 ? 1 - biased : 0;
}

// The x87's masked result past the largest value.
struct ToInfinity {
    constexpr ExtendedBits operator()(std::uint16_t sign) const {
        return ExtendedBits::Compose(sign, InfinityBits.Biased(), InfinityBits.significand);
    }
};

// A value's bits from the format's last place up, `significand`, plus one unit
// in that place when `up`: the caller's rounding decision. `biased` is the
// biased exponent of the value's leading bit, of any size; from 1 on the
// significand has its integer bit, below 1 it lies on the subnormals' grid
// (shifted down by SubnormalShift) and becomes the least normal when rounding
// carries into bit 63. Past the largest value, overflow(sign).
template <class Overflow = ToInfinity>
constexpr ExtendedBits RoundToFormatDecided(std::uint16_t sign, int biased,
                                            std::uint64_t significand, bool up,
                                            Overflow overflow = {}) {
    std::uint64_t rounded = significand + up;
    if (rounded < significand) [[unlikely]] { // all ones rounded up: the next power of two
        rounded = IntegerBit;
        ++biased;
    }
    if (biased < 1)
        biased = static_cast<int>(rounded >> 63);
    // Tested on the exponent once rounded: where a caller has just found it in
    // range (the normal path inline), the compiler drops the test.
    if (biased >= ExponentMask) [[unlikely]]
        return overflow(sign);
    return ExtendedBits::Compose(sign, biased, rounded);
}

// A significand and the 64 bits below its last place: the top one of `low` is
// the half unit, and any other set bit of `low` stands for "more than
// nothing" (a sticky bit): all that rounding to nearest needs.
struct WideSignificand {
    std::uint64_t high, low;
};

// m x 2^-d (d >= 0), the bits shifted out below `low`'s last bit folded into it.
constexpr WideSignificand ShiftRightJam(std::uint64_t m, int d) {
    if (d < 64) [[likely]] // (m << 1) << (63 - d): no shift by 64 when d = 0
        return {m >> d, (m << 1) << (63 - d)};
    if (d < 128)
        return {0, m >> (d - 64) | std::uint64_t{d > 64 && m << (128 - d) != 0}};
    return {0, std::uint64_t{m != 0}};
}

// The same for a significand with its bits below (d >= 1).
constexpr WideSignificand ShiftRightJam(WideSignificand x, int d) {
    // Every bit of `low` ends below the half unit: only whether one is set counts.
    const WideSignificand shifted = ShiftRightJam(x.high, d);
    return {shifted.high, shifted.low | std::uint64_t{x.low != 0}};
}

// Whether rounding to nearest, ties to even, adds a unit to `high`.
constexpr bool RoundsUp(WideSignificand x) {
    return ((x.low >> 63) & (std::uint64_t{x.low << 1 != 0} | x.high)) != 0;
}

// The normal path's rounding, for callers that have tested the exponent's
// range first: `biased` from 1 to LargestBiased - 1 (so that the carry into
// the next binade stays finite), `high` with its top bit set. Rounding to
// nearest with ties to even is one comparison: `low` with high's last bit
// folded in exceeds the half unit exactly when `low` does, or equals it with
// `high` odd. Its borrow is the unit added.
constexpr ExtendedBits RoundToFormatInRange(std::uint16_t sign, int biased, WideSignificand x) {
    const std::uint64_t rounded = x.high + ((x.low | (x.high & 1)) > IntegerBit);
    if (rounded == 0) [[unlikely]] // all ones rounded up: the next power of two
        return ExtendedBits::Compose(sign, biased + 1, IntegerBit);
    return ExtendedBits::Compose(sign, biased, rounded);
}

// Results below the normal range or beyond it, out of line: shifted onto the
// subnormals' grid and rounded there once (the shift leaves bit 63 clear, so
// the unit added cannot carry out), or overflowing.
template <class Overflow>
[[gnu::noinline]] constexpr ExtendedBits
RoundToFormatOutsideNormal(std::uint16_t sign, int biased, WideSignificand x, Overflow overflow) {
    if (biased < 1)
        x = ShiftRightJam(x, SubnormalShift(biased));
    return RoundToFormatDecided(sign, biased, x.high, RoundsUp(x), overflow);
}

// (high + low / 2^64) x 2^(biased - LastPlaceBias), high's top bit set, `biased`
// of any size, rounded to the format. The normal range inline.
template <class Overflow = ToInfinity>
constexpr ExtendedBits RoundToFormat(std::uint16_t sign, int biased, WideSignificand x,
                                     Overflow overflow = {}) {
    // Biased exponents 1 to LargestBiased before rounding are normal.
    if (static_cast<unsigned>(biased - 1) >= static_cast<unsigned>(LargestBiased)) [[unlikely]]
        return RoundToFormatOutsideNormal(sign, biased, x, overflow);
    return RoundToFormatDecided(sign, biased, x.high, RoundsUp(x), overflow);
}

} // namespace trovaradici
