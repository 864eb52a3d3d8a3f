#pragma once

#include "Error.h"

namespace trovaradici {

// Puts the floating-point unit into the state all arithmetic assumes: on the
// x87, 64-bit significand, round to nearest (ties to even), exceptions masked
// (faults are detected from the results, or from the sticky flags an iteration
// leaves); everywhere, round to nearest and no sticky flags left over.
void SetStartupFloatingPointState() noexcept;

// The one fault path of every backend, once it knows which fault it met:
// restores the start-up state above, so that no flag of the faulting
// computation outlives it, and throws the fault with its exact message.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseFault(Fault kind);

} // namespace trovaradici
