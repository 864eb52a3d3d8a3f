#pragma once

#include "Extended.h"

#include <cstdint>

namespace trovaradici {

// Step h, the Extended nearest to 1e-4: biased exponent 0x3FF1, significand 0xD1B71758E219652C.
inline constexpr Extended Step{0xD1B71758E219652Cp-77L};
// 1/(2h) = 5000, a single-precision constant widened exactly.
inline constexpr Extended DifferenceFactor{5000.0f};
// The Extended nearest to 1e-16: biased exponent 0x3FC9, significand 0xE69594BEC44DE15B.
inline constexpr Extended Tolerance{0xE69594BEC44DE15Bp-117L};
// 1e16 exactly: biased exponent 0x4034, significand 0x8E1BC9BF04000000.
inline constexpr Extended DisplayScale{0x8E1BC9BF04000000p-10L};
inline constexpr std::int32_t IterationLimit = 1024;

struct SolveResult {
    bool found = false;          // stopped on the tolerance with n <= IterationLimit
    std::int32_t iterations = 0; // 1 to IterationLimit + 1
    Extended estimate;
    Extended shown; // (estimate * 1e16) * Tolerance, only when found
};

// Newton's method from x0 with the derivative estimated by a central
// difference; F is called as F(x + h), F(x - h), F(x) in each iteration.
// Arithmetic faults propagate as ArithmeticFault.
template <class Function> SolveResult Solve(Extended x0, Function &&F) {
    Extended x = x0;
    std::int32_t n = 0;
    for (;;) {
        ++n;
        const Extended Fp = F(x + Step);
        const Extended Fm = F(x - Step);
        const Extended D = (Fp - Fm) * DifferenceFactor;
        const Extended delta = F(x) / D;
        x = x - delta;
        if (Abs(delta) < Tolerance)
            break;
        if (n > IterationLimit)
            break;
    }
    SolveResult result;
    result.found = n <= IterationLimit;
    result.iterations = n;
    result.estimate = x;
    if (result.found)
        result.shown = (x * DisplayScale) * Tolerance;
    return result;
}

} // namespace trovaradici
