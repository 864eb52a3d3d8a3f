#include "ExtendedSoft.h"

#include "FloatingPointUnit.h"

namespace trovaradici {

void ExtendedSoft::RaiseFault(Fault kind) {
    SetStartupFloatingPointState();
    throw ArithmeticFault(kind);
}

ExtendedBits ExtendedSoft::RoundAndPackOutsideNormal(std::uint16_t sign, int exponent, Wide x) {
    if (exponent > 0) // 2^16384 or more before rounding
        RaiseFault(Fault::Overflow);
    // Below the least normal: shifted onto the subnormals' grid and rounded
    // there, once. The shift leaves bit 63 clear, so the increment cannot
    // carry out; it reaches bit 63 when it rounds up to the least normal.
    x = ShiftRightJam(x, 1 - exponent);
    const std::uint64_t significand = x.high + RoundingIncrement(x);
    return {static_cast<std::uint16_t>(sign | significand >> 63), significand};
}

namespace {

// A subnormal's significand shifted up to its top bit, and the biased
// exponent (1 or less) it then has.
void Normalize(int &exponent, std::uint64_t &significand) {
    if (exponent == 0) {
        const int shift = std::countl_zero(significand);
        significand <<= shift;
        exponent = 1 - shift;
    }
}

} // namespace

ExtendedBits ExtendedSoft::MultiplyUnnormal(ExtendedBits a, ExtendedBits b) {
    const std::uint16_t sign = (a.signAndExponent ^ b.signAndExponent) & SignMask;
    int ea = a.signAndExponent & ExponentMask, eb = b.signAndExponent & ExponentMask;
    Normalize(ea, a.significand);
    Normalize(eb, b.significand);
    return MultiplySignificands(sign, ea, a.significand, eb, b.significand);
}

ExtendedBits ExtendedSoft::DivideUnnormal(ExtendedBits a, ExtendedBits b) {
    if (b.significand == 0)
        RaiseFault(a.significand == 0 ? Fault::InvalidOperation : Fault::DivisionByZero);
    const std::uint16_t sign = (a.signAndExponent ^ b.signAndExponent) & SignMask;
    if (a.significand == 0)
        return {sign, 0};
    int ea = a.signAndExponent & ExponentMask, eb = b.signAndExponent & ExponentMask;
    Normalize(ea, a.significand);
    Normalize(eb, b.significand);
    return DivideSignificands(sign, ea, a.significand, eb, b.significand);
}

} // namespace trovaradici
