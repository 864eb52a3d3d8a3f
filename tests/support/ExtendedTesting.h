#pragma once

#include "Extended.h"
#include "ExtendedLiterals.h"
#include "MpfrFormat.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace trovaradici {

// A number's own digits as Extended, correctly rounded to the format by MPFR
// (64-bit significand, the format's exponent range, subnormals) rather than by
// the compiler, whose long double may be narrower: 0.1_x, 1e4931_x,
// 0x1p-16445_x. Negative values by unary minus, which is exact.
inline Extended operator""_x(const char *digits) {
    const std::optional<ExtendedBits> bits = MpfrNearest(digits, 0);
    if (!bits)
        throw std::invalid_argument(std::string("not a finite number of the format: ") + digits);
    return Extended::FromBits(*bits);
}

} // namespace trovaradici
