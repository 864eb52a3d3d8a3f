#include "Solver.h"
#include "ExtendedTesting.h"
#include "FaultMatchers.h"
#include "FunctionFamilies.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <variant>

using namespace trovaradici;

namespace {

struct Found {
    std::int32_t iterations;
};
struct NotFound {};

struct Case {
    const char *what;
    std::int32_t choice;
    std::array<Extended, 6> c; // family [2]: c(0) .. c(5)
    Extended r, s, q;          // family [1]
    Extended x0;
    std::variant<Found, NotFound, Fault> outcome;
    std::int32_t iterations; // also for NotFound
    const char *exactX0;     // digits of an x0 a double does not hold, or null
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.what;
}

ParameterSet ParametersOf(const Case &c) {
    ParameterSet p;
    p.c = c.c;
    p.r = c.r;
    p.s = c.s;
    p.q = c.q;
    return p;
}

constexpr long double TwoTo51 = 2251799813685248.0L;

// A row of the table from literals: choice, c(0..5), r, s, q, x0, outcome, iterations.
consteval Case Row(const char *what, std::int32_t choice, std::array<long double, 6> c,
                   long double r, long double s, long double q, long double x0,
                   std::variant<Found, NotFound, Fault> outcome, std::int32_t iterations) {
    return {what, choice, Xs(c), X(r), X(s), X(q), X(x0), outcome, iterations, nullptr};
}
// A row whose x0 a double does not hold, by its digits: the table stays a
// constant, since clang 14 loses the members after a std::variant of a
// consteval result copied during dynamic initialisation.
consteval Case StartingAt(Case row, const char *x0) {
    row.exactX0 = x0;
    return row;
}

constexpr Case Cases[] = {
    // what, choice, c(0..5), r, s, q, x0, outcome
    Row("x - 2 from 0", 2, {-2, 1}, 0, 0, 0, 0, Found{3}, 3),
    Row("x - 2 from 2", 2, {-2, 1}, 0, 0, 0, 2, Found{1}, 1),
    Row("x^2 - 2 from 1", 2, {-2, 0, 1}, 0, 0, 0, 1, Found{6}, 6),
    Row("x^3 - x from 2", 2, {0, -1, 0, 1}, 0, 0, 0, 2, Found{8}, 8),
    Row("x from 5", 2, {0, 1}, 0, 0, 0, 5, Found{3}, 3),
    Row("exp(x) + x from 0", 1, {}, 1, 1, 0, 0, Found{6}, 6),
    Row("x^2 + 1 from 0.5", 2, {1, 0, 1}, 0, 0, 0, 0.5L, NotFound{}, 1025),
    Row("x^5 from 1", 2, {0, 0, 0, 0, 0, 1}, 0, 0, 0, 1, NotFound{}, 1025),
    Row("exp(x) - 1 from 1018", 1, {}, 1, 0, -1, 1018, Found{1024}, 1024),
    Row("exp(x) - 1 from 1019", 1, {}, 1, 0, -1, 1019, NotFound{}, 1025),
    Row("x^2 - 1 from 0", 2, {-1, 0, 1}, 0, 0, 0, 0, Fault::DivisionByZero, 0),
    Row("0 from 0", 2, {}, 0, 0, 0, 0, Fault::InvalidOperation, 0),
    Row("constant 1 + q, q = 3", 1, {}, 0, 0, 3, 0, Fault::DivisionByZero, 0),
    Row("constant 1 + q, q = -1", 1, {}, 0, 0, -1, 0, Fault::InvalidOperation, 0),
    Row("x from above 2^51", 2, {0, 1}, 0, 0, 0, TwoTo51 + 1, Fault::DivisionByZero, 0),
    Row("x - 2^51 - 1 from 2^51 + 1", 2, {-TwoTo51 - 1, 1}, 0, 0, 0, TwoTo51 + 1,
        Fault::InvalidOperation, 0),
    Row("x from 2^51", 2, {0, 1}, 0, 0, 0, TwoTo51, Found{8}, 8),
    StartingAt(Row("x from 1e987", 2, {0, 1}, 0, 0, 0, 0, Fault::Overflow, 0), "1e987"),
    StartingAt(Row("exp(x) + x from 11356.18", 1, {}, 1, 1, 0, 0, Fault::Overflow, 0), "11356.18"),
    StartingAt(Row("exp(x) + x from 11356.17", 1, {}, 1, 1, 0, 0, NotFound{}, 1025), "11356.17"),
};

class SolverTable : public testing::TestWithParam<Case> {};

TEST_P(SolverTable, Outcome) {
    const Case &c = GetParam();
    const ParameterSet p = ParametersOf(c);
    SolveResult result;
    const Extended x0 = c.exactX0 ? operator""_x(c.exactX0) : c.x0;
    const auto fault =
        FaultOf([&] { result = Solve(x0, [&](Extended x) { return F(c.choice, p, x); }); });
    if (const auto *expected = std::get_if<Fault>(&c.outcome)) {
        EXPECT_EQ(fault, *expected);
        return;
    }
    ASSERT_EQ(fault, std::nullopt);
    EXPECT_EQ(result.found, std::holds_alternative<Found>(c.outcome));
    EXPECT_EQ(result.iterations, c.iterations);
}

INSTANTIATE_TEST_SUITE_P(Newton, SolverTable, testing::ValuesIn(Cases), NameFromLabel());

consteval ParameterSet Polynomial2(std::array<long double, 6> c) {
    ParameterSet p;
    p.c = Xs(c);
    return p;
}

SolveResult SolvePolynomial(const ParameterSet &p, Extended x0) {
    return Solve(x0, [&](Extended x) { return F2(p, x); });
}

TEST(Solver, EstimatesAndShownValues) {
    EXPECT_EQ(SolvePolynomial(Polynomial2({-2, 1}), Extended()).estimate, Extended(2));
    EXPECT_EQ(SolvePolynomial(Polynomial2({0, -1, 0, 1}), Extended(2)).estimate, Extended(1));
    const SolveResult identity = SolvePolynomial(Polynomial2({0, 1}), Extended(5));
    EXPECT_EQ(identity.estimate, Extended());
    EXPECT_FALSE(identity.estimate.SignBit());

    // The shown value is (x * 1e16) * Tolerance, not x: they differ in the last bits.
    const SolveResult root2 = SolvePolynomial(Polynomial2({-2, 0, 1}), Extended(1));
    EXPECT_EQ(root2.estimate, 1.41421356237309504876_x);
    EXPECT_EQ(root2.shown, 1.41421356237309504866_x);
    EXPECT_EQ(root2.shown, (root2.estimate * X(1e16L)) * 1e-16_x);
}

TEST(Solver, ToleranceIsStrict) {
    // F = x - Tolerance... from x0 = 2*Tolerance: the first step is exactly Tolerance
    // only if D = 1 exactly, which the central difference of a line gives.
    ParameterSet p = Polynomial2({0, 1});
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
