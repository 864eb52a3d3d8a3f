#pragma once

#include "DecimalSeparator.h"
#include "Extended.h"
#include "ExtendedDecimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trovaradici {

// [spaces] [+|-] digits  |  [spaces] $hexdigits (at most 8 significant, wrapping
// into the negative range). Throws "'text' is not a valid integer value".
std::int32_t IntegerFromText(std::string_view text);

// [spaces] [+|-] [digits] [separator [digits]] [(E|e) [+|-] [digits]] [spaces],
// with at least one digit or the separator before the exponent: the number the
// text stands for. Throws "'text' is not a valid floating point value" when the
// text does not match.
DecimalNumber DecimalFromText(std::string_view text, DecimalSeparator separator);
[[noreturn]] void ThrowNotAReal(std::string_view text);

// The text converted to the nearest Extended; throws "'text' is not a valid
// floating point value" when the text does not match or the value is too large.
template <class Real = Extended>
Real RealFromText(std::string_view text, DecimalSeparator separator) {
    const std::optional<Real> value = NearestExtended<Real>(DecimalFromText(text, separator));
    if (!value)
        ThrowNotAReal(text);
    return *value;
}

// The display rounds the value exactly to this many digits first.
inline constexpr int DisplayExactDigits = 18;

// At most 15 significant digits of a value already rounded to 18 digits (ties
// to even): rounded to 15 (half up); fixed notation for 1e-4 <= |v| < 1e15
// after rounding, else d.dddE[-]x.
std::string DisplayTextOfDigits(const DecimalNumber &exact, DecimalSeparator separator);

template <class Real> std::string DisplayText(Real value, DecimalSeparator separator) {
    return DisplayTextOfDigits(RoundToDecimal(value, DisplayExactDigits), separator);
}

// Plain decimal digits, '-' for a negative count.
std::string CountText(std::int32_t count);

// The separator as UTF-8.
std::string Utf8(DecimalSeparator separator);

} // namespace trovaradici
