#include "ExtendedX87.h"

#include "FloatingPointUnit.h"

#include <cmath>

namespace trovaradici {

long double ExtendedX87::UncheckedExp(long double a) {
    return FromBits(CorrectlyRoundedExp(ExtendedX87(a).Bits())).value_;
}

void ExtendedX87::RaiseFault(long double result, bool zeroDivisor) {
    SetStartupFloatingPointState();
    if (std::isnan(result))
        throw ArithmeticFault(Fault::InvalidOperation);
    throw ArithmeticFault(zeroDivisor ? Fault::DivisionByZero : Fault::Overflow);
}

} // namespace trovaradici
