#include "ClickCalcola.h"
#include "ErrorMessages.h"
#include "ExtendedMpfr.h"
#include "RowNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

using namespace trovaradici;

namespace {

// Faults whose message a later operation could mask (0 * inf, inf - inf, 1/0
// after an overflow), one raised by no check at all (the exponential's rule),
// and an overflow flag that is no fault: the click gives the MPFR backend's
// boxes, Choice and message, and leaves the floating-point unit as it starts.
struct FaultCase {
    const char *what;
    Texts before;
    std::optional<std::string> error;
};

void PrintTo(const FaultCase &c, std::ostream *os) {
    *os << c.what;
}

// clang-format off
//                    Edit1   Edit2   Edit3   Edit4  Edit5 Edit6 Edit7 Edit8 Edit9 Edit10 Edit11 Edit12 Edit13
const FaultCase Clicks[] = {
    {"x^2 overflows, then 0 inf",
     {"1e2500", "old2", "old3", "2", "",   "",   "",   "",   "1",  "",    "",    "",    ""},
     OverflowMessage},
    {"c2 x^2 overflows, then inf - inf",
     {"1e1000", "old2", "old3", "2", "",   "",   "1e2000", "-1e3000", "", "", "", "",  ""},
     OverflowMessage},
    {"r x overflows, then 0/0",
     {"1e1000", "old2", "old3", "1", "",   "",   "",   "",   "",   "",    "1e4000", "0", "0"},
     OverflowMessage},
    {"the exponential's rule, then 1/0",
     {"1e1000", "old2", "old3", "1", "",   "",   "",   "",   "",   "",    "1",   "0",   "1"},
     OverflowMessage},
    {"the exponential's rule in iteration 2",
     {"-20",  "old2", "old3", "1",   "",   "",   "",   "",   "",   "",    "1",   "0",   "-1"},
     OverflowMessage},
    {"D overflows, then the step is 0",
     {"1135.6", "old2", "old3", "1", "",   "",   "",   "",   "",   "",    "10",  "0",   "0"},
     OverflowMessage},
    {"0/0",
     {"",     "old2", "old3", "2",   "",   "",   "",   "",   "",   "",    "",    "",    ""},
     InvalidOperationMessage},
    {"1/0 above 2^51",
     {"2251799813685249", "old2", "old3", "", "", "", "", "", "",  "",    "0",   "",    ""},
     DivisionByZeroMessage},
    {"an overflow flag but no fault: exp(-1e4932) is 0",
     {"1",    "old2", "old3", "1",   "",   "",   "",   "",   "",   "",    "-1e4932", "1", "-1"},
     std::nullopt},
};
// clang-format on

class FaultsAsTheReference : public testing::TestWithParam<FaultCase> {};

TEST_P(FaultsAsTheReference, SameBoxesAndMessage) {
    const FaultCase &c = GetParam();
    const ClickOutcome ours = Click(c.before, '.');
    EXPECT_EQ(ours.error, c.error);
    EXPECT_TRUE(ours.resetAfterError);
    EXPECT_EQ(ours, Click<ExtendedMpfr>(c.before, '.'));
}

INSTANTIATE_TEST_SUITE_P(Calcola, FaultsAsTheReference, testing::ValuesIn(Clicks), NameFromLabel());

} // namespace
