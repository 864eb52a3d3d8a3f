// The arithmetic against values that MPFR rounds: the constants, the
// format's limits, the rounding of each operation and the exponential.
#include "Extended.h"
#include "ExtendedFields.h"
#include "ExtendedTesting.h"
#include "FaultMatchers.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <optional>

using namespace trovaradici;

namespace {

TEST(Extended, ConstantsHaveTheirBitPatterns) {
    const struct {
        const char *name;
        Extended value;
        ExtendedBits bits;
    } cases[] = {
        {"Step", Step, {0x3FF1, 0xD1B71758E219652C}},
        {"Tolerance", Tolerance, {0x3FC9, 0xE69594BEC44DE15B}},
        {"DisplayScale", DisplayScale, {0x4034, 0x8E1BC9BF04000000}},
        {"DifferenceFactor", DifferenceFactor, {0x400B, 0x9C40000000000000}},
    };
    for (const auto &c : cases) {
        const ExtendedBits bits = c.value.Bits();
        EXPECT_EQ(bits.signAndExponent, c.bits.signAndExponent) << c.name;
        EXPECT_EQ(bits.significand, c.bits.significand) << c.name;
    }
    // The patterns are the nearest values to the decimals they stand for
    // (the compiler's literal conversion is correctly rounded).
    EXPECT_EQ(Step, 1e-4_x);
    EXPECT_EQ(Tolerance, 1e-16_x);
    EXPECT_EQ(DisplayScale, X(1e16L));
}

TEST(Extended, LimitsAreTheFormats) {
    // The values of the bit patterns, as literals that binary128 also holds exactly.
    EXPECT_EQ(Max, 0xf.fffffffffffffffp+16380_x); // (2 - 2^-63) x 2^16383
    EXPECT_EQ(FormatLimits<Extended>::LeastNormal, 0x1p-16382_x);
    EXPECT_EQ(Min, 0x1p-16445_x);
    // Max is the last finite value: half its last place above it is a tie that
    // rounds to even, up past it (its significand is odd); a quarter rounds back.
    EXPECT_EQ(FaultOf([] { Max + 0x1p16319_x; }), Fault::Overflow);
    EXPECT_EQ(Max + 0x1p16318_x, Max);
}

TEST(Extended, RoundsEachOperationToNearestEven) {
    const Extended one(1);
    const Extended halfUlp = X(0x1p-64L); // half a unit in the last place of 1
    EXPECT_EQ(one + halfUlp, one);        // tie to even (down)
    EXPECT_EQ(0x1.0000000000000002p0_x + halfUlp, 0x1.0000000000000004p0_x); // tie to even (up)
    EXPECT_EQ(one / Extended(3), Extended::FromBits(0x3FFD, 0xAAAAAAAAAAAAAAAB));
    // No double rounding through 53 bits: 1 + 2^-60 survives.
    EXPECT_EQ(one + X(0x1p-60L), 0x1.000000000000001p0_x);
    // Subnormal results are rounded once, at their own last place.
    EXPECT_EQ(Min * X(1.5L), Extended::FromBits(0x0000, 2)); // 1.5 ulp ties up to even
    EXPECT_EQ(Min * X(2.5L), Extended::FromBits(0x0000, 2)); // 2.5 ulp ties down to even
    EXPECT_EQ(Min / Extended(2), Extended());                // half the least: to even 0
    EXPECT_EQ(0x1p-16382_x - Min, Extended::FromBits(0x0000, 0x7FFFFFFFFFFFFFFF));
}

TEST(Extended, ExponentialOverflowsByTheRoundedPowerOfTwo) {
    const struct {
        Extended a;
        std::optional<Fault> fault;
    } cases[] = {
        {11356.17_x, std::nullopt},
        {11356.176_x, std::nullopt},    // a*log2(e) = 16383.4989 rounds to 16383
        {11356.177_x, Fault::Overflow}, // a*log2(e) = 16383.5004 rounds to 16384
        {11356.18_x, Fault::Overflow},
        {X(11356.5L), Fault::Overflow}, // still representable, but past the rule
        {X(11357.0L), Fault::Overflow},
        {Max, Fault::Overflow},
        {X(-11390.0L), std::nullopt}, // subnormal
        {-Max, std::nullopt},         // 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(FaultOf([&] { Exp(c.a); }), c.fault) << testing::PrintToString(c.a);
}

TEST(Extended, ExponentialIsCorrectlyRounded) {
    // Nearest values of the true exponential; glibc's expl is one unit off on
    // the last three.
    const struct {
        Extended a, exp;
    } cases[] = {
        {Extended(), Extended(1)},
        {Extended(1), 0xa.df85458a2bb4a9bp-2_x},
        {Extended(10), 0xa.c14ee7ca82afcf8p+11_x},
        {Extended(-1), 0xb.c5ab1b16779be35p-5_x},
        {X(-19.96875L), 0x9.22338612f4a2629p-32_x},
        {X(-19.78125L), 0xb.0468ba6b865373bp-32_x},
        // Subnormal results, rounded at the least subnormal: exp(-11380) is
        // 146917873.99 of them, exp(-11391) 2453.78, exp(-11399) 0.82, exp(-11400) 0.30.
        {Extended(-11380), Extended::FromBits(0x0000, 146917874)},
        {Extended(-11391), Extended::FromBits(0x0000, 2454)},
        {Extended(-11399), Extended::FromBits(0x0000, 1)},
        {Extended(-11400), Extended()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Exp(c.a), c.exp) << testing::PrintToString(c.a);
    EXPECT_EQ(Exp(-Max), Extended());
    EXPECT_GT(Exp(11356.17_x), 8.3e4931_x); // 0.70 of the largest value
}

} // namespace
