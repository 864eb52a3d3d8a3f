/*
 * Non-template Extended versions of exp(r*x) + s*x + q and the degree-five power sum, computed in
 * the same step order as the header's templates.
 */
#include "FunctionFamilies.h"

namespace trovaradici {

Extended F1(const ParameterSet &p, Extended x) {
    const Extended a = p.r * x;
    const Extended e = Exp(a);
    const Extended b = p.s * x;
    const Extended t = e + b;
    return t + p.q;
}

Extended Polynomial(const ParameterSet &p, Extended x) {
    Extended acc = p.c[0];
    Extended power(1.0L);
    for (std::size_t i = 1; i <= 5; ++i) {
        // The power is built by repeated multiplication, so x^5 takes five roundings.
        power = power * x;
        acc = acc + p.c[i] * power;
    }
    return acc;
}

} // namespace trovaradici
