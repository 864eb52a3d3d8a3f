#pragma once

#include "Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trovaradici {

// The one character that is the decimal point on input and output.
using DecimalSeparator = char32_t;

// [spaces] [+|-] digits  |  [spaces] $hexdigits (at most 8 significant, wrapping
// into the negative range). Throws "'text' is not a valid integer value".
std::int32_t IntegerFromText(std::string_view text);

// [spaces] [+|-] [digits] [separator [digits]] [(E|e) [+|-] [digits]] [spaces],
// with at least one digit or the separator before the exponent. Converts to the
// nearest Extended; throws "'text' is not a valid floating point value" when the
// text does not match or the value is too large.
Extended RealFromText(std::string_view text, DecimalSeparator separator);

// At most 15 significant digits: rounded to 18 digits (ties to even), then to
// 15 (half up); fixed notation for 1e-4 <= |v| < 1e15 after rounding, else
// d.dddE[-]x.
std::string DisplayText(Extended value, DecimalSeparator separator);

// Plain decimal digits, '-' for a negative count.
std::string CountText(std::int32_t count);

// The separator as UTF-8.
std::string Utf8(DecimalSeparator separator);

} // namespace trovaradici
