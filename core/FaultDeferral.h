#pragma once

namespace trovaradici {

// How the solver may defer a backend's fault checks. Real tests every result;
// Unchecked is a type with the same values and operations that computes the same
// bits without a test per result. The solver runs an iteration on Unchecked, asks
// Faulted once whether any operation since Clear raised a fault, and if so
// runs the same iteration again on Real, whose first faulting operation throws
// its own message. The default defers nothing: Unchecked is Real and every
// operation keeps its own check.
template <class Real> struct NoFaultDeferral {
    using Unchecked = Real;
    static constexpr bool Defers = false;

    static constexpr Unchecked ToUnchecked(Real x) { return x; }
    static constexpr Real ToChecked(Unchecked x) { return x; }
    // Forgets the faults raised so far; every later operation depends on x.
    static void Clear(Unchecked &) {}
    // Whether an operation raised a fault since Clear; every operation to be
    // covered must be one that `last` depends on.
    static bool Faulted(const Unchecked &) { return false; }
};

template <class Real> struct FaultDeferral : NoFaultDeferral<Real> {};

// Marks the result of one evaluation of F as complete before the solver
// starts the next one. Nothing by default; a backend with few registers
// overloads it to keep the compiler from interleaving an iteration's three
// evaluations, whose values would not fit and would go through memory.
template <class T> constexpr void CompleteEvaluation(T &) {}

} // namespace trovaradici
