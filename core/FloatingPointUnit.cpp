#include "FloatingPointUnit.h"

#include <cfenv>
#include <fpu_control.h>

namespace trovaradici {

void SetStartupFloatingPointState() noexcept {
    // 0x037F: all six exceptions masked, precision control 64 bits, round to nearest.
    fpu_control_t word = _FPU_DEFAULT;
    static_assert(_FPU_DEFAULT == 0x037F);
    _FPU_SETCW(word);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
}

} // namespace trovaradici
