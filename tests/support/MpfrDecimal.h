#pragma once

// The decimal conversions as MPFR and GMP compute them: the tests' reference
// for the program's own conversions, and exact decimals of binary values.

#include "CaseCounts.h"
#include "ExactInteger.h"
#include "ExtendedDecimal.h"
#include "ExtendedFormat.h"
#include "MpfrFormat.h"

// <cstdint> before MPFR and GMP: they declare their intmax_t functions after it.
#include <cstdint>
#include <gmp.h>
#include <mpfr.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace trovaradici {

// The number as a C text, "[-]0.ddd...e<exponent>", every digit kept.
inline std::string CText(const DecimalNumber &number) {
    return (number.negative ? "-0." : "0.") + (number.digits.empty() ? "0" : number.digits) + "e" +
           std::to_string(number.exponent);
}

// MPFR's correctly rounded conversion to the format; nothing when it overflows.
inline std::optional<ExtendedBits> MpfrNearest(const DecimalNumber &number) {
    return MpfrNearest(CText(number).c_str(), 10);
}

// MPFR's exact rounding to `significantDigits` digits, ties to even, trailing
// zeros dropped.
inline DecimalNumber MpfrRoundToDecimal(ExtendedBits bits, int significantDigits) {
    const bool negative = bits.Negative();
    if (bits.significand == 0)
        return {negative, "", 0};
    UseFormatRange();
    const FormatNumber x(bits);
    mpfr_exp_t exponent = 0;
    char *digits = mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(significantDigits),
                                x.get(), MPFR_RNDN);
    if (digits == nullptr)
        throw std::logic_error("mpfr_get_str failed");
    DecimalNumber result{negative, digits + (digits[0] == '-'), exponent};
    mpfr_free_str(digits);
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

// odd x 2^exponent written out exactly (a binary fraction has a finite
// decimal expansion), from GMP's integers.
inline DecimalNumber ExactDecimal(bool negative, mpz_srcptr odd, long exponent) {
    mpz_t n;
    mpz_init(n);
    long scale = 0; // value = n x 10^scale
    if (exponent >= 0) {
        mpz_mul_2exp(n, odd, static_cast<mp_bitcnt_t>(exponent));
    } else { // odd / 2^k = odd x 5^k / 10^k
        mpz_ui_pow_ui(n, 5, static_cast<unsigned long>(-exponent));
        mpz_mul(n, n, odd);
        scale = exponent;
    }
    char *text = mpz_get_str(nullptr, 10, n);
    DecimalNumber result{negative, text, 0};
    void (*release)(void *, std::size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, result.digits.size() + 1);
    mpz_clear(n);
    result.exponent = static_cast<std::int64_t>(result.digits.size()) + scale;
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

// The last place of a finite value: 2^-16445 for subnormals.
inline int LastPlace(ExtendedBits x) {
    const int biased = x.Biased();
    return (biased == 0 ? 1 : biased) - ExponentBias - (SignificandBits - 1);
}

// Halfway between x and the next value away from zero, exactly.
inline DecimalNumber Halfway(ExtendedBits x) {
    ExactInteger odd(x.significand);
    mpz_mul_2exp(odd.get(), odd.get(), 1);
    mpz_add_ui(odd.get(), odd.get(), 1); // 2 x significand + 1
    return ExactDecimal(x.Negative(), odd.get(), LastPlace(x) - 1);
}

} // namespace trovaradici
