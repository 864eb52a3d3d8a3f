#pragma once

// 128-bit integers with the operations the core's integer arithmetic needs
// (the exponential, the integer backend, the decimal conversions), the same
// bits on every machine: the compiler's own type where it has one, else a
// two-word form whose products are built from 32-bit halves (GCC has no
// 128-bit integer on 32-bit targets). TROVARADICI_PORTABLE_INT128 forces the
// two-word form, so that it can be tested where the compiler's type exists.
// On x86-64 the compiler's type divides 128 by 64 bits with the processor's
// own instruction (inline assembly), elsewhere with the compiler's library.
//
// Arithmetic is modulo 2^128; Int128 is the two's complement reading of the
// same bits. Shift counts are 0 to 127.

#include <bit>
#include <compare>
#include <cstdint>
#include <type_traits>

namespace trovaradici {

// A 64-bit quotient and its remainder.
struct QuotientAndRemainder {
    std::uint64_t quotient, remainder;
};

// The two-word form, built everywhere: the tests hold it against the
// compiler's type and against GMP.
class PortableUInt128 {
public:
    constexpr PortableUInt128() = default;
    constexpr PortableUInt128(std::uint64_t low) : low_(low) {}
    static constexpr PortableUInt128 FromHalves(std::uint64_t high, std::uint64_t low) {
        PortableUInt128 v;
        v.high_ = high;
        v.low_ = low;
        return v;
    }
    constexpr std::uint64_t High() const { return high_; }
    constexpr std::uint64_t Low() const { return low_; }

    // The full product of two 64-bit values, from four 32 x 32-bit products.
    static constexpr PortableUInt128 Multiply(std::uint64_t a, std::uint64_t b) {
        constexpr std::uint64_t Mask = 0xFFFFFFFF;
        const std::uint64_t a0 = a & Mask, a1 = a >> 32, b0 = b & Mask, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // At most 3 (2^32 - 1): no carry is lost.
        const std::uint64_t middle = (p00 >> 32) + (p01 & Mask) + (p10 & Mask);
        return FromHalves(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                          middle << 32 | (p00 & Mask));
    }

    // n / d for a divisor d >= 2^63 and n.High() < d, so that the quotient
    // fits in 64 bits: two 32-bit digits, each estimated from the divisor's
    // top half and corrected with its bottom half, which makes it exact for
    // a two-digit divisor (Knuth's algorithm D).
    static constexpr QuotientAndRemainder Divide(PortableUInt128 n, std::uint64_t d) {
        constexpr std::uint64_t Base = std::uint64_t{1} << 32, Mask = Base - 1;
        const std::uint64_t d1 = d >> 32, d0 = d & Mask;
        // The digit of (high x 2^32 + next) / d, high < d; `rest` the remainder.
        const auto digit = [&](std::uint64_t high, std::uint64_t next, std::uint64_t &rest) {
            std::uint64_t q = high / d1, r = high - q * d1;
            // q < Base first, so that q * d0 fits; r < Base whenever it is shifted.
            while (q >= Base || q * d0 > (r << 32 | next)) {
                --q;
                r += d1;
                if (r >= Base)
                    break;
            }
            rest = (high << 32 | next) - q * d; // below d: exact modulo 2^64
            return q;
        };
        std::uint64_t middle = 0, remainder = 0;
        const std::uint64_t q1 = digit(n.high_, n.low_ >> 32, middle);
        const std::uint64_t q0 = digit(middle, n.low_ & Mask, remainder);
        return {q1 << 32 | q0, remainder};
    }

