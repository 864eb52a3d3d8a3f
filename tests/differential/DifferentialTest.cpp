// The program's two backends (the x87's and the integer one) and the tests'
// MPFR reference on the same random inputs must give the same bits and the
// same fault. The inputs are drawn to reach every part of the format: the
// whole exponent range, subnormals, signed zeros, results near overflow and
// among the subnormals, near ties and exact ties.
// TROVARADICI_DIFFERENTIAL_CASES sets the number of cases per operation,
// TROVARADICI_DIFFERENTIAL_SEED the seed.
#include "CaseCounts.h"
#include "ExtendedDecimal.h"
#include "ExtendedMpfr.h"
#include "ExtendedSoft.h"
#include "ExtendedTesting.h"
#include "ExtendedX87.h"
#include "FloatingPointState.h"
#include "FloatingPointUnit.h"
#include "FunctionFamilies.h"
#include "MpfrFormat.h"
#include "OperationOutcome.h"
#include "RandomDecimals.h"
#include "RandomFormat.h"
#include "SolveOutcome.h"
#include "Solver.h"
#include "TextConversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>

using namespace trovaradici;

namespace {

std::uint64_t Cases() {
    return NumberFromEnvironment({"TROVARADICI_DIFFERENTIAL_CASES"}, 20000);
}

// Every backend on the same inputs: `body` is called with each one's type as
// std::type_identity, the x87's first.
constexpr std::array<const char *, 3> BackendNames{"x87", "soft", "MPFR"};
template <class Body> auto OnEachBackend(Body &&body) {
    return std::array{body(std::type_identity<ExtendedX87>{}),
                      body(std::type_identity<ExtendedSoft>{}),
                      body(std::type_identity<ExtendedMpfr>{})};
}

int Clamped(int biased) {
    return std::clamp(biased, 0, LargestBiased);
}

// Random inputs; every draw is reproducible from the seed.
class Draw : public FormatDraw {
public:
    Draw() : FormatDraw(NumberFromEnvironment({"TROVARADICI_DIFFERENTIAL_SEED"}, 20260101)) {}

    ExtendedBits WithExponent(int biased) {
        return FormatDraw::WithExponent(biased, Significands::Arithmetic);
    }

    // Any value, from every region of the format.
    ExtendedBits Value() {
        switch (Between(0, 7)) {
        case 0:
            return Signed(0, 0); // signed zeros
        case 1:
            return WithExponent(0);
        case 2:
            return WithExponent(Between(1, 80)); // just above the subnormals
        case 3:
            return WithExponent(Between(LargestBiased - 80, LargestBiased)); // near overflow
        case 4:
        case 5:
            return WithExponent(Between(ExponentBias - 80, ExponentBias + 80)); // near 1
        default:
            return WithExponent(Between(0, LargestBiased));
        }
    }

    // Operands of `operation`: unrelated, or placed so that the result lands
    // near a tie or on one, near overflow or among the subnormals.
    std::pair<ExtendedBits, ExtendedBits> Operands(char operation) {
        ExtendedBits a = Value();
        const int ea = a.Biased();
        const bool sum = operation == '+' || operation == '-';
        ExtendedBits b;
        switch (Between(0, 4)) {
        case 0:
            b = Value();
            break;
        case 1:
            if (sum) { // aligned a few places apart: rounding of the shifted-out bits
                b = WithExponent(Clamped(ea - Between(0, 70)));
            } else { // a product or quotient near overflow or among the subnormals
                const int target =
                    OneIn(2) ? Between(-70, 70) : Between(LargestBiased - 70, LargestBiased + 70);
                b = WithExponent(Clamped(operation == '*' ? target - ea + ExponentBias
                                                          : ea - target + ExponentBias));
            }
            break;
        case 2:
            if (sum) { // half a unit of a's last place, or just off it: ties
                b = WithExponent(Clamped(ea - 64));
                b.significand = b.Biased() != 0 ? IntegerBit : 1;
                b = OneIn(2) ? b : Near(b);
            } else if (OneIn(2)) { // odd significands whose exact product has 65 or 66 bits
                const int la = 64 - std::countr_zero(a.significand | 1);
                b = WithExponent(Clamped(ExponentBias + Between(-40, 40)));
                b.significand = OddSignificand(std::clamp(66 - la - Between(0, 1), 1, 64));
            } else { // q * 2^k and 2^-k, or q * 2^k and 2^k, with q a tie among the subnormals
                const int k = Between(70, 16000);
                const int kept = Between(0, 62); // bits the subnormal result keeps
                // q = m x 2^-16446, m odd: an odd number of half units of the least subnormal.
                const std::uint64_t m = OddSignificand(kept + 1) >> (63 - kept);
                a = Scaled(m, k - 16446);
                b = Scaled(1, operation == '*' ? -k : k);
                if (OneIn(2))
                    a = a.Negated();
            }
            break;
        case 3: // a's neighbourhood: cancellation, equal magnitudes
            b = Near(a);
            if (OneIn(2))
                b = b.Negated();
            break;
        default:
            b = Value();
            if (OneIn(2))
                std::swap(a, b);
            break;
        }
        return {a, b};
    }

