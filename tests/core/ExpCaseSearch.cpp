// Generator for the exponential: the fixed-point tables of the core's fast
// path, and the table of hard cases its tests run. Everything is computed with
// MPFR at 320 bits, far beyond the 2^-130 to which distances are reported.
//
//   exp_case_search tables   the two tables and the range of
//                            core/ExpInternals.h and the constants of
//                            core/CorrectlyRoundedExp.cpp
//   exp_case_search hard     tests/core/ExpHardCases.inc (deterministic: fixed seed)
#include "ExtendedFormat.h"
#include "FieldsText.h"
#include "MpfrFormat.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace trovaradici;

constexpr mpfr_prec_t Precision = 320;

// v x 2^scale rounded to an integer in direction `rounding`, printed as the
// 128-bit number {high, low}.
void PrintFixed(mpfr_srcptr v, int scale, mpfr_rnd_t rounding, const char *suffix) {
    const Words128 f = FixedPoint(v, scale, rounding);
    std::printf("{0x%016" PRIX64 ", 0x%016" PRIX64 "}%s", f.high, f.low, suffix);
}

void Tables() {
    mpfr_t v, ln2;
    mpfr_inits2(Precision, v, ln2, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_log2(ln2, MPFR_RNDN);
    for (const int bits : {6, 12}) {
        std::printf("// 2^(j/%d), j = 0..63, rounded to nearest at 127 bits after the point.\n",
                    1 << bits);
        for (int j = 0; j < 64; ++j) {
            mpfr_set_si_2exp(v, j, -bits, MPFR_RNDN);
            mpfr_exp2(v, v, MPFR_RNDN);
            std::printf("    ");
            PrintFixed(v, 127, MPFR_RNDN, ",\n");
        }
    }
    std::printf("// ln 2 x 2^128 = high + low x 2^-64 + less than 2^-64 (both floored).\n    ");
    PrintFixed(ln2, 128, MPFR_RNDD, "\n    ");
    mpfr_mul_2ui(v, ln2, 128 + 64, MPFR_RNDN);
    mpfr_rint(v, v, MPFR_RNDD);
    mpfr_t low;
    mpfr_init2(low, Precision);
    mpfr_set_ui_2exp(low, 1, 64, MPFR_RNDN);
    mpfr_fmod(v, v, low, MPFR_RNDN);
    std::printf("low 0x%016" PRIX64 "\n", mpfr_get_uj(v, MPFR_RNDN));
    std::printf("// 2^63 / ln 2 rounded to nearest.\n    ");
    mpfr_ui_div(v, 1, ln2, MPFR_RNDN);
    PrintFixed(v, 63, MPFR_RNDN, "\n");

    // The explicit ranges: the last arguments whose exponential rounds to 1,
    // to 1 + 2^-63, to 1 - 2^-64, and the first whose exponential is below
    // half the least subnormal (so rounds to 0).
    const auto boundary = [&](const char *what, double scale, int j, mpfr_rnd_t rounding) {
        mpfr_set_si_2exp(v, j, 0, MPFR_RNDN);
        mpfr_mul_d(v, v, scale, MPFR_RNDN);
        mpfr_add_ui(v, v, 1, MPFR_RNDN);
        mpfr_log(v, v, MPFR_RNDN);
        const ExtendedBits b = BitsOf(v, rounding);
        std::printf("// %s: %s\n", what, FieldsInitializer(b).c_str());
    };
    boundary("log(1 + 2^-64), rounded down", std::ldexp(1.0, -64), 1, MPFR_RNDD);
    boundary("log(1 + 3 x 2^-64), rounded down", std::ldexp(1.0, -64), 3, MPFR_RNDD);
    boundary("log(1 - 2^-65), rounded toward zero", -std::ldexp(1.0, -65), 1, MPFR_RNDU);
    boundary("log(1 - 3 x 2^-65), rounded toward zero", -std::ldexp(1.0, -65), 3, MPFR_RNDU);
    mpfr_mul_si(v, ln2, -16446, MPFR_RNDN);
    const ExtendedBits zero = BitsOf(v, MPFR_RNDD);
    std::printf("// -16446 ln 2 rounded away from zero: %s\n", FieldsInitializer(zero).c_str());
    mpfr_mul_si(v, ln2, 16384, MPFR_RNDN);
    const ExtendedBits overflow = BitsOf(v, MPFR_RNDU);
    std::printf("// 16384 ln 2 rounded up (overflowing): %s\n",
                FieldsInitializer(overflow).c_str());
    mpfr_mul_si(v, ln2, -16382, MPFR_RNDN);
    const ExtendedBits normal = BitsOf(v, MPFR_RNDN);
    std::printf("// -16382 ln 2 (least normal result): %s\n", FieldsInitializer(normal).c_str());
    mpfr_clears(v, ln2, low, static_cast<mpfr_ptr>(nullptr));
}

// exp(a) against the format's rounding: the nearest value and the distance of
// the exact exponential from the nearest midpoint, in units in the last place
// of the result (the least subnormal's among the subnormals).
struct Rounding {
    ExtendedBits result;
    double distanceLog2; // log2 of that distance
};

Rounding Round(ExtendedBits a) {
    mpfr_t x, y, s, f;
    mpfr_inits2(Precision, x, y, s, f, static_cast<mpfr_ptr>(nullptr));
    SetFromBits(x, a);
    mpfr_exp(y, x, MPFR_RNDN);
    const mpfr_exp_t e = mpfr_get_exp(y) - 1; // y in [2^e, 2^(e+1))
    const long quantum = e >= -16382 ? e - 63 : -16445;
    mpfr_mul_2si(s, y, -quantum, MPFR_RNDN); // exact: a power of two
    mpfr_floor(f, s);
    const std::uint64_t units = mpfr_get_uj(f, MPFR_RNDN);
    mpfr_sub(f, s, f, MPFR_RNDN); // fraction, in [0, 1)
    const bool up = mpfr_cmp_d(f, 0.5) > 0;
    mpfr_sub_d(f, f, 0.5, MPFR_RNDN);
    mpfr_abs(f, f, MPFR_RNDN);
    Rounding r{};
    r.distanceLog2 = mpfr_zero_p(f) ? -1e9 : std::log2(mpfr_get_d(f, MPFR_RNDN));
    // units < 2^64; one more may carry into the next binade (2^64 wraps to 0).
    std::uint64_t q = units + (up ? 1 : 0);
    long biased = e >= -16382 ? e + ExponentBias : 0;
    if (e >= -16382 && q == 0) {
        q = std::uint64_t{1} << 63;
        ++biased;
    }
    if (biased == 0 && q >> 63)
        biased = 1; // rounded up to the least normal
    r.result = ExtendedBits::Compose(0, static_cast<int>(biased), q);
    mpfr_clears(x, y, s, f, static_cast<mpfr_ptr>(nullptr));
    return r;
}

struct Case {
    ExtendedBits a;
    Rounding rounding;
    const char *source;
};

void Print(const Case &c) {
    std::printf("    {%s, %s, %.1f}, // %s\n", FieldsInitializer(c.a).c_str(),
                FieldsInitializer(c.rounding.result).c_str(), c.rounding.distanceLog2, c.source);
}

// An argument of the format drawn uniformly from [low, high] (64 random bits).
ExtendedBits Uniform(std::mt19937_64 &random, double low, double high) {
    mpfr_t v;
    mpfr_init2(v, Precision);
    mpfr_set_uj_2exp(v, random(), -64, MPFR_RNDN);
    mpfr_mul_d(v, v, high - low, MPFR_RNDN);
    mpfr_add_d(v, v, low, MPFR_RNDN);
    const ExtendedBits b = BitsOf(v);
    mpfr_clear(v);
    return b;
}

void Hard() {
    // The threshold: 2^-16 of a unit in the last place.
    constexpr double Threshold = -16;
    std::mt19937_64 random(20260109);
    std::vector<Case> cases;

    // 1. Random search: arguments drawn from each range, kept when their
    // exponential is within 2^-16 ulp of a midpoint (about 1 draw in 2^15).
    struct Range {
        const char *name;
        double low, high;
        long draws;
    };
    const Range ranges[] = {
        {"random in [-50, 50]", -50, 50, 3000000},
        {"random in [-11355, 11356.5]", -11355, 11356.5, 3000000},
        {"random subnormal result", -11399.49, -11355.14, 1500000},
        {"random in [-1, 1]", -1, 1, 1000000},
    };
    for (const Range &range : ranges) {
        for (long i = 0; i < range.draws; ++i) {
            const ExtendedBits a = Uniform(random, range.low, range.high);
            const Rounding r = Round(a);
            if (r.distanceLog2 < Threshold)
                cases.push_back({a, r, range.name});
        }
    }

    // 2. Constructed: near 1, exp(a) - 1 moves by much less than a unit in the
    // last place from one argument to the next, so the two arguments on either
    // side of log(midpoint) put the exponential within half an argument's ulp
    // of that midpoint (2^-57 to 2^-17 ulp here). Midpoints 1 + (2j+1) 2^-64
    // above 1 and 1 - (2j+1) 2^-65 below, j on a logarithmic scale.
    mpfr_t m;
    mpfr_init2(m, Precision);
    for (int sign = 0; sign < 2; ++sign) {
        for (int octave = 0; octave < 46; ++octave) {
            for (int draw = 0; draw < 4; ++draw) {
                const std::uint64_t j = octave == 0 ? draw
                                                    : (std::uint64_t{1} << octave) +
                                                          random() % (std::uint64_t{1} << octave);
                mpfr_set_uj(m, 2 * j + 1, MPFR_RNDN);
                mpfr_mul_2si(m, m, sign == 0 ? -64 : -65, MPFR_RNDN);
                if (sign == 1)
                    mpfr_neg(m, m, MPFR_RNDN);
                mpfr_log1p(m, m, MPFR_RNDN);
                for (const mpfr_rnd_t side : {MPFR_RNDD, MPFR_RNDU}) {
                    const ExtendedBits a = BitsOf(m, side);
                    const Rounding r = Round(a);
                    if (r.distanceLog2 < Threshold)
                        cases.push_back({a, r, "constructed near 1"});
                }
            }
        }
    }
    mpfr_clear(m);

    std::printf("// Arguments whose exponential lies within 2^-16 ulp of a midpoint between two\n"
                "// neighbours of the format, with the nearest value and log2 of the distance\n"
                "// (in ulps of the result, the least subnormal's among the subnormals), all from\n"
                "// MPFR at 320 bits. Found by tests/core/ExpCaseSearch.cpp: a random search (64\n"
                "// random bits per argument, fixed seed) over [-50, 50], [-11355, 11356.5], the\n"
                "// subnormal results and [-1, 1], keeping about one draw in 2^15, and arguments\n"
                "// constructed next to log(midpoint) near 1, where neighbouring arguments move\n"
                "// the result by far less than an ulp. Regenerate with\n"
                "//   cmake --build build/dev --target exp_case_search\n"
                "//   build/dev/tests/core/exp_case_search hard > tests/core/ExpHardCases.inc\n"
                "// {argument}, {nearest}, log2 distance\n");
    for (const Case &c : cases)
        Print(c);
}

} // namespace

int main(int argc, char **argv) {
    UseWidestRange();
    if (argc == 2 && std::strcmp(argv[1], "tables") == 0) {
        Tables();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "hard") == 0) {
        Hard();
        return 0;
    }
    std::fprintf(stderr, "usage: %s tables|hard\n", argv[0]);
    return 2;
}
