// Decimal to the format and back, in integers only, the same bits on every
// machine and with every backend.
//
// Both directions first approximate the value times a power of ten in 128-bit
// integers, with a one-sided error bound; where the bound leaves the rounding
// open (the value lies within the bound of a halfway point: exact ties, and
// rarely values very close to one), an exact comparison of the value with that
// halfway point, both written as integer x 5^i x 2^j, decides.
#include "ExtendedDecimal.h"

#include "BigInteger.h"
#include "FormatRounding.h"
#include "MultiWord.h"

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <stdexcept>
#include <string_view>

namespace trovaradici {

namespace decimal {

namespace {

// The coarse powers 10^(Step x j) are computed once; the step between them is
// bridged by an exact 10^r, r < Step, which 128 bits hold (10^37 < 2^123).
constexpr int Step = 38;
constexpr int FirstCoarse = -132; // 38 x -132 = -5016 <= MinPower
constexpr int LastCoarse = 131;   // 38 x 131 + 37 = 5015 >= MaxPower
static_assert(Step * FirstCoarse <= MinPower && Step * LastCoarse + Step - 1 >= MaxPower);

constexpr std::array<UInt128, Step> SmallPowers = [] {
    std::array<UInt128, Step> powers{};
    powers[0] = UInt128(1);
    for (int i = 1; i < Step; ++i)
        powers[i] = powers[i - 1] * UInt128(10);
    return powers;
}();

// A 256-bit product, least significant word first.
using Words = std::array<std::uint64_t, 4>;
using Wide = MultiWord<std::uint64_t>;

Words Multiply(UInt128 a, UInt128 b) {
    Words product{};
    Wide::Multiply(product, WordsOf(a), WordsOf(b));
    return product;
}

// 128 bits of `w` from bit `position` up, zeros above the top.
UInt128 BitsFrom(const Words &w, int position) {
    return Wide::BitsFrom(w, position);
}

int BitLength(const Words &w) {
    return static_cast<int>(Wide::BitLength(w));
}

PowerOfTen TopBits(const BigInteger &n, int exponent) {
    const auto length = static_cast<std::ptrdiff_t>(n.BitLength());
    return {n.BitsFrom(length - 128), exponent + static_cast<int>(length - 128)};
}

// 10^(Step x j) rounded down to 128 bits, for j from FirstCoarse to LastCoarse.
// Each one is exact up to its one truncation (relative error below 2^-127):
// 10^k = 5^k x 2^k, and 10^-k = 2^-k / 5^k from floor(2^W / 5^k), which
// repeated floor divisions by small factors give exactly.
std::array<PowerOfTen, LastCoarse - FirstCoarse + 1> CoarsePowers() {
    std::array<PowerOfTen, LastCoarse - FirstCoarse + 1> table{};
    BigInteger five(UInt128(1)); // 5^(Step x j)
    for (int j = 0; j <= LastCoarse; ++j) {
        table[static_cast<std::size_t>(j - FirstCoarse)] = TopBits(five, Step * j);
        five.MultiplyByPowerOfFive(Step);
    }
    // 5^5016 < 2^11647: floor(2^W / 5^k) keeps at least 128 bits for every k.
    constexpr int W = 11647 + 128;
    BigInteger quotient(UInt128(1));
    quotient.ShiftLeft(W);
    for (int j = -1; j >= FirstCoarse; --j) {
        quotient.DivideByPowerOfFive(Step);
        table[static_cast<std::size_t>(j - FirstCoarse)] = TopBits(quotient, Step * j - W);
    }
    return table;
}

} // namespace

PowerOfTen ApproximatePowerOfTen(int q) {
    if (q < MinPower || q > MaxPower)
        throw std::logic_error("power of ten out of the table");
    static const auto coarse = CoarsePowers();
    const int j = q >= 0 ? q / Step : -((-q + Step - 1) / Step); // rounded down
    const int r = q - Step * j;
    const PowerOfTen &c = coarse[static_cast<std::size_t>(j - FirstCoarse)];
    if (r == 0)
        return c;
    // c x 10^r, exact in 256 bits, then cut to its top 128: a second relative
    // error below 2^-127. P >= 10^q (1 - 2^-127)^2 > 10^q (1 - 2^-126), so
    // 10^q < P (1 + 2^-125).
    const Words product = Multiply(c.significand, SmallPowers[static_cast<std::size_t>(r)]);
    const int length = BitLength(product);
    return {BitsFrom(product, length - 128), c.exponent + length - 128};
}

namespace {

// 0.d... x 10^e >= 10^4933 exceeds the largest value, 1.19e4932.
constexpr std::int64_t AboveLargest = 4933;
// 0.d... x 10^e < 10^-4951 is below half the least subnormal, 1.82e-4951.
constexpr std::int64_t BelowSmallest = -4951;
// Digits of the fast path: 38 of them are below 10^38 < 2^127.
constexpr std::size_t FastDigits = 38;

// The sign of a x 5^a5 x 2^a2 - b x 5^b5 x 2^b2, exactly: both sides divided
// by the smaller power of each prime.
std::strong_ordering CompareScaled(BigInteger a, std::int64_t a5, std::int64_t a2, BigInteger b,
                                   std::int64_t b5, std::int64_t b2) {
    if (a5 > b5)
        a.MultiplyByPowerOfFive(static_cast<std::size_t>(a5 - b5));
    else
        b.MultiplyByPowerOfFive(static_cast<std::size_t>(b5 - a5));
    if (a2 > b2)
        a.ShiftLeft(static_cast<std::size_t>(a2 - b2));
    else
        b.ShiftLeft(static_cast<std::size_t>(b2 - a2));
    return a <=> b;
}

// The value of the format with `significand` on the grid of a value whose
// leading bit is 2^leadingBit, rounded up by one unit when `up`; nothing when
// that is beyond the largest value.
std::optional<ExtendedBits> RoundToFormatIfFinite(bool negative, std::uint64_t significand,
                                                  int leadingBit, bool up) {
    const ExtendedBits bits =
        RoundToFormatDecided(SignField(negative), leadingBit + ExponentBias, significand, up);
    if (bits.InfinityOrNan())
        return std::nullopt;
    return bits;
}

// The 1 to 38 digits as an integer, below 10^38.
UInt128 Integer(std::string_view digits) {
    const auto value = [](std::string_view d) {
        std::uint64_t v = 0;
        for (const char c : d)
            v = v * 10 + static_cast<std::uint64_t>(c - '0');
        return v;
    };
    if (digits.size() <= 19)
        return UInt128(value(digits));
    const std::size_t rest = digits.size() - 19;
    return UInt128::Multiply(value(digits.substr(0, 19)), SmallPowers[rest].Low()) +
           UInt128(value(digits.substr(19)));
}

// Where the value lies against the halfway point above the cut, when it lies
// in [h, h + Slack) units and `cut` bits of h are below the grid.
enum class Side { Below, Above, Undecided };
Side SideOfHalfway(UInt128 h, int cut, std::uint64_t slack) {
    if (cut >= 130) // h + slack < 2^129 <= half of 2^cut
        return Side::Below;
    if (cut == 129) // half is 2^128, above every h; below when h <= 2^128 - slack
        return h <= -UInt128(slack) ? Side::Below : Side::Undecided;
    const UInt128 below = cut == 128 ? h : h & ((UInt128(1) << cut) - UInt128(1));
    const UInt128 half = UInt128(1) << (cut - 1);
    if (below > half)
        return Side::Above;
    if (below + UInt128(slack) <= half) // below <= 2^127: no wrap
        return Side::Below;
    return Side::Undecided;
}

} // namespace

// From log10(2) rounded down to 40 bits: an error of 8.3e-13, times 16600
// below 1.4e-8, while x log10(2) stays 2.7e-5 or more from every integer on
// that range (x = -13301 comes nearest).
int FloorLog10OfPowerOfTwo(int x) {
    constexpr std::int64_t Log10Of2 = 0x4D104D427D;
    return static_cast<int>((std::int64_t{x} * Log10Of2) >> 40); // arithmetic: rounds down
}

std::optional<ExtendedBits> NearestBits(const DecimalNumber &number, Path path, Trace *trace) {
    const bool negative = number.negative;
    const std::optional<ExtendedBits> zero = ExtendedBits::Compose(SignField(negative), 0, 0);
    std::string_view digits = number.digits;
    const std::size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos || number.exponent < BelowSmallest)
        return zero;
    // Leading zeros (not written by the grammar) only move the exponent down.
    const std::size_t leading = digits.find_first_not_of('0');
    const std::int64_t exponent = number.exponent - static_cast<std::int64_t>(leading);
    digits = digits.substr(leading, last + 1 - leading);
    if (exponent < BelowSmallest)
        return zero;
    if (exponent > AboveLargest)
        return std::nullopt;

