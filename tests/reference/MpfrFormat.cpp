#include "MpfrFormat.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace trovaradici {

void UseFormatRange() noexcept {
    mpfr_set_emin(FormatMinExponent);
    mpfr_set_emax(FormatMaxExponent);
}

void UseWidestRange() noexcept {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

FormatNumber::FormatNumber() noexcept {
    mpfr_custom_init(limbs_, FormatPrecision);
    mpfr_custom_init_set(value_, MPFR_ZERO_KIND, 0, FormatPrecision, limbs_);
}

FormatNumber::FormatNumber(ExtendedBits bits) noexcept {
    mpfr_custom_init(limbs_, FormatPrecision);
    const int sign = bits.Negative() ? -1 : 1;
    if (bits.significand == 0) {
        mpfr_custom_init_set(value_, sign * MPFR_ZERO_KIND, 0, FormatPrecision, limbs_);
        return;
    }
    // A subnormal (biased exponent 0) has the scale of biased exponent 1; MPFR
    // wants the leading bit at the top.
    const int biased = bits.Biased();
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
    const std::uint16_t sign = SignField(mpfr_signbit(value_) != 0);
    if (mpfr_zero_p(value_))
        return ExtendedBits::Compose(sign, 0, 0);
    const auto *limbs = static_cast<const mp_limb_t *>(mpfr_custom_get_significand(value_));
    std::uint64_t significand;
    if constexpr (GMP_NUMB_BITS == 64)
        significand = limbs[0];
    else
        significand = std::uint64_t{limbs[Limbs - 1]} << 32 | limbs[0];
    const mpfr_exp_t exponent = mpfr_get_exp(value_);
    if (exponent >= FormatNormalExponent)
        return ExtendedBits::Compose(sign, static_cast<int>(exponent + (ExponentBias - 1)),
                                     significand);
    // Subnormalised: the bits shifted out are zero.
    return ExtendedBits::Compose(sign, 0, significand >> (FormatNormalExponent - exponent));
}

namespace {

// The format's exponent range while it lives, the caller's again after.
class FormatRange {
public:
    FormatRange() noexcept : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) { UseFormatRange(); }
    ~FormatRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    FormatRange(const FormatRange &) = delete;
    FormatRange &operator=(const FormatRange &) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

} // namespace

void SetFromBits(mpfr_ptr v, ExtendedBits bits) {
    // A subnormal (biased exponent 0) has the scale of biased exponent 1.
    const int biased = bits.Biased();
    mpfr_set_uj_2exp(v, bits.significand,
                     (biased == 0 ? 1 : biased) - ExponentBias - (SignificandBits - 1), MPFR_RNDN);
    if (bits.Negative())
        mpfr_neg(v, v, MPFR_RNDN);
}

ExtendedBits BitsOf(mpfr_srcptr v, mpfr_rnd_t rounding) {
    // Rounded to 64 bits in the caller's range, where `v` is valid, then
    // brought into the format's and onto its subnormals: one rounding in all.
    FormatNumber w;
    int ternary = mpfr_set(w.get(), v, rounding);
    const FormatRange range;
    ternary = mpfr_check_range(w.get(), ternary, rounding);
    mpfr_subnormalize(w.get(), ternary, rounding);
    return w.Bits();
}

ExtendedBits UniformBits(std::uint64_t random, double low, double high) {
    FormatNumber x;
    mpfr_set_uj_2exp(x.get(), random, -64, MPFR_RNDN);
    mpfr_mul_d(x.get(), x.get(), high - low, MPFR_RNDN);
    mpfr_add_d(x.get(), x.get(), low, MPFR_RNDN);
    return BitsOf(x.get());
}

std::optional<ExtendedBits> MpfrNearest(const char *text, int base) {
    const FormatRange range;
    FormatNumber value;
    char *end = nullptr;
    value.Subnormalize(mpfr_strtofr(value.get(), text, &end, base, MPFR_RNDN));
    if (*end != '\0' || mpfr_nan_p(value.get()))
        throw std::invalid_argument("MPFR did not read " + std::string(text).substr(0, 80));
    if (mpfr_inf_p(value.get()))
        return std::nullopt;
    return value.Bits();
}

std::optional<ExtendedBits> MpfrExp(ExtendedBits a) {
    const FormatRange range;
    const FormatNumber x(a);
    FormatNumber result;
    result.Subnormalize(mpfr_exp(result.get(), x.get(), MPFR_RNDN));
    if (mpfr_inf_p(result.get()))
        return std::nullopt;
    return result.Bits();
}

Words128 FixedPoint(mpfr_srcptr v, int scale, mpfr_rnd_t rounding) {
    mpfr_t w, high;
    mpfr_inits2(std::max<mpfr_prec_t>(mpfr_get_prec(v), 128), w, high,
                static_cast<mpfr_ptr>(nullptr));
    mpfr_mul_2si(w, v, scale, MPFR_RNDN); // exact: a power of two
    mpfr_rint(w, w, rounding);
    mpfr_div_2ui(high, w, 64, MPFR_RNDN);
    mpfr_floor(high, high);
    Words128 words{mpfr_get_uj(high, MPFR_RNDN), 0};
    mpfr_mul_2ui(high, high, 64, MPFR_RNDN);
    mpfr_sub(w, w, high, MPFR_RNDN);
    words.low = mpfr_get_uj(w, MPFR_RNDN);
    mpfr_clears(w, high, static_cast<mpfr_ptr>(nullptr));
    return words;
}

} // namespace trovaradici
