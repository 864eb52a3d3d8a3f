#pragma once

#include "Extended.h"
#include "FaultDeferral.h"

#include <cstdint>
#include <type_traits>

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

namespace detail {

template <class T> struct NewtonStep {
    T x;     // the next estimate
    T delta; // the step taken
};

// One iteration's arithmetic from x: F at x + h, x - h and x, in that order,
// the central difference and the step. The next x depends on every result.
// Flattened: F inlined three times, since passing an 80-bit value through
// memory costs more than the arithmetic; each evaluation completed before the
// next one starts (CompleteEvaluation).
template <class T, class Function> [[gnu::flatten]] NewtonStep<T> Iterate(T x, Function &F) {
    using Constants = SolverConstants<T>;
    T Fp = F(x + Constants::Step);
    CompleteEvaluation(Fp);
    T Fm = F(x - Constants::Step);
    CompleteEvaluation(Fm);
    const T D = (Fp - Fm) * Constants::DifferenceFactor;
    const T delta = F(x) / D;
    return {x - delta, delta};
}

// The iteration from x again with every result checked, after its unchecked
// run raised a fault flag: throws the first fault, or, for a flag raised where
// no check faults (an infinite a*log2(e) in Exp of a finite a), gives the step.
template <class Deferral, class Real, class Function>
[[gnu::cold, gnu::noinline]] NewtonStep<typename Deferral::Unchecked> Replay(Real x, Function &F) {
    const NewtonStep<Real> checked = Iterate(x, F);
    return {Deferral::ToUnchecked(checked.x), Deferral::ToUnchecked(checked.delta)};
}

// The checks are deferred when the backend can defer them and F also takes
// the backend's unchecked type; otherwise each operation keeps its own check.
template <class Real, class Function>
using DeferralFor = std::conditional_t<
    FaultDeferral<Real>::Defers &&
        std::is_invocable_r_v<typename FaultDeferral<Real>::Unchecked, Function &,
                              typename FaultDeferral<Real>::Unchecked>,
    FaultDeferral<Real>, NoFaultDeferral<Real>>;

} // namespace detail

// Newton's method from x0 with the derivative estimated by a central
// difference; F is called as F(x + h), F(x - h), F(x) in each iteration.
// Arithmetic faults propagate as ArithmeticFault, from the first operation
// that faults.
//
// F may also take the backend's unchecked type (FaultDeferral<Real>::Unchecked, as
// SelectedFunction does): then each iteration runs unchecked and its faults
// are read once at its end; an iteration that raised one runs again from the
// same x with every result checked, and throws where the per-operation checks
// throw. The same bits, counts and faults either way.
template <class Real, class Function> BasicSolveResult<Real> Solve(Real x0, Function &&F) {
    using Deferral = detail::DeferralFor<Real, Function>;
    using Unchecked = typename Deferral::Unchecked;
    // The unchecked iterations run on a copy of F that no call can reach (the
    // replay gets F itself), so that the compiler may keep its parameters in
    // registers or load them once, across the exponential's calls too.
    const std::conditional_t<Deferral::Defers, std::remove_cvref_t<Function>, Function &>
        uncheckedF = F;
    Unchecked x = Deferral::ToUnchecked(x0);
    Deferral::Clear(x); // no fault flag left by the conversions or the caller
    std::int32_t n = 0;
    for (;;) {
        ++n;
        detail::NewtonStep<Unchecked> step = detail::Iterate(x, uncheckedF);
        if (Deferral::Faulted(step.x)) [[unlikely]] {
            step = detail::Replay<Deferral>(Deferral::ToChecked(x), F);
            Deferral::Clear(step.x);
        }
        x = step.x;
        if (Abs(step.delta) < SolverConstants<Unchecked>::Tolerance)
            break;
        if (n > IterationLimit)
            break;
    }
    using Constants = SolverConstants<Real>;
    BasicSolveResult<Real> result;
    result.found = n <= IterationLimit;
    result.iterations = n;
    result.estimate = Deferral::ToChecked(x);
    if (result.found)
        result.shown = (result.estimate * Constants::DisplayScale) * Constants::Tolerance;
    return result;
}

} // namespace trovaradici
