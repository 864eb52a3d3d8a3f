#pragma once

#include "CorrectlyRoundedExp.h"
#include "ExtendedFormat.h"
#include "FloatingPointUnit.h"
#include "FormatFields.h"
#include "FormatRounding.h"
#include "Inlining.h"
#include "Int128.h"

#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

namespace trovaradici {

// The integer backend: the x87 format held as its fields and computed in 64-
// and 128-bit integers, as a soft-float library does. Each operation forms its
// exact result, or its leading bits and a sticky bit for the rest, and the
// format's one rounding step (FormatRounding.h) rounds that once to nearest
// (ties to even), as the x87 does with its exceptions masked. A result too
// large, x/0 and 0/0 go to the one fault path (RaiseFault); underflow is
// silent. Values are always finite.
//
// Normal operands with a normal result take the inline paths; zeros,
// subnormals and results beyond the normal range go out of line.
class ExtendedSoft : public FormatFields<ExtendedSoft> {
public:
    using FormatFields::FormatFields;
    constexpr ExtendedSoft() = default;
    // Not inherited: GCC 12 cannot evaluate an inherited consteval constructor.
    consteval explicit ExtendedSoft(long double literal) : FormatFields(literal) {}

    TROVARADICI_ALWAYS_INLINE friend ExtendedSoft operator+(ExtendedSoft a, ExtendedSoft b) {
        return FromBits(Add(a.Bits(), b.Bits()));
    }
    TROVARADICI_ALWAYS_INLINE friend ExtendedSoft operator-(ExtendedSoft a, ExtendedSoft b) {
        return FromBits(Add(a.Bits(), (-b).Bits()));
    }
    TROVARADICI_ALWAYS_INLINE friend ExtendedSoft operator*(ExtendedSoft a, ExtendedSoft b) {
        return FromBits(Multiply(a.Bits(), b.Bits()));
    }
    TROVARADICI_ALWAYS_INLINE friend ExtendedSoft operator/(ExtendedSoft a, ExtendedSoft b) {
        return FromBits(Divide(a.Bits(), b.Bits()));
    }

    // Correctly rounded; faults with overflow once a*log2(e), rounded to the
    // format, reaches 16383.5, exactly as the x87 backend: from the least such
    // argument on, one comparison of the fields read as one unsigned number,
    // the sign bit flipped so that every negative value (-max too, whose
    // product would overflow: its exponential is 0) orders below it.
    TROVARADICI_ALWAYS_INLINE friend ExtendedSoft Exp(ExtendedSoft a) {
        const auto key = [](ExtendedBits x) {
            return UInt128::FromHalves(x.signAndExponent ^ SignMask, x.significand);
        };
        if (key(a.Bits()) >= key(LeastOverflowingExpArgument)) [[unlikely]]
            RaiseFault(Fault::Overflow);
        return FromBits(CorrectlyRoundedExp(a.Bits()));
    }

    // The least argument whose exponential faults: a*log2(e) rounded reaches
    // the power P = 16383.5 exactly when the exact product reaches the
    // midpoint below P, P - 2^-51, since a tie there rounds to P, whose
    // significand is even. That argument lies in the binade of 2^13, where
    // a*log2(e) >= P - 2^-51 reads A L >= (2 P' - 1) 2^62 for the significands
    // A, L and P' of a, log2(e) and P: A is that bound over L, rounded up.
    static constexpr ExtendedBits LeastOverflowingExpArgument = [] {
        constexpr std::uint64_t P = ExpOverflowPowerBits.significand;
        constexpr std::uint64_t L = Log2EBits.significand;
        static_assert(ExpOverflowPowerBits.Biased() == ExponentBias + 13 && (P & 1) == 0 &&
                      Log2EBits.Biased() == ExponentBias);
        const QuotientAndRemainder q = UInt128::Divide((UInt128(P) << 63) - (UInt128(1) << 62), L);
        return ExtendedBits::Compose(0, ExponentBias + 13, q.quotient + (q.remainder != 0));
    }();
    static_assert(LeastOverflowingExpArgument.significand >= IntegerBit,
                  "the least overflowing argument lies in the binade of 2^13");

private:
    using Wide = WideSignificand;

    TROVARADICI_ALWAYS_INLINE static ExtendedBits Add(ExtendedBits a, ExtendedBits b);
    TROVARADICI_ALWAYS_INLINE static ExtendedBits AddMagnitudes(ExtendedBits a, ExtendedBits b);
    TROVARADICI_ALWAYS_INLINE static ExtendedBits SubtractMagnitudes(ExtendedBits a,
                                                                     ExtendedBits b);
    TROVARADICI_ALWAYS_INLINE static ExtendedBits Multiply(ExtendedBits a, ExtendedBits b);
    TROVARADICI_ALWAYS_INLINE static ExtendedBits
    MultiplySignificands(std::uint16_t sign, int exponentA, std::uint64_t a, int exponentB,
                         std::uint64_t b);
    TROVARADICI_ALWAYS_INLINE static ExtendedBits Divide(ExtendedBits a, ExtendedBits b);
    TROVARADICI_ALWAYS_INLINE static ExtendedBits DivideSignificands(std::uint16_t sign,
                                                                     int exponentA, std::uint64_t a,
                                                                     int exponentB,
                                                                     std::uint64_t b);

