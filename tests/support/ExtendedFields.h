#pragma once

// The format's limits, for the arithmetic's tests.

#include "Extended.h"

// The format's own limits: the host's long double may be another format.
constexpr trovaradici::Extended Max = trovaradici::FormatLimits<trovaradici::Extended>::Largest;
constexpr trovaradici::Extended Min =
    trovaradici::FormatLimits<trovaradici::Extended>::LeastSubnormal;
