#pragma once

// The format's fields as text, the one way the tests, the corpus and the
// tables' generator print them.

#include "ExtendedFormat.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>
#include <string>

namespace trovaradici {

namespace detail {
inline std::string FieldsFormatted(const char *format, ExtendedBits bits) {
    char text[48];
    std::snprintf(text, sizeof text, format, bits.signAndExponent, bits.significand);
    return text;
}
} // namespace detail

// Sign and biased exponent, then the significand: 0x3FFF:8000000000000000.
inline std::string FieldsText(ExtendedBits bits) {
    return detail::FieldsFormatted("0x%04X:%016" PRIX64, bits);
}
// As ExtendedBits is written in the source: {0x3FFF, 0x8000000000000000}.
inline std::string FieldsInitializer(ExtendedBits bits) {
    return detail::FieldsFormatted("{0x%04X, 0x%016" PRIX64 "}", bits);
}

// Failures print an ExtendedBits as it would be written in a table.
inline void PrintTo(ExtendedBits bits, std::ostream *os) {
    *os << FieldsInitializer(bits);
}

} // namespace trovaradici
