// exp(a) correctly rounded to the x87 format for every argument, in integers
// of 32 bits with 64-bit products only: the answer where the fast path
// (CorrectlyRoundedExp.cpp) cannot prove the rounding. Ziv's strategy: exp(a)
// at a working precision p with a proven error bound, rounded at both ends of
// the bound; p doubles until both ends round alike. exp of a nonzero rational
// is irrational, so some p decides every argument.
//
// Numbers are fixed point, nonnegative, in 32-bit limbs: at scale p (p a
// multiple of 32) an integer limb and p/32 limbs after the point. A unit is
// 2^-p; "floor" marks a step whose error lies in [0, 1) units, below.
//
//   a = k ln2 + r, k = floor(a / ln2), 0 <= r < ln2;  x = r 2^-s;
//   exp(a) = 2^k exp(x)^(2^s), exp(x) by its Taylor series.
//
// Error bound, in units of 2^-p, step by step:
//  ln2 L at scale p + 32, below ln2 by less than 2^16 of its units (ComputeLn2).
//  r   = a - k L at scale p + 32, exact from |a| there (exact, or floored
//      when its last bits lie lower: 2^-32 units) and L (|k| <= 16447 < 2^14.01,
//      |k| (ln2 - L) < 2^30.01 units of 2^-(p+32), 0.26 units), then floored
//      to scale p: |r - r*| < 1.27 with r* = a - k ln2 exactly.
//  x   = floor(r 2^-s): |2^s x - r*| < 2^s + 1.27, below 2^-11.5 (s >= 11
//      from p = 128 on).
//  T   = sum of t_n = floor(floor(t_(n-1) x) / n), t_0 = 1, up to the first
//      t_N = 0: each term within e_n <= e_(n-1) x + 2 < 2.0007 below x^n/n!,
//      the tail from n = N below t_N's bound over 1 - x: exp(x) - T in
//      [0, 2.0007 N + 0.0007] <= D = 2N + 3 (N <= p/s + 1 <= 257).
//  y   = T squared s times, each square floored: the relative deficit
//      d_(i+1) <= 2 d_i + 2^-p (every value at least 1), so exp(2^s x) - y is
//      relatively in [0, 2^s (D + 1)) units.
//  exp(2^s x) = exp(r*) exp(e), |e| < 2^s + 1.27 units: relatively
//      2^s + 1.28 more, 2^s (D + 3) in all; absolutely (exp(r*) < 2.0001)
//      below 2^(s+2) (D + 3) = 2^(s+2) (2N + 6): the bound, rounded up to a
//      power of two.
// Below p = 2^16 the bound stays under 2^(s+12) units with s = floor(sqrt(p)),
// far below the rounding position (2^(p-63) units of y in [1, 2)).

#include "ExpInternals.h"
#include "ExtendedFormat.h"
#include "FormatRounding.h"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace trovaradici {

namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

// Little-endian limbs; the top one is the integer part.
using Number = std::vector<U32>;

constexpr int LimbBits = 32;
// Never reached: some precision decides every argument long before.
constexpr int PrecisionCap = 1 << 16;

// Beyond these |a| the result is plain: exp(11357) is past the largest value
// (overflowing from 11356.5234 = 16384 ln2), exp(-11400) below half the least
// subnormal (from -11399.4985 = -16446 ln2). As significands of biased
// exponent 0x400C, whose unit is 2^-50.
constexpr U64 OverflowFrom = U64{11357} << 50;
constexpr U64 ZeroFrom = U64{11400} << 50;
// round(2^17 / ln2), from log2(e)'s 64 bits: k's first estimate, within 1 of
// floor(|a| / ln2).
constexpr U64 InverseLn2 = (Log2EBits.significand + (U64{1} << 45)) >> 46;
static_assert(InverseLn2 == 189097);

thread_local int decidedAt = 0;

// 1 in `size` limbs.
Number Unit(int size) {
    Number x(static_cast<std::size_t>(size - 1));
    x.push_back(1);
    return x;
}

bool IsZero(const Number &x) {
    for (const U32 limb : x)
        if (limb != 0)
            return false;
    return true;
}

std::strong_ordering Compare(const Number &x, const Number &y) {
    for (std::size_t i = x.size(); i-- > 0;)
        if (x[i] != y[i])
            return x[i] <=> y[i];
    return std::strong_ordering::equal;
}

// x += y; the sum must fit.
void Add(Number &x, const Number &y) {
    U64 carry = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        carry += U64{x[i]} + y[i];
        x[i] = static_cast<U32>(carry);
        carry >>= LimbBits;
    }
}

// x -= y, for x >= y.
void Subtract(Number &x, const Number &y) {
    U32 borrow = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const U64 difference = U64{x[i]} - y[i] - borrow;
        x[i] = static_cast<U32>(difference);
        borrow = static_cast<U32>(difference >> 63);
    }
}

