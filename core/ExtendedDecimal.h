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
};

// The Extended nearest to the number (ties to even); values too small become
// subnormal or zero. Empty when the number is too large for the format.
// Raises no arithmetic fault.
std::optional<Extended> NearestExtended(const DecimalNumber &number);

// The value rounded to `significantDigits` decimal digits (1 to 36), to
// nearest with ties to even, exactly; zero gives no digits.
DecimalNumber RoundToDecimal(Extended value, int significantDigits);

} // namespace trovaradici
