// exp(a) correctly rounded to the x87 format, in 64- and 128-bit integer
// arithmetic only (Int128.h), so that every machine gives the same bits; the
// slow path (ExpSlowPath.cpp, multi-word integers) only where the fast path
// cannot prove the rounding (Ziv's strategy).
//
// Fast path, for the arguments that the explicit cases below leave:
//   N = round(a 4096/ln 2), N = 4096 k + 64 j1 + j2, r = a - N ln2/4096,
//   exp(a) = 2^k 2^(j1/64) 2^(j2/4096) exp(r),  |r| <= rho = 2^-13.52
//   (ln2/8192 = 2^-13.529, plus 2^-37 of it for N from a truncated a).
// Every quantity is a fixed-point integer: "x at scale s" is the integer
// x 2^s; "floor" marks a right shift (error in [0, 1) units).
//
// Error bound, absolute (the values near 1), step by step:
//  r   a at scale 140 is exact (every argument here has its last bit at or
//      above 2^-127); N ln2 2^128 with ln2 2^128 = high + low 2^-64 + d,
//      0 <= d < 2^-64: high and the difference taken modulo 2^128 (the parts
//      above r cancel), low floored, d dropped: |r - r*| < (1 + 2^-37) 2^-140.
//  r^2 at scale 152 from the top and bottom halves of r: the cross product
//      floored, bottom^2 dropped: error in (-2, 0] units of 2^-152; halved and
//      floored to scale 140: 1.0003 x 2^-140.
//  t = r/6 + r^2/24 + r^3/120 + r^4/720 at scale 78, as r (1/6 + r/24 +
//      r^2 (1/120 + r/720)) with r's top half (floored, 2^-76) and r^2's
//      (floored, 2^-88), constants rounded to nearest: 1/6 + r/24 at scale 65
//      within 1.5 x 2^-65, 1/120 + r/720 at scale 69 within 1.5 x 2^-69, their
//      sum at scale 65 within 2.5 x 2^-65 + 2^-94.9, t within
//      rho 2^-63.68 + 2^-76/6 + 2^-78 = 2^-76.23, |t| <= 2^-16.11.
//  r^2 t floored to scale 140: rho^2 2^-76.23 + 2^-88 |t| + 2^-140 = 2^-102.64.
//  Truncation of the series after r^6/720: rho^7/7! (1 + rho) = 2^-107.0.
//  exp(r) = 1 + r + r^2/2 + r^2 t at scale 127, floored: the sum of the above
//      and 2^-127, 2^-140: at most 2^-102.57, relatively (exp(r) >= 1 - 2^-13.5)
//      the same.
//  2^(j1/64) 2^(j2/4096): entries within 2^-128, their product's high 128 bits
//      without the low x low part (error in [0, 3) units of 2^-126): within
//      3.76 x 2^-126, relatively 2^-124.09.
//  The product of the two, the same way at scale 125: 3 x 2^-125 more.
// Total: relatively 2^-102.57 (1 + 2^-21), so on the result scaled by 2^125
// (below 2.0002 x 2^125) less than 2^23.43 units: ExpErrorBound is 2^24. The
// rounding is proven when the scaled result is farther than that from the
// midpoint at the rounding position (2^-38 of the results are not, at random).
//
// No result is ever exactly a midpoint: exp of a nonzero rational is irrational.

#include "CorrectlyRoundedExp.h"
#include "ExpInternals.h"
#include "ExtendedFormat.h"
#include "FormatRounding.h"
#include "Int128.h"

#include <bit>
#include <cstdint>