// x k, exact; the product must fit.
Number MultiplySmall(const Number &x, U32 k) {
    Number product(x.size());
    U64 carry = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        carry += U64{x[i]} * k;
        product[i] = static_cast<U32>(carry);
        carry >>= LimbBits;
    }
    return product;
}

// floor(x y) at the common scale of x and y; the integer part must fit a limb.
Number Multiply(const Number &x, const Number &y) {
    const std::size_t n = x.size();
    Number full(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        if (x[i] == 0)
            continue;
        U64 carry = 0;
        for (std::size_t j = 0; j < n; ++j) {
            carry += U64{x[i]} * y[j] + full[i + j];
            full[i + j] = static_cast<U32>(carry);
            carry >>= LimbBits;
        }
        full[i + n] = static_cast<U32>(carry);
    }
    // The product has n - 1 limbs after the point too many.
    return Number(full.begin() + static_cast<std::ptrdiff_t>(n - 1),
                  full.begin() + static_cast<std::ptrdiff_t>(2 * n - 1));
}

// x = floor(x / d).
void DivideSmall(Number &x, U32 d) {
    U64 remainder = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        const U64 current = remainder << LimbBits | x[i];
        x[i] = static_cast<U32>(current / d);
        remainder = current % d;
    }
}

// x = floor(x 2^-bits).
void ShiftRight(Number &x, int bits) {
    const auto limbs = static_cast<std::size_t>(bits / LimbBits);
    const int shift = bits % LimbBits;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const U64 low = i + limbs < x.size() ? x[i + limbs] : 0;
        const U64 high = i + limbs + 1 < x.size() ? x[i + limbs + 1] : 0;
        x[i] = static_cast<U32>((high << LimbBits | low) >> shift);
    }
}

// The integer bits of x from `position` up, the lowest 64 of them (zero
// beyond x's top).
U64 BitsFrom(const Number &x, int position) {
    const auto limb = static_cast<std::size_t>(position / LimbBits);
    const int shift = position % LimbBits;
    const auto at = [&](std::size_t i) -> U64 { return i < x.size() ? x[i] : 0; };
    const U64 low = at(limb) | at(limb + 1) << LimbBits;
    return shift == 0 ? low : low >> shift | at(limb + 2) << (2 * LimbBits - shift);
}

bool AnyBitBelow(const Number &x, int position) {
    const auto limb = static_cast<std::size_t>(position / LimbBits);
    for (std::size_t i = 0; i < limb && i < x.size(); ++i)
        if (x[i] != 0)
            return true;
    return limb < x.size() && (x[limb] & ((U32{1} << (position % LimbBits)) - 1)) != 0;
}

int BitLength(const Number &x) {
    for (std::size_t i = x.size(); i-- > 0;)
        if (x[i] != 0)
            return static_cast<int>(i) * LimbBits + std::bit_width(x[i]);
    return 0;
}

// m 2^position in units of a number of `size` limbs, floored.
Number Place(U64 m, int position, int size) {
    Number x(static_cast<std::size_t>(size));
    if (position <= -64)
        return x;
    if (position < 0) {
        m >>= -position;
        position = 0;
    }
    const auto limb = static_cast<std::size_t>(position / LimbBits);
    const int shift = position % LimbBits;
    const U64 low = m << shift;
    const U64 high = shift == 0 ? 0 : m >> (64 - shift);
    const U64 parts[] = {low & 0xFFFFFFFF, low >> LimbBits, high};
    for (std::size_t i = 0; i < 3 && limb + i < x.size(); ++i)
        x[limb + i] = static_cast<U32>(parts[i]);
    return x;
}

// ln2 = 2 atanh(1/3) = 2 sum 1/((2i + 1) 3^(2i + 1)), i >= 0, at the scale of
// `size` limbs, below ln2 by less than 2^16 units. u_i = floor(2^scale /
// 3^(2i + 1)) exactly (floor(floor(v/m)/n) = floor(v/(mn))), each term
// floor(u_i / (2i + 1)) within 1 unit below; at the first u_i = 0, 3^(2i + 1)
// exceeds 2^scale and the tail is below 9/8 units. With N <= scale/log2(9) + 1
// terms (below 2^14.4 up to PrecisionCap) the double of the sum lies within
// 2N + 2.25 units below ln2.
Number ComputeLn2(int size) {
    Number u = Unit(size), sum(static_cast<std::size_t>(size));
    DivideSmall(u, 3);
    for (U32 i = 0; !IsZero(u); ++i) {
        Number term = u;
        DivideSmall(term, 2 * i + 1);
        Add(sum, term);
        DivideSmall(u, 9);
    }
    Add(sum, Number(sum));
    return sum;
}

