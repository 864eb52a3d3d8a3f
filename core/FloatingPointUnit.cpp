#include "FloatingPointUnit.h"

#include <cfenv>
#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

namespace trovaradici {

void SetStartupFloatingPointState() noexcept {
#if defined(__i386__) || defined(__x86_64__)
    // 0x037F: all six exceptions masked, precision control 64 bits, round to nearest.
    fpu_control_t word = _FPU_DEFAULT;
    static_assert(_FPU_DEFAULT == 0x037F);
    _FPU_SETCW(word);
#endif
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
}

} // namespace trovaradici
