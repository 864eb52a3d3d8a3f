#include "ExtendedDecimal.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <stdexcept>

namespace trovaradici {

namespace {

// Any decimal beyond this many significant digits only decides which side of a
// halfway point the number lies on; the longest halfway point between two
// extended values (subnormals near 2^-16446) has about 11,520 digits.
constexpr std::size_t MaxSignificantDigits = 12000;
constexpr std::int64_t AboveLargest = 4933; // 0.1e4933 exceeds the largest value, 1.19e4932
constexpr std::int64_t BelowSmallest =
    -4951; // 0.99e-4951 is below half the least subnormal, 3.6e-4951

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

std::optional<Extended> NearestExtended(const DecimalNumber &number) {
    const Extended zero = number.negative ? -Extended() : Extended();
    const std::size_t length = number.digits.find_last_not_of('0') + 1; // 0 when no digit is
    if (length == 0 || number.exponent < BelowSmallest)
        return zero;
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

    // glibc's conversion is correctly rounded; the C locale keeps '.' the point
    // whatever the user's locale is.
    const long double value = strtold_l(text.c_str(), nullptr, CLocale());
    if (std::isinf(value))
        return std::nullopt;
    return Extended(value);
}

DecimalNumber RoundToDecimal(Extended value, int significantDigits) {
    DecimalNumber result;
    result.negative = value.SignBit();
    if (value == Extended())
        return result;
    std::array<char, 64> buffer;
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.Native(),
                      std::chars_format::scientific, significantDigits - 1);
    if (ec != std::errc())
        throw std::logic_error("decimal rounding failed");
    // "-d.ddde+XX"
    const char *p = buffer.data();
    if (*p == '-')
        ++p;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            result.digits += *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    result.exponent = exponent + 1;
    while (!result.digits.empty() && result.digits.back() == '0')
        result.digits.pop_back();
    return result;
}

} // namespace trovaradici