namespace trovaradici {

namespace {

using U64 = std::uint64_t;
using I64 = std::int64_t;
using U128 = UInt128;
using I128 = Int128;

thread_local U64 fallbacks = 0;

// The magnitude of a value as one number: for the format's encodings it orders
// as |a| (biased exponent first, then the significand).
constexpr U128 Magnitude(int biased, U64 significand) {
    return U128::FromHalves(static_cast<U64>(biased), significand);
}

constexpr U128 Fixed(detail::Fixed128 f) {
    return U128::FromHalves(f.high, f.low);
}

// floor(a b / 2^128) less an error in [0, 3): the low halves' product and the
// carries of the cross products are dropped. Not MultiWord.h's exact product:
// the bound above counts what is dropped, and every call saves a product.
constexpr U128 MultiplyHigh(U128 a, U128 b) {
    const U64 ah = a.High(), al = a.Low(), bh = b.High(), bl = b.Low();
    return U128::Multiply(ah, bh) + U128::Multiply(ah, bl).High() + U128::Multiply(al, bh).High();
}

// 1/n rounded to nearest at the given scale (at most 95): (2^scale + n/2) / n
// as a long division in two 32-bit steps, at compile time.
consteval I64 Reciprocal(U64 n, int scale) {
    const U64 top = U64{1} << (scale - 32); // 2^scale = top x 2^32
    const U64 rest = ((top % n) << 32) + n / 2;
    return static_cast<I64>((top / n) << 32) + static_cast<I64>(rest / n);
}

constexpr ExtendedBits OnePlusUlp{ExponentBias, IntegerBit | 1};          // 1 + 2^-63
constexpr ExtendedBits OneMinusUlp{ExponentBias - 1, 0xFFFFFFFFFFFFFFFF}; // 1 - 2^-64

// Bounds of the explicit cases (values from tests/core/ExpCaseSearch.cpp,
// "tables"; the tests check each and its neighbours against MPFR):
// 0 <= a <= log(1 + 2^-64) rounded down (2^-64 - 2^-128): exp(a) rounds to 1;
constexpr U128 UpToOne = Magnitude(ExponentBias - 65, 0xFFFFFFFFFFFFFFFF);
// up to log(1 + 3 x 2^-64) rounded down: to 1 + 2^-63;
constexpr U128 UpToOnePlusUlp = Magnitude(ExponentBias - 63, 0xBFFFFFFFFFFFFFFE);
// -2^-65 = log(1 - 2^-65) rounded toward zero <= a < 0: to 1;
constexpr U128 DownToOne = Magnitude(ExponentBias - 65, 0x8000000000000000);
// down to log(1 - 3 x 2^-65) rounded toward zero (-1.5 x 2^-64): to 1 - 2^-64;
constexpr U128 DownToOneMinusUlp = Magnitude(ExponentBias - 64, 0xC000000000000000);
// From the exponential's range on (ExpZeroFromBits): exp(a) rounds to 0.
constexpr U128 DownToZero =
    Magnitude(detail::ExpZeroFromBits.Biased(), detail::ExpZeroFromBits.significand);
// 11356.5: above it exp(a) nears the largest value (ExpOverflowFromBits);
// callers never come this far (their overflow rule stops at 11356.18), the
// slow path answers.
constexpr U128 FastPathLimit = Magnitude(ExponentBias + 13, 0xB172000000000000);

// log2(e) at scale 63, round(2^63 / ln 2), and ln 2 x 2^128 = high + low x
// 2^-64 + less than 2^-64.
constexpr U64 Log2EAtScale63 = Log2EBits.significand;
constexpr U128 Ln2High = U128::FromHalves(0xB17217F7D1CF79AB, 0xC9E3B39803F2F6AF);
constexpr U64 Ln2Low = 0x40F343267298B62D;

// The polynomial's coefficients, each at the scale its step works in.
constexpr I64 Sixth = Reciprocal(6, 65);
constexpr I64 TwentyFourth = Reciprocal(24, 67);
constexpr I64 OneHundredTwentieth = Reciprocal(120, 69);
constexpr I64 SevenHundredTwentieth = Reciprocal(720, 72);

// The fast path's evaluation, for 1.5 x 2^-64 < |a| < 11400 (biased exponent
// ExponentBias - 64 to ExponentBias + 13): exp(a) = y 2^(k - 125) within ExpErrorBound.
[[gnu::always_inline]] inline detail::ExpApproximation Approximate(bool negative, int biased,
                                                                   U64 significand) {
    // N = round(a 4096/ln 2) from a at scale 50, truncated.
    // (a = significand x 2^(biased - LastPlaceBias).)
    const int toScale50 = LastPlaceBias - 50 - biased;
    const U64 a50 = toScale50 >= 64 ? 0 : significand >> toScale50;
    const U64 n = ((U128::Multiply(a50, Log2EAtScale63) + (U128{1} << 100)) >> 101).Low();
    const I64 N = negative ? -static_cast<I64>(n) : static_cast<I64>(n);

    // r = a - N ln2/4096 at scale 140, modulo 2^128: exact but for 2^-140.
    const U128 a140 = U128{significand} << (biased - (LastPlaceBias - 140));
    const U128 r140 = (negative ? -a140 : a140) - static_cast<U128>(I128{N}) * Ln2High -
                      static_cast<U128>(I128::Multiply(N, Ln2Low) >> 64);
    const I128 r{r140};

    // exp(r) - 1 = r + r^2/2 + r^2 t.
    const I64 rTop = static_cast<I64>(r >> 64); // r at scale 76
    const U64 rBottom = r140.Low();             // the rest, at scale 140
    const I128 r2 = I128::Multiply(rTop, rTop) + (I128::Multiply(rTop, rBottom) >> 63); // 152
    const I64 r2Top = static_cast<I64>(r2 >> 64);                                       // scale 88
    const I64 low = Sixth + static_cast<I64>(I128::Multiply(rTop, TwentyFourth) >> 78);
    const I64 high =
        OneHundredTwentieth + static_cast<I64>(I128::Multiply(rTop, SevenHundredTwentieth) >> 79);
    const I64 sum = low + static_cast<I64>(I128::Multiply(r2Top, high) >> 92); // scale 65
    const I64 t = static_cast<I64>(I128::Multiply(rTop, sum) >> 63);           // scale 78
    const I128 expm1 = r + (r2 >> 13) + (I128::Multiply(r2Top, t) >> 26);      // scale 140
    const U128 expR = (U128{1} << 127) + static_cast<U128>(expm1 >> 13);       // scale 127

    // 2^(j/4096) at scale 126, times exp(r): the result over 2^k at scale 125,
    // in [2^124.9998, 2^126.0003).
    const unsigned j = static_cast<unsigned>(N) & 4095;
    const U128 power =
        MultiplyHigh(Fixed(detail::ExpCoarseTable[j >> 6]), Fixed(detail::ExpFineTable[j & 63]));
    return {MultiplyHigh(power, expR), static_cast<int>(N >> 12)};
}

[[gnu::cold, gnu::noinline]] ExtendedBits Fallback(ExtendedBits a) {
    ++fallbacks;
    return detail::SlowExp(a);
}

} // namespace

namespace detail {
std::uint64_t ExpFallbackCount() noexcept {
    return fallbacks;
}
ExpApproximation ApproximateExp(bool negative, int biased, std::uint64_t significand) noexcept {
    return Approximate(negative, biased, significand);
}
} // namespace detail

ExtendedBits CorrectlyRoundedExp(ExtendedBits a) {
    const bool negative = a.Negative();
    const auto biased = static_cast<std::uint16_t>(a.Biased());
    const U128 magnitude = Magnitude(biased, a.significand);

    // Explicit cases: zeros, subnormals and arguments so small that exp(a) is
    // 1 or its neighbour; results below half the least subnormal; arguments
    // the callers never pass.
    if (!negative) {
        if (magnitude <= UpToOne)
            return OneBits;
        if (magnitude <= UpToOnePlusUlp)
            return OnePlusUlp;
        if (magnitude >= FastPathLimit)
            return Fallback(a);
    } else {
        if (magnitude <= DownToOne)
            return OneBits;
        if (magnitude <= DownToOneMinusUlp)
            return OneMinusUlp;
        if (magnitude >= DownToZero)
            return ExtendedBits{};
    }
    const auto [y, k] = Approximate(negative, biased, a.significand);

    // y normalised to [2^126, 2^127): the result is y 2^(exponent - 126),
    // with exponent = biased - ExponentBias.
    const int lead = 127 - CountLeadingZeros(y);
    const U128 scaled = y << (126 - lead);
    const U128 bound = detail::ExpErrorBound << (126 - lead);
    const int biasedResult = k + lead - 125 + ExponentBias;

    // Rounding position: 63 bits below the leading one; among the subnormals
    // (results below 2^-16382) at 2^-16445, so further down. Below 2^-16446
    // here the exact value is above it (|a| < DownToZero): a case for the slow path.
    const int dropped = (SignificandBits - 1) + SubnormalShift(biasedResult);
    if (dropped > 127)
        return Fallback(a);
    const U128 rest = scaled & ((U128{1} << dropped) - 1);
    const U128 half = U128{1} << (dropped - 1);
    if ((rest > half ? rest - half : half - rest) <= bound)
        return Fallback(a);
    // Never exactly the midpoint (see above): above it rounds up.
    return RoundToFormatDecided(0, biasedResult, (scaled >> dropped).Low(), rest > half);
}

} // namespace trovaradici
