#include "Extended.h"

#include "FloatingPointUnit.h"

#include <cmath>
#include <cstring>

namespace trovaradici {

namespace {

// log2(e) nearest in the format: 0x3FFF B8AA3B295C17F0BC.
constexpr long double Log2E = 0xB8AA3B295C17F0BCp-63L;
constexpr long double ExpOverflowPower = 16384; // 2^16384 exceeds the largest value

} // namespace

Extended Extended::FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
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
    SetStartupFloatingPointState();
    if (std::isnan(result))
        throw ArithmeticFault(Fault::InvalidOperation);
    throw ArithmeticFault(zeroDivisor ? Fault::DivisionByZero : Fault::Overflow);
}

Extended Exp(Extended a) {
    // The overflow test follows the x87 exponential: the integer part of the
    // power of two is a*log2(e) rounded to nearest; 16384 cannot be scaled to.
    if (std::nearbyint(a.value_ * Log2E) >= ExpOverflowPower)
        Extended::RaiseFault(HUGE_VALL, false);
    return Extended(std::exp(a.value_));
}

} // namespace trovaradici
