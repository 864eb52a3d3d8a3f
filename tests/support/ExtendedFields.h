#pragma once

// The format's limits and the fields of a value, for the arithmetic's tests.

#include "Extended.h"

#include <cstdint>

// The format's own limits: the host's long double may be another format.
constexpr trovaradici::Extended Max = trovaradici::FormatLimits<trovaradici::Extended>::Largest;
constexpr trovaradici::Extended Min =
    trovaradici::FormatLimits<trovaradici::Extended>::LeastSubnormal;

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

inline Bits BitsOf(trovaradici::Extended x) {
    return {x.SignAndExponent(), x.Significand()};
}
