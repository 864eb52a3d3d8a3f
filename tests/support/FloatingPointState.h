#pragma once

#include <cfenv>
#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

// What a library loaded into the process might do to the floating-point unit:
// round toward zero and, on the x87, a 53-bit significand.
inline void DisturbFloatingPointState() {
    std::fesetround(FE_TOWARDZERO);
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t word = 0x0E7F; // exceptions masked, precision 53 bits, round toward zero
    _FPU_SETCW(word);
#endif
}

// The start-up state: round to nearest, no sticky flags and, on the x87, the
// control word 0x037F (64-bit significand, exceptions masked).
inline bool InStartupFloatingPointState() {
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t word;
    _FPU_GETCW(word);
    if (word != 0x037F)
        return false;
#endif
    return std::fegetround() == FE_TONEAREST && std::fetestexcept(FE_ALL_EXCEPT) == 0;
}
