#include "ExtendedSoft.h"

namespace trovaradici {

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
