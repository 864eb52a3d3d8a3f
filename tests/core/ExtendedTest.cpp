#include "Extended.h"
#include "FaultMatchers.h"
#include "FloatingPointUnit.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <fpu_control.h>
#include <limits>

using namespace trovaradici;

namespace {

constexpr long double Max = std::numeric_limits<long double>::max();
constexpr long double Min = std::numeric_limits<long double>::denorm_min();

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

Bits BitsOf(Extended x) {
    return {x.SignAndExponent(), x.Significand()};
}

TEST(Extended, ConstantsHaveTheirBitPatterns) {
    const struct {
        const char *name;
        Extended value;
        Bits bits;
    } cases[] = {
        {"Step", Step, {0x3FF1, 0xD1B71758E219652C}},
        {"Tolerance", Tolerance, {0x3FC9, 0xE69594BEC44DE15B}},
        {"DisplayScale", DisplayScale, {0x4034, 0x8E1BC9BF04000000}},
        {"DifferenceFactor", DifferenceFactor, {0x400B, 0x9C40000000000000}},
    };
    for (const auto &c : cases) {
        const Bits bits = BitsOf(c.value);
        EXPECT_EQ(bits.signAndExponent, c.bits.signAndExponent) << c.name;
        EXPECT_EQ(bits.significand, c.bits.significand) << c.name;
    }
    // The patterns are the nearest values to the decimals they stand for
    // (the compiler's literal conversion is correctly rounded).
    EXPECT_EQ(Step.Native(), 1e-4L);
    EXPECT_EQ(Tolerance.Native(), 1e-16L);
    EXPECT_EQ(DisplayScale.Native(), 1e16L);
}

TEST(Extended, FromBitsRoundTrips) {
    const Extended x = Extended::FromBits(0xBFFF, 0xC000000000000000);
    EXPECT_EQ(x.Native(), -1.5L);
    EXPECT_EQ(BitsOf(x).significand, 0xC000000000000000u);
    EXPECT_EQ(Extended::FromBits(0x0000, 1).Native(), Min);
}

TEST(Extended, RoundsEachOperationToNearestEven) {
    const Extended one(1.0L);
    const Extended halfUlp(0x1p-64L);          // half a unit in the last place of 1
    EXPECT_EQ((one + halfUlp).Native(), 1.0L); // tie to even (down)
    EXPECT_EQ((Extended(1.0L + 0x1p-63L) + halfUlp).Native(), 1.0L + 0x1p-62L); // tie to even (up)
    EXPECT_EQ((Extended(1.0L) / Extended(3.0L)).Native(), 1.0L / 3.0L);
    // No double rounding through 53 bits: 1 + 2^-60 survives.
    EXPECT_EQ((one + Extended(0x1p-60L)).Native() - 1.0L, 0x1p-60L);
}

TEST(Extended, FaultsTable) {
    const Extended zero, one(1.0L), max(Max), min(Min);
    const struct {
        const char *what;
        Extended (*op)(Extended, Extended);
        Extended a, b;
        std::optional<Fault> fault;
    } cases[] = {
        {"0/0", [](Extended a, Extended b) { return a / b; }, zero, zero, Fault::InvalidOperation},
        {"-0/0", [](Extended a, Extended b) { return a / b; }, -zero, zero,
         Fault::InvalidOperation},
        {"1/0", [](Extended a, Extended b) { return a / b; }, one, zero, Fault::DivisionByZero},
        {"-1/-0", [](Extended a, Extended b) { return a / b; }, -one, -zero, Fault::DivisionByZero},
        {"max/min", [](Extended a, Extended b) { return a / b; }, max, min, Fault::Overflow},
        {"max+max", [](Extended a, Extended b) { return a + b; }, max, max, Fault::Overflow},
        {"-max-max", [](Extended a, Extended b) { return a - b; }, -max, max, Fault::Overflow},
        {"max*2", [](Extended a, Extended b) { return a * b; }, max, Extended(2.0L),
         Fault::Overflow},
        {"min*min underflows silently", [](Extended a, Extended b) { return a * b; }, min, min,
         std::nullopt},
        {"min/2 underflows silently", [](Extended a, Extended b) { return a / b; }, min,
         Extended(2.0L), std::nullopt},
        {"0*max", [](Extended a, Extended b) { return a * b; }, zero, max, std::nullopt},
        {"max-max", [](Extended a, Extended b) { return a - b; }, max, max, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FaultOf([&] { c.op(c.a, c.b); }), c.fault) << c.what;
}

TEST(Extended, FaultRestoresStartupState) {
    SetStartupFloatingPointState();
    fpu_control_t word;
    _FPU_GETCW(word);
    ASSERT_EQ(word, 0x037F);
    // Something else changed the rounding mode; the fault path puts it back.
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(FaultOf([] { Extended(1.0L) / Extended(); }), Fault::DivisionByZero);
    _FPU_GETCW(word);
    EXPECT_EQ(word, 0x037F);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(Extended, ExponentialOverflowsByTheRoundedPowerOfTwo) {
    const struct {
        long double a;
        std::optional<Fault> fault;
    } cases[] = {
        {11356.17L, std::nullopt},
        {11356.176L, std::nullopt},    // a*log2(e) = 16383.4989 rounds to 16383
        {11356.177L, Fault::Overflow}, // a*log2(e) = 16383.5004 rounds to 16384
        {11356.18L, Fault::Overflow},
        {11356.5L, Fault::Overflow}, // still representable, but past the rule
        {11357.0L, Fault::Overflow},
        {Max, Fault::Overflow},
        {-11390.0L, std::nullopt}, // subnormal
        {-Max, std::nullopt},      // 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(FaultOf([&] { Exp(Extended(c.a)); }), c.fault) << static_cast<double>(c.a);
}

TEST(Extended, ExponentialValues) {
    EXPECT_EQ(Exp(Extended()).Native(), 1.0L);
    // e to 21 digits; the nearest Extended, within one unit in the last place.
    const long double e = 2.71828182845904523536L;
    const long double got = Exp(Extended(1.0L)).Native();
    EXPECT_LE(got > e ? got - e : e - got, 0x1p-62L);
    EXPECT_EQ(Exp(Extended(-Max)).Native(), 0.0L);
    const long double tiny = Exp(Extended(-11390.0L)).Native();
    EXPECT_GT(tiny, 0.0L);
    EXPECT_LT(tiny, std::numeric_limits<long double>::min());
    EXPECT_GT(Exp(Extended(11356.17L)).Native(), 8.3e4931L); // 0.70 of the largest value
}

TEST(Extended, Comparisons) {
    EXPECT_TRUE(Extended(1.0L) < Extended(2.0L));
    EXPECT_TRUE(Extended() == -Extended());
    EXPECT_TRUE((-Extended()).SignBit());
    EXPECT_EQ(Abs(Extended(-2.5L)).Native(), 2.5L);
    EXPECT_FALSE(Tolerance < Tolerance);
}

} // namespace
