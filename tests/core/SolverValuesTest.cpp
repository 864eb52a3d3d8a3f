// The solver's table of outcomes and its fault positions, against MPFR and
// at values that MPFR rounds.
#include "ExtendedMpfr.h"
#include "ExtendedTesting.h"
#include "FaultMatchers.h"
#include "FloatingPointState.h"
#include "FunctionFamilies.h"
#include "ParameterLiterals.h"
#include "RowNames.h"
#include "SolveOutcome.h"
#include "Solver.h"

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
    return Coefficients(c);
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

// The click's solve (SelectedFunction: the checks deferred to the end of each
// iteration where the backend can defer them) against the per-operation checks
// and against the MPFR backend: every operation of F1, Polynomial and the step
// that can fault, with each kind of fault it can raise. Several faults are
// followed by operations that raise another flag (0 * inf, inf - inf, 1 / 0),
// or by none at all; either way the message is the first fault's.
struct Position {
    const char *what;
    std::int32_t choice;
    const char *x0;
    std::variant<Found, Fault> outcome;
    const char *parameters[9]; // c(0) .. c(5), r, s, q; null for 0
};

void PrintTo(const Position &p, std::ostream *os) {
    *os << p.what;
}

// clang-format off
const Position Positions[] = {
    // what, choice, x0, outcome,
    //  {c(0) .. c(5), r, s, q}
    // Family [1]: a = r*x, e = Exp(a), b = s*x, t = e + b, t + q.
    {"r x overflows, then 0/0", 1, "1e1000", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "1e4000", {}, {}}},
    {"r x overflows negative, Exp of -inf", 1, "1e1000", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "-1e4000", {}, {}}},
    {"Exp past the rule in F(x + h), no other flag", 1, "11356.18", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "1", "1", {}}},
    {"Exp past the rule in F(x - h) only, then D overflows", 1, "-11356.17675", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "-1", {}, {}}},
    {"Exp past the rule, then 1/0", 1, "1e1000", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "1", {}, "1"}},
    {"Exp past the rule in iteration 2, then 1/0", 1, "-20", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "1", {}, "-1"}},
    {"s x overflows, then inf - inf", 1, "1e1000", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, {}, "1e4000", {}}},
    {"e + b overflows", 1, "11356.17", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "1", "1e4928", {}}},
    {"t + q overflows", 1, "11356.17", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "1", {}, "1e4932"}},
    {"t + q overflows negative", 1, "11356.17", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "1", "-1e4928", "-1e4932"}},
    // a*log2(e) is -inf for a = -1e4932: the overflow flag is raised, but no check faults and
    // exp(a) is 0, so F = x - 1 is solved at once.
    {"a log2(e) infinite but no fault", 1, "1", Found{1},
     {{}, {}, {}, {}, {}, {}, "-1e4932", "1", "-1"}},
    // Family [2]: power = power*x, then acc = acc + c(i)*power, for i = 1 .. 5.
    {"x^2 overflows, then 0 inf", 2, "1e2500", Fault::Overflow,
     {{}, "1", {}, {}, {}, {}, {}, {}, {}}},
    {"x^3 overflows", 2, "1e1700", Fault::Overflow,
     {{}, "1", {}, {}, {}, {}, {}, {}, {}}},
    {"x^4 overflows", 2, "1e1300", Fault::Overflow,
     {{}, "1", {}, {}, {}, {}, {}, {}, {}}},
    {"x^5 overflows negative", 2, "-1e987", Fault::Overflow,
     {{}, "1", {}, {}, {}, {}, {}, {}, {}}},
    {"c1 x overflows", 2, "1e1000", Fault::Overflow,
     {{}, "1e4000", {}, {}, {}, {}, {}, {}, {}}},
    {"c2 x^2 overflows, then inf - inf", 2, "1e1000", Fault::Overflow,
     {{}, {}, "-1e3000", "1e2000", {}, {}, {}, {}, {}}},
    {"c3 x^3 overflows", 2, "1e1000", Fault::Overflow,
     {{}, {}, {}, "1e2000", {}, {}, {}, {}, {}}},
    {"c4 x^4 overflows", 2, "1e1000", Fault::Overflow,
     {{}, {}, {}, {}, "1e1000", {}, {}, {}, {}}},
    {"c5 x^5 overflows", 2, "1e980", Fault::Overflow,
     {{}, {}, {}, {}, {}, "1e100", {}, {}, {}}},
    {"c0 + c1 x overflows", 2, "1", Fault::Overflow,
     {"1e4932", "1e4932", {}, {}, {}, {}, {}, {}, {}}},
    {"acc + c2 x^2 overflows", 2, "1", Fault::Overflow,
     {{}, "1e4932", "1e4932", {}, {}, {}, {}, {}, {}}},
    {"acc + c3 x^3 overflows", 2, "1", Fault::Overflow,
     {{}, {}, "1e4932", "1e4932", {}, {}, {}, {}, {}}},
    {"acc + c4 x^4 overflows", 2, "1", Fault::Overflow,
     {{}, {}, {}, "1e4932", "1e4932", {}, {}, {}, {}}},
    {"acc + c5 x^5 overflows negative", 2, "1", Fault::Overflow,
     {{}, {}, {}, {}, "-1e4932", "-1e4932", {}, {}, {}}},
    // The step: x +- h, Fp - Fm and x - delta cannot overflow, nor can F(x) / D (D is 0, or at
    // least 5000 units of F's last place).
    {"D overflows, then the step is 0", 1, "1135.6", Fault::Overflow,
     {{}, {}, {}, {}, {}, {}, "10", {}, {}}},
    {"F(x) / D divides by zero", 2, "0", Fault::DivisionByZero,
     {"-1", {}, "1", {}, {}, {}, {}, {}, {}}},
    {"F(x) / D is 0/0", 2, "0", Fault::InvalidOperation,
     {}},
    {"F(x) / D divides by zero above 2^51", 1, "2251799813685249", Fault::DivisionByZero,
     {{}, {}, {}, {}, {}, {}, {}, "1", {}}},
};
// clang-format on

