#include "CalculateCommand.h"
#include "Error.h"
#include "ExtendedMpfr.h"
#include "FloatingPointState.h"
#include "RowNames.h"
#include "TextBoxes.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

using namespace trovaradici;

namespace {

// Faults whose message a later operation could mask (0 * inf, inf - inf, 1/0
// after an overflow), one raised by no check at all (the exponential's rule),
// and an overflow flag that is no fault: the click gives the MPFR backend's
// boxes, Choice and message, and leaves the floating-point unit as it starts.
struct Click {
    const char *what;
    Texts before;
    const char *error; // nullptr: no error
};

void PrintTo(const Click &c, std::ostream *os) {
    *os << c.what;
}

// clang-format off
//                    Edit1   Edit2   Edit3   Edit4  Edit5 Edit6 Edit7 Edit8 Edit9 Edit10 Edit11 Edit12 Edit13
const Click Clicks[] = {
    {"x^2 overflows, then 0 inf",
     {"1e2500", "old2", "old3", "2", "",   "",   "",   "",   "1",  "",    "",    "",    ""},
     "Floating point overflow"},
    {"c2 x^2 overflows, then inf - inf",
     {"1e1000", "old2", "old3", "2", "",   "",   "1e2000", "-1e3000", "", "", "", "",  ""},
     "Floating point overflow"},
    {"r x overflows, then 0/0",
     {"1e1000", "old2", "old3", "1", "",   "",   "",   "",   "",   "",    "1e4000", "0", "0"},
     "Floating point overflow"},
    {"the exponential's rule, then 1/0",
     {"1e1000", "old2", "old3", "1", "",   "",   "",   "",   "",   "",    "1",   "0",   "1"},
     "Floating point overflow"},
    {"the exponential's rule in iteration 2",
     {"-20",  "old2", "old3", "1",   "",   "",   "",   "",   "",   "",    "1",   "0",   "-1"},
     "Floating point overflow"},
    {"D overflows, then the step is 0",
     {"1135.6", "old2", "old3", "1", "",   "",   "",   "",   "",   "",    "10",  "0",   "0"},
     "Floating point overflow"},
    {"0/0",
     {"",     "old2", "old3", "2",   "",   "",   "",   "",   "",   "",    "",    "",    ""},
     "Invalid floating point operation"},
    {"1/0 above 2^51",
     {"2251799813685249", "old2", "old3", "", "", "", "", "", "",  "",    "0",   "",    ""},
     "Floating point division by zero"},
    {"an overflow flag but no fault: exp(-1e4932) is 0",
     {"1",    "old2", "old3", "1",   "",   "",   "",   "",   "",   "",    "-1e4932", "1", "-1"},
     nullptr},
};
// clang-format on

struct Result {
    std::array<std::string, 13> boxes;
    std::int32_t choice = Unset;
    std::string error;
};

template <class Click> Result ResultOf(const Texts &before, Click click) {
    TextBoxes boxes;
    for (std::size_t i = 0; i < boxes.box.size(); ++i)
        boxes.box[i].text = before[i];
    Result result;
    try {
        click(boxes.Boxes(), result.choice);
    } catch (const Error &e) {
        result.error = e.Message();
        EXPECT_TRUE(InStartupFloatingPointState()) << "after the error";
    }
    for (std::size_t i = 0; i < boxes.box.size(); ++i)
        result.boxes[i] = boxes.box[i].text;
    return result;
}

class FaultsAsTheReference : public testing::TestWithParam<Click> {};

TEST_P(FaultsAsTheReference, SameBoxesAndMessage) {
    const Click &c = GetParam();
    const Result ours = ResultOf(c.before, [](const CalculateBoxes &boxes, std::int32_t &choice) {
        Calculate(boxes, choice, '.');
    });
    const Result reference =
        ResultOf(c.before, [](const CalculateBoxes &boxes, std::int32_t &choice) {
            BasicCalculate<ExtendedMpfr>(boxes, choice, '.');
        });
    EXPECT_EQ(ours.error, c.error ? c.error : "");
    EXPECT_EQ(ours.error, reference.error);
    EXPECT_EQ(ours.choice, reference.choice);
    for (std::size_t i = 0; i < ours.boxes.size(); ++i)
        EXPECT_EQ(ours.boxes[i], reference.boxes[i]) << "Edit" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Calcola, FaultsAsTheReference, testing::ValuesIn(Clicks), NameFromLabel());

} // namespace
