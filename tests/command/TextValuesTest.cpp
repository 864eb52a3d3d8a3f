// The conversions against values that MPFR rounds, and under the C library's
// Italian locale: the text conversions' tests that need this machine's MPFR
// and glibc, beside the exact texts of TextConversionsTest.cpp.
#include "ErrorMessages.h"
#include "ExtendedFields.h"
#include "ExtendedTesting.h"
#include "TextConversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

using namespace trovaradici;

namespace {

TEST(RealFromText, AcceptedWithPoint) {
    // Expected values are the compiler's correctly rounded literals.
    const struct {
        const char *text;
        Extended value;
    } cases[] = {
        {"5.", X(5)},
        {".5", X(0.5L)},
        {".", X(0)},
        {" 2.5 ", X(2.5L)},
        {"5e", X(5)},
        {"5E+", X(5)},
        {".e", X(0)},
        {"-.5e-1", -0.05_x},
        {"+3", X(3)},
        {"0.1", 0.1_x},
        {"00000.000001", 1e-6_x},
        {"1e0000000000000000002", X(100)}, // zeros keep the exponent below 500
        {"123456789012345678901234567890", 123456789012345678901234567890.0_x},
        {"1.41421356237309504880168872420969807856967187537694",
         1.41421356237309504880168872420969807856967187537694_x},
        {"1E4931", 1e4931_x},
        {"1.18973149535723176502e4932", Max},
        {"3.6e-4951", Min},
        {"2.5e-4950", 2.5e-4950_x},
        {"1e-4952", X(0)},
        {"1E-4999", X(0)},
        {"0E4999", X(0)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RealFromText(c.text, '.'), c.value) << c.text;
    EXPECT_TRUE(RealFromText("-0", '.').SignBit());
    EXPECT_TRUE(RealFromText("-.", '.').SignBit());
}

TEST(RealFromText, LongTextsInLinearTime) {
    const std::string ones(1 << 20, '1');
    EXPECT_EQ(ErrorOf([&] { RealFromText(ones, '.'); }), NotAReal(ones));
    EXPECT_EQ(RealFromText("0." + std::string(1 << 20, '0') + "1", '.'), X(0.0L));
    EXPECT_EQ(RealFromText("1." + std::string(1 << 20, '0'), '.'), X(1.0L));
    EXPECT_EQ(RealFromText(std::string(1 << 20, ' ') + "2", '.'), X(2.0L));
    // A million digits just above the halfway point between 1 and its successor.
    const std::string aboveHalf =
        "1.0000000000000000000542101086242752217003726400434970855712890625" +
        std::string(1 << 20, '0') + "1";
    EXPECT_EQ(RealFromText(aboveHalf, '.'), 0x1.0000000000000002p0_x);
    const std::string exactHalf =
        "1.0000000000000000000542101086242752217003726400434970855712890625" +
        std::string(1 << 20, '0');
    EXPECT_EQ(RealFromText(exactHalf, '.'), X(1.0L)); // tie to even
}

TEST(DisplayText, Examples) {
    const struct {
        Extended value;
        const char *text;
    } cases[] = {
        {X(2), "2"},
        {X(0.5L), "0.5"},
        {-0.5671432904097838730_x, "-0.567143290409784"},
        {0.0001_x, "0.0001"},
        {0.00001_x, "1E-5"},
        {0.000015_x, "1.5E-5"},
        {X(1e14L), "100000000000000"},
        {X(1e15L), "1E15"},
        {123456789012345678.0_x, "1.23456789012346E17"},
        {X(1.5e20L), "1.5E20"},
        {X(0), "0"},
        {-X(0), "0"},
        {X(-2), "-2"},
        {1.41421356237309504866_x, "1.4142135623731"},
        {123.456_x, "123.456"},
        {1e-4931_x, "1E-4931"},
        {FormatLimits<Extended>::Largest, "1.18973149535723E4932"},
        {FormatLimits<Extended>::LeastSubnormal, "3.64519953188247E-4951"},
        // The notation follows the exponent after rounding.
        {X(999999999999999.5L), "1E15"},
        {0.0000999999999999999999_x, "0.0001"},
        {99999.99999999999999_x, "100000"},
        // 18 digits to even, then 15 half up: ...4995 becomes ...500, then rounds up.
        {1000000000000004995.0_x, "1.00000000000001E18"},
        {1000000000000004985.0_x, "1E18"},
        {-1000000000000004995.0_x, "-1.00000000000001E18"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DisplayText(c.value, '.'), c.text) << testing::PrintToString(c.value);
    EXPECT_EQ(DisplayText(X(-0.5L), ','), "-0,5");
    EXPECT_EQ(DisplayText(X(1.5e20L), ','), "1,5E20");
}

TEST(TextConversions, IgnoreTheProcessLocale) {
    // The window's application object switches the C library to the user's
    // locale; under Italian rules strtold("1.5") reads 1 and printf writes "1,5".
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // ctest generates the locale for the target (LOCPATH); without it the
    // check cannot run, which is a failure, not a pass.
    const char *locpath = std::getenv("LOCPATH");
    ASSERT_NE(std::setlocale(LC_ALL, "it_IT.UTF-8"), nullptr)
        << "it_IT.UTF-8 cannot be loaded from LOCPATH=" << (locpath ? locpath : "(unset)");
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(RealFromText("1.5", '.'), X(1.5L));
    EXPECT_EQ(RealFromText("1,5", ','), X(1.5L));
    EXPECT_EQ(DisplayText(X(-0.5L), '.'), "-0.5");
    EXPECT_EQ(DisplayText(X(1.5e20L), ','), "1,5E20");
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
