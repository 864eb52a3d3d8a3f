#pragma once

// The x87 format emulated with MPFR, for the core's own sources: a 64-bit
// significand, the format's exponent range, and subnormals by mpfr_subnormalize.

#include "ExtendedFormat.h"

#include <cstddef>
#include <mpfr.h>

namespace trovaradici {

inline constexpr mpfr_prec_t FormatPrecision = SignificandBits;
// MPFR writes x = 0.1b... x 2^e. The least subnormal 2^-16445 has e = -16444,
// the largest value (1 - 2^-64) x 2^16384 has e = 16384, and the least normal
// 2^-16382 has e = -16381.
inline constexpr mpfr_exp_t FormatMinExponent = -16444;
inline constexpr mpfr_exp_t FormatMaxExponent = 16384;
inline constexpr mpfr_exp_t FormatNormalExponent = -16381;

// Sets MPFR's exponent range to the format's, so that an operation overflows
// and underflows where the format does. The core is MPFR's only user.
void UseFormatRange() noexcept;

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

// exp(a) correctly rounded to the format by MPFR: CorrectlyRoundedExp's answer
// where its fast path cannot prove the rounding. Finite results only.
ExtendedBits MpfrExp(ExtendedBits a);

} // namespace trovaradici
