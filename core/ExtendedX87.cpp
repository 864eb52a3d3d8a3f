#include "ExtendedX87.h"

#include "FloatingPointUnit.h"

#include <cmath>
#include <limits>

namespace trovaradici::x87 {

long double Exp(long double a) {
    return ExtendedX87::FromBits(CorrectlyRoundedExp(ExtendedX87(a).Bits())).Native();
}

void RaiseFaultFor(long double result, bool zeroDivisor) {
    trovaradici::RaiseFault(std::isnan(result) ? Fault::InvalidOperation
                            : zeroDivisor      ? Fault::DivisionByZero
                                               : Fault::Overflow);
}

long double RaiseOverflowFlag() noexcept {
    // The largest value squared, on the x87 itself: its overflow flag, whatever
    // the C library's feraiseexcept would set on this machine. The 0 returned
    // comes out of the same instructions, after the product.
    long double v = std::numeric_limits<long double>::max();
    asm volatile("fmul %%st(0), %%st\n\tfstp %%st(0)\n\tfldz" : "+t"(v));
    return v;
}

} // namespace trovaradici::x87
