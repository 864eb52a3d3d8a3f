#pragma once

// Unsigned integers of any size, with exactly what the decimal conversions
// need: built from decimal digits or a 128-bit value, multiplied by powers of
// five and two, divided by a small number, compared. Schoolbook operations on
// 32-bit limbs with 64-bit products, so that every machine computes them the
// same way, 32-bit targets included.

#include "Int128.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace trovaradici {

class BigInteger {
public:
    BigInteger() = default; // 0
    explicit BigInteger(UInt128 value);
    // The digits '0' to '9', most significant first (empty gives 0).
    static BigInteger FromDecimal(std::string_view digits);

    bool IsZero() const { return limbs_.empty(); }
    // The number of significant bits; 0 for zero.
    std::size_t BitLength() const;
    // The bits from `position` up, 128 of them (position may be negative:
    // zeros come in below).
    UInt128 BitsFrom(std::ptrdiff_t position) const;

    void MultiplySmall(std::uint32_t factor);
    void AddSmall(std::uint32_t term);
    // Returns the remainder; the quotient is rounded down.
    std::uint32_t DivideSmall(std::uint32_t divisor);
    void MultiplyByPowerOfFive(std::size_t exponent);
    BigInteger &operator*=(const BigInteger &factor);
    void ShiftLeft(std::size_t bits);

    friend std::strong_ordering operator<=>(const BigInteger &a, const BigInteger &b);
    friend bool operator==(const BigInteger &a, const BigInteger &b) = default;

private:
    void Trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no zero at the top
};

} // namespace trovaradici
