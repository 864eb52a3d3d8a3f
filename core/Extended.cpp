/*
 * Converts between the format's two fields and a long double by copying bytes: the significand
 * goes in bytes 0 to 7 and the sign and exponent in bytes 8 and 9. A failed result is turned into
 * a thrown ArithmeticFault.
 */
#include "Extended.h"

#include "FloatingPointUnit.h"

#include <cmath>
#include <cstring>

namespace trovaradici {

Extended Extended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    // Zeroed so that any bytes past the ten fields are 0.
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    return Extended(value);
}

std::uint16_t Extended::SignAndExponent() const {
    std::uint16_t field;
    std::memcpy(&field, reinterpret_cast<const unsigned char *>(&value_) + 8, 2);
    return field;
}

std::uint64_t Extended::Significand() const {
    std::uint64_t field;
    std::memcpy(&field, &value_, 8);
    return field;
}

void Extended::RaiseFault(long double result, bool zeroDivisor) {
    // Restored before throwing, since the throw skips any later reset.
    SetStartupFloatingPointState();
    // A NaN result is reported as invalid, whatever the divisor.
    if (std::isnan(result))
        throw ArithmeticFault(Fault::InvalidOperation);
    throw ArithmeticFault(zeroDivisor ? Fault::DivisionByZero : Fault::Overflow);
}

} // namespace trovaradici
