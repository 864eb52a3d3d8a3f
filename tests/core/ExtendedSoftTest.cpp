// The integer backend against MPFR's (and, where there is one, the x87's): the
// same bits and the same fault for every operation, on a table of exact edge
// cases and on random operands (a quarter of TROVARADICI_ARITHMETIC_CASES per
// operation, 250,000 by default) whose fields are drawn near the format's
// edges: zeros, the subnormals and their boundary, overflow, equal or nearby
// exponents, and significands made of long runs of zeros and ones, where
// ties, carries and lost sticky bits hide.
#include "ExtendedSoft.h"
#include "CaseCounts.h"
#include "ExtendedMpfr.h"
#include "ExtendedTesting.h"
#include "FloatingPointState.h"
#include "FloatingPointUnit.h"
#include "MpfrFormat.h"
#include "OperationOutcome.h"
#include "RandomFormat.h"
#if TROVARADICI_HAVE_X87
#include "ExtendedX87.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

using namespace trovaradici;

namespace {

// The fields alone serve the program's constants: every way of writing a
// value, its sign, magnitude and order, at compile time (5 = 1.01b x 2^2).
template <class Real> constexpr bool FieldsInConstants() {
    constexpr Real five = Real::FromBits(0x4001, 0xA000000000000000);
    return Real(5.0L) == five && Real(5.0f) == five && Real(5) == five && Real(-5) == -five &&
           -five < five && Abs(-five) == five && (-five).SignBit() && !five.SignBit() &&
           Real(-0.0f) == Real(0) && (-five).SignAndExponent() == 0xC001 &&
           five.Significand() == 0xA000000000000000 &&
           five.Bits() == ExtendedBits{0x4001, 0xA000000000000000};
}
static_assert(FieldsInConstants<ExtendedSoft>());
static_assert(FieldsInConstants<ExtendedMpfr>());

using Outcome = OperationOutcome;

std::string Describe(ExtendedBits bits) {
    // Bits become the fields text, so a failure message shows sign, exponent and significand
    // rather than a bare number.
    return FieldsText(bits);
}
std::string Describe(const Outcome &o) {
    // An Outcome is printed the way gtest prints it, so these messages match what EXPECT_EQ on
    // outcomes shows.
    return testing::PrintToString(o);
}

// Both operands are rebuilt from the same bits in each backend, so a difference between outcomes
// can come only from the arithmetic or its fault, never from the input. The 'e' case reads only a;
// callers pass Zero as b.
template <class Real> Outcome Apply(char operation, ExtendedBits a, ExtendedBits b) {
    const Real x = Real::FromBits(a), y = Real::FromBits(b);
    // Every branch returns a Real, and OutcomeOf turns the call into the result's bits together
    // with any fault raised, which is what the backends are compared on.
    return OutcomeOf([&] {
        switch (operation) {
        case '+':
            return x + y;
        case '-':
            return x - y;
        case '*':
            return x * y;
        case '/':
            return x / y;
        // Any character not listed above lands here, so an unknown operation is taken as the
        // exponential.
        default: // 'e': the exponential of a
            return Exp(x);
        }
    });
}

// The reference backends the integer one must agree with.
struct Reference {
    const char *name;
    // A pointer to one instantiation of Apply, so MPFR and the x87 are called the same way.
    Outcome (*apply)(char, ExtendedBits, ExtendedBits);
};
// MPFR is always a reference; the x87 joins only when TROVARADICI_HAVE_X87 is set, so on other
// builds each check has one reference.
constexpr Reference References[] = {
    {"MPFR", Apply<ExtendedMpfr>},
#if TROVARADICI_HAVE_X87
    {"x87", Apply<ExtendedX87>},
#endif
};

// Counts the disagreements of one run, the first few in detail.
class Agreement {
public:
    // The soft outcome is computed once and compared with every reference in turn; one operand
    // pair counts once for each reference it disagrees with, and false is returned if any
    // disagree.
    bool Check(const std::string &what, char operation, ExtendedBits a, ExtendedBits b) {
        const Outcome soft = Apply<ExtendedSoft>(operation, a, b);
        bool same = true;
        for (const Reference &reference : References) {
            const Outcome expected = reference.apply(operation, a, b);
            // Equality of outcomes covers the fault as well as the bits, so a right value with a
            // wrong or missing fault is a difference.
            if (soft == expected)
                continue;
            same = false;
            // The prefix increment reports the tenth difference and only counts the eleventh
            // onward, so a broken backend does not flood the log.
            if (++differences_ <= 10)
                ADD_FAILURE() << what << ": " << Describe(a) << ' ' << operation << ' '
                              << Describe(b) << " gives " << Describe(soft) << ", "
                              << reference.name << ' ' << Describe(expected);
        }
        return same;
    }
    // The count spans every Check made on this object; any difference already raised at least one
    // ADD_FAILURE, and the zero check makes the total visible.
    std::uint64_t Differences() const { return differences_; }

private:
    std::uint64_t differences_ = 0;
};

// The two zeros differ in the sign field alone.
constexpr ExtendedBits Zero{}, NegativeZero = Zero.Negated();
constexpr ExtendedBits One = OneBits, Two{0x4000, IntegerBit};
constexpr ExtendedBits Max = LargestFiniteBits, MinNormal = LeastNormalBits;
constexpr ExtendedBits Min = LeastSubnormalBits;

// 2^k, normal.
constexpr ExtendedBits Power(int k) {
    // Only the integer bit is set and the exponent is ExponentBias + k, valid while that sum stays
    // within the normal exponents. Power(16383) has the biased exponent 0x7FFE, the largest
    // binade. Power(-64) is half a unit of 1's last place, because 1's 64-bit significand puts its
    // last place at 2^-63.
    return ExtendedBits::Compose(0, ExponentBias + k, IntegerBit);
}

// Each row is checked against every reference, and where it gives bits, against those bits too.
// Take the first row: 1 + 2^-64 lies exactly halfway between 1 and 1 + 2^-63. Ties go to the even
// significand, so it stays 1.
TEST(ExtendedSoft, AgreesOnEdgeCases) {
    const struct {
        const char *name;
        ExtendedBits a;
        char operation;
        ExtendedBits b;
        // Left empty where the fields are not written out, and where the operation should fault;
        // those rows rest on the references alone.
        std::optional<ExtendedBits> bits; // where the result is plain from the fields
    } cases[] = {
        // Rounding to nearest: ties, and the sticky bit that breaks them.
        {"half a unit: tie to even, down", One, '+', Power(-64), One},
        {"half a unit: tie to even, up",
         {0x3FFF, IntegerBit | 1},
         '+',
         Power(-64),
         ExtendedBits{0x3FFF, IntegerBit | 2}},
        {"half a unit and a sticky bit",
         One,
         '+',
         {0x3FBF, IntegerBit | 1},
         ExtendedBits{0x3FFF, IntegerBit | 1}},
        {"just below half a unit", One, '+', {0x3FBE, ~std::uint64_t{0}}, One},
        {"the least subnormal far below", One, '+', Min, One},
        {"borrow from a far sticky bit", One, '-', Min, One},
        {"a tie below 1 (finer grid)", One, '-', Power(-65), One},
        {"below a tie below 1",
         One,
         '-',
         {0x3FBE, IntegerBit | 1},
         ExtendedBits{0x3FFE, ~std::uint64_t{0}}},
        {"a tie below 2, to even", Two, '-', Power(-64), Two},
        {"below a tie below 2",
         Two,
         '-',
         {0x3FBF, IntegerBit | 1},
         ExtendedBits{0x3FFF, ~std::uint64_t{0}}},
        {"the sum carries to the next binade",
         {0x3FFF, ~std::uint64_t{0}},
         '+',
         {0x3FFF, 1 | IntegerBit},
         std::nullopt},
        {"all ones rounded up", {0x3FFF, ~std::uint64_t{0}}, '+', Power(-64), Two},
        {"one place apart, exact", One, '-', {0x3FFE, ~std::uint64_t{0}}, Power(-64)},
        {"1/3", One, '/', {0x4000, 0xC000000000000000}, ExtendedBits{0x3FFD, 0xAAAAAAAAAAAAAAAB}},
        {"2/3", Two, '/', {0x4000, 0xC000000000000000}, std::nullopt},
        {"odd x odd: a 128-bit product",
         {0x3FFF, ~std::uint64_t{0}},
         '*',
         {0x3FFF, ~std::uint64_t{0}},
         std::nullopt},
        // Exact zeros and their signs.
        {"x - x", {0x4005, 0xABCDEF0123456789}, '-', {0x4005, 0xABCDEF0123456789}, Zero},
        {"-x + x", {0xC005, 0xABCDEF0123456789}, '+', {0x4005, 0xABCDEF0123456789}, Zero},
        {"-x - -x", {0xC005, 0xABCDEF0123456789}, '-', {0xC005, 0xABCDEF0123456789}, Zero},
        {"-0 + -0", NegativeZero, '+', NegativeZero, NegativeZero},
        {"-0 - +0", NegativeZero, '-', Zero, NegativeZero},
        {"+0 + -0", Zero, '+', NegativeZero, Zero},
        {"-0 - -0", NegativeZero, '-', NegativeZero, Zero},
        {"-0 + x", NegativeZero, '+', Min, Min},
        {"x - x among the subnormals", {0x8000, 12345}, '-', {0x8000, 12345}, Zero},
        {"0 x -1", Zero, '*', One.Negated(), NegativeZero},
        {"-0 x -max", NegativeZero, '*', Max.Negated(), Zero},
        {"-0 / 5", NegativeZero, '/', {0x4001, 0xA000000000000000}, NegativeZero},
        {"0 / -min", Zero, '/', Min.Negated(), NegativeZero},
        // The subnormals and their boundary.
        {"subnormal + subnormal reaches the least normal",
         {0x0000, IntegerBit >> 1},
         '+',
         {0x0000, IntegerBit >> 1},
         MinNormal},
        {"largest subnormal + least", {0x0000, IntegerBit - 1}, '+', Min, MinNormal},
        {"subnormal - subnormal", {0x0000, 3}, '-', {0x0000, 5}, ExtendedBits{0x8000, 2}},
        {"least normal - least subnormal", MinNormal, '-', Min,
         ExtendedBits{0x0000, IntegerBit - 1}},
        {"normal - subnormal, normal again",
         {0x0002, IntegerBit},
         '-',
         {0x0000, 1},
         ExtendedBits{0x0001, ~std::uint64_t{0}}},
        {"a tie on the boundary rounds up to the least normal",
         MinNormal,
         '*',
         {0x3FFE, ~std::uint64_t{0}},
         MinNormal},
        {"a subnormal tie to even, down",
         {0x0001, IntegerBit | 1},
         '*',
         Power(-1),
         ExtendedBits{0x0000, IntegerBit >> 1}},
        {"a subnormal tie to even, up",
         {0x0001, IntegerBit | 3},
         '*',
         Power(-1),
         ExtendedBits{0x0000, (IntegerBit >> 1) + 2}},
        {"the same tie by division",
         {0x0001, IntegerBit | 3},
         '/',
         Two,
         ExtendedBits{0x0000, (IntegerBit >> 1) + 2}},
        {"a subnormal product above a tie by its bits beyond 128",
         {0x0001, IntegerBit | 1},
         '*',
         {0x3FFE, 0xC000000000000000},
         ExtendedBits{0x0000, 0x6000000000000001}},
        // 0xA9C6...1D x 2^64 = 0xAE9F...F5 x 0xF8E5...A3 + 1: a remainder of 1 is all
        // that lifts the quotient above the tie its shift onto the subnormals makes.
        {"a subnormal quotient above a tie by its remainder",
         {0x0001, 0xA9C6908CCED0BF1D},
         '/',
         {0x3FFF, 0xF8E510617311D8A3},
         ExtendedBits{0x0000, 0x574FA59DFA22327B}},
        {"half the least subnormal: tie to 0", Min, '*', Power(-1), Zero},
        {"half the least subnormal, negative", Min.Negated(), '/', Two, NegativeZero},
        {"a little above half the least subnormal", Min, '*', {0x3FFE, IntegerBit | 1}, Min},
        {"three quarters of the least subnormal", Min, '*', {0x3FFE, 0xC000000000000000}, Min},
        {"a product of subnormals", {0x0000, 0xFFFFFFFF}, '*', {0x0000, 0xFFFFFFFF}, Zero},
        {"subnormal x large: normal",
         {0x0000, 0x100000000},
         '*',
         {0x7FFE, ~std::uint64_t{0}},
         std::nullopt},
        {"least subnormal x 2^16383", Min, '*', Power(16383), Power(-62)},
        {"subnormal / subnormal",
         {0x0000, 3},
         '/',
         {0x0000, 1},
         ExtendedBits{0x4000, 0xC000000000000000}},
        {"subnormal / large: far below", {0x0000, 0x7FFF}, '/', Power(64), Zero},
        {"1 / max: subnormal", One, '/', Max, std::nullopt},
        {"least subnormal / 1/2", Min, '/', Power(-1), ExtendedBits{0x0000, 2}},
        {"least normal / 2", MinNormal, '/', Two, ExtendedBits{0x0000, IntegerBit >> 1}},
        {"normal x normal, far below the subnormals", Power(-10000), '*', Power(-10000), Zero},
        {"normal x normal, onto the grid",
         {0x2000, 0xF0F0F0F0F0F0F0F0},
         '*',
         {0x0002 + 0x3FFF - 0x2000 - 40, 0xC3C3C3C3C3C3C3C3},
         std::nullopt},
        // Overflow, and the largest value.
        {"largest x 1", Max, '*', One, Max},
        {"largest / 1", Max, '/', One, Max},
        {"largest + a quarter of its unit", Max, '+', Power(16318), Max},
        {"largest + half its unit: tie up past it", Max, '+', Power(16319), std::nullopt},
        {"largest + largest", Max, '+', Max, std::nullopt},
        {"-largest - largest", Max.Negated(), '-', Max, std::nullopt},
        {"largest x 2", Max, '*', Two, std::nullopt},
        {"largest x (1 + 2^-63)", Max, '*', {0x3FFF, IntegerBit | 1}, std::nullopt},
        {"largest x (1 - 2^-64)", Max, '*', {0x3FFE, ~std::uint64_t{0}}, std::nullopt},
        {"largest / 1/2", Max, '/', Power(-1), std::nullopt},
        {"largest / least subnormal", Max, '/', Min, std::nullopt},
        {"least normal / largest", MinNormal, '/', Max, Zero},
        {"2^16383 x (2 - 2^-63) exactly", Power(16383), '*', {0x3FFF, ~std::uint64_t{0}}, Max},
        // Division's faults.
        {"0/0", Zero, '/', Zero, std::nullopt},
        {"-0/0", NegativeZero, '/', Zero, std::nullopt},
        {"1/0", One, '/', Zero, std::nullopt},
        {"-1/-0", One.Negated(), '/', NegativeZero, std::nullopt},
        {"least subnormal / 0", Min, '/', Zero, std::nullopt},
        // The exponential's overflow rule, and its arguments too large to multiply.
        {"exp(largest)", Max, 'e', Zero, std::nullopt},
        {"exp(-largest)", Max.Negated(), 'e', Zero, Zero},
        {"exp(2^17)", Power(17), 'e', Zero, std::nullopt},
        {"exp(-2^17)", Power(17).Negated(), 'e', Zero, Zero},
        {"exp(just below 2^17)", {0x400F, ~std::uint64_t{0}}, 'e', Zero, std::nullopt},
        {"exp(-(just below 2^17))", {0xC00F, ~std::uint64_t{0}}, 'e', Zero, Zero},
        {"exp(11356.5)", {0x400C, 0xB172000000000000}, 'e', Zero, std::nullopt},
        {"exp(least subnormal)", Min, 'e', Zero, One},
        {"exp(-0)", NegativeZero, 'e', Zero, One},
    };
    // The table never reads Differences(): any disagreement raises ADD_FAILURE, and that fails the
    // test.
    Agreement agreement;
    for (const auto &c : cases) {
        agreement.Check(c.name, c.operation, c.a, c.b);
        // A row with bits must give exactly those bits and no fault, so a value that the soft
        // backend and a reference both get wrong is still caught.
        if (c.bits) {
            const Outcome soft = Apply<ExtendedSoft>(c.operation, c.a, c.b);
            EXPECT_EQ(soft, (Outcome{std::nullopt, *c.bits}))
                << c.name << ": " << Describe(soft) << ", not " << Describe(*c.bits);
        }
    }
}

// The least argument of the overflow rule, found by the rule itself in MPFR:
// from log2(e)'s quotient into 16383.5, stepped through the format's values
// to the first whose product with log2(e), rounded to the format, reaches
// 16383.5.
ExtendedBits LeastOverflowingArgumentByMpfr() {
    UseFormatRange();
    // log2(e) and the power 16383.5 that its product must reach, as the format's values.
    const FormatNumber log2e(Log2EBits), power(ExpOverflowPowerBits);
    FormatNumber a, product;
    // The product is rounded to nearest at the format's precision before it is compared. The
    // lambda captures a by reference, so each call tests a's current value.
    const auto faults = [&] {
        mpfr_mul(product.get(), a.get(), log2e.get(), MPFR_RNDN);
        return mpfr_cmp(product.get(), power.get()) >= 0;
    };
    // The rounded quotient is only a start: its rounded product may land on either side of the
    // power, so both walks below are needed.
    mpfr_div(a.get(), power.get(), log2e.get(), MPFR_RNDN);
    // Step up until the product reaches the power; when the start already faults, this loop does
    // nothing.
    while (!faults())
        mpfr_nextabove(a.get());
    // Then step down until it no longer does, which leaves a on the largest value that does not
    // fault.
    while (faults())
        mpfr_nextbelow(a.get());
    // One step up from there is the least argument whose product faults.
    mpfr_nextabove(a.get());
    return a.Bits();
}

// The integer backend's overflow rule is a comparison with that argument: the
// same, and the same faults as the references' rounded product next to it.
TEST(ExtendedSoft, ExponentialOverflowsWhereTheOthersDo) {
    const ExtendedBits threshold = LeastOverflowingArgumentByMpfr();
    EXPECT_EQ(ExtendedSoft::LeastOverflowingExpArgument, threshold) << Describe(threshold);
    // One unit below the threshold in the same binade: it must not overflow, while the threshold
    // must.
    const ExtendedBits below{threshold.signAndExponent, threshold.significand - 1};
    EXPECT_EQ(Apply<ExtendedSoft>('e', threshold, Zero).fault, Fault::Overflow);
    EXPECT_EQ(Apply<ExtendedSoft>('e', below, Zero).fault, std::nullopt);
    Agreement agreement;
    // k^3 runs from -2.7 x 10^10 to 2.7 x 10^10 units, dense next to the threshold and sparser
    // further out. A negative cube turns into a large unsigned number, so the addition wraps and
    // subtracts: for k = -2 it adds 2^64 - 8, which takes 8 off.
    for (std::int64_t k = -3000; k <= 3000; ++k) {
        ExtendedBits a = threshold;
        a.significand += static_cast<std::uint64_t>(k * k * k);
        // b is Zero and unused by the exponential.
        agreement.Check("exp near the overflow rule", 'e', a, Zero);
    }
    EXPECT_EQ(agreement.Differences(), 0u);
}

// Random fields, drawn where the format is hard to get right.
class Fields : public FormatDraw {
public:
    using FormatDraw::FormatDraw;

