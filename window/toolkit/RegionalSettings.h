#pragma once

#include "DecimalSeparator.h"

#include <functional>

namespace trovaradici {

// The decimal separator of the system's regional settings as of the last read.
DecimalSeparator CurrentDecimalSeparator();

// Reads it afresh from the settings source: at start-up, and whenever the
// port learns that the system's regional settings changed.
void ReadRegionalSettings();

// Where ReadRegionalSettings reads: the port's SystemDecimalSeparator unless
// replaced (tests); an empty function restores the port's.
using RegionalSettingsSource = std::function<DecimalSeparator()>;
void SetRegionalSettingsSource(RegionalSettingsSource source);

} // namespace trovaradici
