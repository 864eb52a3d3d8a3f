// The families at values that MPFR rounds: the range of the powers and the
// exponential's overflow.
#include "ExtendedTesting.h"
#include "FaultMatchers.h"
#include "FunctionFamilies.h"
#include "ParameterLiterals.h"

#include <gtest/gtest.h>

using namespace trovaradici;

namespace {

TEST(FunctionFamilies, PolynomialEdgeCases) {
    constexpr ParameterSet zero = Coefficients({0, 0, 0, 0, 0, 0});
    constexpr ParameterSet identity = Coefficients({0, 1, 0, 0, 0, 0});
    for (const Extended x : {Extended(), X(-3.5L), 1e300_x, 1e986_x}) {
        EXPECT_EQ(F2(zero, x), Extended());
        EXPECT_EQ(F2(identity, x), x);
    }
    EXPECT_EQ(F2(Coefficients({-7.25L, 3, 4, 5, 6, 7}), Extended()), X(-7.25L));
}

TEST(FunctionFamilies, PowersOverflowWhateverTheCoefficients) {
    const ParameterSet identity = Coefficients({0, 1, 0, 0, 0, 0});
    EXPECT_EQ(FaultOf([&] { F2(identity, 1e987_x); }), Fault::Overflow);
    EXPECT_EQ(FaultOf([&] { F2(identity, -1e987_x); }), Fault::Overflow);
    EXPECT_EQ(FaultOf([&] { F2(identity, 1e986_x); }), std::nullopt);
}

TEST(FunctionFamilies, FamilyOne) {
    // r = 0: a straight line 1 + s*x + q.
    EXPECT_EQ(F1(FamilyOne(0, 2, 3), Extended(5)), Extended(14));
    // The defaults: exp(x) + x, which is near 0 at -0.567143290409784.
    const Extended atZero = F1(FamilyOne(1, 1, 0), -0.567143290409784_x);
    EXPECT_LT(Abs(atZero), 1e-15_x);
    EXPECT_EQ(FaultOf([] { F1(FamilyOne(1, 1, 0), 11356.18_x); }), Fault::Overflow);
    EXPECT_EQ(FaultOf([] { F1(FamilyOne(1, 0, 0), -1e4000_x); }), std::nullopt);
}

} // namespace
