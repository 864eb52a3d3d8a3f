#include "FunctionFamilies.h"
#include "ExtendedLiterals.h"
#include "ParameterLiterals.h"

#include <gtest/gtest.h>

using namespace trovaradici;

namespace {

TEST(FunctionFamilies, PolynomialIsAPowerSumNotHorner) {
    // With x = 1 + 2^-32, x^2 = 1 + 2^-31 + 2^-64 exactly, x^3 needs 97 bits and is
    // rounded. The power sum rounds p = x*x*x first; Horner would round other sums.
    const Extended x = X(0x1.00000001p0L);
    const ParameterSet cube = Coefficients({0, 0, 0, 1, 0, 0});
    EXPECT_EQ(F2(cube, x), (x * x) * x);
    // Terms are added from the constant upwards: c0 + c1*x first.
    const ParameterSet p2 = Coefficients({1, 0x1p-64L, 0x1p-64L, 0, 0, 0});
    // (1 + 2^-64) ties to 1, then 1 + 2^-64 ties to 1 again; from the top it would be
    // 2^-63 + 1 = 1 + 2^-63 exactly.
    EXPECT_EQ(F2(p2, Extended(1)), Extended(1));
}

TEST(FunctionFamilies, ChoiceSelectsTheFamily) {
    ParameterSet p = FamilyOne(0, 0, 5);
    p.c[0] = Extended(-1);
    EXPECT_EQ(F(1, p, Extended()), Extended(6));
    EXPECT_EQ(F(2, p, Extended()), Extended(-1));
    EXPECT_EQ(F(7, p, Extended()), Extended(6)); // any other choice reads r, s, q
}

} // namespace
