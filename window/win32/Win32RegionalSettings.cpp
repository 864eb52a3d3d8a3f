/*
 * Keeps the decimal separator of the user's regional settings in a file-level value. That value
 * starts as '.' and changes only when ReadRegionalSettings runs, directly or through
 * NoteSettingChange for the "intl" area. The text comes from GetLocaleInfoEx unless a test has
 * replaced the source. DecimalSeparatorOf turns one UTF-16 unit or one surrogate pair into a code
 * point, and anything else into '.'.
 */
#include "Win32RegionalSettings.h"

#include <windows.h>

#include <utility>

namespace trovaradici::win32 {

namespace {

DecimalSeparator current = U'.';
SettingsSource replaced;

std::wstring SystemSetting() {
    wchar_t text[LOCALE_NAME_MAX_LENGTH];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text,
                                       static_cast<int>(std::size(text)));
    // The returned length counts the terminating null, hence length - 1. A failure returns 0,
    // which gives the empty text and so '.'.
    return length > 0 ? std::wstring(text, static_cast<std::size_t>(length - 1)) : std::wstring();
}

} // namespace

DecimalSeparator CurrentDecimalSeparator() {
    return current;
}

DecimalSeparator DecimalSeparatorOf(std::wstring_view setting) {
    if (setting.size() == 1 && !IS_SURROGATE_PAIR(setting[0], 0) &&
        !(setting[0] >= 0xD800 && setting[0] <= 0xDFFF))
        return static_cast<DecimalSeparator>(setting[0]);
    // One character beyond the BMP is a surrogate pair.
    if (setting.size() == 2 && IS_SURROGATE_PAIR(setting[0], setting[1]))
        return 0x10000 + ((static_cast<DecimalSeparator>(setting[0]) - 0xD800) << 10) +
               (static_cast<DecimalSeparator>(setting[1]) - 0xDC00);
    return U'.';
}

void ReadRegionalSettings() {
    current = DecimalSeparatorOf(replaced ? replaced() : SystemSetting());
}

void ReplaceSettingsSource(SettingsSource source) {
    replaced = std::move(source);
}

bool NoteSettingChange(const wchar_t *area) {
    // A null area, or any area but "intl", leaves the stored separator as it is.
    if (area == nullptr || std::wstring_view(area) != L"intl")
        return false;
    ReadRegionalSettings();
    return true;
}

} // namespace trovaradici::win32
