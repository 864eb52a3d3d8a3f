#pragma once

// The x87 format emulated with MPFR, the tests' and the benchmarks' reference
// (the program never links it): a 64-bit significand, the format's exponent
// range, and subnormals by mpfr_subnormalize; and the conversions between the
// format's fields and MPFR's numbers that every test and tool uses.

#include "ExtendedFormat.h"

#include <cstddef>
// <cstdint> before MPFR: it declares its intmax_t functions after it.
#include <cstdint>
#include <mpfr.h>
#include <optional>

namespace trovaradici {

inline constexpr mpfr_prec_t FormatPrecision = SignificandBits;
// MPFR writes x = 0.1b... x 2^e. The least subnormal 2^-16445 has e = -16444,
// the largest value (1 - 2^-64) x 2^16384 has e = 16384, and the least normal
// 2^-16382 has e = -16381.
inline constexpr mpfr_exp_t FormatMinExponent = -16444;
inline constexpr mpfr_exp_t FormatMaxExponent = 16384;
inline constexpr mpfr_exp_t FormatNormalExponent = -16381;

// Sets MPFR's exponent range to the format's, so that an operation overflows
// and underflows where the format does. The range is MPFR's global state: the
// reference backend sets it before each operation and leaves it; the
// conversions below set it and give the caller's back.
void UseFormatRange() noexcept;
// MPFR's widest range, for arithmetic that reaches past the format's.
void UseWidestRange() noexcept;

// One number of the format as an MPFR variable whose significand lives inside
// the object (MPFR's custom interface): no allocation per operation.
class FormatNumber {
public:
    FormatNumber() noexcept; // +0
    explicit FormatNumber(ExtendedBits bits) noexcept;
    FormatNumber(const FormatNumber &) = delete;
    FormatNumber &operator=(const FormatNumber &) = delete;

    mpfr_ptr get() noexcept { return value_; }
    mpfr_srcptr get() const noexcept { return value_; }

    // Rounds a result the operation left at 64 bits into the format's
    // subnormal range; `ternary` is the operation's return value.
    void Subnormalize(int ternary) noexcept { mpfr_subnormalize(value_, ternary, MPFR_RNDN); }

    // The fields of a finite, subnormalised value.
    ExtendedBits Bits() const noexcept;

private:
    static constexpr std::size_t Limbs = (FormatPrecision + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    static_assert(GMP_NAIL_BITS == 0 && (GMP_NUMB_BITS == 64 || GMP_NUMB_BITS == 32));

    mp_limb_t limbs_[Limbs];
    mpfr_t value_;
};

// A finite value of the format (unnormals too), exactly, into `v` of at least
// 64 bits.
void SetFromBits(mpfr_ptr v, ExtendedBits bits);

// `v` rounded once to the format in direction `rounding` (64 bits, then the
// subnormals' grid), as its fields: for finite `v` whose rounding stays finite.
ExtendedBits BitsOf(mpfr_srcptr v, mpfr_rnd_t rounding = MPFR_RNDN);

// low + (high - low) u for u = `random` x 2^-64, each step rounded to nearest
// at 64 bits: an argument of the format drawn uniformly from [low, high].
ExtendedBits UniformBits(std::uint64_t random, double low, double high);

// `text` in MPFR's syntax for `base` (0: its prefixes, 0x and 0b) correctly
// rounded to the format; nothing when it overflows. Throws
// std::invalid_argument when MPFR does not read all of it.
std::optional<ExtendedBits> MpfrNearest(const char *text, int base);

// exp(a) correctly rounded to the format by MPFR, for finite `a`; nothing when
// it overflows.
std::optional<ExtendedBits> MpfrExp(ExtendedBits a);

// A 128-bit integer as its two 64-bit words.
struct Words128 {
    std::uint64_t high = 0, low = 0;
};
// The integer v x 2^scale rounds to in direction `rounding` (mpfr_rint's),
// for results in [0, 2^128).
Words128 FixedPoint(mpfr_srcptr v, int scale, mpfr_rnd_t rounding);

} // namespace trovaradici
