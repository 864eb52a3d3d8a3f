// What the portable layer asks of the system: the button face, the text
// height and the fonts' stand-ins, the regional settings' decimal separator,
// paths, lower case and the error dialog.
#include "Win32Port.h"
#include "Win32Text.h"

namespace trovaradici {

namespace win32 {

std::string SettingText(std::wstring_view setting) {
    return Narrowed(setting, true);
}

} // namespace win32

Color SystemButtonFaceColor() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

int TextHeight(const Font &font) {
    HFONT created = win32::CreateFontOf(font);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, created);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(created);
    return metrics.tmHeight;
}

// Left to Windows: its font mapper draws a name it lacks in the nearest font
// it has.
void SetFontStandIn(const std::string &, const std::string &) {}

std::string SystemDecimalSeparatorSetting() {
    // LOCALE_SDECIMAL holds at most four characters; a failure reads as none.
    wchar_t text[LOCALE_NAME_MAX_LENGTH];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text,
                                       static_cast<int>(std::size(text)));
    return win32::SettingText(length > 0
                                  ? std::wstring_view(text, static_cast<std::size_t>(length - 1))
                                  : std::wstring_view());
}

std::string_view PathSeparators() {
    return "\\/:";
}

std::string LowerCase(std::string_view text) {
    std::wstring wide = win32::Widened(text);
    if (!wide.empty())
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return win32::Narrowed(wide);
}

void ShowStopMessage(const std::string &caption, const std::string &text,
                     std::function<void()> dismissed) {
    HWND previouslyActive = GetActiveWindow();
    // No owner and MB_TASKMODAL: every window of the thread is disabled while it shows.
    MessageBoxW(nullptr, win32::Widened(text).c_str(), win32::Widened(caption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    if (previouslyActive && IsWindow(previouslyActive))
        SetActiveWindow(previouslyActive);
    dismissed();
}

} // namespace trovaradici