// The widest ln2 this thread computed, cut to `size` limbs: one more unit
// below, still within 2^16.
Number Ln2(int size) {
    thread_local Number widest;
    if (widest.size() < static_cast<std::size_t>(size))
        widest = ComputeLn2(size);
    return Number(widest.end() - size, widest.end());
}

// exp(a) = y 2^(k - p) within 2^errorBits units of y, y in [1, 2) at scale p.
struct Approximation {
    Number y;
    int k, errorBits;
};

// For |a| = m 2^exponent below 11400, m nonzero.
Approximation Approximate(bool negative, U64 m, int exponent, int p) {
    const int size = p / LimbBits + 1;
    const int wide = size + 1; // scale p + 32
    const Number a = Place(m, exponent + p + LimbBits, wide);
    const Number ln2 = Ln2(wide);

    // k from |a| at scale 32 (below 2^46) over ln2, then corrected until
    // 0 <= r < L.
    const int to32 = -(exponent + 32); // at least 18 for |a| < 2^14
    const U64 estimate = to32 >= 64 ? 0 : ((m >> to32) * InverseLn2) >> 49;
    auto j = static_cast<U32>(estimate);
    Number r;
    if (!negative) { // r = |a| - j L
        Number multiple = MultiplySmall(ln2, j);
        for (; Compare(multiple, a) > 0; --j)
            Subtract(multiple, ln2);
        r = a;
        Subtract(r, multiple);
    } else { // r = j L - |a|
        ++j;
        Number multiple = MultiplySmall(ln2, j);
        for (; Compare(multiple, a) < 0; ++j)
            Add(multiple, ln2);
        r = multiple;
        Subtract(r, a);
    }
    int steps = 0; // r < L
    for (; Compare(r, ln2) >= 0; ++steps)
        Subtract(r, ln2);
    const int k = negative ? -static_cast<int>(j) + steps : static_cast<int>(j) + steps;
    r.erase(r.begin()); // floored to scale p

    // x = r 2^-s, its exponential from the series, squared s times.
    int s = 1;
    while ((s + 1) * (s + 1) <= p)
        ++s;
    Number x = std::move(r);
    ShiftRight(x, s);
    Number y = Unit(size), term = Unit(size);
    U32 n = 1;
    for (;; ++n) {
        term = Multiply(term, x);
        DivideSmall(term, n);
        if (IsZero(term))
            break;
        Add(y, term);
    }
    for (int i = 0; i < s; ++i)
        y = Multiply(y, y);
    return {std::move(y), k, s + 2 + static_cast<int>(std::bit_width(2 * n + 6))};
}

// y 2^(k - scale) rounded to nearest in the format, ties to even (infinity
// past the largest value). y at least 1/2.
ExtendedBits Round(const Number &y, int scale, int k) {
    const int top = BitLength(y) - 1;
    const int biased = top - scale + k + ExponentBias; // of the value's leading bit
    const int dropped = top - 63 + SubnormalShift(biased);
    const U64 kept = BitsFrom(y, dropped);
    const bool half = ((BitsFrom(y, dropped - 1) & 1) != 0);
    return PackRounded(0, biased, kept, half && ((kept & 1) != 0 || AnyBitBelow(y, dropped - 1)));
}

} // namespace

namespace detail {

int ExpSlowPathPrecision() noexcept {
    return decidedAt;
}

ExtendedBits SlowExp(ExtendedBits a, int firstPrecision) {
    const bool negative = (a.signAndExponent & SignMask) != 0;
    int biased = a.signAndExponent & ExponentMask;
    U64 m = a.significand;
    decidedAt = 0;
    if (biased == ExponentMask) { // infinities, and NaNs made quiet
        if ((m << 1) != 0)
            return {a.signAndExponent, m | U64{1} << 62};
        return negative ? ExtendedBits{} : InfinityBits;
    }
    if (m == 0)
        return OneBits;
    // An unnormal's value as a normal or subnormal number.
    const int shift = std::min(std::countl_zero(m), biased > 0 ? biased - 1 : 0);
    m <<= shift;
    biased -= shift;
    if (biased > 0x400C || (biased == 0x400C && m >= (negative ? ZeroFrom : OverflowFrom)))
        return negative ? ExtendedBits{} : InfinityBits;

    const int exponent = (biased == 0 ? 1 : biased) - ExponentBias - 63; // |a| = m 2^exponent
    for (int p = firstPrecision; p <= PrecisionCap; p *= 2) {
        const Approximation e = Approximate(negative, m, exponent, p);
        const Number bound = Place(1, e.errorBits, static_cast<int>(e.y.size()));
        Number low = e.y, high = e.y;
        Subtract(low, bound);
        Add(high, bound);
        const ExtendedBits result = Round(low, p, e.k);
        if (Round(high, p, e.k) == result) {
            decidedAt = p;
            return result;
        }
    }
    throw std::logic_error("exp: rounding undecided at the slow path's precision cap");
}

} // namespace detail

} // namespace trovaradici
