#pragma once

#include <cfenv>
#include <cstdint>

// The x87's control word by its own instructions rather than a C library's
// header, so that every x86 toolchain (MinGW-w64's included) reads and sets it.
#if (defined(__i386__) || defined(__x86_64__)) && defined(__GNUC__)
#define TROVARADICI_TEST_X87_CONTROL_WORD 1
inline std::uint16_t X87ControlWord() {
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}
#endif

// What a library loaded into the process might do to the floating-point unit:
// round toward zero and, on the x87, a 53-bit significand.
inline void DisturbFloatingPointState() {
    std::fesetround(FE_TOWARDZERO);
#ifdef TROVARADICI_TEST_X87_CONTROL_WORD
    const std::uint16_t word = 0x0E7F; // exceptions masked, precision 53 bits, round toward zero
    asm volatile("fldcw %0" : : "m"(word) : "memory");
#endif
}

// The start-up state: round to nearest, no sticky flags and, on the x87, the
// control word 0x037F (64-bit significand, exceptions masked).
inline bool InStartupFloatingPointState() {
#ifdef TROVARADICI_TEST_X87_CONTROL_WORD
    if (X87ControlWord() != 0x037F)
        return false;
#endif
    return std::fegetround() == FE_TONEAREST && std::fetestexcept(FE_ALL_EXCEPT) == 0;
}
