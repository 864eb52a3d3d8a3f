// The regional rule of the portable window, which every port's report goes
// through: the setting's text gives its one character, or '.' when it is not
// exactly one character. The port's report is this file's own.
#include "Port.h"
#include "RegionalSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace trovaradici {

namespace {

std::string reported;

} // namespace

// The one function of a port that the rule's code calls.
std::string SystemDecimalSeparatorSetting() {
    return reported;
}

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

// Read from the port's report, or from a replaced source, through the rule.
TEST(RegionalRule, ReadingAppliesItToTheReport) {
    reported = ",";
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U',');
    reported = ", ";
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U'.');
    SetRegionalSettingsSource([] { return std::string("\xD9\xAB"); });
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U'\u066B');
    SetRegionalSettingsSource({});
    reported = "";
    ReadRegionalSettings();
    EXPECT_EQ(CurrentDecimalSeparator(), U'.');
}

} // namespace

} // namespace trovaradici