    // V = D x 10^q with D the first 38 digits (the rest, if any, is not all
    // zeros and adds less than 1 to D >= 10^37: a relative 10^-37 < 2^-122.9).
    const std::size_t fast = std::min(digits.size(), FastDigits);
    const int q = static_cast<int>(exponent) - static_cast<int>(fast);
    const UInt128 d = Integer(digits.substr(0, fast));
    const int shift = CountLeadingZeros(d); // D' = D x 2^shift in [2^127, 2^128)
    const PowerOfTen p = ApproximatePowerOfTen(q);
    // H = floor(D' x P / 2^128) in [2^126, 2^128), V ~ H x 2^e. With P and D
    // from below (relative 2^-125 and 10^-37 < 2^-122.9), V / 2^e lies in
    // [H, (H + 1)(1 + 2^-122.58)) within [H, H + 44): never below H, and less
    // than Slack above.
    constexpr std::uint64_t Slack = 64;
    const UInt128 h = BitsFrom(Multiply(d << shift, p.significand), 128);
    const int e = p.exponent + 128 - shift;
    const int leadingBit = 127 - CountLeadingZeros(h) + e;
    const int lastPlace =
        leadingBit - (SignificandBits - 1) + SubnormalShift(leadingBit + ExponentBias);
    const int cut = lastPlace - e; // 63 or 64 for normal results, more for subnormal ones
    const std::uint64_t significand = cut >= 128 ? 0 : (h >> cut).Low();

