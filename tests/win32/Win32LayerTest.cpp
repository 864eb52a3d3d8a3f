// The Win32 port's own rules, in the program's real windows: the decimal
// separator read again when Windows announces a change of the regional
// settings (with the settings source replaced, since Wine's GetLocaleInfoEx
// keeps its first answer), LOCALE_SDECIMAL's text as the port reports it, and the
// application title with the port's path separators and lower case.
#include "Application.h"
#include "Form1.h"
#include "RegionalSettings.h"
#include "Win32Port.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace trovaradici;

namespace {

// LOCALE_SDECIMAL's text as the portable layer's rule takes it: UTF-8, and
// nothing for what is not UTF-16.
TEST(Win32DecimalSeparator, TheSettingAsUtf8) {
    const struct {
        std::wstring setting;
        std::string text;
    } cases[] = {
        {L",", ","},
        {L"", ""},
        {L", ", ", "},
        {L"\u066B", "\xD9\xAB"},                // Arabic decimal separator
        {L"\U0001D7CE", "\xF0\x9D\x9F\x8E"},    // beyond the BMP: two UTF-16 units
        {std::wstring(1, wchar_t(0xD835)), ""}, // a lone surrogate is no character
    };
    for (const auto &c : cases)
        EXPECT_EQ(win32::SettingText(c.setting), c.text)
            << "setting of " << c.setting.size() << " units";
}

// The program's window and application, the settings source replaced.
class Win32Form1Test : public testing::Test {
protected:
    void SetUp() override {
        SetRegionalSettingsSource([this] { return setting; });
        ReadRegionalSettings();
        form = std::make_unique<TForm1>();
    }
    void TearDown() override {
        form.reset();
        SetRegionalSettingsSource({});
    }
    LRESULT Announce(HWND window, const wchar_t *area) {
        return SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area));
    }

    int argc = 1;
    char name[16] = "trovaradici.exe";
    char *argv[2] = {name, nullptr};
    std::string setting = ",";
    TApplication application{argc, argv};
    std::unique_ptr<TForm1> form;
};

TEST_F(Win32Form1Test, IntlMakesEveryTopLevelWindowReadAgain) {
    ASSERT_EQ(CurrentDecimalSeparator(), U',');
    setting = ".";
    Announce(win32::FormPortOf(*form).Window(), L"intl");
    EXPECT_EQ(CurrentDecimalSeparator(), U'.');
    setting = "\u066B";
    Announce(win32::ApplicationWindow(), L"intl");
    EXPECT_EQ(CurrentDecimalSeparator(), U'\u066B');
}

TEST_F(Win32Form1Test, OtherAreasLeaveTheSeparator) {
    setting = ".";
    const HWND window = win32::FormPortOf(*form).Window();
    Announce(window, L"Environment");
    Announce(window, L"Policy");
    Announce(window, nullptr);
    EXPECT_EQ(CurrentDecimalSeparator(), U',');
}

TEST_F(Win32Form1Test, TheNextClickReadsAndWritesTheNewSeparator) {
    // All other boxes empty: exp(x) + x, whose zero is -0.567143290409784.
    form->Edit1->SetText("0,5");
    form->Button2Click(form->Button2);
    EXPECT_EQ(form->Edit2->Text(), "-0,567143290409784");
    setting = ".";
    Announce(win32::FormPortOf(*form).Window(), L"intl");
    EXPECT_THROW(form->Button2Click(form->Button2), Error); // "0,5" is no number any more
    form->Edit1->SetText("0.5");
    form->Button2Click(form->Button2);
    EXPECT_EQ(form->Edit2->Text(), "-0.567143290409784");
}

// What the notification's stand-ins were given; the provider counts its
// references, so that one left unreleased shows.
struct Notified {
    HWND Window = nullptr;
    int Kind = -1, Processing = -1;
    std::wstring Text, Activity;
};
std::vector<Notified> notified;
LONG providerReferences = 0;

class StandInProvider final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void **object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++providerReferences; }
    ULONG STDMETHODCALLTYPE Release() override { return --providerReferences; }
} standInProvider;

HRESULT WINAPI StandInHostProvider(HWND window, IUnknown **provider) {
    Notified each;
    each.Window = window;
    notified.push_back(each);
    standInProvider.AddRef();
    *provider = &standInProvider;
    return S_OK;
}

HRESULT WINAPI StandInRaise(IUnknown *provider, int kind, int processing, BSTR text,
                            BSTR activity) {
    EXPECT_EQ(provider, &standInProvider);
    notified.back().Kind = kind;
    notified.back().Processing = processing;
    notified.back().Text.assign(text, SysStringLen(text));
    notified.back().Activity.assign(activity, SysStringLen(activity));
    return S_OK;
}

// Wine 8's UIAutomationCore.dll has no UiaRaiseNotificationEvent, so stand-ins
// take the two functions' place: each click that writes the results raises
// one notification on the form's window with both boxes by their labels, as
// shown (an error's dialog would block here: the fake port's tests show that
// it announces nothing).
TEST_F(Win32Form1Test, EachResultRaisesOneNotificationOnTheWindow) {
    win32::NotificationFunctions &functions = win32::Notifications();
    const win32::NotificationFunctions system = functions;
    functions = {StandInHostProvider, StandInRaise};
    notified.clear();
    form->Button2->Click();
    form->Button2->Click();
    functions = system;

    ASSERT_EQ(notified.size(), 2u);
    for (const Notified &each : notified) {
        EXPECT_EQ(each.Window, win32::FormPortOf(*form).Window());
        EXPECT_EQ(each.Text, L"x= -0,567143290409784 N\u00B0 Iterazioni= 6");
        EXPECT_EQ(each.Kind, win32::NotificationActionCompleted);
        EXPECT_EQ(each.Processing, win32::NotificationMostRecent);
        EXPECT_FALSE(each.Activity.empty());
    }
    EXPECT_EQ(providerReferences, 0);
}

