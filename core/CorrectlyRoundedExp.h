#pragma once

#include "ExtendedFormat.h"

namespace trovaradici {

// exp(a) rounded once to the format (to nearest, ties to even, subnormals
// included), in integer arithmetic only: the same bits on every machine. No
// fault test: callers apply the overflow rule first, so the result is always
// finite.
ExtendedBits CorrectlyRoundedExp(ExtendedBits a);

} // namespace trovaradici
