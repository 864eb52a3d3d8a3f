// What the portable layer asks of the system: the button face, the text
// height, the regional settings' decimal separator and their changes, paths,
// lower case and the error dialog.
#include "RegionalSettings.h"
#include "Win32Port.h"
#include "Win32Text.h"

namespace trovaradici {

namespace win32 {

DecimalSeparator DecimalSeparatorOfSetting(std::wstring_view setting) {
    if (setting.size() == 1 && !IS_HIGH_SURROGATE(setting[0]) && !IS_LOW_SURROGATE(setting[0]))
        return static_cast<DecimalSeparator>(setting[0]);
    // One character beyond the BMP is two UTF-16 units.
    if (setting.size() == 2 && IS_SURROGATE_PAIR(setting[0], setting[1]))
        return 0x10000 + ((static_cast<DecimalSeparator>(setting[0]) - 0xD800) << 10) +
               (static_cast<DecimalSeparator>(setting[1]) - 0xDC00);
    return U'.';
}

bool NoteSettingChange(LPARAM area) {
    const auto *name = reinterpret_cast<const wchar_t *>(area);
    if (name == nullptr || std::wstring_view(name) != L"intl")
        return false;
    ReadRegionalSettings();
    return true;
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

DecimalSeparator SystemDecimalSeparator() {
    // LOCALE_SDECIMAL holds at most four characters; a failure reads as none.
    wchar_t text[LOCALE_NAME_MAX_LENGTH];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text,
                                       static_cast<int>(std::size(text)));
    return win32::DecimalSeparatorOfSetting(
        length > 0 ? std::wstring_view(text, static_cast<std::size_t>(length - 1))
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

void ShowStopMessage(const std::string &caption, const std::string &text) {
    HWND previouslyActive = GetActiveWindow();
    // No owner and MB_TASKMODAL: every window of the thread is disabled while it shows.
    MessageBoxW(nullptr, win32::Widened(text).c_str(), win32::Widened(caption).c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    if (previouslyActive && IsWindow(previouslyActive))
        SetActiveWindow(previouslyActive);
}

} // namespace trovaradici
