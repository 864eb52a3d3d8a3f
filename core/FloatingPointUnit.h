#pragma once

namespace trovaradici {

// Puts the floating-point unit into the state all arithmetic assumes: on the
// x87, 64-bit significand, round to nearest (ties to even), exceptions masked
// (faults are detected from the results, or from the sticky flags an iteration
// leaves); everywhere, round to nearest and no sticky flags left over.
void SetStartupFloatingPointState() noexcept;

} // namespace trovaradici