// The cursor the canvas sets when the mouse is over a control (WM_SETCURSOR,
// which a child hands to its parent first); nullptr when it leaves it to the control.
HCURSOR CursorOver(TControl *control) {
    SetCursor(nullptr);
    HWND child = win32::HolderOf(*control).Handle();
    SendMessageW(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

TEST_F(Win32Form1Test, CursorsOverTheButtons) {
    EXPECT_EQ(CursorOver(form->Button2), LoadCursorW(nullptr, IDC_HELP));
    // crHSplit is ours: hot spot between the bars, opaque there, clear at the corner.
    const HCURSOR split = CursorOver(form->Button1);
    ICONINFO info{};
    ASSERT_TRUE(split && GetIconInfo(split, &info));
    EXPECT_EQ(info.xHotspot, 12u);
    EXPECT_EQ(info.yHotspot, 8u);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, info.hbmMask); // monochrome: AND mask above XOR mask
    EXPECT_EQ(GetPixel(dc, 10, 0), RGB(0, 0, 0)) << "a bar is transparent";
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255)) << "the corner is not transparent";
    DeleteDC(dc);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    // Over an edit box the box's own (the text cursor).
    const HCURSOR edit = CursorOver(form->Edit1);
    EXPECT_NE(edit, split);
    EXPECT_NE(edit, LoadCursorW(nullptr, IDC_HELP));
}

// A key as the event loop hands it to the form before dispatching it, Shift
// held or not.
bool PressKey(TForm1 &form, UINT key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    const MSG message{GetFocus(), WM_KEYDOWN, key, 1, 0, {}};
    const bool handled = win32::FormPortOf(form).HandleDialogKey(message);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    return handled;
}

HWND HandleOf(TControl *control) {
    return win32::HolderOf(*control).Handle();
}

TEST_F(Win32Form1Test, ShiftTabWrapsBackwardsAndTheOtherKeys) {
    form->Show();
    SetFocus(HandleOf(form->Edit1));
    ASSERT_EQ(GetFocus(), HandleOf(form->Edit1));
    form->Edit13->SetText("abc");
    EXPECT_TRUE(PressKey(*form, VK_TAB, true));
    EXPECT_EQ(GetFocus(), HandleOf(form->Edit13)) << "Shift+Tab from the first stop";
    DWORD start = 0, end = 0;
    SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u) << "entered by Shift+Tab, the box selects its whole text";
    EXPECT_TRUE(PressKey(*form, VK_TAB));
    EXPECT_EQ(GetFocus(), HandleOf(form->Edit1)) << "Tab from the last stop";
    // Enter and Esc in a box: taken, nothing happens.
    EXPECT_TRUE(PressKey(*form, VK_RETURN));
    EXPECT_TRUE(PressKey(*form, VK_ESCAPE));
    EXPECT_EQ(form->Edit4->Text(), "");
    // Enter on the focused "Calcola" calculates (every box empty: no error dialog).
    form->Edit13->SetText("");
    SetFocus(HandleOf(form->Button2));
    EXPECT_TRUE(PressKey(*form, VK_RETURN));
    EXPECT_EQ(form->Edit4->Text(), "1");
    EXPECT_FALSE(PressKey(*form, 'A')) << "other keys go to the box";
}

// Space on a button: its press is the click, and the button, which never saw
// it, does not click again on the release; in a box it is the box's.
TEST_F(Win32Form1Test, SpaceClicksOnceOnItsPress) {
    form->Show();
    SetFocus(HandleOf(form->Button2));
    EXPECT_TRUE(PressKey(*form, VK_SPACE));
    EXPECT_EQ(form->Edit4->Text(), "1");
    form->Edit4->SetText("");
    SendMessageW(HandleOf(form->Button2), WM_KEYUP, VK_SPACE, 0xC0000001);
    EXPECT_EQ(form->Edit4->Text(), "") << "clicked again on the release";
    SetFocus(HandleOf(form->Edit1));
    EXPECT_FALSE(PressKey(*form, VK_SPACE));
}

// In a window smaller than the canvas, a scroll bar's line is one line of the
// form font: its designed text height, 16 pixels, at 96 dpi.
TEST_F(Win32Form1Test, AScrollLineIsALineOfTheFormFont) {
    const HWND window = win32::FormPortOf(*form).Window();
    ASSERT_EQ(form->PixelsPerInch(), 96);
    MoveWindow(window, 0, 0, 300, 200, FALSE);
    SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessageW(window, WM_HSCROLL, SB_LINEDOWN, 0);
    SendMessageW(window, WM_HSCROLL, SB_LINEDOWN, 0);
    RECT canvas;
    GetWindowRect(win32::FormPortOf(*form).Canvas(), &canvas);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT *>(&canvas), 2);
    EXPECT_EQ(canvas.top, -16);
    EXPECT_EQ(canvas.left, -32);
}

TEST(Win32ApplicationTitle, FromTheExecutablesName) {
    const struct {
        std::string path, title;
    } cases[] = {
        {"C:\\DIR\\MYPROG.EXE", "Myprog"},
        {"Z:\\opt\\trovaradici\\trovaradici.exe", "trovaradici"},
        {"C:/a.b/Calc.tar.exe", "Calc"},
        {"D:TROVA.EXE", "Trova"},
        {"C:\\x\\\u00C9T\u00C9.EXE", "\u00C9t\u00E9"},
        {"C:\\x\\\u0394\u0399\u0391.exe", "\u0394\u03B9\u03B1"},
        {"C:\\x\\.exe", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplicationTitle(c.path), c.title);
}

} // namespace