    const Side side = path == Path::Exact ? Side::Undecided : SideOfHalfway(h, cut, Slack);
    if (side != Side::Undecided)
        return RoundToFormatIfFinite(negative, significand, leadingBit, side == Side::Above);

    // Exact: V against the halfway point (2 x significand + 1) x 2^(lastPlace - 1),
    // V with its digits cut after as many as that point may have and a
    // sticky 1 in their place.
    if (trace != nullptr)
        trace->exact = true;
    const std::size_t kept = std::min(digits.size(), HalfwayDigits(lastPlace));
    BigInteger all = BigInteger::FromDecimal(digits.substr(0, kept));
    std::int64_t power = exponent - static_cast<std::int64_t>(kept); // V = all x 10^power
    if (kept < digits.size()) {
        all.MultiplySmall(10);
        all.AddSmall(1);
        --power;
    }
    const BigInteger halfway(UInt128(significand) << 1 | UInt128(1));
    const std::strong_ordering order =
        CompareScaled(std::move(all), power, power, halfway, 0, lastPlace - 1);
    const bool up = order > 0 || (order == 0 && (significand & 1) != 0); // ties to even
    return RoundToFormatIfFinite(negative, significand, leadingBit, up);
}

namespace {

// v / divisor, the remainder returned, on v's four 32-bit words.
std::uint32_t DivideSmall(UInt128 &v, std::uint32_t divisor) {
    const auto half = [](std::uint64_t word, int shift) {
        return static_cast<std::uint32_t>(word >> shift);
    };
    std::array<std::uint32_t, 4> words{half(v.Low(), 0), half(v.Low(), 32), half(v.High(), 0),
                                       half(v.High(), 32)};
    const std::uint32_t remainder = MultiWord<std::uint32_t>::DivideByWord(words, divisor);
    v = UInt128::FromHalves(std::uint64_t{words[3]} << 32 | words[2],
                            std::uint64_t{words[1]} << 32 | words[0]);
    return remainder;
}

std::string DecimalDigits(UInt128 v) {
    std::string digits;
    while (v != UInt128(0)) {
        std::uint32_t group = DivideSmall(v, 1000000000);
        for (int i = 0; i < 9 && (group != 0 || v != UInt128(0)); ++i) {
            digits += static_cast<char>('0' + group % 10);
            group /= 10;
        }
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

} // namespace

DecimalNumber RoundBitsToDecimal(ExtendedBits value, int significantDigits, Path path,
                                 Trace *trace) {
    if (significantDigits < 1 || significantDigits > 36)
        throw std::logic_error("decimal rounding to an unsupported number of digits");
    if (value.significand == 0)
        return {value.Negative(), "", 0};
    // V = m x 2^b with m in [2^63, 2^64).
    const UnpackedBits unpacked = value.Unpack();
    const bool negative = unpacked.sign != 0;
    const std::uint64_t m = unpacked.significand;
    const int b = unpacked.biased - LastPlaceBias;
    const int n = significantDigits;
    const UInt128 limit = SmallPowers[static_cast<std::size_t>(n)]; // 10^n
    // 10^(E-1) <= V < 10^E for E = this or the next.
    int decimalExponent = FloorLog10OfPowerOfTwo(b + (SignificandBits - 1)) + 1;
    for (;;) {
        // X = V x 10^s with s = n - E, in [10^(n-1), 10^(n+1)) below 2^123.
        const int s = n - decimalExponent;
        const PowerOfTen p = ApproximatePowerOfTen(s);
        // m x P exactly (192 bits) is Xa x 2^f, with X = Xa (1 + d), d < 2^-125:
        // X lies in [Xa, Xa + (floor(Xa) + 1) x 2^-125).
        const Words product = Multiply(UInt128(m), p.significand);
        const int f = -(b + p.exponent); // 68 to 191 bits below the point
        const UInt128 integer = BitsFrom(product, f);
        if (integer >= limit) { // E was one too small
            ++decimalExponent;
            continue;
        }
        const std::uint64_t fraction = BitsFrom(product, f - 64).Low();    // from below by < 2^-64
        const UInt128 bound = ((integer + UInt128(1)) >> 61) + UInt128(1); // in 2^-64 units
        constexpr std::uint64_t Half = std::uint64_t{1} << 63;
        Side side = Side::Undecided;
        if (path == Path::Fastest) {
            if (fraction > Half)
                side = Side::Above;
            else if (bound.High() == 0 && bound.Low() < Half && fraction < Half - bound.Low())
                side = Side::Below;
        }
        bool up = side == Side::Above;
        if (side == Side::Undecided) {
            // V against (2 x integer + 1) / 2 x 10^-s = that x 5^-s x 2^(-s-1).
            if (trace != nullptr)
                trace->exact = true;
            const std::strong_ordering order = CompareScaled(
                BigInteger(UInt128(m)), 0, b, BigInteger(integer << 1 | UInt128(1)), -s, -s - 1);
            up = order > 0 || (order == 0 && (integer.Low() & 1) != 0);
        }
        const UInt128 rounded = up ? integer + UInt128(1) : integer;
        DecimalNumber result{negative, "", decimalExponent};
        if (rounded == limit) { // 10^n: one digit more, so 1 x 10^E
            result.digits = "1";
            ++result.exponent;
        } else {
            result.digits = DecimalDigits(rounded);
            result.digits.erase(result.digits.find_last_not_of('0') + 1);
        }
        return result;
    }
}

} // namespace decimal

std::optional<ExtendedBits> NearestBits(const DecimalNumber &number) {
    return decimal::NearestBits(number, decimal::Path::Fastest);
}

DecimalNumber RoundBitsToDecimal(ExtendedBits value, int significantDigits) {
    return decimal::RoundBitsToDecimal(value, significantDigits, decimal::Path::Fastest);
}

} // namespace trovaradici
