#pragma once

#include "Extended.h"
#include "FaultDeferral.h"

#include <array>
#include <concepts>
#include <cstdint>

namespace trovaradici {

// The numeric inputs of one click. Only the selected family's members are
// filled; the others hold no meaningful value. Generic in the real type so
// that the backends can be compared on the same formulas.
template <class Real> struct BasicParameterSet {
    std::array<Real, 6> c{}; // c[i] multiplies x^i
    Real r, s, q;
};
using ParameterSet = BasicParameterSet<Extended>;

// Inline: the solver calls them three times an iteration, and passing an
// 80-bit value through memory costs more than the arithmetic.

// exp(r*x) + s*x + q, in the order a = r*x, e = exp(a), b = s*x, (e + b) + q.
template <class Real> Real F1(const BasicParameterSet<Real> &p, Real x) {
    const Real a = p.r * x;
    const Real e = Exp(a);
    const Real b = p.s * x;
    const Real t = e + b;
    return t + p.q;
}

// c0 + c1*x + ... + c5*x^5 as a power sum (not Horner): the running power is
// formed by repeated multiplication whatever the coefficients are.
template <class Real> Real Polynomial(const BasicParameterSet<Real> &p, Real x) {
    Real acc = p.c[0];
    Real power(1);
    for (std::size_t i = 1; i <= 5; ++i) {
        power = power * x;
        acc = acc + p.c[i] * power;
    }
    return acc;
}
template <class Real> Real F2(const BasicParameterSet<Real> &p, Real x) {
    return Polynomial(p, x);
}

// Choice 2 selects the polynomial; every other choice takes family [1], as the
// Calculate command reads and defaults r, s and q for it.
template <class Real> Real F(std::int32_t Choice, const BasicParameterSet<Real> &p, Real x) {
    return Choice == 2 ? F2(p, x) : F1(p, x);
}

// Real itself or the solver's unchecked form of it.
template <class T, class Real>
concept FormOf = std::same_as<T, Real> || std::same_as<T, typename FaultDeferral<Real>::Unchecked>;

// F of one click: the choice and its parameters, callable on Real and on the
// solver's unchecked form of it (FaultDeferral), so that the formulas above run on
// both and the solver may defer their checks to the end of each iteration.
template <class Real> class SelectedFunction {
public:
    using Unchecked = typename FaultDeferral<Real>::Unchecked;

    SelectedFunction(std::int32_t choice, const BasicParameterSet<Real> &parameters)
        : choice_(choice), parameters_(parameters), uncheckedParameters_(ToUnchecked(parameters)) {}

    template <FormOf<Real> T> T operator()(T x) const {
        if constexpr (std::same_as<T, Real>)
            return F(choice_, parameters_, x);
        else
            return F(choice_, uncheckedParameters_, x);
    }

private:
    static BasicParameterSet<Unchecked> ToUnchecked(const BasicParameterSet<Real> &p) {
        BasicParameterSet<Unchecked> unchecked;
        for (std::size_t i = 0; i < p.c.size(); ++i)
            unchecked.c[i] = FaultDeferral<Real>::ToUnchecked(p.c[i]);
        unchecked.r = FaultDeferral<Real>::ToUnchecked(p.r);
        unchecked.s = FaultDeferral<Real>::ToUnchecked(p.s);
        unchecked.q = FaultDeferral<Real>::ToUnchecked(p.q);
        return unchecked;
    }

    std::int32_t choice_;
    BasicParameterSet<Real> parameters_;
    BasicParameterSet<Unchecked> uncheckedParameters_;
};

} // namespace trovaradici
