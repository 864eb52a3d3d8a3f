#pragma once

namespace trovaradici {

// The one character that is the decimal point on input and output.
using DecimalSeparator = char32_t;

} // namespace trovaradici