    int Exponent() {
        // Cases 3 and 4 both give exponents near the bias, so that range is drawn from two of the
        // switch's values and any other range from one.
        switch (Between(0, 5)) {
        case 0:
            return 0; // zeros and subnormals
        case 1:
            return Between(1, 70); // just above the subnormals
        case 2:
            return Between(LargestBiased - 70, LargestBiased); // near overflow
        case 3:
        case 4:
            return Between(ExponentBias - 70, ExponentBias + 70);
        default:
            return Between(1, LargestBiased);
        }
    }

    // The exponent 0 gives zeros and subnormals, and a significand of long runs of zeros and ones
    // gives ties and carries.
    ExtendedBits Value(int biased) { return WithExponent(biased, Significands::Runs); }
    ExtendedBits Value() { return Value(Exponent()); }

    // b for a given a: unrelated, at the same or a nearby exponent, a few
    // units from a (cancellation), about half a unit of a's last place (ties,
    // and the sticky bits that break them), or placed so that a product or
    // quotient lands near overflow or among the subnormals.
    ExtendedBits Partner(char operation, ExtendedBits a) {
        // The clamp keeps every exponent passed to Value within 0 to LargestBiased, so no draw
        // gives fields outside the finite range.
        const int ea = a.Biased();
        const auto clamp = [](int e) { return std::clamp(e, 0, LargestBiased); };
        switch (Between(0, 4)) {
        case 0:
            return Value();
        case 1:
            // From two binades above a down to 70 below: the alignments where addition shifts b's
            // bits into the sticky bit or cancels.
            return Value(clamp(ea - Between(-2, 70)));
        case 2: {
            ExtendedBits b = Near(a);
            // Negated half the time, so that both a + b and a - b meet cancellation.
            if (OneIn(2))
                b = b.Negated();
            return b;
        }
        case 3: {
            // An exponent 63 to 66 below a's puts b near one unit, half a unit, a quarter or an
            // eighth of a's last place. With a = 1 (0x3FFF), eb = 0x3FBF and m = IntegerBit, b is
            // 2^-64, the tie in the table's first row.
            const int eb = clamp(ea - Between(63, 66));
            const auto offset = static_cast<std::uint64_t>(Between(0, 3));
            // At exponent 0, b is a tiny subnormal from 1 to 4. Otherwise b is just above a power
            // of two or just below the next one, so it straddles the exact fraction.
            const std::uint64_t m = eb == 0    ? 1 + offset
                                    : OneIn(2) ? IntegerBit + offset
                                               : ~std::uint64_t{0} - offset;
            return Signed(eb, m);
        }
        default: {
            // The biased exponent the result should land on: within 70 of the subnormal boundary,
            // or within 3 of the largest exponent.
            const int target =
                OneIn(2) ? Between(-70, 70) : Between(LargestBiased - 3, LargestBiased + 3);
            // A product's exponent is about ea + eb - bias. For ea = 0x4000 and target 5, b gets 5
            // - 0x4000 + 0x3FFF = 4, and the product has 0x4000 + 4 - 0x3FFF = 5. The clamp can
            // keep b from reaching an extreme target.
            if (operation == '*')
                return Value(clamp(target - ea + ExponentBias));
            // A quotient's exponent is about ea - eb + bias, so b is placed by the same sum turned
            // around.
            if (operation == '/')
                return Value(clamp(ea - target + ExponentBias));
            return Value(clamp(target));
        }
        }
    }
};

// Each instance runs one operation, named by its character.
class RandomOperands : public testing::TestWithParam<char> {};

TEST_P(RandomOperands, AgreeWithTheReferences) {
    const char operation = GetParam();
    // The seed is fixed, so failures repeat from run to run, and it differs by the operation's
    // character, so each operation gets its own stream.
    Fields fields(20260301 + static_cast<std::uint64_t>(operation));
    Agreement agreement;
    // A quarter for each of the four operations, so together they make ArithmeticCases.
    for (std::uint64_t i = 0, n = ArithmeticCases() / 4; i < n; ++i) {
        ExtendedBits a = fields.Value(), b = fields.Partner(operation, a);
        // Partner shapes b from a; swapping half the time puts those shapes on either side, so
        // that a divides b as well as b dividing a.
        if (fields.OneIn(2))
            std::swap(a, b);
        agreement.Check("random", operation, a, b);
    }
    EXPECT_EQ(agreement.Differences(), 0u);
}

// An empty prefix and readable names in place of the characters; '/' is the only parameter that
// takes the default branch.
INSTANTIATE_TEST_SUITE_P(, RandomOperands, testing::Values('+', '-', '*', '/'),
                         [](const testing::TestParamInfo<char> &info) {
                             switch (info.param) {
                             case '+':
                                 return std::string("Addition");
                             case '-':
                                 return std::string("Subtraction");
                             case '*':
                                 return std::string("Multiplication");
                             default:
                                 return std::string("Division");
                             }
                         });

// Comparisons, negation, Abs and the sign on the fields, against MPFR's.
TEST(ExtendedSoft, OrdersAsTheReference) {
    Fields fields(20260302);
    std::uint64_t differences = 0;
    // Seven results packed into one number as bits 0 to 6, so a single comparison checks them all.
    // Bit 6 asks that negation flip the sign field and nothing else. The generic lambda serves
    // both backends.
    const auto code = [](auto p, auto q) {
        return std::uint64_t{p < q} | std::uint64_t{p == q} << 1 | std::uint64_t{p > q} << 2 |
               std::uint64_t{Abs(p) < Abs(q)} << 3 | std::uint64_t{-p <= q} << 4 |
               std::uint64_t{p.SignBit()} << 5 |
               std::uint64_t{(-p).Bits() == p.Bits().Negated()} << 6;
    };
    for (std::uint64_t i = 0, n = ArithmeticCases() / 10; i < n; ++i) {
        // The partners for '-' include values a few units from a and of either sign, where the
        // order and the magnitudes are closest.
        const ExtendedBits a = fields.Value(), b = fields.Partner('-', a);
        const auto soft = code(ExtendedSoft::FromBits(a), ExtendedSoft::FromBits(b));
        const auto mpfr = code(ExtendedMpfr::FromBits(a), ExtendedMpfr::FromBits(b));
        // The codes are printed as integers; their bits follow the order in code.
        if (soft != mpfr && ++differences <= 10)
            ADD_FAILURE() << Describe(a) << " ? " << Describe(b) << ": " << soft << ", MPFR "
                          << mpfr;
    }
    EXPECT_EQ(differences, 0u);
    // Positive and negative zero compare equal, and neither is below the other.
    EXPECT_TRUE(ExtendedSoft() == -ExtendedSoft());
    EXPECT_FALSE(ExtendedSoft() < -ExtendedSoft());
}

// The constructors give the same fields as MPFR's backend, which shares them.
TEST(ExtendedSoft, ConstructsTheFormatsFields) {
    const struct {
        ExtendedSoft soft;
        ExtendedMpfr mpfr;
    } cases[] = {
        {ExtendedSoft(-7), ExtendedMpfr(-7)},
        {ExtendedSoft(std::int32_t{-2147483647 - 1}), ExtendedMpfr(std::int32_t{-2147483647 - 1})},
        {ExtendedSoft(5000.0f), ExtendedMpfr(5000.0f)},
        {ExtendedSoft(1e-45f), ExtendedMpfr(1e-45f)}, // a subnormal float
        {ExtendedSoft(-0.0f), ExtendedMpfr(-0.0f)},
        {ExtendedSoft(0.1L), ExtendedMpfr(0.1L)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.soft.Bits(), c.mpfr.Bits()) << Describe(c.soft.Bits());
    // The fields are fixed outright here: -7 is -1.11b x 2^2, so the sign 0x8000 plus 0x4001 gives
    // 0xC001, and 1.11b gives 0xE000000000000000.
    EXPECT_EQ(ExtendedSoft(-7).Bits(), (ExtendedBits{0xC001, 0xE000000000000000}));
}

TEST(ExtendedSoft, FaultRestoresStartupState) {
    // The state is disturbed before each faulting operation, so the check after it shows that the
    // fault path itself put back the startup state.
    DisturbFloatingPointState();
    EXPECT_EQ(Apply<ExtendedSoft>('/', One, Zero).fault, Fault::DivisionByZero);
    EXPECT_TRUE(InStartupFloatingPointState());
    DisturbFloatingPointState();
    EXPECT_EQ(Apply<ExtendedSoft>('*', Max, Max).fault, Fault::Overflow);
    EXPECT_TRUE(InStartupFloatingPointState());
    // The EXPECTs above do not stop the test, so this line always runs and restores the startup
    // state for the tests that follow.
    SetStartupFloatingPointState();
}

} // namespace
