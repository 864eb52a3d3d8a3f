#pragma once

// Texts between UTF-8 and Windows' UTF-16.

#include <string>
#include <string_view>

namespace trovaradici::win32 {

// The command speaks UTF-8, Windows UTF-16: every text crosses here. A text
// that is not UTF-16 (a lone surrogate) narrows with U+FFFD in its place, or,
// strict, to the empty text.
std::wstring Widened(std::string_view utf8);
std::string Narrowed(std::wstring_view utf16, bool strict = false);

} // namespace trovaradici::win32
