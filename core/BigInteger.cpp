#include "BigInteger.h"

#include <array>
#include <bit>
#include <utility>

namespace trovaradici {

namespace {

constexpr int LimbBits = 32;
// Decimal digits nine at a time and fives thirteen at a time: 10^9 and 5^13
// are the largest such powers below 2^32.
constexpr int DigitsPerStep = 9;
constexpr std::uint32_t FiveToTheThirteen = 1220703125;
constexpr std::size_t FivesPerStep = 13;

} // namespace

BigInteger::BigInteger(UInt128 value) {
    for (; value != UInt128(0); value = value >> LimbBits)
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
    if (limbs_.empty())
        return 0;
    return limbs_.size() * LimbBits - static_cast<std::size_t>(std::countl_zero(limbs_.back()));
}

UInt128 BigInteger::BitsFrom(std::ptrdiff_t position) const {
    const auto limb = [&](std::ptrdiff_t i) -> std::uint64_t {
        return i >= 0 && static_cast<std::size_t>(i) < limbs_.size() ? limbs_[i] : 0;
    };
    // Four 32-bit chunks, each from the two limbs it straddles.
    UInt128 bits;
    for (int k = 0; k < 128; k += LimbBits) {
        const std::ptrdiff_t bit = position + k;
        const std::ptrdiff_t index =
            bit >= 0 ? bit / LimbBits : -((-bit + LimbBits - 1) / LimbBits); // rounded down
        const int shift = static_cast<int>(bit - index * LimbBits);          // 0 to 31
        const std::uint64_t pair = limb(index + 1) << LimbBits | limb(index);
        bits = bits | UInt128(static_cast<std::uint32_t>(pair >> shift)) << k;
    }
    return bits;
}

void BigInteger::MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t &limb : limbs_) {
        // At most (2^32 - 1)^2 + 2^32 - 1 < 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> LimbBits;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim(); // a factor of 0
}

void BigInteger::AddSmall(std::uint32_t term) {
    std::uint64_t carry = term;
    for (std::size_t i = 0; carry != 0; ++i) {
        if (i == limbs_.size())
            limbs_.push_back(0);
        const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
        limbs_[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> LimbBits;
    }
}

std::uint32_t BigInteger::DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        // remainder < divisor, so the dividend is below divisor x 2^32.
        const std::uint64_t dividend = remainder << LimbBits | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(dividend / divisor);
        remainder = dividend % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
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
    std::uint32_t rest = 1;
    for (std::size_t r = exponent % FivesPerStep; r > 0; --r)
        rest *= 5;
    MultiplySmall(rest);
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

BigInteger &BigInteger::operator*=(const BigInteger &factor) {
    if (factor.limbs_.size() == 1) {
        MultiplySmall(factor.limbs_[0]);
        return *this;
    }
    if (IsZero() || factor.IsZero()) {
        limbs_.clear();
        return *this;
    }
    std::vector<std::uint32_t> product(limbs_.size() + factor.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < factor.limbs_.size(); ++j) {
            // At most (2^32 - 1)^2 + 2 (2^32 - 1) < 2^64.
            const std::uint64_t t =
                std::uint64_t{limbs_[i]} * factor.limbs_[j] + product[i + j] + carry;
            product[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> LimbBits;
        }
        product[i + factor.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    limbs_ = std::move(product);
    Trim();
    return *this;
}

void BigInteger::ShiftLeft(std::size_t bits) {
    if (limbs_.empty())
        return;
    const std::size_t whole = bits / LimbBits;
    const int rest = static_cast<int>(bits % LimbBits);
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint32_t next = limb >> (LimbBits - rest);
            limb = limb << rest | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

std::strong_ordering operator<=>(const BigInteger &a, const BigInteger &b) {
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
}

void BigInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

} // namespace trovaradici
