#include "ExtendedDecimal.h"

#include "MpfrFormat.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#if TROVARADICI_HAVE_X87
#include <charconv>
#include <cmath>
#include <locale.h>
#endif

namespace trovaradici {

namespace {

// Any decimal beyond this many significant digits only decides which side of a
// halfway point the number lies on; the longest halfway point between two
// extended values (subnormals near 2^-16446) has about 11,520 digits.
constexpr std::size_t MaxSignificantDigits = 12000;
// 0.d...e4934 >= 1e4933 exceeds the largest value, 1.19e4932.
constexpr std::int64_t AboveLargest = 4933;
// 0.d...e-4952 < 1e-4952 is below half the least subnormal, 3.6e-4951.
constexpr std::int64_t BelowSmallest = -4951;

// The nearest value: zero and too small numbers give a signed zero, too
// large ones nothing; the others are handed to `convert` as the C text
// "[-]0.ddd...e<exponent>".
template <class Real, class Convert>
std::optional<Real> Nearest(const DecimalNumber &number, Convert &&convert) {
    const std::size_t length = number.digits.find_last_not_of('0') + 1; // 0 when no digit is
    if (length == 0 || number.exponent < BelowSmallest)
        return number.negative ? -Real() : Real();
    if (number.exponent > AboveLargest)
        return std::nullopt;
    std::string text = number.negative ? "-0." : "0.";
    if (length <= MaxSignificantDigits) {
        text.append(number.digits, 0, length);
    } else {
        text.append(number.digits, 0, MaxSignificantDigits);
        text += '1'; // sticky: some digit cut off is not zero
    }
    text += 'e';
    text += std::to_string(number.exponent);
    return convert(text.c_str());
}

DecimalNumber FromDigits(bool negative, std::string digits, std::int64_t exponent) {
    DecimalNumber result{negative, std::move(digits), exponent};
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

} // namespace

template <> std::optional<ExtendedMpfr> NearestExtended(const DecimalNumber &number) {
    return Nearest<ExtendedMpfr>(number, [](const char *text) -> std::optional<ExtendedMpfr> {
        // MPFR's conversion is correctly rounded and reads '.' whatever the locale.
        UseFormatRange();
        FormatNumber value;
        value.Subnormalize(mpfr_strtofr(value.get(), text, nullptr, 10, MPFR_RNDN));
        if (mpfr_inf_p(value.get()))
            return std::nullopt;
        return ExtendedMpfr::FromBits(value.Bits());
    });
}

DecimalNumber RoundToDecimal(ExtendedMpfr value, int significantDigits) {
    if (value == ExtendedMpfr())
        return {value.SignBit(), "", 0};
    const FormatNumber x(value.Bits());
    mpfr_exp_t exponent = 0;
    char *digits = mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(significantDigits),
                                x.get(), MPFR_RNDN);
    if (digits == nullptr)
        throw std::logic_error("decimal rounding failed");
    const std::string text(digits + (digits[0] == '-'));
    mpfr_free_str(digits);
    return FromDigits(value.SignBit(), text, exponent);
}

// The integer backend holds the same fields as MPFR's: its conversions.
template <> std::optional<ExtendedSoft> NearestExtended(const DecimalNumber &number) {
    const std::optional<ExtendedMpfr> value = NearestExtended<ExtendedMpfr>(number);
    if (!value)
        return std::nullopt;
    return ExtendedSoft::FromBits(value->Bits());
}

DecimalNumber RoundToDecimal(ExtendedSoft value, int significantDigits) {
    return RoundToDecimal(ExtendedMpfr::FromBits(value.Bits()), significantDigits);
}

#if TROVARADICI_HAVE_X87

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

template <> std::optional<ExtendedX87> NearestExtended(const DecimalNumber &number) {
    return Nearest<ExtendedX87>(number, [](const char *text) -> std::optional<ExtendedX87> {
        // glibc's conversion is correctly rounded; the C locale keeps '.' the
        // point whatever the user's locale is.
        const long double value = strtold_l(text, nullptr, CLocale());
        if (std::isinf(value))
            return std::nullopt;
        return ExtendedX87(value);
    });
}

DecimalNumber RoundToDecimal(ExtendedX87 value, int significantDigits) {
    if (value == ExtendedX87())
        return {value.SignBit(), "", 0};
    std::array<char, 64> buffer;
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.Native(),
                      std::chars_format::scientific, significantDigits - 1);
    if (ec != std::errc())
        throw std::logic_error("decimal rounding failed");
    // "-d.ddde+XX"
    const char *p = buffer.data() + (buffer[0] == '-');
    std::string digits;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    return FromDigits(value.SignBit(), digits, exponent + 1);
}

#endif

} // namespace trovaradici
