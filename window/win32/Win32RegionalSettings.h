#pragma once

#include "TextConversions.h"

#include <functional>
#include <string>
#include <string_view>

namespace trovaradici::win32 {

// The decimal separator of the regional settings as of the last read.
DecimalSeparator CurrentDecimalSeparator();

// Reads it afresh from the settings source; '.' when the setting is not
// exactly one character.
void ReadRegionalSettings();

// The rule for one LOCALE_SDECIMAL text.
DecimalSeparator DecimalSeparatorOf(std::wstring_view setting);

// The source of the setting: GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT,
// LOCALE_SDECIMAL) unless replaced (tests); an empty function restores it.
using SettingsSource = std::function<std::wstring()>;
void ReplaceSettingsSource(SettingsSource source);

// WM_SETTINGCHANGE's area (lParam): Windows names "intl" when the regional
// settings changed, and only then are they read again. True when they were.
bool NoteSettingChange(const wchar_t *area);

} // namespace trovaradici::win32
