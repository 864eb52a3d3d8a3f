#pragma once

// Unsigned integers of any size, with exactly what the decimal conversions
// need: built from decimal digits or a 128-bit value, multiplied by powers of
// five and two, divided by a small number or a power of five, compared. The
// operations of MultiWord.h on 32-bit limbs, kept without leading zeros.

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
    // The quotient rounded down.
    void DivideByPowerOfFive(std::size_t exponent);
    BigInteger &operator*=(const BigInteger &factor);
    void ShiftLeft(std::size_t bits);

    friend std::strong_ordering operator<=>(const BigInteger &a, const BigInteger &b);
    friend bool operator==(const BigInteger &a, const BigInteger &b) = default;

private:
    // Fives thirteen at a time: 5^13 is the largest power of five below 2^32.
    static constexpr std::uint32_t FiveToTheThirteen = 1220703125;
    static constexpr std::size_t FivesPerStep = 13;
    static constexpr std::uint32_t PowerOfFive(std::size_t exponent) { // below 13
        std::uint32_t power = 1;
        for (; exponent > 0; --exponent)
            power *= 5;
        return power;
    }

    void Trim();

    std::vector<std::uint32_t> limbs_; // least significant first, no zero at the top
};

} // namespace trovaradici
