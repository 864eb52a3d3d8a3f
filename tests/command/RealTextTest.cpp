// Random texts of the real grammar, with both separators, converted by
// RealFromText and compared bit for bit with MPFR's correctly rounded reading
// of the same number (and, where the backend is the x87, with the C library's
// strtold in the C locale): random digits of every length, exponents near 1,
// the largest value and the subnormals, exact halfway points between two
// values and numbers one digit off them. TROVARADICI_DECIMAL_CASES texts, a
// million by default; TROVARADICI_DECIMAL_SEED the seed.
#include "CaseCounts.h"
#include "ExtendedTesting.h"
#include "MpfrDecimal.h"
#include "RandomDecimals.h"
#include "TextConversions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#if TROVARADICI_HAVE_X87
#include <cmath>
#include <locale.h>
#endif

using namespace trovaradici;

namespace {

constexpr bool CompareWithTheCLibrary = TROVARADICI_HAVE_X87;

#if TROVARADICI_HAVE_X87
// glibc's strtold, correctly rounded, in the C locale whatever the process's.
std::optional<ExtendedBits> CLibraryNearest(const DecimalNumber &number) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const long double value = strtold_l(CText(number).c_str(), nullptr, c);
    if (std::isinf(value))
        return std::nullopt;
    return ExtendedX87(value).Bits();
}
#endif

std::uint64_t Seed() {
    return NumberFromEnvironment({"TROVARADICI_DECIMAL_SEED"}, 20261217);
}

std::string Describe(const std::optional<ExtendedBits> &bits) {
    return bits ? testing::PrintToString(Extended::FromBits(*bits)) : "too large";
}

std::string Shown(const std::string &text) {
    return text.size() > 120 ? text.substr(0, 60) + "..." + text.substr(text.size() - 60) + " (" +
                                   std::to_string(text.size()) + " characters)"
                             : text;
}

TEST(RealTexts, NearestAsMpfrAndTheCLibrary) {
    DecimalDraw draw(Seed());
    std::uint64_t cases = 0, halfwayCases = 0, refused = 0, subnormalOrZero = 0, exact = 0,
                  differences = 0;
    const std::uint64_t n = DecimalCases();
    for (std::uint64_t i = 0; i < n; ++i) {
        const bool nearHalfway = i % 10 >= 7;
        const DecimalNumber number = nearHalfway ? draw.NearHalfway() : draw.Random();
        const char point = draw.OneIn(3) ? ',' : '.';
        const std::string text = draw.Text(number, point);
        std::optional<ExtendedBits> value;
        try {
            value = RealFromText(text, point).Bits();
        } catch (const Error &) {
        }
        const std::optional<ExtendedBits> expected = MpfrNearest(number);
        std::optional<std::optional<ExtendedBits>> other; // the C library's
#if TROVARADICI_HAVE_X87
        other = CLibraryNearest(number);
#endif
        // Every 16th also through the exact comparison alone.
        std::optional<std::optional<ExtendedBits>> exactOnly;
        if (i % 16 == 0)
            exactOnly = decimal::NearestBits(number, decimal::Path::Exact);
        decimal::Trace trace;
        decimal::NearestBits(number, decimal::Path::Fastest, &trace);

        ++cases;
        halfwayCases += nearHalfway;
        refused += !value;
        subnormalOrZero += value && value->Biased() == 0;
        exact += trace.exact;
        if (value != expected || (other && *other != expected) ||
            (exactOnly && *exactOnly != expected)) {
            if (++differences <= 10)
                ADD_FAILURE() << "'" << Shown(text) << "' separator '" << point
                              << "': " << Describe(value) << ", MPFR " << Describe(expected)
                              << (other ? ", C library " + Describe(*other) : "")
                              << (exactOnly ? ", exact path " + Describe(*exactOnly) : "");
        }
    }
    std::cout << "real texts: " << cases << " (" << halfwayCases << " at or near halfway points), "
              << refused << " refused, " << subnormalOrZero << " subnormal or zero, " << exact
              << " decided by the exact comparison; " << differences << " differences from MPFR"
              << (CompareWithTheCLibrary ? " and the C library" : "") << "\n";
    EXPECT_EQ(differences, 0u);
}

} // namespace
