// The exponential against MPFR, bit for bit: its tables, the arguments next to
// every threshold, the hard cases of ExpHardCases.inc and random arguments
// over the whole range (TROVARADICI_ARITHMETIC_CASES of them, a million by default;
// the on-demand run takes 10^8). The fast path must hand the slow path no more
// than one call in 10^4 on [-50, 50]. The slow path, forced, on random
// arguments and on arguments whose exponential lies next to a midpoint.
#include "CaseCounts.h"
#include "CorrectlyRoundedExp.h"
#include "ExpInternals.h"
#include "ExtendedFormat.h"
#include "FieldsText.h"
#include "MpfrFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>

using namespace trovaradici;

namespace {

// The neighbour of a finite value `steps` units in the last place further
// from zero (toward zero when negative), across binades and into the subnormals.
ExtendedBits Step(ExtendedBits b, int steps) {
    const bool negative = b.Negative();
    // As one number: biased exponent x 2^63 + the significand without its
    // integer bit (a subnormal's biased exponent is 0 and its significand has
    // none); a step of fewer than 2^63 units crosses at most one binade.
    int biased = b.Biased();
    std::uint64_t fraction = b.significand & ~IntegerBit;
    const std::uint64_t distance =
        steps < 0 ? -static_cast<std::uint64_t>(steps) : static_cast<std::uint64_t>(steps);
    if (steps >= 0) {
        fraction += distance;
        biased += static_cast<int>(fraction >> 63);
        fraction &= ~IntegerBit;
    } else if (distance <= fraction) {
        fraction -= distance;
    } else {
        --biased;
        fraction = fraction + IntegerBit - distance;
    }
    return ExtendedBits::Compose(SignField(negative), biased,
                                 biased == 0 ? fraction : fraction | IntegerBit);
}

// MPFR's exponential in the format, and the arguments the tests draw.
class Reference {
public:
    // The tests' own MPFR arithmetic reaches past the format's range (2^16384,
    // 2^-16446), and the reference backend, run by other tests in this
    // program, leaves MPFR in the format's.
    Reference() { UseWidestRange(); }

    // exp(a); false when it overflows (no finite result).
    bool Exp(ExtendedBits a, ExtendedBits &result) {
        const std::optional<ExtendedBits> exp = MpfrExp(a);
        if (exp)
            result = *exp;
        return exp.has_value();
    }
    ExtendedBits Exp(ExtendedBits a) {
        ExtendedBits result{};
        EXPECT_TRUE(Exp(a, result)) << testing::PrintToString(a) << " overflows";
        return result;
    }

