#pragma once

#include "Extended.h"

#include <cstdint>

namespace trovaradici {

template <class Real> struct SolverConstants {
    // Step h, the value nearest to 1e-4.
    static constexpr Real Step = Real::FromBits(0x3FF1, 0xD1B71758E219652C);
    // 1/(2h) = 5000, a single-precision constant widened exactly.
    static constexpr Real DifferenceFactor = Real(5000.0f);
    // The value nearest to 1e-16.
    static constexpr Real Tolerance = Real::FromBits(0x3FC9, 0xE69594BEC44DE15B);
    // 1e16 exactly.
    static constexpr Real DisplayScale = Real::FromBits(0x4034, 0x8E1BC9BF04000000);
};
inline constexpr Extended Step = SolverConstants<Extended>::Step;
inline constexpr Extended DifferenceFactor = SolverConstants<Extended>::DifferenceFactor;
inline constexpr Extended Tolerance = SolverConstants<Extended>::Tolerance;
inline constexpr Extended DisplayScale = SolverConstants<Extended>::DisplayScale;
inline constexpr std::int32_t IterationLimit = 1024;

template <class Real> struct BasicSolveResult {
    bool found = false;          // stopped on the tolerance with n <= IterationLimit
    std::int32_t iterations = 0; // 1 to IterationLimit + 1
    Real estimate;
    Real shown; // (estimate * 1e16) * Tolerance, only when found
};
using SolveResult = BasicSolveResult<Extended>;

// Newton's method from x0 with the derivative estimated by a central
// difference; F is called as F(x + h), F(x - h), F(x) in each iteration.
// Arithmetic faults propagate as ArithmeticFault.
template <class Real, class Function> BasicSolveResult<Real> Solve(Real x0, Function &&F) {
    using Constants = SolverConstants<Real>;
    Real x = x0;
    std::int32_t n = 0;
    for (;;) {
        ++n;
        const Real Fp = F(x + Constants::Step);
        const Real Fm = F(x - Constants::Step);
        const Real D = (Fp - Fm) * Constants::DifferenceFactor;
        const Real delta = F(x) / D;
        x = x - delta;
        if (Abs(delta) < Constants::Tolerance)
            break;
        if (n > IterationLimit)
            break;
    }
    BasicSolveResult<Real> result;
    result.found = n <= IterationLimit;
    result.iterations = n;
    result.estimate = x;
    if (result.found)
        result.shown = (x * Constants::DisplayScale) * Constants::Tolerance;
    return result;
}

} // namespace trovaradici
