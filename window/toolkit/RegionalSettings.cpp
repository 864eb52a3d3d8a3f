// The decimal separator the program reads and writes: the system's setting
// through the one rule, read again when the port announces a change.
#include "RegionalSettings.h"

#include "Port.h"
#include "TextConversions.h"

#include <utility>

namespace trovaradici {

namespace {

DecimalSeparator current = U'.';
RegionalSettingsSource source;

} // namespace

DecimalSeparator CurrentDecimalSeparator() {
    return current;
}

void ReadRegionalSettings() {
    current = DecimalSeparatorOfSetting(source ? source() : SystemDecimalSeparatorSetting());
}

DecimalSeparator DecimalSeparatorOfSetting(std::string_view setting) {
    if (setting.empty())
        return U'.';
    // The one code point the lead byte starts, with its continuation bytes.
    const auto lead = static_cast<unsigned char>(setting.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (setting.size() != length)
        return U'.';
    DecimalSeparator character = length == 1 ? lead : lead & (0x7F >> length);
    for (const char byte : setting.substr(1)) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
            return U'.';
        character = character << 6 | (static_cast<unsigned char>(byte) & 0x3F);
    }
    // A surrogate or a value beyond Unicode is no character; an encoding that
    // is not the shortest (or a stray continuation byte as lead) is no UTF-8.
    const bool scalar = character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
    return scalar && Utf8(character) == setting ? character : U'.';
}

void SetRegionalSettingsSource(RegionalSettingsSource replacement) {
    source = std::move(replacement);
}

} // namespace trovaradici
