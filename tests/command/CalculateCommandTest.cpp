#include "CalculateCommand.h"
#include "Error.h"
#include "FloatingPointState.h"
#include "RowNames.h"
#include "TextBoxes.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

using namespace trovaradici;

namespace {

struct Case {
    const char *what;
    Texts before;
    Texts after;
    const char *error; // nullptr: no error
    std::int32_t choice;
    DecimalSeparator separator = '.';
};

void PrintTo(const Case &c, std::ostream *os) {
    *os << c.what;
}

// clang-format off
//                    Edit1   Edit2   Edit3   Edit4  Edit5 Edit6 Edit7 Edit8 Edit9 Edit10 Edit11 Edit12 Edit13
const Case Cases[] = {
    {"all boxes empty: defaults, exp(x) + x from 0",
     {"",     "",     "",     "",    "",   "",   "",   "",   "",   "",    "",    "",    ""},
     {"0", "-0.567143290409784", "6", "1", "", "", "",   "",   "",   "",    "1",   "1",   "0"},
     nullptr, 1},
    {"family [2] with all coefficients empty: 0/0",
     {"",     "old2", "old3", "2",   "",   "",   "",   "",   "",   "",    "5",   "6",   "7"},
     {"0",    "old2", "old3", "2",   "",   "",   "",   "",   "",   "",    "",    "",    ""},
     "Invalid floating point operation", 2},
    {"choice with a trailing blank changes nothing else",
     {"",     "old2", "old3", "1 ",  "9",  "",   "",   "",   "",   "",    "",    "",    ""},
     {"",     "old2", "old3", "1 ",  "9",  "",   "",   "",   "",   "",    "",    "",    ""},
     "'1 ' is not a valid integer value", Unset},
    {"leading blank selects family [2]; x - 2",
     {"",     "old2", "old3", " 2",  "",   "",   "",   "",   "1",  "-2",  "5",   "6",   "7"},
     {"0",    "2",    "3",    " 2",  "",   "",   "",   "",   "1",  "-2",  "",    "",    ""},
     nullptr, 2},
    {"hexadecimal choice",
     {"",     "",     "",     "$2",  "",   "",   "",   "",   "1",  "-2",  "",    "",    ""},
     {"0",    "2",    "3",    "$2",  "",   "",   "",   "",   "1",  "-2",  "",    "",    ""},
     nullptr, 2},
    {"a blank coefficient is converted and fails before clearing",
     {"",     "old2", "old3", "2",   " ",  "",   "",   "",   "",   "",    "5",   "",    ""},
     {"",     "old2", "old3", "2",   " ",  "",   "",   "",   "",   "",    "5",   "",    ""},
     "' ' is not a valid floating point value", 2},
    {"coefficients are read from c(5) down",
     {"",     "",     "",     "2",   "x",  "",   "",   "",   "",   "y",   "",    "",    ""},
     {"",     "",     "",     "2",   "x",  "",   "",   "",   "",   "y",   "",    "",    ""},
     "'x' is not a valid floating point value", 2},
    {"a comma with the point as separator fails after clearing",
     {"1,5",  "old2", "old3", "",    "1",  "2",  "3",  "4",  "5",  "6",   "",    "",    ""},
     {"1,5",  "old2", "old3", "1",   "",   "",   "",   "",   "",   "",    "1",   "1",   "0"},
     "'1,5' is not a valid floating point value", 1},
    {"defaults of family [1] are all written before r is converted",
     {"",     "",     "",     "1",   "1",  "",   "",   "",   "",   "",    "abc", "",    ""},
     {"",     "",     "",     "1",   "1",  "",   "",   "",   "",   "",    "abc", "1",   "0"},
     "'abc' is not a valid floating point value", 1},
    {"limit reached: x^2 + 1 from 0.5",
     {"0.5",  "",     "",     "2",   "",   "",   "",   "1",  "",   "1",   "",    "",    ""},
     {"0.5", "Zero non trovato", "1025", "2", "", "", "",  "1",  "",   "1",   "",    "",    ""},
     nullptr, 2},
    {"any other choice takes family [1]",
     {".",    "",     "",     "3",   "1",  "1",  "1",  "1",  "1",  "1",   "",    "",    ""},
     {".", "-0.567143290409784", "6", "3", "", "", "",   "",   "",   "",    "1",   "1",   "0"},
     nullptr, 3},
    {"overflow in the exponential leaves the other family cleared",
     {"11356.18", "old2", "old3", "1", "1", "",   "",   "",   "",   "",    "",    "",    ""},
     {"11356.18", "old2", "old3", "1", "",  "",   "",   "",   "",   "",    "1",   "1",   "0"},
     "Floating point overflow", 1},
    {"division by zero: x^2 - 1 from 0",
     {"",     "old2", "old3", "2",   "",   "",   "",   "1",  "",   "-1",  "",    "",    ""},
     {"0",    "old2", "old3", "2",   "",   "",   "",   "1",  "",   "-1",  "",    "",    ""},
     "Floating point division by zero", 2},
    {"the comma as separator",
     {"-0,5", "",     "",     "",    "",   "",   "",   "",   "",   "",    " 1,0 ", "",  ""},
     {"-0,5", "-0,567143290409784", "5", "1", "", "", "", "", "",   "",    " 1,0 ", "1", "0"},
     nullptr, 1, ','},
};
// clang-format on

class CalculateTable : public testing::TestWithParam<Case> {};

TEST_P(CalculateTable, BoxesAfterTheCommand) {
    const Case &c = GetParam();
    TextBoxes boxes;
    auto &box = boxes.box;
    for (std::size_t i = 0; i < box.size(); ++i)
        box[i].text = c.before[i];
    std::int32_t choice = Unset;
    std::string error;
    try {
        Calculate(boxes.Boxes(), choice, c.separator);
    } catch (const Error &e) {
        error = e.Message();
    }
    EXPECT_EQ(error, c.error ? c.error : "") << c.what;
    if (c.error) {
        EXPECT_TRUE(InStartupFloatingPointState()) << "after the error";
    }
    EXPECT_EQ(choice, c.choice) << c.what;
    for (std::size_t i = 0; i < box.size(); ++i)
        EXPECT_EQ(box[i].text, c.after[i]) << c.what << ": Edit" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Calcola, CalculateTable, testing::ValuesIn(Cases), NameFromLabel());

// A library loaded into the process may leave the floating-point unit rounding
// toward zero at 53 bits; then x^2 - 2 from 1 would never meet the tolerance.
TEST(CalculateCommand, StartsInTheStartupFloatingPointState) {
    // x0 (Edit1) 1, family (Edit4) 2, c(2) (Edit8) 1, c(0) (Edit10) -2.
    const Texts before = {"1", "", "", "2", "", "", "", "1", "", "-2", "", "", ""};
    TextBoxes boxes;
    auto &box = boxes.box;
    for (std::size_t i = 0; i < box.size(); ++i)
        box[i].text = before[i];
    std::int32_t choice = Unset;
    DisturbFloatingPointState();
    Calculate(boxes.Boxes(), choice, '.');
    EXPECT_EQ(box[1].text, "1.4142135623731");
    EXPECT_EQ(box[2].text, "6");
}

} // namespace