    // The format's rounding step, with the overflow fault.
    TROVARADICI_ALWAYS_INLINE static ExtendedBits RoundToFormatOrFault(std::uint16_t sign,
                                                                       int exponent, Wide x);
    // Products of subnormals (not of zeros) or near the ends of the range;
    // quotients of zeros and subnormals and the faults of division.
    [[gnu::noinline]] static ExtendedBits MultiplyOutsideNormal(ExtendedBits a, ExtendedBits b);
    [[gnu::noinline]] static ExtendedBits DivideUnnormal(ExtendedBits a, ExtendedBits b);
};

inline ExtendedBits ExtendedSoft::RoundToFormatOrFault(std::uint16_t sign, int exponent, Wide x) {
    return RoundToFormat(sign, exponent, x,
                         [](std::uint16_t) -> ExtendedBits { RaiseFault(Fault::Overflow); });
}

inline ExtendedBits ExtendedSoft::Add(ExtendedBits a, ExtendedBits b) {
    // A zero term, as the polynomial's zero coefficients give it every
    // evaluation, leaves the other exactly; two zeros of opposite signs give
    // +0 (rounding to nearest).
    if (b.significand == 0)
        return a.significand != 0 || SameZero(a, b) ? a : ExtendedBits{};
    if (a.significand == 0)
        return b;
    if (SameSign(a, b))
        return AddMagnitudes(a, b);
    return SubtractMagnitudes(a, b);
}

// a and b of the same sign.
inline ExtendedBits ExtendedSoft::AddMagnitudes(ExtendedBits a, ExtendedBits b) {
    const std::uint16_t sign = a.Sign();
    int ea = a.Biased(), eb = b.Biased();
    std::uint64_t ma = a.significand, mb = b.significand;
    if (ea < eb) {
        std::swap(ea, eb);
        std::swap(ma, mb);
    }
    // The normal path: normal terms fewer than 64 places apart, the larger
    // below the two largest binades. The bits shifted out fit in `low`
    // exactly (its last bit 0), and the sum, one binade up at most, stays
    // finite once rounded.
    if (const int d = ea - eb; eb != 0 && d < 64 && ea < LargestBiased - 1) [[likely]] {
        const std::uint64_t low = (mb << 1) << (63 - d), sum = ma + (mb >> d);
        const bool carried = sum < ma; // halved by a select, the bit shifted out on top of `low`
        const Wide x = carried ? Wide{sum >> 1 | IntegerBit, sum << 63 | low >> 1} : Wide{sum, low};
        return RoundToFormatInRange(sign, ea + carried, x);
    }
    if (ea == 0) [[unlikely]] { // both subnormal or zero: exact, and normal once bit 63 is reached
        const std::uint64_t sum = ma + mb;
        return ExtendedBits::Compose(sign, static_cast<int>(sum >> 63), sum);
    }
    eb += eb == 0; // a subnormal has the scale of biased exponent 1
    Wide x = ShiftRightJam(mb, ea - eb);
    const std::uint64_t sum = ma + x.high;
    x.high = sum;
    if (sum < ma) { // carried out: halve, the bit shifted out on top of the others
        // (d <= 63 for a carry, so `low` is exact and its last bit 0: nothing is lost)
        x = {sum >> 1 | IntegerBit, sum << 63 | x.low >> 1};
        ++ea;
    }
    return RoundToFormatOrFault(sign, ea, x);
}

// a and b of opposite signs: |a| - |b| with a's sign, or |b| - |a| with b's.
inline ExtendedBits ExtendedSoft::SubtractMagnitudes(ExtendedBits a, ExtendedBits b) {
    std::uint16_t sign = a.Sign();
    int ea = a.Biased(), eb = b.Biased();
    std::uint64_t ma = a.significand, mb = b.significand;
    if (ea < eb || (ea == eb && ma < mb)) {
        std::swap(ea, eb);
        std::swap(ma, mb);
        sign ^= SignMask;
    }
    // The normal path: normal terms 2 to 63 places apart, the larger below the
    // largest binade. The difference is exact in 128 bits and at most its
    // top bit cancels (|b| < |a|/2), so a select normalises it, and it stays
    // normal and finite once rounded.
    if (const int d = ea - eb; eb != 0 && d >= 2 && d < 64 && ea < LargestBiased) [[likely]] {
        const std::uint64_t low = mb << (64 - d);
        const std::uint64_t high = ma - (mb >> d) - std::uint64_t{low != 0}, rest = 0 - low;
        const bool topSet = (high >> 63) != 0;
        const Wide x = topSet ? Wide{high, rest} : Wide{high << 1 | rest >> 63, rest << 1};
        return RoundToFormatInRange(sign, ea - !topSet, x);
    }
    if (ea == eb && ma == mb) // exact cancellation: +0, rounding to nearest
        return {};
    if (ea == 0) [[unlikely]] // both subnormal or zero: exact
        return ExtendedBits::Compose(sign, 0, ma - mb);
    eb += eb == 0;
    const int d = ea - eb;
    const Wide y = ShiftRightJam(mb, d);
    // (ma, 0) - y, exact but for the sticky bit, which stays below the half
    // unit: there is one only for d > 64, and from d = 2 on at most one bit
    // cancels.
    Wide x{ma - y.high - std::uint64_t{y.low != 0}, 0 - y.low};
    if (x.high == 0) { // d <= 1 only
        x = {x.low, 0};
        ea -= 64;
    }
    const int shift = std::countl_zero(x.high);
    x = {x.high << shift | (x.low >> 1) >> (63 - shift), x.low << shift};
    return RoundToFormatOrFault(sign, ea - shift, x);
}

inline ExtendedBits ExtendedSoft::Multiply(ExtendedBits a, ExtendedBits b) {
    const std::uint16_t sign = a.Sign() ^ b.Sign();
    const int ea = a.Biased(), eb = b.Biased();
    // The biased exponent of a product of normals below 2: one more from 2
    // on. Tested first, from the operands alone, so that the product's bits
    // wait for no test: from 1 to LargestBiased - 2 the result is normal,
    // whatever the rounding carries.
    const int e = ea + eb - ExponentBias;
    if (ea == 0 || eb == 0 ||
        static_cast<unsigned>(e - 1) >= static_cast<unsigned>(LargestBiased - 2)) [[unlikely]] {
        // Zero coefficients are common: their product stays inline.
        if (a.significand == 0 || b.significand == 0)
            return ExtendedBits::Compose(sign, 0, 0);
        return MultiplyOutsideNormal(a, b);
    }
    // The product of two values in [1, 2) lies in [1, 4): normalised by a
    // select on its top bit, not by a shift whose count waits for that bit.
    const UInt128 product = UInt128::Multiply(a.significand, b.significand);
    const std::uint64_t high = product.High(), low = product.Low();
    const bool twoOrMore = (high >> 63) != 0;
    const Wide x = twoOrMore ? Wide{high, low} : Wide{high << 1 | low >> 63, low << 1};
    return RoundToFormatInRange(sign, e + twoOrMore, x);
}

// a and b with their top bits set, their exponents of any size.
inline ExtendedBits ExtendedSoft::MultiplySignificands(std::uint16_t sign, int exponentA,
                                                       std::uint64_t a, int exponentB,
                                                       std::uint64_t b) {
    // The product of two values in [1, 2) lies in [1, 4): shifted up one place when below 2.
    const UInt128 product = UInt128::Multiply(a, b);
    const std::uint64_t high = product.High(), low = product.Low();
    const int below2 = static_cast<int>(~high >> 63);
    const Wide x{high << below2 | ((low >> 63) & static_cast<std::uint64_t>(below2)),
                 low << below2};
    return RoundToFormatOrFault(sign, exponentA + exponentB - (ExponentBias - 1) - below2, x);
}

inline ExtendedBits ExtendedSoft::Divide(ExtendedBits a, ExtendedBits b) {
    const int ea = a.Biased(), eb = b.Biased();
    if (ea == 0 || eb == 0) [[unlikely]]
        return DivideUnnormal(a, b);
    return DivideSignificands(a.Sign() ^ b.Sign(), ea, a.significand, eb, b.significand);
}

// a and b with their top bits set, their exponents of any size.
inline ExtendedBits ExtendedSoft::DivideSignificands(std::uint16_t sign, int exponentA,
                                                     std::uint64_t a, int exponentB,
                                                     std::uint64_t b) {
    // a/b in (1/2, 2): 64 quotient bits from a x 2^64 / b when a < b, else
    // from a x 2^63 / b. The dividend's high half stays below b.
    const int below1 = a < b;
    const UInt128 dividend = UInt128::FromHalves(a >> (1 - below1), (a << 63) << below1);
    const QuotientAndRemainder q = UInt128::Divide(dividend, b);
    // The remainder against half of b gives the half unit and the sticky bit.
    const std::uint64_t rest = b - q.remainder;
    const Wide x{q.quotient, std::uint64_t{q.remainder >= rest} << 63 |
                                 std::uint64_t{q.remainder != 0 && q.remainder != rest}};
    return RoundToFormatOrFault(sign, exponentA - exponentB + ExponentBias - below1, x);
}

} // namespace trovaradici
