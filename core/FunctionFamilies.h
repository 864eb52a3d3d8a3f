#pragma once

#include "Extended.h"

#include <array>
#include <cstdint>

namespace trovaradici {

// The numeric inputs of one click. Only the selected family's members are
// filled; the others hold no meaningful value.
struct ParameterSet {
    std::array<Extended, 6> c{}; // c[i] multiplies x^i
    Extended r, s, q;
};

// Inline: the solver calls them three times an iteration, and passing an
// 80-bit value through memory costs more than the arithmetic.

// exp(r*x) + s*x + q, in the order a = r*x, e = exp(a), b = s*x, (e + b) + q.
inline Extended F1(const ParameterSet &p, Extended x) {
    const Extended a = p.r * x;
    const Extended e = Exp(a);
    const Extended b = p.s * x;
    const Extended t = e + b;
    return t + p.q;
}

// c0 + c1*x + ... + c5*x^5 as a power sum (not Horner): the running power is
// formed by repeated multiplication whatever the coefficients are.
inline Extended Polynomial(const ParameterSet &p, Extended x) {
    Extended acc = p.c[0];
    Extended power(1.0L);
    for (std::size_t i = 1; i <= 5; ++i) {
        power = power * x;
        acc = acc + p.c[i] * power;
    }
    return acc;
}
inline Extended F2(const ParameterSet &p, Extended x) {
    return Polynomial(p, x);
}

// Choice 2 selects the polynomial; every other choice takes family [1], as the
// Calculate command reads and defaults r, s and q for it.
inline Extended F(std::int32_t Choice, const ParameterSet &p, Extended x) {
    return Choice == 2 ? F2(p, x) : F1(p, x);
}

} // namespace trovaradici