template <class Real, class Function> SolveOutcome OutcomeOf(Real x0, Function &&F) {
    const SolveOutcome outcome = SolveOutcomeOf(x0, F);
    if (outcome.fault) {
        EXPECT_TRUE(InStartupFloatingPointState()) << "after the fault";
    }
    return outcome;
}

// The three solves of the same F: deferred and per-operation checks on
// Extended, and the MPFR backend as the reference.
struct ThreeSolves {
    SolveOutcome deferred, perOperation, mpfr;
};

ThreeSolves SolveThreeWays(std::int32_t choice, const ParameterSet &p, Extended x0) {
    BasicParameterSet<ExtendedMpfr> reference;
    for (std::size_t i = 0; i < p.c.size(); ++i)
        reference.c[i] = ExtendedMpfr::FromBits(p.c[i].Bits());
    reference.r = ExtendedMpfr::FromBits(p.r.Bits());
    reference.s = ExtendedMpfr::FromBits(p.s.Bits());
    reference.q = ExtendedMpfr::FromBits(p.q.Bits());
    return {OutcomeOf(x0, SelectedFunction<Extended>(choice, p)),
            OutcomeOf(x0, [&](Extended x) { return F(choice, p, x); }),
            OutcomeOf(ExtendedMpfr::FromBits(x0.Bits()),
                      SelectedFunction<ExtendedMpfr>(choice, reference))};
}

class FaultPositions : public testing::TestWithParam<Position> {};

TEST_P(FaultPositions, SameFaultAsEveryResultChecked) {
    const Position &row = GetParam();
    const auto value = [](const char *digits) {
        return digits ? operator""_x(digits) : Extended();
    };
    ParameterSet p;
    for (std::size_t i = 0; i < p.c.size(); ++i)
        p.c[i] = value(row.parameters[i]);
    p.r = value(row.parameters[6]);
    p.s = value(row.parameters[7]);
    p.q = value(row.parameters[8]);
    const ThreeSolves solves = SolveThreeWays(row.choice, p, value(row.x0));
    if (const auto *fault = std::get_if<Fault>(&row.outcome)) {
        EXPECT_EQ(solves.deferred.fault, *fault);
    } else {
        EXPECT_EQ(solves.deferred.fault, std::nullopt);
        EXPECT_EQ(solves.deferred.iterations, std::get<Found>(row.outcome).iterations);
    }
    EXPECT_EQ(solves.deferred, solves.perOperation);
    EXPECT_EQ(solves.deferred, solves.mpfr);
}

INSTANTIATE_TEST_SUITE_P(DeferredChecks, FaultPositions, testing::ValuesIn(Positions),
                         NameFromLabel());

// Without a fault, the deferred checks give the bits of the per-operation ones.
TEST_P(SolverTable, SameOutcomeWithDeferredChecks) {
    const Case &c = GetParam();
    const ThreeSolves solves =
        SolveThreeWays(c.choice, ParametersOf(c), c.exactX0 ? operator""_x(c.exactX0) : c.x0);
    EXPECT_EQ(solves.deferred, solves.perOperation);
    EXPECT_EQ(solves.deferred, solves.mpfr);
}

} // namespace
