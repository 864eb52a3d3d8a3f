// The regional rule of the portable window, which every port's report goes
// through: the setting's text gives its one character, or '.' when it is not
// exactly one character.
#include "FakePort.h"
#include "RegionalSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace trovaradici;

namespace {

TEST(RegionalRule, OneCharacterOrThePoint) {
    const struct {
        const char *name;
        std::string setting;
        DecimalSeparator separator;
    } cases[] = {
        {"empty", "", U'.'},
        {"point", ".", U'.'},
        {"comma", ",", U','},
        {"two characters", ",,", U'.'},
        {"comma and blank", ", ", U'.'},
        {"Arabic decimal separator (2 bytes)", "\xD9\xAB", U'\u066B'},
        {"two Arabic separators", "\xD9\xAB\xD9\xAB", U'.'},
        {"decimal separator key (3 bytes)", "\xE2\x8E\x96", U'\u2396'},
        {"beyond the BMP (4 bytes)", "\xF0\x9D\x9F\x8E", U'\U0001D7CE'},
        {"a surrogate", "\xED\xA0\xB5", U'.'},
        {"truncated", "\xD9", U'.'},
        {"stray continuation byte", "\x80", U'.'},
        {"overlong comma", "\xC0\xAC", U'.'},
        {"beyond Unicode", "\xF4\x90\x80\x80", U'.'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecimalSeparatorOfSetting(c.setting), c.separator) << c.name;
}

// The port reports the setting as it finds it; reading it applies the rule.
TEST(RegionalRule, ReadingAppliesItToThePortsReport) {
    fake::Reset();
    fake::TheSystem().DecimalSeparatorSetting = ", ";
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U'.');
    fake::TheSystem().DecimalSeparatorSetting = "\xD9\xAB";
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U'\u066B');
    fake::Reset();
    ReadRegionalSettings();
}

} // namespace
