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
#include "MultiWord.h"

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace trovaradici {

namespace {

using U32 = std::uint32_t;
using U64 = std::uint64_t;

// Little-endian limbs; the top one is the integer part.
using Number = std::vector<U32>;
using Limbs = MultiWord<U32>;

constexpr int LimbBits = Limbs::Bits;
// Never reached: some precision decides every argument long before.
constexpr int PrecisionCap = 1 << 16;

// Beyond the exponential's range (ExpInternals.h) the result is plain.
constexpr int LimitBiased = detail::ExpOverflowFromBits.Biased();
static_assert(detail::ExpZeroFromBits.Biased() == LimitBiased);
// log2(e) at scale 17, round(2^17 / ln2), from Log2EBits' 64 bits: k's first
// estimate, within 1 of floor(|a| / ln2).
constexpr U64 Log2EAtScale17 = (Log2EBits.significand + (U64{1} << 45)) >> 46;
static_assert(Log2EAtScale17 == 189097);

thread_local int decidedAt = 0;

// 1 in `size` limbs.
Number Unit(int size) {
    Number x(static_cast<std::size_t>(size - 1));
    x.push_back(1);
    return x;
}

bool IsZero(const Number &x) {
    return Limbs::BitLength(x) == 0;
}

// x k, exact; the product must fit.
Number MultiplySmall(const Number &x, U32 k) {
    Number product = x;
    Limbs::MultiplyByWord(product, k);
    return product;
}

// floor(x y) at the common scale of x and y; the integer part must fit a limb.
Number Multiply(const Number &x, const Number &y) {
    const std::size_t n = x.size();
    Number full(2 * n);
    Limbs::Multiply(full, x, y);
    // The product has n - 1 limbs after the point too many.
    return Number(full.begin() + static_cast<std::ptrdiff_t>(n - 1),
                  full.begin() + static_cast<std::ptrdiff_t>(2 * n - 1));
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
    x[0] = static_cast<U32>(m); // every number has more than two limbs
    x[1] = static_cast<U32>(m >> LimbBits);
    Limbs::ShiftLeft(x, static_cast<std::size_t>(position));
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
    Limbs::DivideByWord(u, 3);
    for (U32 i = 0; !IsZero(u); ++i) {
        Number term = u;
        Limbs::DivideByWord(term, 2 * i + 1);
        Limbs::Add(sum, term);
        Limbs::DivideByWord(u, 9);
    }
    Limbs::Add(sum, Number(sum));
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
    const U64 estimate = to32 >= 64 ? 0 : ((m >> to32) * Log2EAtScale17) >> 49;
    auto j = static_cast<U32>(estimate);
    Number r;
    if (!negative) { // r = |a| - j L
        Number multiple = MultiplySmall(ln2, j);
        for (; Limbs::Compare(multiple, a) > 0; --j)
            Limbs::Subtract(multiple, ln2);
        r = a;
        Limbs::Subtract(r, multiple);
    } else { // r = j L - |a|
        ++j;
        Number multiple = MultiplySmall(ln2, j);
        for (; Limbs::Compare(multiple, a) < 0; ++j)
            Limbs::Add(multiple, ln2);
        r = multiple;
        Limbs::Subtract(r, a);
    }
    int steps = 0; // r < L
    for (; Limbs::Compare(r, ln2) >= 0; ++steps)
        Limbs::Subtract(r, ln2);
    const int k = negative ? -static_cast<int>(j) + steps : static_cast<int>(j) + steps;
    r.erase(r.begin()); // floored to scale p

    // x = r 2^-s, its exponential from the series, squared s times.
    int s = 1;
    while ((s + 1) * (s + 1) <= p)
        ++s;
    Number x = std::move(r);
    Limbs::ShiftRight(x, static_cast<std::size_t>(s));
    Number y = Unit(size), term = Unit(size);
    U32 n = 1;
    for (;; ++n) {
        term = Multiply(term, x);
        Limbs::DivideByWord(term, n);
        if (IsZero(term))
            break;
        Limbs::Add(y, term);
    }
    for (int i = 0; i < s; ++i)
        y = Multiply(y, y);
    return {std::move(y), k, s + 2 + static_cast<int>(std::bit_width(2 * n + 6))};
}

// y 2^(k - scale) rounded to the format (infinity past the largest value):
// its leading 64 bits and the 64 below them, the rest folded into their last.
// y at least 1/2 at a scale of 128 bits or more: 128 bits from its leading one
// down are there.
ExtendedBits RoundToFormatScaled(const Number &y, int scale, int k) {
    const int top = static_cast<int>(Limbs::BitLength(y)) - 1;
    const int biased = top - scale + k + ExponentBias; // of the value's leading bit
    const int last = top - (SignificandBits - 1);      // the significand's last place
    const int below = last - 64;
    const WideSignificand x{Limbs::BitsFrom(y, last).Low(),
                            Limbs::BitsFrom(y, below).Low() |
                                U64{Limbs::AnyBitBelow(y, static_cast<std::size_t>(below))}};
    return RoundToFormat(0, biased, x);
}

} // namespace

namespace detail {

int ExpSlowPathPrecision() noexcept {
    return decidedAt;
}

ExtendedBits SlowExp(ExtendedBits a, int firstPrecision) {
    decidedAt = 0;
    if (a.InfinityOrNan()) { // infinities, and NaNs made quiet
        if ((a.significand << 1) != 0)
            return {a.signAndExponent, a.significand | U64{1} << 62};
        return a.Negative() ? ExtendedBits{} : InfinityBits;
    }
    if (a.significand == 0)
        return OneBits;
    // Subnormals and unnormals as their values: |a| = m 2^exponent.
    const auto [sign, biased, m] = a.Unpack();
    const bool negative = sign != 0;
    if (biased > LimitBiased ||
        (biased == LimitBiased &&
         m >= (negative ? ExpZeroFromBits : ExpOverflowFromBits).significand))
        return negative ? ExtendedBits{} : InfinityBits;

    const int exponent = biased - LastPlaceBias;
    for (int p = firstPrecision; p <= PrecisionCap; p *= 2) {
        const Approximation e = Approximate(negative, m, exponent, p);
        const Number bound = Place(1, e.errorBits, static_cast<int>(e.y.size()));
        Number low = e.y, high = e.y;
        Limbs::Subtract(low, bound);
        Limbs::Add(high, bound);
        const ExtendedBits result = RoundToFormatScaled(low, p, e.k);
        if (RoundToFormatScaled(high, p, e.k) == result) {
            decidedAt = p;
            return result;
        }
    }
    throw std::logic_error("exp: rounding undecided at the slow path's precision cap");
}

} // namespace detail

} // namespace trovaradici
