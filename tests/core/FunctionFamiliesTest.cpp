#include "FunctionFamilies.h"
#include "FaultMatchers.h"

#include <gtest/gtest.h>

using namespace trovaradici;

namespace {

ParameterSet Coefficients(std::array<long double, 6> c) {
    ParameterSet p;
    for (std::size_t i = 0; i < 6; ++i)
        p.c[i] = Extended(c[i]);
    return p;
}

ParameterSet FamilyOne(long double r, long double s, long double q) {
    ParameterSet p;
    p.r = Extended(r);
    p.s = Extended(s);
    p.q = Extended(q);
    return p;
}

TEST(FunctionFamilies, PolynomialEdgeCases) {
    const ParameterSet zero = Coefficients({0, 0, 0, 0, 0, 0});
    const ParameterSet identity = Coefficients({0, 1, 0, 0, 0, 0});
    for (const long double x : {0.0L, -3.5L, 1e300L, 1e986L}) {
        EXPECT_EQ(F2(zero, Extended(x)).Native(), 0.0L);
        EXPECT_EQ(F2(identity, Extended(x)).Native(), x);
    }
    EXPECT_EQ(F2(Coefficients({-7.25L, 3, 4, 5, 6, 7}), Extended()).Native(), -7.25L);
}

TEST(FunctionFamilies, PolynomialIsAPowerSumNotHorner) {
    // With x = 1 + 2^-32, x^2 = 1 + 2^-31 + 2^-64 exactly, x^3 needs 97 bits and is
    // rounded. The power sum rounds p = x*x*x first; Horner would round other sums.
    const long double x = 1.0L + 0x1p-32L;
    const ParameterSet cube = Coefficients({0, 0, 0, 1, 0, 0});
    long double p = x * x;
    p = p * x;
    EXPECT_EQ(F2(cube, Extended(x)).Native(), p);
    // Terms are added from the constant upwards: c0 + c1*x first.
    const ParameterSet p2 = Coefficients({1, 0x1p-64L, 0x1p-64L, 0, 0, 0});
    // (1 + 2^-64) ties to 1, then 1 + 2^-64 ties to 1 again; from the top it would be
    // 2^-63 + 1 = 1 + 2^-63 exactly.
    EXPECT_EQ(F2(p2, Extended(1.0L)).Native(), 1.0L);
}

TEST(FunctionFamilies, PowersOverflowWhateverTheCoefficients) {
    const ParameterSet identity = Coefficients({0, 1, 0, 0, 0, 0});
    EXPECT_EQ(FaultOf([&] { F2(identity, Extended(1e987L)); }), Fault::Overflow);
    EXPECT_EQ(FaultOf([&] { F2(identity, Extended(-1e987L)); }), Fault::Overflow);
    EXPECT_EQ(FaultOf([&] { F2(identity, Extended(1e986L)); }), std::nullopt);
}

TEST(FunctionFamilies, FamilyOne) {
    // r = 0: a straight line 1 + s*x + q.
    EXPECT_EQ(F1(FamilyOne(0, 2, 3), Extended(5.0L)).Native(), 14.0L);
    // The defaults: exp(x) + x, which is near 0 at -0.567143290409784.
    const long double atZero = F1(FamilyOne(1, 1, 0), Extended(-0.567143290409784L)).Native();
    EXPECT_LT(atZero < 0 ? -atZero : atZero, 1e-15L);
    EXPECT_EQ(FaultOf([] { F1(FamilyOne(1, 1, 0), Extended(11356.18L)); }), Fault::Overflow);
    EXPECT_EQ(FaultOf([] { F1(FamilyOne(1, 0, 0), Extended(-1e4000L)); }), std::nullopt);
}

TEST(FunctionFamilies, ChoiceSelectsTheFamily) {
    ParameterSet p = FamilyOne(0, 0, 5);
    p.c[0] = Extended(-1.0L);
    EXPECT_EQ(F(1, p, Extended()).Native(), 6.0L);
    EXPECT_EQ(F(2, p, Extended()).Native(), -1.0L);
    EXPECT_EQ(F(7, p, Extended()).Native(), 6.0L); // any other choice reads r, s, q
}

} // namespace
