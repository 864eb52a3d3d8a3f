#pragma once

#include "DecimalSeparator.h"

#include <functional>
#include <string>
#include <string_view>

namespace trovaradici {

// The decimal separator of the system's regional settings as of the last read.
DecimalSeparator CurrentDecimalSeparator();

// Reads it afresh from the settings source: at start-up, and whenever the
// port learns that the system's regional settings changed.
void ReadRegionalSettings();

// The rule for the setting's text (UTF-8): its one character, or '.' when it
// is not exactly one character (empty, longer, or not UTF-8).
DecimalSeparator DecimalSeparatorOfSetting(std::string_view setting);

// Where ReadRegionalSettings reads the setting's text: the port's
// SystemDecimalSeparatorSetting unless replaced (tests); an empty function
// restores the port's.
using RegionalSettingsSource = std::function<std::string()>;
void SetRegionalSettingsSource(RegionalSettingsSource source);

} // namespace trovaradici
