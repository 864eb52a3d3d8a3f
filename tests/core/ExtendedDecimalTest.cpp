// The decimal conversions against MPFR and GMP: the powers of ten and the
// logarithm they start from, held to their bounds over their whole range; the
// digit cut-off against the longest halfway point; the edges of the format;
// and values rounded to 1 to 36 digits, random and exactly halfway
// (TROVARADICI_DECIMAL_CASES of them, a million by default). The random texts
// are in the command's tests.
#include "ExtendedDecimal.h"
#include "ExtendedTesting.h"
#include "MpfrDecimal.h"
#include "RandomDecimals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

using namespace trovaradici;

namespace {

constexpr ExtendedBits Zero{};
constexpr ExtendedBits NegativeZero = Zero.Negated();

std::string Describe(const std::optional<ExtendedBits> &bits) {
    return bits ? FieldsText(*bits) : "too large";
}

std::string Describe(const DecimalNumber &number) {
    const std::string &d = number.digits;
    return (number.negative ? "-0." : "0.") +
           (d.size() > 60 ? d.substr(0, 30) + "..." + d.substr(d.size() - 30) + " (" +
                                std::to_string(d.size()) + " digits)"
                          : d) +
           "e" + std::to_string(number.exponent);
}

TEST(DecimalConversion, PowersOfTenFromBelowWithinTheirBound) {
    // 10^q = P x 2^e x (1 + d), 0 <= d < 2^-125: P 2^e <= 10^q < P 2^e + P 2^(e-125),
    // checked as integers with every power moved to the side where it is whole.
    ExactInteger ten, low, high;
    for (int q = decimal::MinPower; q <= decimal::MaxPower; ++q) {
        const decimal::PowerOfTen p = decimal::ApproximatePowerOfTen(q);
        ASSERT_EQ(p.significand.High() >> 63, 1u) << q;
        const ExactInteger significand(p.significand.High(), p.significand.Low());
        mpz_ui_pow_ui(ten.get(), 10, static_cast<unsigned long>(q < 0 ? -q : q));
        // low = P 2^(e+125), high = (P 2^125 + P) 2^e; ten = 10^q 2^125, all
        // times 2^-e (or its inverse) and 10^-q where q < 0.
        mpz_mul_2exp(low.get(), significand.get(), 125);
        mpz_add(high.get(), low.get(), significand.get());
        if (q < 0) {
            mpz_mul(low.get(), low.get(), ten.get());
            mpz_mul(high.get(), high.get(), ten.get());
            mpz_set_ui(ten.get(), 1);
        }
        mpz_mul_2exp(ten.get(), ten.get(), 125);
        if (p.exponent >= 0) {
            mpz_mul_2exp(low.get(), low.get(), static_cast<mp_bitcnt_t>(p.exponent));
            mpz_mul_2exp(high.get(), high.get(), static_cast<mp_bitcnt_t>(p.exponent));
        } else {
            mpz_mul_2exp(ten.get(), ten.get(), static_cast<mp_bitcnt_t>(-p.exponent));
        }
        EXPECT_LE(mpz_cmp(low.get(), ten.get()), 0) << "10^" << q << " below its approximation";
        EXPECT_LT(mpz_cmp(ten.get(), high.get()), 0)
            << "10^" << q << " too far above its approximation";
    }
}

TEST(DecimalConversion, FloorOfLog10OfPowersOfTwo) {
    mpfr_t log2, x;
    mpfr_inits2(256, log2, x, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_ui(log2, 2, MPFR_RNDN);
    mpfr_log10(log2, log2, MPFR_RNDN);
    for (int k = -16600; k <= 16600; ++k) {
        // k log10(2) is never an integer but for k = 0, and never within
        // 2^-200 of one here: the floor of its 256-bit value is exact.
        mpfr_mul_si(x, log2, k, MPFR_RNDN);
        mpfr_floor(x, x);
        ASSERT_EQ(decimal::FloorLog10OfPowerOfTwo(k), mpfr_get_si(x, MPFR_RNDN)) << k;
    }
    mpfr_clears(log2, x, static_cast<mpfr_ptr>(nullptr));
}

// The number, the exact path alone and MPFR must all give `expected`.
void ExpectNearest(const std::string &name, const DecimalNumber &number,
                   std::optional<ExtendedBits> expected) {
    EXPECT_EQ(Describe(NearestBits(number)), Describe(expected))
        << name << ": " << Describe(number);
    EXPECT_EQ(Describe(decimal::NearestBits(number, decimal::Path::Exact)), Describe(expected))
        << name << " (exact path): " << Describe(number);
    EXPECT_EQ(Describe(MpfrNearest(number)), Describe(expected))
        << name << " (MPFR): " << Describe(number);
}

DecimalNumber Below(DecimalNumber halfway) { // one unit of the last digit less, then nines
    --halfway.digits.back();
    halfway.digits += "999";
    return halfway;
}
DecimalNumber Above(DecimalNumber halfway, std::size_t zeros = 0) { // a 1 beyond it
    halfway.digits.append(zeros, '0');
    halfway.digits += '1';
    return halfway;
}
DecimalNumber Negated(DecimalNumber number) {
    number.negative = !number.negative;
    return number;
}

TEST(DecimalConversion, HalfwayPointsFitTheirCut) {
    // The last halfway point of a binade, (2^65 - 1) x 2^(lastPlace - 1), has
    // the most digits of its binade; the cut keeps at least that many, at
    // most a few more. Binades near both ends, near 1, and a sample between.
    for (int biased = 1; biased < ExponentMask; biased += biased < 200 || biased > 32500 ? 1 : 97) {
        if (biased > 16200 && biased < 16600)
            continue;
        const ExtendedBits last{static_cast<std::uint16_t>(biased), ~std::uint64_t{0}};
        const std::size_t digits = Halfway(last).digits.size();
        const std::size_t cut = decimal::HalfwayDigits(LastPlace(last));
        ASSERT_GE(cut, digits) << biased;
        ASSERT_LE(cut, digits + 2) << biased;
    }
    for (int biased = 16200; biased <= 16600; ++biased) {
        const ExtendedBits last{static_cast<std::uint16_t>(biased), ~std::uint64_t{0}};
        ASSERT_GE(decimal::HalfwayDigits(LastPlace(last)), Halfway(last).digits.size()) << biased;
    }
}

TEST(DecimalConversion, LongestHalfwayPointAndItsCut) {
    // (2^65 - 1) x 2^-16446: the least normal binade's last halfway point,
    // with the largest odd factor and the most fives of all.
    const ExtendedBits last{0x0001, ~std::uint64_t{0}};
    const DecimalNumber longest = Halfway(last);
    EXPECT_EQ(longest.digits.size(), decimal::MaxSignificantDigits);
    const ExtendedBits next{0x0002, IntegerBit};
    ExpectNearest("the longest tie, to even", longest, next);
    ExpectNearest("one digit below it", Below(longest), last);
    ExpectNearest("a 1 just past the cut", Above(longest), next);
    ExpectNearest("a 1 far past the cut", Above(longest, 30000), next);
    // Past the cut only the sticky digit is left of what follows.
    DecimalNumber below = Below(longest);
    below.digits.append(20000, '9');
    ExpectNearest("nines far past the cut", below, last);
    // Near 1 the cut keeps 65 digits: what follows only tells the side.
    const ExtendedBits one{0x3FFF, IntegerBit | 1};
    ExpectNearest("a tie near 1, a 1 past its cut", Above(Halfway(one), 50),
                  {{0x3FFF, IntegerBit | 2}});
    ExpectNearest("a tie near 1, nines past its cut", Below(Below(Halfway(one))), one);
}

TEST(DecimalConversion, EdgesOfTheFormat) {
    const ExtendedBits least{0x0000, 1};
    const ExtendedBits largestSubnormal{0x0000, IntegerBit - 1};
    const ExtendedBits leastNormal{0x0001, IntegerBit};
    const ExtendedBits largest = LargestFiniteBits;
    const ExtendedBits one{0x3FFF, IntegerBit};
    const ExtendedBits oneUp{0x3FFF, IntegerBit | 1};
    const ExtendedBits oneUp2{0x3FFF, IntegerBit | 2};
    const ExtendedBits nineteenNines{0x403E, 0x8AC7230489E7FFFF}; // below 10^19, odd
    const struct {
        const char *name;
        DecimalNumber number;
        std::optional<ExtendedBits> expected;
    } cases[] = {
        {"zero", {false, "", 5}, Zero},
        {"negative zero", {true, "000", -3}, NegativeZero},
        {"half the least subnormal: tie to zero", Halfway(Zero), Zero},
        {"negative half the least subnormal", Negated(Halfway(Zero)), NegativeZero},
        {"just below half the least subnormal", Below(Halfway(Zero)), Zero},
        {"just above half the least subnormal", Above(Halfway(Zero)), least},
        {"half a unit above the least subnormal: tie to even", Halfway(least), {{0x0000, 2}}},
        {"the largest subnormal and a half: tie to the least normal", Halfway(largestSubnormal),
         leastNormal},
        {"just below that", Below(Halfway(largestSubnormal)), largestSubnormal},
        {"the least normal, 1 past it",
         Above(Halfway(leastNormal), 200),
         {{0x0001, IntegerBit | 1}}},
        {"the largest and a half: the tie overflows", Halfway(largest), std::nullopt},
        {"just below that", Below(Halfway(largest)), largest},
        {"negative, just below", Negated(Below(Halfway(largest))), largest.Negated()},
        {"just above: too large", Above(Halfway(largest)), std::nullopt},
        {"1 and a half unit: tie to even", Halfway(one), one},
        {"1 and a half unit, just above", Above(Halfway(one), 5000), oneUp},
        {"1 and three halves: tie to even", Halfway(oneUp), oneUp2},
        {"the halfway point below 10^19 - 1",
         Halfway(nineteenNines),
         {{0x403E, 0x8AC7230489E80000}}},
        {"leading zeros move the exponent", {false, "0001", 2}, {{0x3FF8, 0xA3D70A3D70A3D70A}}},
        {"10^4932", {false, "1", 4933}, {{0x7FFE, 0xD72CB2A95C7EF6CD}}},
        {"10^-4950", {false, "1", -4949}, {{0x0000, 0x0000000000000003}}},
    };
    for (const auto &c : cases)
        ExpectNearest(c.name, c.number, c.expected);
}

TEST(DecimalConversion, ExponentsBeyondTheGrammar) {
    constexpr std::int64_t Most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t Least = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(NearestBits({false, "1", Most}), std::nullopt);
    EXPECT_EQ(NearestBits({true, "1", Least}), NegativeZero);
    EXPECT_EQ(NearestBits({false, "00001", Least + 2}), Zero);
    EXPECT_EQ(NearestBits({false, "", Most}), Zero);
    EXPECT_EQ(NearestBits({false, "1", 4934}), std::nullopt);
    EXPECT_EQ(NearestBits({false, "9", -4952}), Zero);
}

// Values exactly halfway between two n-digit decimals: odd x 2^-k has k
// digits after the point, the last a 5, so rounding it to one digit fewer
// than it has is a tie; and odd x 5^j x 2^-k for the same with fewer digits.
std::optional<std::pair<ExtendedBits, int>> Tie(DecimalDraw &draw) {
    const int k = static_cast<int>(draw.Between(1, 120));
    std::uint64_t odd = (draw.Bits() >> draw.Between(0, 63)) | 1;
    for (std::int64_t j = draw.OneIn(3) ? draw.Between(1, 20) : 0; j > 0; --j)
        if (odd <= ~std::uint64_t{0} / 5)
            odd *= 5;
    const ExactInteger m(odd);
    const DecimalNumber exact = ExactDecimal(false, m.get(), -k);
    const auto digits = static_cast<int>(exact.digits.size());
    if (digits < 2 || digits > 37)
        return std::nullopt;
    return std::pair{FormatEncoding::Normalized(false, odd, -k), digits - 1};
}

TEST(DecimalConversion, RoundedToDigitsAsMpfr) {
    DecimalDraw draw(20261218);
    std::uint64_t cases = 0, ties = 0, exact = 0, differences = 0;
    for (std::uint64_t i = 0, n = DecimalCases(); i < n; ++i) {
        ExtendedBits x = draw.Value();
        int digits = draw.OneIn(2) ? 18 : static_cast<int>(draw.Between(1, 36));
        if (i % 4 == 0) {
            if (const auto tie = Tie(draw)) {
                std::tie(x, digits) = *tie;
                ++ties;
            }
        }
        if (draw.OneIn(2))
            x = x.Negated();
        const DecimalNumber expected = MpfrRoundToDecimal(x, digits);
        decimal::Trace trace;
        const DecimalNumber result =
            decimal::RoundBitsToDecimal(x, digits, decimal::Path::Fastest, &trace);
        ++cases;
        exact += trace.exact;
        bool same = result == expected && RoundBitsToDecimal(x, digits) == expected;
        if (i % 16 == 0)
            same = same && decimal::RoundBitsToDecimal(x, digits, decimal::Path::Exact) == expected;
        if (!same && ++differences <= 10)
            ADD_FAILURE() << Describe(x) << " to " << digits << " digits: " << Describe(result)
                          << ", MPFR " << Describe(expected);
    }
    std::cout << "values to digits: " << cases << " (" << ties << " exact ties), " << exact
              << " decided by the exact comparison; " << differences << " differences from MPFR\n";
    EXPECT_EQ(differences, 0u);
}

TEST(DecimalConversion, RoundedToDigitsRows) {
    const struct {
        ExtendedBits value;
        int digits;
        DecimalNumber expected;
    } cases[] = {
        {Zero, 18, {false, "", 0}},
        {NegativeZero, 18, {true, "", 0}},
        {{0x4000, 0xA000000000000000}, 1, {false, "2", 1}},           // 2.5: tie to even
        {{0x4000, 0xE000000000000000}, 1, {false, "4", 1}},           // 3.5
        {{0x3FFC, 0x8000000000000000}, 2, {false, "12", 0}},          // 0.125
        {{0xBFFD, 0xC000000000000000}, 2, {true, "38", 0}},           // -0.375
        {{0x3FFF, 0x8000000000000000}, 36, {false, "1", 1}},          // 1
        {{0x4002, 0xA000000000000000}, 1, {false, "1", 2}},           // 10
        {{0x4005, 0xC600000000000000}, 1, {false, "1", 3}},           // 99 rounds up to 100
        {{0x0000, 1}, 3, {false, "365", -4950}},                      // 3.6452e-4951
        {LargestFiniteBits, 18, {false, "118973149535723177", 4933}}, // 1.18973149535723176502e4932
        // 2^64 = 18446744073709551616: to 19 digits ...552, to 18 ...55 (not a tie)
        {{0x403F, IntegerBit}, 19, {false, "1844674407370955162", 20}},
        {{0x403F, IntegerBit}, 18, {false, "184467440737095516", 20}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Describe(RoundBitsToDecimal(c.value, c.digits)), Describe(c.expected))
            << Describe(c.value) << " to " << c.digits;
        EXPECT_EQ(Describe(MpfrRoundToDecimal(c.value, c.digits)), Describe(c.expected))
            << Describe(c.value) << " to " << c.digits << " (MPFR)";
    }
}

} // namespace