    // The normal value m x 2^exponent, m not 0.
    static ExtendedBits Scaled(std::uint64_t m, int exponent) {
        return FormatEncoding::Normalized(false, m, exponent);
    }
    // A value of about `magnitude` with all 64 bits of its significand random.
    ExtendedBits Around(double magnitude) {
        ExtendedBits bits =
            ExtendedX87(static_cast<long double>(Real(-magnitude, magnitude))).Bits();
        if (bits.significand != 0)
            bits.significand ^= Bits() & 0x7FF;
        return bits;
    }
};

using Outcome = OperationOutcome;

std::string Describe(ExtendedBits bits) {
    return FieldsText(bits);
}
std::string Describe(std::uint64_t code) {
    return std::to_string(code);
}
std::string Describe(const std::string &text) {
    return '"' + text + '"';
}
std::string Describe(bool held) {
    return held ? "within one unit" : "further off";
}
std::string Describe(const DecimalNumber &number) {
    std::string digits =
        number.digits.size() > 60
            ? number.digits.substr(0, 30) + "..." + number.digits.substr(number.digits.size() - 30)
            : number.digits;
    return (number.negative ? "-0." : "0.") + digits + "e" + std::to_string(number.exponent);
}
std::string Describe(const SolveOutcome &o) {
    return testing::PrintToString(o);
}
std::string Describe(const Outcome &outcome) {
    return testing::PrintToString(outcome);
}

// Counts the cases, faults and differences of one operation, and how many
// cases reached the parts of the format that are easy to get wrong.
class Tally {
public:
    explicit Tally(std::string name, const char *faults = "faults")
        : name_(std::move(name)), faultsName_(faults) {}
    Tally(const Tally &) = delete;
    ~Tally() {
        std::cout << name_ << ": " << cases_ << " cases, " << faults_ << " " << faultsName_ << ", "
                  << differences_ << " differences";
        if (ties_ + subnormals_ + zeros_ + nearOverflow_ > 0)
            std::cout << " (exact ties " << ties_ << ", subnormal results " << subnormals_
                      << ", zero results " << zeros_ << ", results near overflow " << nearOverflow_
                      << ")";
        std::cout << "\n";
    }
    void Reached(const Outcome &outcome, bool tie) {
        ties_ += tie;
        if (outcome.fault)
            return;
        const int biased = outcome.bits.Biased();
        zeros_ += outcome.bits.significand == 0;
        subnormals_ += biased == 0 && outcome.bits.significand != 0;
        nearOverflow_ += biased > LargestBiased - 64;
    }
    // One case: the results must all be the same.
    template <class Result, std::size_t N>
    void Compare(const std::array<Result, N> &results, bool fault, const std::string &input,
                 const std::array<const char *, N> &names = BackendNames) {
        ++cases_;
        faults_ += fault;
        if (std::all_of(results.begin(), results.end(),
                        [&](const Result &r) { return r == results[0]; }))
            return;
        if (++differences_ > 10)
            return;
        std::string text = name_ + " " + input + ":";
        for (std::size_t i = 0; i < N; ++i)
            text += std::string(i == 0 ? " " : ", ") + names[i] + " " + Describe(results[i]);
        ADD_FAILURE() << text;
    }

private:
    std::string name_;
    const char *faultsName_;
    std::uint64_t cases_ = 0, faults_ = 0, differences_ = 0;
    std::uint64_t ties_ = 0, subnormals_ = 0, zeros_ = 0, nearOverflow_ = 0;
};

using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// Whether the exact result lies halfway between two neighbours of the format:
// it then has exactly one bit more than the format keeps at its exponent
// (fewer than 64 among the subnormals). A tie has at most 65 bits, so 256
// bits hold it exactly.
bool ExactTie(MpfrOperation operation, ExtendedBits a, ExtendedBits b) {
    mpfr_t x, y, z;
    mpfr_inits2(256, x, y, z, static_cast<mpfr_ptr>(nullptr));
    SetFromBits(x, a);
    SetFromBits(y, b);
    UseWidestRange();
    bool tie = false;
    if (operation(z, x, y, MPFR_RNDN) == 0 && mpfr_regular_p(z)) {
        // Below 0.1b x 2^-16381 a binade keeps one bit fewer each, down to
        // one bit in the least subnormal's, 0.1b x 2^-16444.
        const long kept = std::min<long>(SignificandBits, mpfr_get_exp(z) + 16445);
        tie = kept >= 0 && static_cast<long>(mpfr_min_prec(z)) == kept + 1;
    }
    mpfr_clears(x, y, z, static_cast<mpfr_ptr>(nullptr));
    return tie;
}

class Differential : public testing::Test {
protected:
    void SetUp() override { SetStartupFloatingPointState(); }
    Draw draw;
};

template <class Operation>
void CompareBinary(Draw &draw, const char *name, char symbol, MpfrOperation exact,
                   Operation operation) {
    Tally tally(name);
    for (std::uint64_t i = 0, n = Cases(); i < n; ++i) {
        const auto operands = draw.Operands(symbol);
        const ExtendedBits a = operands.first, b = operands.second;
        const auto outcomes = OnEachBackend([&]<class Real>(std::type_identity<Real>) {
            return OutcomeOf([&] { return operation(Real::FromBits(a), Real::FromBits(b)); });
        });
        tally.Compare(outcomes, outcomes[0].fault.has_value(),
                      Describe(a) + " " + symbol + " " + Describe(b));
        tally.Reached(outcomes[0], ExactTie(exact, a, b));
    }
}

TEST_F(Differential, Addition) {
    CompareBinary(draw, "addition", '+', mpfr_add, [](auto a, auto b) { return a + b; });
}
TEST_F(Differential, Subtraction) {
    CompareBinary(draw, "subtraction", '-', mpfr_sub, [](auto a, auto b) { return a - b; });
}
TEST_F(Differential, Multiplication) {
    CompareBinary(draw, "multiplication", '*', mpfr_mul, [](auto a, auto b) { return a * b; });
}
TEST_F(Differential, Division) {
    CompareBinary(draw, "division", '/', mpfr_div, [](auto a, auto b) { return a / b; });
}

TEST_F(Differential, ComparisonsAndSigns) {
    Tally tally("comparisons");
    const auto code = [](auto p, auto q) {
        return std::uint64_t{p < q} | std::uint64_t{p == q} << 1 | std::uint64_t{p > q} << 2 |
               std::uint64_t{Abs(p) < Abs(q)} << 3 | std::uint64_t{-p <= q} << 4 |
               std::uint64_t{p.SignBit()} << 5 | std::uint64_t{Abs(p).SignBit()} << 6 |
               std::uint64_t{(-p).SignBit()} << 7;
    };
    for (std::uint64_t i = 0, n = Cases(); i < n; ++i) {
        // Named, not bound: clang 14 cannot capture structured bindings.
        const auto operands = draw.Operands('-');
        const ExtendedBits a = operands.first, b = operands.second;
        tally.Compare(OnEachBackend([&]<class Real>(std::type_identity<Real>) {
                          return code(Real::FromBits(a), Real::FromBits(b));
                      }),
                      false, Describe(a) + " ? " + Describe(b));
    }
}

TEST_F(Differential, Exponential) {
    Tally tally("exponential");
    Tally library("exponential against expl");
    const ExtendedBits threshold = ExtendedX87(11356.1768L).Bits(); // a*log2(e) ~ 16383.5
    for (std::uint64_t i = 0, n = Cases(); i < n; ++i) {
        ExtendedBits a;
        switch (draw.Between(0, 4)) {
        case 0:
            a = draw.Value();
            break;
        case 1: // either side of the overflow rule
            a = threshold;
            a.significand += static_cast<std::uint64_t>(draw.Between(-(1 << 24), 1 << 24));
            break;
        case 2: // results among the subnormals, and their underflow to 0
            a = (ExtendedX87(-11355) - ExtendedX87(45) * Abs(ExtendedX87::FromBits(draw.Around(1))))
                    .Bits();
            break;
        default: // the working range
            a = draw.Around(std::exp2(draw.Between(-70, 14)));
            break;
        }
        const auto outcomes = OnEachBackend([&]<class Real>(std::type_identity<Real>) {
            return OutcomeOf([&] { return Exp(Real::FromBits(a)); });
        });
        const Outcome &x87 = outcomes[0];
        tally.Compare(outcomes, x87.fault.has_value(), "exp " + Describe(a));
        tally.Reached(x87, false);
        // The backends share one correctly rounded exponential, so it is also held against
        // the C library's, which is within one unit in the last place.
        if (!x87.fault) {
            const ExtendedX87 ours = ExtendedX87::FromBits(x87.bits);
            const ExtendedX87 theirs(std::exp(ExtendedX87::FromBits(a).Native()));
            ExtendedBits next = x87.bits; // the neighbour away from zero
            if (++next.significand == 0)
                next = ExtendedBits::Compose(next.Sign(), next.Biased() + 1, IntegerBit);
            const ExtendedX87 unit = Abs(ExtendedX87::FromBits(next) - ours);
            library.Compare(std::array{true, Abs(ours - theirs) <= unit}, false,
                            "exp " + Describe(a), {"required", "expl"});
        }
    }
}

// Whole solves of both families, which must have the same outcome: F on Real only (every result
// checked as it is formed), or as a click binds it (SelectedFunction: the checks deferred where the
// backend defers them).
template <class Real, bool AsAClick = false>
SolveOutcome SolveWith(std::int32_t choice, const std::array<ExtendedBits, 10> &inputs) {
    BasicParameterSet<Real> p;
    for (std::size_t i = 0; i < 6; ++i)
        p.c[i] = Real::FromBits(inputs[i]);
    p.r = Real::FromBits(inputs[6]);
    p.s = Real::FromBits(inputs[7]);
    p.q = Real::FromBits(inputs[8]);
    const Real x0 = Real::FromBits(inputs[9]);
    if constexpr (AsAClick)
        return SolveOutcomeOf(x0, SelectedFunction<Real>(choice, p));
    else
        return SolveOutcomeOf(x0, [&](Real x) { return F(choice, p, x); });
}

TEST_F(Differential, Solves) {
    Tally tally("solves");
    std::uint64_t found = 0, notFound = 0;
    for (std::uint64_t i = 0, n = std::max<std::uint64_t>(Cases() / 100, 50); i < n; ++i) {
        const std::int32_t choice = draw.OneIn(2) ? 1 : 2;
        std::array<ExtendedBits, 10> inputs{};
        for (auto &input : inputs)
            input = draw.OneIn(5) ? ExtendedBits{} : draw.Around(choice == 1 ? 3 : 10);
        if (choice == 1 && draw.OneIn(10))
            inputs[9] = draw.Around(2000); // long descents of exp(r*x)
        const auto outcomes = OnEachBackend(
            [&]<class Real>(std::type_identity<Real>) { return SolveWith<Real>(choice, inputs); });
        const SolveOutcome &x87 = outcomes[0];
        tally.Compare(outcomes, x87.fault.has_value(),
                      "family " + std::to_string(choice) + " from " + Describe(inputs[9]));
        found += !x87.fault && x87.found;
        notFound += !x87.fault && !x87.found;
    }
    std::cout << "solves found " << found << ", not found " << notFound << "\n";
}

// The click's solve on the x87, its checks read from the FPU's flags once an
// iteration, against the same solve with every result checked, on the integer
// backend and on MPFR; a third of the inputs from the whole format, so that overflows arise
// in every operation of F and of the step, and NaNs and infinities after them.
TEST_F(Differential, SolvesWithDeferredChecks) {
    Tally tally("solves, checks deferred");
    constexpr std::array<const char *, 4> names{"x87 deferred", "x87 per operation", "soft",
                                                "MPFR"};
    std::uint64_t found = 0, notFound = 0;
    for (std::uint64_t i = 0, n = std::max<std::uint64_t>(Cases() / 100, 50); i < n; ++i) {
        const std::int32_t choice = draw.OneIn(2) ? 1 : 2;
        std::array<ExtendedBits, 10> inputs{};
        for (auto &input : inputs)
            input = draw.OneIn(5)   ? ExtendedBits{}
                    : draw.OneIn(3) ? draw.Value()
                                    : draw.Around(choice == 1 ? 3 : 10);
        const SolveOutcome deferred = SolveWith<ExtendedX87, true>(choice, inputs);
        const std::string input =
            "family " + std::to_string(choice) + " from " + Describe(inputs[9]);
        if (deferred.fault && !InStartupFloatingPointState())
            ADD_FAILURE() << input << ": the floating-point unit is not reset after the fault";
        const std::array outcomes{deferred, SolveWith<ExtendedX87>(choice, inputs),
                                  SolveWith<ExtendedSoft, true>(choice, inputs),
                                  SolveWith<ExtendedMpfr, true>(choice, inputs)};
        tally.Compare(outcomes, deferred.fault.has_value(), input, names);
        found += !deferred.fault && deferred.found;
        notFound += !deferred.fault && !deferred.found;
    }
    std::cout << "solves found " << found << ", not found " << notFound << "\n";
}

// The decimal conversions: the nearest value of random texts, of exact
// halfway points and of texts just either side of them, and their display;
// and the exact rounding of random values to 1 to 36 digits, ties included.

// A text converted, and the converted value displayed; refused texts have no value.
struct TextOutcome {
    std::optional<ExtendedBits> value;
    std::string display;
    friend bool operator==(const TextOutcome &, const TextOutcome &) = default;
};

std::string Describe(const TextOutcome &o) {
    return o.value ? Describe(*o.value) + " shown \"" + o.display + "\"" : "refused";
}

template <class Real> TextOutcome Convert(const std::string &text, char point) {
    try {
        const Real value = RealFromText<Real>(text, point);
        return {value.Bits(), DisplayText(value, point)};
    } catch (const Error &) {
        return {};
    }
}

TEST_F(Differential, RealAndDisplayTexts) {
    Tally tally("texts to values and back", "refused");
    Tally ties("texts at halfway points and either side", "refused");
    DecimalDraw decimals(draw.Bits());
    const auto compare = [&](Tally &to, const DecimalNumber &number) {
        const char point = decimals.OneIn(4) ? ',' : '.';
        const std::string text = decimals.Text(number, point);
        const auto outcomes = OnEachBackend(
            [&]<class Real>(std::type_identity<Real>) { return Convert<Real>(text, point); });
        to.Compare(outcomes, !outcomes[0].value,
                   text.size() > 100 ? Describe(number) : "'" + text + "'");
    };
    for (std::uint64_t i = 0, n = Cases(); i < n; ++i)
        compare(tally, decimals.Random());
    for (std::uint64_t i = 0, n = Cases() / 20; i < n; ++i) {
        // Mostly moderate exponents, where halfway points are short; some anywhere.
        ExtendedBits x = draw.OneIn(4) ? draw.Value()
                                       : draw.WithExponent(ExponentBias + draw.Between(-200, 200));
        if (x.Biased() == LargestBiased && x.significand == ~std::uint64_t{0})
            continue; // halfway to infinity: too large either way
        DecimalNumber number = Halfway(x);
        if (number.digits.empty())
            continue;
        switch (draw.Between(0, 2)) {
        case 0: // just below: ...5 becomes ...4999
            number.digits.back() = '4';
            number.digits += "999";
            break;
        case 1: // just above
            number.digits += "0001";
            break;
        default: // exactly halfway: ties to even
            break;
        }
        compare(ties, number);
    }
}

TEST_F(Differential, DecimalDigitsOfValues) {
    Tally tally("value to decimal");
    Tally display("value to display text");
    for (std::uint64_t i = 0, n = Cases(); i < n; ++i) {
        int digits = draw.OneIn(3) ? draw.Between(1, 36) : 18;
        ExtendedBits x;
        switch (draw.Between(0, 3)) {
        case 0:
        case 1: { // ties: an integer of `digits` digits, then a 5 or a half
            digits = draw.Between(1, 18);
            std::uint64_t d = static_cast<std::uint64_t>(draw.Between(1, 9));
            for (int k = 1; k < digits; ++k)
                d = d * 10 + static_cast<std::uint64_t>(draw.Between(0, 9));
            const ExtendedX87 integer(static_cast<long double>(d));
            x = (draw.OneIn(2) ? integer * ExtendedX87(10) + ExtendedX87(5)
                               : integer + ExtendedX87(0.5L))
                    .Bits();
            break;
        }
        default:
            x = draw.Value();
            break;
        }
        if (draw.OneIn(2))
            x = x.Negated();
        tally.Compare(OnEachBackend([&]<class Real>(std::type_identity<Real>) {
                          return RoundToDecimal(Real::FromBits(x), digits);
                      }),
                      false, Describe(x) + " to " + std::to_string(digits));
        display.Compare(OnEachBackend([&]<class Real>(std::type_identity<Real>) {
                            return DisplayText(Real::FromBits(x), '.');
                        }),
                        false, Describe(x));
    }
}

} // namespace