    // `value` rounded to nearest in the format (value normal in it).
    ExtendedBits Nearest(double value) {
        FormatNumber x;
        mpfr_set_d(x.get(), value, MPFR_RNDN);
        return BitsOf(x.get());
    }
    // low + (high - low) u, u = `bits` x 2^-64, rounded to nearest in the format.
    ExtendedBits Uniform(std::uint64_t bits, double low, double high) {
        return UniformBits(bits, low, high);
    }
};

// 2^(j/2^bits) rounded to nearest at 127 bits after the point.
Words128 PowerOfTwo(int j, int bits) {
    mpfr_t v;
    mpfr_init2(v, 256);
    mpfr_set_si_2exp(v, j, -bits, MPFR_RNDN);
    mpfr_exp2(v, v, MPFR_RNDN);
    const Words128 f = FixedPoint(v, 127, MPFR_RNDN);
    mpfr_clear(v);
    return f;
}

TEST(Exp, TablesAreTheNearestPowersOfTwo) {
    for (int j = 0; j < 64; ++j) {
        const Words128 coarse = PowerOfTwo(j, 6), fine = PowerOfTwo(j, 12);
        EXPECT_EQ(detail::ExpCoarseTable[j].high, coarse.high) << j;
        EXPECT_EQ(detail::ExpCoarseTable[j].low, coarse.low) << j;
        EXPECT_EQ(detail::ExpFineTable[j].high, fine.high) << j;
        EXPECT_EQ(detail::ExpFineTable[j].low, fine.low) << j;
    }
}

// Compares one argument and counts the calls that went to the slow path.
class Checker {
public:
    void Check(ExtendedBits a, const std::string &what) {
        ExtendedBits expected;
        if (!reference_.Exp(a, expected)) {
            ++overflows_;
            return;
        }
        const std::uint64_t before = detail::ExpFallbackCount();
        const ExtendedBits got = CorrectlyRoundedExp(a);
        fallbacks_ += detail::ExpFallbackCount() - before;
        ++cases_;
        if (got != expected && ++differences_ <= 10)
            ADD_FAILURE() << what << ": exp " << testing::PrintToString(a) << " gave "
                          << testing::PrintToString(got) << ", MPFR "
                          << testing::PrintToString(expected);
    }
    Reference &reference() { return reference_; }
    std::uint64_t cases() const { return cases_; }
    std::uint64_t fallbacks() const { return fallbacks_; }
    std::string Summary() const {
        std::ostringstream s;
        s << cases_ << " arguments, " << differences_ << " differences, " << fallbacks_
          << " handed to the slow path";
        if (overflows_ != 0)
            s << ", " << overflows_ << " drawn beyond the largest finite result and skipped";
        return s.str();
    }

private:
    Reference reference_;
    std::uint64_t cases_ = 0, differences_ = 0, fallbacks_ = 0, overflows_ = 0;
};

TEST(Exp, ArgumentsNextToEveryThreshold) {
    Checker checker;
    Reference &reference = checker.reference();
    const auto around = [&](ExtendedBits center, int reach, const char *what) {
        for (int steps = -reach; steps <= reach; ++steps) {
            checker.Check(Step(center, steps), what);
            checker.Check(Step(center, steps * (1 << 20)), what);
        }
    };
    for (const ExtendedBits special :
         {ExtendedBits{0x0000, 0}, ExtendedBits{0x0000, 1},
          ExtendedBits{0x0000, 0x7FFFFFFFFFFFFFFF}, ExtendedBits{0x0001, IntegerBit}}) {
        checker.Check(special, "zero, subnormal, least normal");
        checker.Check(special.Negated(), "zero, subnormal, least normal");
    }
    // Where exp(a) stops rounding to 1 (2^-64 and -2^-65), to 1 + 2^-63 (just
    // below 1.5 x 2^-63) and to 1 - 2^-64 (-1.5 x 2^-64).
    around({0x3FBF, IntegerBit}, 4, "2^-64");
    around({0xBFBE, IntegerBit}, 4, "-2^-65");
    around({0x3FC0, 0xC000000000000000}, 4, "1.5 x 2^-63");
    around({0xBFBF, 0xC000000000000000}, 4, "-1.5 x 2^-64");
    // Results at the least normal, the least subnormal, half of it (below which
    // they are 0), and the argument where the fast path stops (11356.5).
    const auto lnOfTwoTo = [&](int power) {
        mpfr_t v;
        mpfr_init2(v, 256);
        mpfr_const_log2(v, MPFR_RNDN);
        mpfr_mul_si(v, v, power, MPFR_RNDN);
        const ExtendedBits b = BitsOf(v);
        mpfr_clear(v);
        return b;
    };
    around(lnOfTwoTo(-16382), 4, "subnormal boundary");
    around(lnOfTwoTo(-16445), 4, "least subnormal");
    around(lnOfTwoTo(-16446), 4, "rounding to 0");
    around(reference.Nearest(11356.5), 4, "end of the fast path");
    // The overflow rule's edge, a log2(e) = 16383.5, and the largest result.
    around(reference.Nearest(11356.1768), 4, "overflow rule's edge");
    around(lnOfTwoTo(16384), 4, "largest result");
    // Where the reduction's N = round(a 4096 / ln 2) changes: a = (N + 1/2) ln2/4096,
    // at the table's and 2^k's seams.
    for (const int n : {1, 2, 63, 64, 65, 4095, 4096, 4097, 40000, 12345678}) {
        for (const int sign : {1, -1}) {
            mpfr_t w;
            mpfr_init2(w, 256);
            mpfr_const_log2(w, MPFR_RNDN);
            mpfr_mul_d(w, w, sign * (n + 0.5) / 4096, MPFR_RNDN);
            const ExtendedBits b = BitsOf(w);
            mpfr_clear(w);
            around(b, 2, "reduction seam");
        }
    }
    std::printf("thresholds: %s\n", checker.Summary().c_str());
}

struct HardCase {
    ExtendedBits a, exp;
    double distanceLog2; // of the exact value from the midpoint, in ulps
};

constexpr HardCase HardCases[] = {
#include "ExpHardCases.inc"
};

TEST(Exp, HardCases) {
    Reference reference;
    std::uint64_t fallbacks = 0, differences = 0;
    for (const HardCase &c : HardCases) {
        EXPECT_EQ(reference.Exp(c.a), c.exp) << "table entry " << testing::PrintToString(c.a);
        const std::uint64_t before = detail::ExpFallbackCount();
        const ExtendedBits got = CorrectlyRoundedExp(c.a);
        const bool fellBack = detail::ExpFallbackCount() != before;
        fallbacks += fellBack;
        // The fast path's proven error is below 2^23.43 units of 2^-126 of a
        // normal result, 2^-39.57 ulp: within 2^-41 ulp of a midpoint its
        // estimate may lie on either side, so only the slow path may decide
        // (past the explicit cases of arguments below 2^-62).
        const bool undecidable =
            c.exp.Biased() != 0 && c.a.Biased() > ExponentBias - 63 && c.distanceLog2 <= -41;
        if (undecidable && !fellBack)
            ADD_FAILURE() << "exp " << testing::PrintToString(c.a) << ", 2^" << c.distanceLog2
                          << " ulp from the midpoint, decided by the fast path";
        if (got != c.exp && ++differences <= 10)
            ADD_FAILURE() << "exp " << testing::PrintToString(c.a) << " gave "
                          << testing::PrintToString(got) << ", nearest "
                          << testing::PrintToString(c.exp) << " (2^" << c.distanceLog2
                          << " ulp from the midpoint)";
    }
    EXPECT_EQ(differences, 0u);
    std::printf("hard cases: %zu, %llu differences, %llu handed to the slow path\n",
                std::size(HardCases), static_cast<unsigned long long>(differences),
                static_cast<unsigned long long>(fallbacks));
}

TEST(Exp, SlowPathOnlyWhereTheBoundCannotDecide) {
    // 1.5 x 2^-63 - 2^-126, the first argument past the explicit cases: its
    // exponential lies 2^-66 ulp above the midpoint 1 + 3 x 2^-64.
    const ExtendedBits hard{0x3FC0, 0xBFFFFFFFFFFFFFFF};
    Reference reference;
    std::uint64_t before = detail::ExpFallbackCount();
    EXPECT_EQ(CorrectlyRoundedExp(hard), reference.Exp(hard));
    EXPECT_EQ(detail::ExpFallbackCount(), before + 1);
    before = detail::ExpFallbackCount();
    const ExtendedBits one{0x3FFF, IntegerBit};
    EXPECT_EQ(CorrectlyRoundedExp(one), reference.Exp(one));
    EXPECT_EQ(detail::ExpFallbackCount(), before);
}

// The fast path's evaluation itself against exp(a) at 320 bits: within its
// bound everywhere, whatever the rounding tests above can see (their hardest
// arguments are still farther from a midpoint than the true error).
TEST(Exp, FastPathStaysWithinItsErrorBound) {
    std::mt19937_64 random(20260110);
    Reference reference;
    mpfr_t exact, y;
    mpfr_inits2(320, exact, y, static_cast<mpfr_ptr>(nullptr));
    double worst = 0; // log2 of the largest error, in units of 2^-125
    const double bound = std::ldexp(static_cast<double>(detail::ExpErrorBound.High()), 64) +
                         static_cast<double>(detail::ExpErrorBound.Low());
    std::uint64_t beyond = 0;
    const auto check = [&](ExtendedBits a) {
        const detail::ExpApproximation approximation =
            detail::ApproximateExp(a.Negative(), a.Biased(), a.significand);
        SetFromBits(exact, a);
        mpfr_exp(exact, exact, MPFR_RNDN);
        mpfr_mul_2si(exact, exact, 125 - approximation.exponent, MPFR_RNDN);
        mpfr_set_uj_2exp(y, approximation.scaled.High(), 64, MPFR_RNDN);
        mpfr_add_ui(y, y, 0, MPFR_RNDN);
        mpfr_t low;
        mpfr_init2(low, 64);
        mpfr_set_uj(low, approximation.scaled.Low(), MPFR_RNDN);
        mpfr_add(y, y, low, MPFR_RNDN);
        mpfr_clear(low);
        mpfr_sub(y, y, exact, MPFR_RNDN);
        mpfr_abs(y, y, MPFR_RNDN);
        if (mpfr_cmp_d(y, bound) > 0 && ++beyond <= 10)
            ADD_FAILURE() << "exp " << testing::PrintToString(a) << " off by 2^"
                          << std::log2(mpfr_get_d(y, MPFR_RNDN)) << " units of 2^-125";
        if (!mpfr_zero_p(y))
            worst = std::max(worst, std::log2(mpfr_get_d(y, MPFR_RNDN)));
    };
    const std::uint64_t n = ArithmeticCases() / 10;
    for (std::uint64_t i = 0; i < n; ++i) {
        // |a| from 2^-63 to 2^13 evenly in the exponent, and in [-50, 50] and
        // [-11399, 11356]: inside the fast path's range.
        const std::uint64_t bits = random();
        const auto biased = static_cast<std::uint16_t>(ExponentBias - 63 + bits % 77);
        const ExtendedBits a =
            ExtendedBits::Compose(SignField(bits >> 8 & 1), biased, random() | IntegerBit);
        if (biased < ExponentBias + 13 || a.significand < 0xB100000000000000)
            check(a);
        check(reference.Uniform(random(), -50, 50));
        check(reference.Uniform(random(), -11399, 11356));
    }
    for (const HardCase &c : HardCases) {
        const int biased = c.a.Biased();
        if (biased > 0x3FBF || (biased == 0x3FBF && c.a.significand > 0xC000000000000000))
            check(c.a);
    }
    mpfr_clears(exact, y, static_cast<mpfr_ptr>(nullptr));
    EXPECT_EQ(beyond, 0u);
    std::printf("largest error of the fast path: 2^%.2f units of 2^-125 (bound 2^%.0f)\n", worst,
                std::log2(bound));
}

TEST(Exp, RandomArguments) {
    const std::uint64_t n = ArithmeticCases();
    std::mt19937_64 random(20260109);
    Checker wide, working, tiny;
    for (std::uint64_t i = 0; i < n; ++i) {
        switch (i % 3) {
        case 0: // the whole range of finite nonzero results (drawn past it, skipped)
            wide.Check(wide.reference().Uniform(random(), -11400, 11357), "in [-11400, 11357]");
            break;
        case 1:
            working.Check(working.reference().Uniform(random(), -50, 50), "in [-50, 50]");
            break;
        default: { // |a| from 2^-70 to 2^13, evenly in the exponent, both signs
            const std::uint64_t bits = random();
            const auto biased = static_cast<std::uint16_t>(ExponentBias - 70 + bits % 83);
            tiny.Check(
                ExtendedBits::Compose(SignField(bits >> 8 & 1), biased, random() | IntegerBit),
                "2^-70 to 2^13");
            break;
        }
        }
    }
    std::printf("random in [-11400, 11357]: %s\n", wide.Summary().c_str());
    std::printf("random in [-50, 50]: %s\n", working.Summary().c_str());
    std::printf("random 2^-70 to 2^13: %s\n", tiny.Summary().c_str());
    EXPECT_LE(working.fallbacks() * 10000, working.cases()) << working.Summary();
}

constexpr ExtendedBits Infinity = InfinityBits;

// The slow path forced on one argument at a time, against MPFR; a result past
// the largest value is infinity. Counts the precisions that decided.
class SlowChecker {
public:
    explicit SlowChecker(int firstPrecision = 256) : firstPrecision_(firstPrecision) {}
    void Check(ExtendedBits a, const char *what) {
        ExtendedBits expected;
        if (!reference_.Exp(a, expected))
            expected = Infinity;
        const ExtendedBits got = detail::SlowExp(a, firstPrecision_);
        ++cases_;
        ++decidedAt_[detail::ExpSlowPathPrecision()];
        if (got != expected && ++differences_ <= 10)
            ADD_FAILURE() << what << ": slow exp " << testing::PrintToString(a) << " gave "
                          << testing::PrintToString(got) << ", MPFR "
                          << testing::PrintToString(expected);
    }
    Reference &reference() { return reference_; }
    std::uint64_t DecidedAbove(int bits) const {
        std::uint64_t n = 0;
        for (const auto &[at, count] : decidedAt_)
            n += at > bits ? count : 0;
        return n;
    }
    std::string Summary() const {
        std::ostringstream s;
        s << cases_ << " arguments, " << differences_ << " differences; from " << firstPrecision_
          << " bits decided at";
        for (const auto &[bits, count] : decidedAt_) {
            if (bits == 0)
                s << " no rounding (zero, infinity, beyond the range): " << count << ',';
            else
                s << ' ' << bits << " bits: " << count << ',';
        }
        return s.str();
    }

private:
    int firstPrecision_;
    Reference reference_;
    std::uint64_t cases_ = 0, differences_ = 0;
    std::map<int, std::uint64_t> decidedAt_;
};

TEST(Exp, SlowPathSpecialArguments) {
    const struct {
        ExtendedBits a, exp;
    } cases[] = {
        {{0x0000, 0}, {0x3FFF, IntegerBit}},
        {{0x8000, 0}, {0x3FFF, IntegerBit}},
        {{0x7FFF, IntegerBit}, Infinity},
        {{0xFFFF, IntegerBit}, {}},
        {{0x7FFE, IntegerBit}, Infinity}, // 2^16383
        {{0xFFFE, IntegerBit}, {}},
        {{0x400C, 0xB174000000000000}, Infinity},                     // 11357
        {{0xC00C, 0xB220000000000000}, {}},                           // -11400
        {{0x7FFF, 0x8000000000000001}, {0x7FFF, 0xC000000000000001}}, // a NaN made quiet
        {{0xFFFF, 0xC000000000000000}, {0xFFFF, 0xC000000000000000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(detail::SlowExp(c.a), c.exp) << testing::PrintToString(c.a);
    // Unnormals (no integer bit) as the numbers they stand for: 1 x 2^0 and -3 x 2^-2.
    Reference reference;
    EXPECT_EQ(detail::SlowExp({0x403E, 1}), reference.Exp({0x3FFF, IntegerBit}));
    EXPECT_EQ(detail::SlowExp({0xC03C, 3}), reference.Exp({0xBFFE, 0xC000000000000000}));
}

TEST(Exp, SlowPathOnRandomArguments) {
    const std::uint64_t n = ArithmeticCases() / 10;
    std::mt19937_64 random(20260111);
    SlowChecker checker;
    Reference &reference = checker.reference();
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t bits = random();
        const std::uint16_t sign = SignField(bits >> 20 & 1);
        switch (i % 6) {
        case 0: // the whole range of results, overflowing ones included
            checker.Check(reference.Uniform(random(), -11400, 11357), "in [-11400, 11357]");
            break;
        case 1:
            checker.Check(reference.Uniform(random(), -50, 50), "in [-50, 50]");
            break;
        case 2: // subnormal results, and down to those that round to 0
            checker.Check(reference.Uniform(random(), -11400, -11355), "subnormal results");
            break;
        case 3: // past the largest finite result from 11356.5234
            checker.Check(reference.Uniform(random(), 11356, 11357), "near the largest");
            break;
        case 4: { // |a| from 2^-128 to 2^14, evenly in the exponent
            const auto biased = static_cast<std::uint16_t>(ExponentBias - 128 + bits % 142);
            checker.Check(ExtendedBits::Compose(sign, biased, random() | IntegerBit),
                          "2^-128 to 2^14");
            break;
        }
        default: { // any finite encoding, subnormals included
            const auto biased = static_cast<std::uint16_t>(bits % 0x7FFF);
            const std::uint64_t significand = random();
            checker.Check(
                ExtendedBits::Compose(sign, biased,
                                      biased == 0 ? significand >> 1 : significand | IntegerBit),
                "any encoding");
            break;
        }
        }
    }
    std::printf("slow path, random: %s\n", checker.Summary().c_str());
}

// Arguments nearest to log m, and their neighbours, for midpoints m between
// two neighbours of the format, where a step of the argument moves the result
// by far less than an ulp, so that the result lies next to the midpoint:
// |a| from 2^-63 to 2^-8, and subnormal results; the largest value's upper
// midpoint, and the one below the least normal. Started at 128 bits too, where
// the closest need the precision doubled and where a bound 16 times too small
// already gives wrong results.
TEST(Exp, SlowPathNextToMidpoints) {
    std::mt19937_64 random(20260112);
    SlowChecker slow, low(128);
    Checker whole;
    Reference &reference = slow.reference();
    mpfr_t m, logarithm;
    mpfr_inits2(256, m, logarithm, static_cast<mpfr_ptr>(nullptr));
    // Checks the arguments around the nearest to log m.
    const auto around = [&](const char *what) {
        mpfr_log(logarithm, m, MPFR_RNDN);
        const ExtendedBits a = BitsOf(logarithm);
        for (int steps = -2; steps <= 2; ++steps) {
            slow.Check(Step(a, steps), what);
            low.Check(Step(a, steps), what);
            whole.Check(Step(a, steps), what);
        }
    };
    // m = b + ulp(b)/2 for b = exp(a0) in the format.
    const auto aboveResultOf = [&](ExtendedBits a0, const char *what) {
        const ExtendedBits b = reference.Exp(a0);
        const int biased = b.Biased();
        SetFromBits(m, b);
        mpfr_t half;
        mpfr_init2(half, 64);
        mpfr_set_si_2exp(half, 1, (biased == 0 ? 1 : biased) - ExponentBias - 64, MPFR_RNDN);
        mpfr_add(m, m, half, MPFR_RNDN);
        mpfr_clear(half);
        around(what);
    };
    const std::uint64_t perBinade = std::max<std::uint64_t>(ArithmeticCases() / 5000, 4);
    for (int e = 8; e <= 63; ++e)
        for (std::uint64_t i = 0; i < perBinade; ++i) {
            aboveResultOf(ExtendedBits::Compose(SignField(i % 2 != 0), ExponentBias - e,
                                                random() | IntegerBit),
                          "small argument");
        }
    for (std::uint64_t i = 0; i < perBinade * 20; ++i)
        aboveResultOf(reference.Uniform(random(), -11399.4, -11355.9), "subnormal result");
    // (2 - 2^-64) 2^16383, between the largest value and overflow; (2^63 - 1/2)
    // 2^-16445, between the largest subnormal and the least normal.
    mpfr_set_ui_2exp(m, 1, 16384, MPFR_RNDN);
    mpfr_set_ui_2exp(logarithm, 1, 16383 - 64, MPFR_RNDN);
    mpfr_sub(m, m, logarithm, MPFR_RNDN);
    around("the largest value's upper midpoint");
    mpfr_set_ui_2exp(m, 1, -16382, MPFR_RNDN);
    mpfr_set_ui_2exp(logarithm, 1, -16446, MPFR_RNDN);
    mpfr_sub(m, m, logarithm, MPFR_RNDN);
    around("below the least normal");
    mpfr_clears(m, logarithm, static_cast<mpfr_ptr>(nullptr));

    for (const HardCase &c : HardCases) {
        slow.Check(c.a, "hard case");
        low.Check(c.a, "hard case");
    }
    EXPECT_GT(low.DecidedAbove(128), 0u) << "the precision was never doubled";
    std::printf("slow path, next to midpoints and hard cases: %s\n", slow.Summary().c_str());
    std::printf("the same: %s\n", low.Summary().c_str());
    std::printf("whole exponential, next to midpoints: %s\n", whole.Summary().c_str());
}

} // namespace
