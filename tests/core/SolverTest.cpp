#include "Solver.h"
#include "ExtendedLiterals.h"
#include "FaultMatchers.h"
#include "FunctionFamilies.h"
#include "ParameterLiterals.h"

#include <gtest/gtest.h>

using namespace trovaradici;

namespace {

TEST(Solver, ToleranceIsStrict) {
    // F = x - Tolerance... from x0 = 2*Tolerance: the first step is exactly Tolerance
    // only if D = 1 exactly, which the central difference of a line gives.
    ParameterSet p = Coefficients({0, 1});
    p.c[0] = -Tolerance;
    const Extended x0 = Tolerance + Tolerance;
    const SolveResult result = Solve(x0, [&](Extended x) { return F2(p, x); });
    // Step 1 moves by exactly Tolerance and must not stop; step 2 moves by 0 and stops.
    EXPECT_TRUE(result.found);
    EXPECT_EQ(result.iterations, 2);
}

TEST(Solver, FaultRaisedByFPropagatesUnchanged) {
    EXPECT_EQ(FaultOf([] {
                  Solve(Extended(),
                        [](Extended) -> Extended { throw ArithmeticFault(Fault::Overflow); });
              }),
              Fault::Overflow);
}

} // namespace
