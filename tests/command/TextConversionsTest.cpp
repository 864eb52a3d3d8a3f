/*
 * Exact-text tests of the conversions: IntegerFromText on accepted and refused texts, RealFromText
 * on refused texts with the point and with other separators, and CountText. Each refusal is
 * checked by the message that ErrorOf obtains from the throwing call, which is NotAnInteger or
 * NotAReal naming the text unchanged.
 */
#include "TextConversions.h"
#include "ErrorMessages.h"
#include "ExtendedLiterals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

using namespace trovaradici;

namespace {

// Leading blanks, a sign and leading zeros are accepted. After '$', up to eight hexadecimal digits
// in either case are read as a 32-bit pattern, so "$FFFFFFFF" gives -1 and "$80000000" gives the
// minimum.
TEST(IntegerFromText, Accepted) {
    const struct {
        const char *text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"   12", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"$2", 2},
        {" $2", 2},
        {"$ff", 255},
        {"$FFFFFFFF", -1},
        {"$80000000", std::numeric_limits<std::int32_t>::min()},
        {"$0000000000001", 1}, // leading zeros are free
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntegerFromText(c.text), c.value) << c.text;
}

// Refused: trailing blanks, any tab, values outside the 32-bit range such as 2147483648, nine
// significant hex digits, a sign or blank next to '$', and the C-style "0x" prefix.
TEST(IntegerFromText, Refused) {
    for (const std::string &text : std::initializer_list<std::string>{
             "",    " ",          "1 ",         "\t1",         "1\t",
             "+",   "-",          "--1",        "+-1",         "1.0",
             "1e3", "0x10",       "2147483648", "-2147483649", "99999999999999999999",
             "$",   "$100000000", "$FFFFFFFFF", "-$1",         "+$1",
             "$ 1", "$1g",        "$-1",        "1,0",         "１",
             "$$2", "$$"})
        EXPECT_EQ(ErrorOf([&] { IntegerFromText(text); }), NotAnInteger(text)) << text;
}

// Besides malformed texts, the refusals cover "inf", "nan", hexadecimal floats, and exponents out
// of range in either direction, such as 1e5000 and 1e-5000. They also cover a NUL as the second
// character; that string is built with an explicit length of 2 because the literal alone would end
// at the NUL.
TEST(RealFromText, Refused) {
    for (const std::string &text : std::initializer_list<std::string>{"",
                                                                      " ",
                                                                      "+",
                                                                      "-",
                                                                      "e5",
                                                                      "E",
                                                                      "1,5",
                                                                      "1 2",
                                                                      "\t1",
                                                                      "1\t",
                                                                      "inf",
                                                                      "nan",
                                                                      "NAN",
                                                                      "infinity",
                                                                      "0x1p3",
                                                                      "1..2",
                                                                      "1.2.3",
                                                                      "1e5e",
                                                                      "1e 5",
                                                                      "$1",
                                                                      "++1",
                                                                      "+-1",
                                                                      "1e+-2",
                                                                      "1_000",
                                                                      "１",
                                                                      "1e5000",
                                                                      "1e-5000",
                                                                      "1E4999",
                                                                      "1.1897314953572317651e4932",
                                                                      "1d5",
                                                                      std::string("1\0", 2)})
        EXPECT_EQ(ErrorOf([&] { RealFromText(text, '.'); }), NotAReal(text)) << text;
}

// The separator is a parameter, not taken from the locale, and can be a code point outside ASCII,
// given as char32_t for U+066B. The point is refused when the comma is chosen, and a lone
// separator reads as 0.
TEST(RealFromText, OtherSeparators) {
    EXPECT_EQ(RealFromText("1,5", ','), X(1.5L));
    EXPECT_EQ(RealFromText(",", ','), X(0.0L));
    EXPECT_EQ(ErrorOf([] { RealFromText("1.5", ','); }), NotAReal("1.5"));
    EXPECT_EQ(RealFromText("1\u066B5", U'\u066B'), X(1.5L)); // Arabic decimal separator
}

// 1025 is the count written in Edit3 when the iteration limit is reached, as in
// CalculateCommandTest.
TEST(CountText, PlainDigits) {
    EXPECT_EQ(CountText(1025), "1025");
    EXPECT_EQ(CountText(6), "6");
}

} // namespace
