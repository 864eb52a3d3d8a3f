#include "BigInteger.h"

#include "MultiWord.h"

#include <array>
#include <utility>

namespace trovaradici {

namespace {

using Limbs = MultiWord<std::uint32_t>;

// Decimal digits nine at a time: 10^9 is the largest such power below 2^32.
constexpr int DigitsPerStep = 9;

} // namespace

BigInteger::BigInteger(UInt128 value) {
    for (; value != UInt128(0); value = value >> Limbs::Bits)
        limbs_.push_back(static_cast<std::uint32_t>(value.Low()));
}

BigInteger BigInteger::FromDecimal(std::string_view digits) {
    BigInteger n;
    n.limbs_.reserve(digits.size() / DigitsPerStep + 1); // 10^9 > 2^29.9 per limb of 2^32
    // A first group of 1 to 9 digits, then groups of 9.
    std::size_t group = digits.size() % DigitsPerStep;
    if (group == 0)
        group = DigitsPerStep;
    for (std::size_t at = 0; at < digits.size(); at += group, group = DigitsPerStep) {
        std::uint32_t value = 0, scale = 1;
        for (std::size_t i = at; i < at + group; ++i) {
            value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        n.MultiplySmall(scale);
        n.AddSmall(value);
    }
    return n;
}

std::size_t BigInteger::BitLength() const {
    return Limbs::BitLength(limbs_);
}

UInt128 BigInteger::BitsFrom(std::ptrdiff_t position) const {
    return Limbs::BitsFrom(limbs_, position);
}

void BigInteger::MultiplySmall(std::uint32_t factor) {
    const std::uint32_t carry = Limbs::MultiplyByWord(limbs_, factor);
    if (carry != 0)
        limbs_.push_back(carry);
    Trim(); // a factor of 0
}

void BigInteger::AddSmall(std::uint32_t term) {
    limbs_.push_back(0); // room for the carry
    Limbs::Add(limbs_, std::span(&term, 1));
    Trim();
}

std::uint32_t BigInteger::DivideSmall(std::uint32_t divisor) {
    const std::uint32_t remainder = Limbs::DivideByWord(limbs_, divisor);
    Trim();
    return remainder;
}

void BigInteger::MultiplyByPowerOfFive(std::size_t exponent) {
    // 5^exponent = 5^r x product of 5^(13 x 2^i) over the bits i of
    // exponent / 13: the squares are kept, so that a large power is a few
    // long products rather than one short product per 13 fives.
    constexpr std::size_t Squares = 11; // to 5^(13 x 2047) = 5^26611, past every exponent used
    static const std::array<BigInteger, Squares> powers = [] {
        std::array<BigInteger, Squares> p;
        p[0].limbs_.push_back(FiveToTheThirteen);
        for (std::size_t i = 1; i < Squares; ++i) {
            p[i] = p[i - 1];
            p[i] *= p[i - 1];
        }
        return p;
    }();
    MultiplySmall(PowerOfFive(exponent % FivesPerStep));
    std::size_t steps = exponent / FivesPerStep;
    for (std::size_t i = 0; steps != 0; ++i, steps >>= 1) {
        if ((steps & 1) == 0)
            continue;
        if (i < Squares) {
            *this *= powers[i];
        } else { // beyond the table: one step at a time
            for (std::size_t k = std::size_t{1} << i; k > 0; --k)
                MultiplySmall(FiveToTheThirteen);
        }
    }
}

void BigInteger::DivideByPowerOfFive(std::size_t exponent) {
    // floor(floor(v / a) / b) = floor(v / (a b)): a step at a time is exact.
    for (std::size_t k = exponent / FivesPerStep; k > 0; --k)
        DivideSmall(FiveToTheThirteen);
    DivideSmall(PowerOfFive(exponent % FivesPerStep));
}

BigInteger &BigInteger::operator*=(const BigInteger &factor) {
    if (factor.limbs_.size() == 1) {
        MultiplySmall(factor.limbs_[0]);
        return *this;
    }
    if (IsZero() || factor.IsZero()) {
        limbs_.clear();
        return *this;
    }
    std::vector<std::uint32_t> product(limbs_.size() + factor.limbs_.size());
    Limbs::Multiply(product, limbs_, factor.limbs_);
    limbs_ = std::move(product);
    Trim();
    return *this;
}

void BigInteger::ShiftLeft(std::size_t bits) {
    if (limbs_.empty())
        return;
    limbs_.resize(limbs_.size() + bits / Limbs::Bits + 1); // room for the bits shifted in
    Limbs::ShiftLeft(limbs_, bits);
    Trim();
}

std::strong_ordering operator<=>(const BigInteger &a, const BigInteger &b) {
    return Limbs::Compare(a.limbs_, b.limbs_);
}

void BigInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

} // namespace trovaradici
