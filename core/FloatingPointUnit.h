#pragma once

namespace trovaradici {

// Puts the x87 unit into the state all arithmetic assumes: 64-bit
// significand, round to nearest (ties to even), exceptions masked (faults are
// detected by testing each result) and no sticky flags left over.
void SetStartupFloatingPointState() noexcept;

} // namespace trovaradici
