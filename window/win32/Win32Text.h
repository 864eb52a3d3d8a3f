#pragma once

// Texts between UTF-8 and Windows' UTF-16.

#include <string>
#include <string_view>

namespace trovaradici::win32 {

// The command speaks UTF-8, Windows UTF-16: every text crosses here.
std::wstring Widened(std::string_view utf8);
std::string Narrowed(std::wstring_view utf16);

} // namespace trovaradici::win32
