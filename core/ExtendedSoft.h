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
    // format, reaches 16383.5, exactly as the x87 backend.
    TROVARADICI_ALWAYS_INLINE friend ExtendedSoft Exp(ExtendedSoft a) {
        constexpr ExtendedSoft OverflowPower = FromBits(ExpOverflowPowerBits);
        // From |a| = 2^17 on the rounded product is at least 2^17 in
        // magnitude, so only a's sign decides (the product itself would
        // overflow for the largest a, where the other backends compare an
        // infinity: a = -max gives 0).
        const bool huge = a.Bits().Biased() >= ExponentBias + 17;
        if (huge ? !a.SignBit() : FromBits(Multiply(a.Bits(), Log2EBits)) >= OverflowPower)
            [[unlikely]]
            RaiseFault(Fault::Overflow);
        return FromBits(CorrectlyRoundedExp(a.Bits()));
    }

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
    // Products of subnormals (not of zeros), quotients of zeros and subnormals
    // and the faults of division.
    [[gnu::noinline]] static ExtendedBits MultiplyUnnormal(ExtendedBits a, ExtendedBits b);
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
        return a.significand != 0 || a.signAndExponent == b.signAndExponent ? a : ExtendedBits{};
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
    if (ea == 0) [[unlikely]] { // both subnormal or zero: exact, and normal once bit 63 is reached
        const std::uint64_t sum = ma + mb;
        return {static_cast<std::uint16_t>(sign | sum >> 63), sum};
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
    if (ea == eb && ma == mb) // exact cancellation: +0, rounding to nearest
        return {};
    if (ea == 0) [[unlikely]] // both subnormal or zero: exact
        return {sign, ma - mb};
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
    if (ea == 0 || eb == 0) [[unlikely]] {
        // Zero coefficients are common: their product stays inline.
        if (a.significand == 0 || b.significand == 0)
            return {sign, 0};
        return MultiplyUnnormal(a, b);
    }
    return MultiplySignificands(sign, ea, a.significand, eb, b.significand);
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
