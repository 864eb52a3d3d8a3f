// The Win32 layer's own rules, in the running program's windows: the decimal
// separator read again when Windows announces a change of the regional
// settings (with the settings source replaced, since Wine's GetLocaleInfoEx
// keeps its first answer), and the application title.
#include "Win32Form1.h"
#include "Win32RegionalSettings.h"
#include "Win32Toolkit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace trovaradici;
using namespace trovaradici::win32;

namespace {

TEST(Win32RegionalSettings, OneCharacterOrThePoint) {
    const struct {
        std::wstring setting;
        DecimalSeparator separator;
    } cases[] = {
        {L",", U','},
        {L".", U'.'},
        {L"\u066B", U'\u066B'},         // Arabic decimal separator
        {L"\U0001D7CE", U'\U0001D7CE'}, // beyond the BMP: one character, two UTF-16 units
        {L"", U'.'},
        {L",,", U'.'},
        {L", ", U'.'},
        {std::wstring(1, wchar_t(0xD835)), U'.'}, // a lone surrogate is no character
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecimalSeparatorOf(c.setting), c.separator)
            << "setting of " << c.setting.size() << " units";
}

class SettingsChange : public testing::Test {
protected:
    void SetUp() override {
        ReplaceSettingsSource([this] { return setting; });
        setting = L",";
        ReadRegionalSettings();
        form = std::make_unique<TForm1>();
    }
    void TearDown() override {
        form.reset();
        ReplaceSettingsSource({});
    }
    LRESULT Announce(HWND window, const wchar_t *area) {
        return SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area));
    }

    std::wstring setting;
    TApplication application;
    std::unique_ptr<TForm1> form;
};

TEST_F(SettingsChange, IntlMakesEveryTopLevelWindowReadAgain) {
    ASSERT_EQ(CurrentDecimalSeparator(), U',');
    setting = L".";
    Announce(form->Handle(), L"intl");
    EXPECT_EQ(CurrentDecimalSeparator(), U'.');
    setting = L"\u066B";
    Announce(application.Handle(), L"intl");
    EXPECT_EQ(CurrentDecimalSeparator(), U'\u066B');
}

TEST_F(SettingsChange, OtherAreasLeaveTheSeparator) {
    setting = L".";
    Announce(form->Handle(), L"Environment");
    Announce(form->Handle(), L"Policy");
    Announce(form->Handle(), nullptr);
    EXPECT_EQ(CurrentDecimalSeparator(), U',');
}

TEST_F(SettingsChange, TheNextClickReadsAndWritesTheNewSeparator) {
    // All other boxes empty: exp(x) + x, whose zero is -0.567143290409784.
    form->Edit1->SetText("0,5");
    form->Button2Click();
    EXPECT_EQ(form->Edit2->Text(), "-0,567143290409784");
    setting = L".";
    Announce(form->Handle(), L"intl");
    EXPECT_THROW(form->Button2Click(), Error); // "0,5" is no number any more
    form->Edit1->SetText("0.5");
    form->Button2Click();
    EXPECT_EQ(form->Edit2->Text(), "-0.567143290409784");
}

TEST(Win32ApplicationTitle, FromTheExecutablesName) {
    const struct {
        std::wstring path, title;
    } cases[] = {
        {L"C:\\DIR\\MYPROG.EXE", L"Myprog"},
        {L"Z:\\opt\\trovaradici\\trovaradici.exe", L"trovaradici"},
        {L"C:/a.b/Calc.tar.exe", L"Calc"},
        {L"C:\\x\\\u00C9T\u00C9.EXE", L"\u00C9t\u00E9"},
        {L"C:\\x\\.exe", L""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplicationTitle(c.path), c.title);
}

} // namespace
