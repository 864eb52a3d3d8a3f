#include "Extended.h"
#include "ExtendedFields.h"
#include "ExtendedLiterals.h"
#include "FaultMatchers.h"
#include "FloatingPointUnit.h"
#include "Solver.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#endif

using namespace trovaradici;

namespace {

TEST(Extended, FromBitsRoundTrips) {
    const Extended x = Extended::FromBits(0xBFFF, 0xC000000000000000);
    EXPECT_EQ(x, X(-1.5L));
    EXPECT_EQ(x.Bits().significand, 0xC000000000000000u);
    EXPECT_EQ(Min.Bits().signAndExponent, 0x0000);
    EXPECT_EQ(Extended(-7).Bits().signAndExponent, 0xC001);
    EXPECT_EQ(Extended(-7).Bits().significand, 0xE000000000000000u);
}

TEST(Extended, SignedZeros) {
    const Extended zero, one(1);
    EXPECT_FALSE((one - one).SignBit());
    EXPECT_TRUE((-zero).SignBit());
    EXPECT_TRUE((-zero + -zero).SignBit());
    EXPECT_TRUE((zero * -one).SignBit());
    EXPECT_TRUE((-Min / Extended(4)).SignBit()); // underflow keeps the sign
}

TEST(Extended, FaultsTable) {
    const Extended zero, one(1), max = Max, min = Min;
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
        {"max*2", [](Extended a, Extended b) { return a * b; }, max, Extended(2), Fault::Overflow},
        {"min*min underflows silently", [](Extended a, Extended b) { return a * b; }, min, min,
         std::nullopt},
        {"min/2 underflows silently", [](Extended a, Extended b) { return a / b; }, min,
         Extended(2), std::nullopt},
        {"0*max", [](Extended a, Extended b) { return a * b; }, zero, max, std::nullopt},
        {"max-max", [](Extended a, Extended b) { return a - b; }, max, max, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FaultOf([&] { c.op(c.a, c.b); }), c.fault) << c.what;
}

TEST(Extended, FaultRestoresStartupState) {
    SetStartupFloatingPointState();
#if defined(__i386__) || defined(__x86_64__)
    fpu_control_t word;
    _FPU_GETCW(word);
    ASSERT_EQ(word, 0x037F);
#endif
    // Something else changed the rounding mode; the fault path puts it back.
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(FaultOf([] { Extended(1) / Extended(); }), Fault::DivisionByZero);
#if defined(__i386__) || defined(__x86_64__)
    _FPU_GETCW(word);
    EXPECT_EQ(word, 0x037F);
#endif
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

TEST(Extended, Comparisons) {
    EXPECT_TRUE(Extended(1) < Extended(2));
    EXPECT_TRUE(Extended(-2) < Extended(-1));
    EXPECT_TRUE(-Max < -Min);
    EXPECT_TRUE(Min < FormatLimits<Extended>::LeastNormal); // subnormal below the least normal
    EXPECT_TRUE(Extended() == -Extended());
    EXPECT_FALSE(Extended() < -Extended());
    EXPECT_TRUE((-Extended()).SignBit());
    EXPECT_EQ(Abs(X(-2.5L)), X(2.5L));
    EXPECT_FALSE(Abs(-Extended()).SignBit()); // the magnitude of -0 is +0, on every backend
    EXPECT_FALSE(Tolerance < Tolerance);
}

} // namespace
