#pragma once

#include "TextConversions.h"

#include <QString>

namespace trovaradici {

// The decimal separator of the system's regional settings as of the last read.
DecimalSeparator CurrentDecimalSeparator();

// Reads it afresh from LC_ALL, else LC_NUMERIC, else LANG (the first that is
// set and not empty), through Qt's locale data; '.' when there is no such
// setting or its separator is not exactly one character.
void ReadRegionalSettings();

// The same rule for a given locale name (empty: none set).
DecimalSeparator DecimalSeparatorOf(const QString &localeName);

} // namespace trovaradici
