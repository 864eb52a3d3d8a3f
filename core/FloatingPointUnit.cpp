#include "FloatingPointUnit.h"

#include <cfenv>
#include <cstdint>

namespace trovaradici {

void SetStartupFloatingPointState() noexcept {
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
    // 0x037F: all six exceptions masked, precision control 64 bits, round to
    // nearest. The x87's own instructions rather than a C library's header, so
    // that every x86 toolchain (MinGW-w64's included) sets the same word.
    const std::uint16_t controlWord = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
#endif
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
}

void RaiseFault(Fault kind) {
    SetStartupFloatingPointState();
    throw ArithmeticFault(kind);
}

} // namespace trovaradici
