#include "FunctionFamilies.h"
#include "ExtendedTesting.h"
#include "FaultMatchers.h"

#include <gtest/gtest.h>

using namespace trovaradici;

namespace {

consteval ParameterSet Coefficients(std::array<long double, 6> c) {
    ParameterSet p;
    p.c = Xs(c);
    return p;
}

consteval ParameterSet FamilyOne(long double r, long double s, long double q) {
    ParameterSet p;
    p.r = X(r);
    p.s = X(s);
    p.q = X(q);
    return p;
}

TEST(FunctionFamilies, PolynomialEdgeCases) {
    constexpr ParameterSet zero = Coefficients({0, 0, 0, 0, 0, 0});
    constexpr ParameterSet identity = Coefficients({0, 1, 0, 0, 0, 0});
    for (const Extended x : {Extended(), X(-3.5L), 1e300_x, 1e986_x}) {
        EXPECT_EQ(F2(zero, x), Extended());
        EXPECT_EQ(F2(identity, x), x);
    }
    EXPECT_EQ(F2(Coefficients({-7.25L, 3, 4, 5, 6, 7}), Extended()), X(-7.25L));
}

TEST(FunctionFamilies, PolynomialIsAPowerSumNotHorner) {
    // With x = 1 + 2^-32, x^2 = 1 + 2^-31 + 2^-64 exactly, x^3 needs 97 bits and is
    // rounded. The power sum rounds p = x*x*x first; Horner would round other sums.
    const Extended x = 0x1.00000001p0_x;
    const ParameterSet cube = Coefficients({0, 0, 0, 1, 0, 0});
    EXPECT_EQ(F2(cube, x), (x * x) * x);
    // Terms are added from the constant upwards: c0 + c1*x first.
    const ParameterSet p2 = Coefficients({1, 0x1p-64L, 0x1p-64L, 0, 0, 0});
    // (1 + 2^-64) ties to 1, then 1 + 2^-64 ties to 1 again; from the top it would be
    // 2^-63 + 1 = 1 + 2^-63 exactly.
    EXPECT_EQ(F2(p2, Extended(1)), Extended(1));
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

TEST(FunctionFamilies, ChoiceSelectsTheFamily) {
    ParameterSet p = FamilyOne(0, 0, 5);
    p.c[0] = Extended(-1);
    EXPECT_EQ(F(1, p, Extended()), Extended(6));
    EXPECT_EQ(F(2, p, Extended()), Extended(-1));
    EXPECT_EQ(F(7, p, Extended()), Extended(6)); // any other choice reads r, s, q
}

} // namespace