    friend constexpr PortableUInt128 operator+(PortableUInt128 a, PortableUInt128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
    }
    friend constexpr PortableUInt128 operator-(PortableUInt128 a, PortableUInt128 b) {
        return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
    }
    friend constexpr PortableUInt128 operator-(PortableUInt128 a) { return PortableUInt128{} - a; }
    // The low 128 bits of the product.
    friend constexpr PortableUInt128 operator*(PortableUInt128 a, PortableUInt128 b) {
        const PortableUInt128 low = Multiply(a.low_, b.low_);
        return FromHalves(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
    }
    friend constexpr PortableUInt128 operator&(PortableUInt128 a, PortableUInt128 b) {
        return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr PortableUInt128 operator|(PortableUInt128 a, PortableUInt128 b) {
        return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr PortableUInt128 operator<<(PortableUInt128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return FromHalves(a.low_ << (n - 64), 0);
        return FromHalves(a.high_ << n | a.low_ >> (64 - n), a.low_ << n);
    }
    friend constexpr PortableUInt128 operator>>(PortableUInt128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return FromHalves(0, a.high_ >> (n - 64));
        return FromHalves(a.high_ >> n, a.low_ >> n | a.high_ << (64 - n));
    }
    friend constexpr bool operator==(PortableUInt128, PortableUInt128) = default;
    friend constexpr std::strong_ordering operator<=>(PortableUInt128 a, PortableUInt128 b) {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }
    // 128 for zero.
    friend constexpr int CountLeadingZeros(PortableUInt128 a) {
        return a.high_ != 0 ? std::countl_zero(a.high_) : 64 + std::countl_zero(a.low_);
    }

private:
    std::uint64_t high_ = 0, low_ = 0;
};

class PortableInt128 {
public:
    constexpr PortableInt128() = default;
    constexpr PortableInt128(std::int64_t v)
        : bits_(PortableUInt128::FromHalves(v < 0 ? ~std::uint64_t{0} : 0,
                                            static_cast<std::uint64_t>(v))) {}
    constexpr explicit PortableInt128(PortableUInt128 bits) : bits_(bits) {}
    constexpr explicit operator PortableUInt128() const { return bits_; }
    // The low 64 bits, read as signed.
    constexpr explicit operator std::int64_t() const {
        return static_cast<std::int64_t>(bits_.Low());
    }

    // The full products, from the unsigned one: a negative factor read as
    // unsigned is 2^64 too large, which only the high half sees.
    static constexpr PortableInt128 Multiply(std::int64_t a, std::int64_t b) {
        const auto ua = static_cast<std::uint64_t>(a), ub = static_cast<std::uint64_t>(b);
        const PortableUInt128 p = PortableUInt128::Multiply(ua, ub);
        return PortableInt128{
            PortableUInt128::FromHalves(p.High() - (a < 0 ? ub : 0) - (b < 0 ? ua : 0), p.Low())};
    }
    static constexpr PortableInt128 Multiply(std::int64_t a, std::uint64_t b) {
        const PortableUInt128 p = PortableUInt128::Multiply(static_cast<std::uint64_t>(a), b);
        return PortableInt128{PortableUInt128::FromHalves(p.High() - (a < 0 ? b : 0), p.Low())};
    }

    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
        return PortableInt128{a.bits_ + b.bits_};
    }
    // Rounds toward minus infinity, as the compiler's type does.
    friend constexpr PortableInt128 operator>>(PortableInt128 a, int n) {
        const auto high = static_cast<std::int64_t>(a.bits_.High());
        if (n == 0)
            return a;
        const auto fill = static_cast<std::uint64_t>(high < 0 ? -1 : 0);
        if (n >= 64)
            return PortableInt128{
                PortableUInt128::FromHalves(fill, static_cast<std::uint64_t>(high >> (n - 64)))};
        return PortableInt128{
            PortableUInt128::FromHalves(static_cast<std::uint64_t>(high >> n),
                                        a.bits_.Low() >> n | a.bits_.High() << (64 - n))};
    }
    friend constexpr bool operator==(PortableInt128, PortableInt128) = default;

private:
    PortableUInt128 bits_;
};

#if defined(__x86_64__)
// The processor's own 128-by-64 division, high < d: the compiler does not
// emit it, since it cannot know that the quotient fits, and calls its
// library's 128-bit division instead.
inline QuotientAndRemainder DivideByInstruction(std::uint64_t high, std::uint64_t low,
                                                std::uint64_t d) {
    std::uint64_t quotient, remainder;
    asm("divq %[d]" : "=a"(quotient), "=d"(remainder) : "0"(low), "1"(high), [d] "rm"(d) : "cc");
    return {quotient, remainder};
}
#endif

#ifdef __SIZEOF_INT128__
// The compiler's type behind the same interface, so that a build on it
// accepts only what the two-word form can do.
class NativeUInt128 {
public:
    constexpr NativeUInt128() = default;
    constexpr NativeUInt128(std::uint64_t low) : v_(low) {}
    static constexpr NativeUInt128 FromHalves(std::uint64_t high, std::uint64_t low) {
        return Of(static_cast<unsigned __int128>(high) << 64 | low);
    }
    constexpr std::uint64_t High() const { return static_cast<std::uint64_t>(v_ >> 64); }
    constexpr std::uint64_t Low() const { return static_cast<std::uint64_t>(v_); }

    static constexpr NativeUInt128 Multiply(std::uint64_t a, std::uint64_t b) {
        return Of(static_cast<unsigned __int128>(a) * b);
    }
    // n / d for n.High() < d, so that the quotient fits in 64 bits.
    static constexpr QuotientAndRemainder Divide(NativeUInt128 n, std::uint64_t d) {
#if defined(__x86_64__)
        if (!std::is_constant_evaluated())
            return DivideByInstruction(n.High(), n.Low(), d);
#endif
        const auto q = static_cast<std::uint64_t>(n.v_ / d);
        return {q, n.Low() - q * d};
    }

    friend constexpr NativeUInt128 operator+(NativeUInt128 a, NativeUInt128 b) {
        return Of(a.v_ + b.v_);
    }
    friend constexpr NativeUInt128 operator-(NativeUInt128 a, NativeUInt128 b) {
        return Of(a.v_ - b.v_);
    }
    friend constexpr NativeUInt128 operator-(NativeUInt128 a) {
        return Of(-a.v_);
    }
    friend constexpr NativeUInt128 operator*(NativeUInt128 a, NativeUInt128 b) {
        return Of(a.v_ * b.v_);
    }
    friend constexpr NativeUInt128 operator&(NativeUInt128 a, NativeUInt128 b) {
        return Of(a.v_ & b.v_);
    }
    friend constexpr NativeUInt128 operator|(NativeUInt128 a, NativeUInt128 b) {
        return Of(a.v_ | b.v_);
    }
    friend constexpr NativeUInt128 operator<<(NativeUInt128 a, int n) {
        return Of(a.v_ << n);
    }
    friend constexpr NativeUInt128 operator>>(NativeUInt128 a, int n) {
        return Of(a.v_ >> n);
    }
    friend constexpr bool operator==(NativeUInt128, NativeUInt128) = default;
    friend constexpr std::strong_ordering operator<=>(NativeUInt128 a, NativeUInt128 b) {
        return a.v_ <=> b.v_;
    }
    friend constexpr int CountLeadingZeros(NativeUInt128 a) {
        return a.High() != 0 ? std::countl_zero(a.High()) : 64 + std::countl_zero(a.Low());
    }

private:
    friend class NativeInt128;
    static constexpr NativeUInt128 Of(unsigned __int128 v) {
        NativeUInt128 r;
        r.v_ = v;
        return r;
    }
    unsigned __int128 v_ = 0;
};

class NativeInt128 {
public:
    constexpr NativeInt128() = default;
    constexpr NativeInt128(std::int64_t v) : v_(v) {}
    constexpr explicit NativeInt128(NativeUInt128 bits) : v_(static_cast<__int128>(bits.v_)) {}
    constexpr explicit operator NativeUInt128() const {
        return NativeUInt128::Of(static_cast<unsigned __int128>(v_));
    }
    constexpr explicit operator std::int64_t() const { return static_cast<std::int64_t>(v_); }

    static constexpr NativeInt128 Multiply(std::int64_t a, std::int64_t b) {
        return Of(static_cast<__int128>(a) * b);
    }
    static constexpr NativeInt128 Multiply(std::int64_t a, std::uint64_t b) {
        return Of(static_cast<__int128>(a) * static_cast<__int128>(b));
    }

    // Added as unsigned: wrapping, not overflowing.
    friend constexpr NativeInt128 operator+(NativeInt128 a, NativeInt128 b) {
        return Of(static_cast<__int128>(static_cast<unsigned __int128>(a.v_) +
                                        static_cast<unsigned __int128>(b.v_)));
    }
    friend constexpr NativeInt128 operator>>(NativeInt128 a, int n) { return Of(a.v_ >> n); }
    friend constexpr bool operator==(NativeInt128, NativeInt128) = default;

private:
    static constexpr NativeInt128 Of(__int128 v) {
        NativeInt128 r;
        r.v_ = v;
        return r;
    }
    __int128 v_ = 0;
};
#endif

#if defined(__SIZEOF_INT128__) && !TROVARADICI_PORTABLE_INT128
using UInt128 = NativeUInt128;
using Int128 = NativeInt128;
#else
using UInt128 = PortableUInt128;
using Int128 = PortableInt128;
#endif

} // namespace trovaradici
