#pragma once

#include "Extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trovaradici {

// A decimal number 0.d1d2d3... x 10^exponent, with d1 != 0 unless there are no
// digits at all (the value zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    friend bool operator==(const DecimalNumber &, const DecimalNumber &) = default;
};

// The value nearest to the number (ties to even); values too small become
// subnormal or zero. Empty when the number is too large for the format.
// Raises no arithmetic fault.
template <class Real = Extended> std::optional<Real> NearestExtended(const DecimalNumber &number);
template <> std::optional<ExtendedMpfr> NearestExtended(const DecimalNumber &number);

// The value rounded to `significantDigits` decimal digits (1 to 36), to
// nearest with ties to even, exactly; zero gives no digits.
DecimalNumber RoundToDecimal(ExtendedMpfr value, int significantDigits);
template <> std::optional<ExtendedSoft> NearestExtended(const DecimalNumber &number);
DecimalNumber RoundToDecimal(ExtendedSoft value, int significantDigits);

#if TROVARADICI_HAVE_X87
template <> std::optional<ExtendedX87> NearestExtended(const DecimalNumber &number);
DecimalNumber RoundToDecimal(ExtendedX87 value, int significantDigits);
#endif

} // namespace trovaradici
