/*
 * Table-driven tests of the Calculate command as the program runs it. Each Case holds the thirteen
 * box texts before a click, the texts expected after it, the expected message or none, and the
 * expected Choice. ClickCalculate passes the texts through ClickWith, starting Choice at Unset,
 * and calls Calculate with the row's separator. The parameterized test compares the message, the
 * Choice and every box, and requires resetAfterError on each row. A separate test disturbs the
 * floating-point state first and checks the result for x^2 - 2.
 */
#include "CalculateCommand.h"
#include "ClickCalcola.h"
#include "ErrorMessages.h"
#include "FloatingPointState.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace trovaradici;

namespace {

struct Case {
    const char *what;
    // Texts of Edit1 to Edit13, in the column order of the table's header comment.
    Texts before;
    // Texts expected after the click; in the limit row, Edit2 and Edit3 read "Zero non trovato"
    // and "1025", since x^2 + 1 has no real root and the loop stops after IterationLimit + 1 =
    // 1025 iterations.
    Texts after;
    // The message the click reports, or std::nullopt when it should report none.
    std::optional<std::string> error;
    // The Choice after the click; it stays Unset where Edit4 is refused as an integer, as with "1
    // ".
    std::int32_t choice;
    // Separator passed to Calculate; only the last row uses the comma, which also appears in its
    // written root "-0,567143290409784".
    DecimalSeparator separator = '.';
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing parameter as
// its label rather than as raw bytes.
void PrintTo(const Case &c, std::ostream *os) {
    *os << c.what;
}

// clang-format off
//                    Edit1   Edit2   Edit3   Edit4  Edit5 Edit6 Edit7 Edit8 Edit9 Edit10 Edit11 Edit12 Edit13
const Case Cases[] = {
    {"all boxes empty: defaults, exp(x) + x from 0",
     {"",     "",     "",     "",    "",   "",   "",   "",   "",   "",    "",    "",    ""},
     {"0", "-0.567143290409784", "6", "1", "", "", "",   "",   "",   "",    "1",   "1",   "0"},
     std::nullopt, 1},
    {"family [2] with all coefficients empty: 0/0",
     {"",     "old2", "old3", "2",   "",   "",   "",   "",   "",   "",    "5",   "6",   "7"},
     {"0",    "old2", "old3", "2",   "",   "",   "",   "",   "",   "",    "",    "",    ""},
     InvalidOperationMessage, 2},
    {"choice with a trailing blank changes nothing else",
     {"",     "old2", "old3", "1 ",  "9",  "",   "",   "",   "",   "",    "",    "",    ""},
     {"",     "old2", "old3", "1 ",  "9",  "",   "",   "",   "",   "",    "",    "",    ""},
     NotAnInteger("1 "), Unset},
    {"leading blank selects family [2]; x - 2",
     {"",     "old2", "old3", " 2",  "",   "",   "",   "",   "1",  "-2",  "5",   "6",   "7"},
     {"0",    "2",    "3",    " 2",  "",   "",   "",   "",   "1",  "-2",  "",    "",    ""},
     std::nullopt, 2},
    {"hexadecimal choice",
     {"",     "",     "",     "$2",  "",   "",   "",   "",   "1",  "-2",  "",    "",    ""},
     {"0",    "2",    "3",    "$2",  "",   "",   "",   "",   "1",  "-2",  "",    "",    ""},
     std::nullopt, 2},
    {"a blank coefficient is converted and fails before clearing",
     {"",     "old2", "old3", "2",   " ",  "",   "",   "",   "",   "",    "5",   "",    ""},
     {"",     "old2", "old3", "2",   " ",  "",   "",   "",   "",   "",    "5",   "",    ""},
     NotAReal(" "), 2},
    {"coefficients are read from c(5) down",
     {"",     "",     "",     "2",   "x",  "",   "",   "",   "",   "y",   "",    "",    ""},
     {"",     "",     "",     "2",   "x",  "",   "",   "",   "",   "y",   "",    "",    ""},
     NotAReal("x"), 2},
    {"a comma with the point as separator fails after clearing",
     {"1,5",  "old2", "old3", "",    "1",  "2",  "3",  "4",  "5",  "6",   "",    "",    ""},
     {"1,5",  "old2", "old3", "1",   "",   "",   "",   "",   "",   "",    "1",   "1",   "0"},
     NotAReal("1,5"), 1},
    {"defaults of family [1] are all written before r is converted",
     {"",     "",     "",     "1",   "1",  "",   "",   "",   "",   "",    "abc", "",    ""},
     {"",     "",     "",     "1",   "1",  "",   "",   "",   "",   "",    "abc", "1",   "0"},
     NotAReal("abc"), 1},
    {"family [1] converts r, s, q in that order",
     {"",     "",     "",     "1",   "",   "",   "",   "",   "",   "",    "2",   "s?",  "q?"},
     {"",     "",     "",     "1",   "",   "",   "",   "",   "",   "",    "2",   "s?",  "q?"},
     NotAReal("s?"), 1},
    {"limit reached: x^2 + 1 from 0.5",
     {"0.5",  "",     "",     "2",   "",   "",   "",   "1",  "",   "1",   "",    "",    ""},
     {"0.5", "Zero non trovato", "1025", "2", "", "", "",  "1",  "",   "1",   "",    "",    ""},
     std::nullopt, 2},
    {"any other choice takes family [1]",
     {".",    "",     "",     "3",   "1",  "1",  "1",  "1",  "1",  "1",   "",    "",    ""},
     {".", "-0.567143290409784", "6", "3", "", "", "",   "",   "",   "",    "1",   "1",   "0"},
     std::nullopt, 3},
    {"overflow in the exponential leaves the other family cleared",
     {"11356.18", "old2", "old3", "1", "1", "",   "",   "",   "",   "",    "",    "",    ""},
     {"11356.18", "old2", "old3", "1", "",  "",   "",   "",   "",   "",    "1",   "1",   "0"},
     OverflowMessage, 1},
    {"division by zero: x^2 - 1 from 0",
     {"",     "old2", "old3", "2",   "",   "",   "",   "1",  "",   "-1",  "",    "",    ""},
     {"0",    "old2", "old3", "2",   "",   "",   "",   "1",  "",   "-1",  "",    "",    ""},
     DivisionByZeroMessage, 2},
    {"the comma as separator",
     {"-0,5", "",     "",     "",    "",   "",   "",   "",   "",   "",    " 1,0 ", "",  ""},
     {"-0,5", "-0,567143290409784", "5", "1", "", "", "", "", "",   "",    " 1,0 ", "1", "0"},
     std::nullopt, 1, ','},
};
// clang-format on

// The program's own entry to the command.
ClickOutcome ClickCalculate(const Texts &before, DecimalSeparator separator) {
    // The lambda gets Choice by reference so that Calculate can set it; the test compares the
    // value it ends with.
    return ClickWith(before, Unset, [&](const CalculateBoxes &boxes, std::int32_t &choice) {
        Calculate(boxes, choice, separator);
    });
}

class CalculateTable : public testing::TestWithParam<Case> {};

TEST_P(CalculateTable, BoxesAfterTheCommand) {
    const Case &c = GetParam();
    const ClickOutcome outcome = ClickCalculate(c.before, c.separator);
    EXPECT_EQ(outcome.error, c.error) << c.what;
    // Expected true on every row, for errors and successes alike.
    EXPECT_TRUE(outcome.resetAfterError) << c.what;
    EXPECT_EQ(outcome.choice, c.choice) << c.what;
    // c.after is indexed with the same i, so each row must give as many texts as outcome.boxes
    // holds; the message names the box 1-based to match Edit1 to Edit13.
    for (std::size_t i = 0; i < outcome.boxes.size(); ++i)
        EXPECT_EQ(outcome.boxes[i], c.after[i]) << c.what << ": Edit" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Calcola, CalculateTable, testing::ValuesIn(Cases), NameFromLabel());

// A library loaded into the process may leave the floating-point unit rounding
// toward zero at 53 bits; then x^2 - 2 from 1 would never meet the tolerance.
TEST(CalculateCommand, StartsInTheStartupFloatingPointState) {
    // x0 (Edit1) 1, family (Edit4) 2, c(2) (Edit8) 1, c(0) (Edit10) -2.
    const Texts before = {"1", "", "", "2", "", "", "", "1", "", "-2", "", "", ""};
    DisturbFloatingPointState();
    const ClickOutcome outcome = ClickCalculate(before, '.');
    // The root of x^2 - 2, 1.41421356237309504..., rounded to 15 significant digits is
    // 1.41421356237310, which is written without its trailing zero.
    EXPECT_EQ(outcome.boxes[1], "1.4142135623731");
    // Edit3 holds the iteration count, expected to be six from x0 = 1.
    EXPECT_EQ(outcome.boxes[2], "6");
}

} // namespace
