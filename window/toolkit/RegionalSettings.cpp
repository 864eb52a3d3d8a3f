#include "RegionalSettings.h"

#include "Port.h"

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
    current = source ? source() : SystemDecimalSeparator();
}

void SetRegionalSettingsSource(RegionalSettingsSource replacement) {
    source = std::move(replacement);
}

} // namespace trovaradici
