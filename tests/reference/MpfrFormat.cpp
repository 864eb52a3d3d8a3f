#include "MpfrFormat.h"

#include <bit>

namespace trovaradici {

void UseFormatRange() noexcept {
    mpfr_set_emin(FormatMinExponent);
    mpfr_set_emax(FormatMaxExponent);
}

FormatNumber::FormatNumber() noexcept {
    mpfr_custom_init(limbs_, FormatPrecision);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, FormatPrecision, limbs_);
}

FormatNumber::FormatNumber(ExtendedBits bits) noexcept {
    mpfr_custom_init(limbs_, FormatPrecision);
    const int sign = bits.signAndExponent & SignMask ? -1 : 1;
    if (bits.significand == 0) {
        mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, FormatPrecision, limbs_);
        return;
    }
    // A subnormal (biased exponent 0) has the scale of biased exponent 1; MPFR
    // wants the leading bit at the top.
    const int biased = bits.signAndExponent & ExponentMask;
    const int shift = std::countl_zero(bits.significand);
    const std::uint64_t normalized = bits.significand << shift;
    const mpfr_exp_t exponent = (biased == 0 ? 1 : biased) - (ExponentBias - 1) - shift;
    if constexpr (GMP_NUMB_BITS == 64) {
        limbs_[0] = static_cast<mp_limb_t>(normalized);
    } else {
        limbs_[0] = static_cast<mp_limb_t>(normalized & 0xFFFFFFFF);
        limbs_[Limbs - 1] = static_cast<mp_limb_t>(normalized >> 32);
    }
    mpfr_custom_init_set(value_, sign * MPFR_REGULAR_KIND, exponent, FormatPrecision, limbs_);
}

ExtendedBits FormatNumber::Bits() const noexcept {
    ExtendedBits bits;
    if (mpfr_signbit(value_))
        bits.signAndExponent = SignMask;
    if (mpfr_zero_p(value_))
        return bits;
    const auto *limbs = static_cast<const mp_limb_t *>(mpfr_custom_get_significand(value_));
    std::uint64_t significand;
    if constexpr (GMP_NUMB_BITS == 64)
        significand = limbs[0];
    else
        significand = std::uint64_t{limbs[Limbs - 1]} << 32 | limbs[0];
    const mpfr_exp_t exponent = mpfr_get_exp(value_);
    if (exponent >= FormatNormalExponent) {
        bits.signAndExponent |= static_cast<std::uint16_t>(exponent + (ExponentBias - 1));
        bits.significand = significand;
    } else {
        // Subnormalised: the bits shifted out are zero.
        bits.significand = significand >> (FormatNormalExponent - exponent);
    }
    return bits;
}

ExtendedBits MpfrExp(ExtendedBits a) {
    UseFormatRange();
    const FormatNumber x(a);
    FormatNumber result;
    result.Subnormalize(mpfr_exp(result.get(), x.get(), MPFR_RNDN));
    return result.Bits();
}

} // namespace trovaradici
