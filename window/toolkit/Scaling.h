#pragma once

namespace trovaradici {

// Scales a pixel value by numerator/denominator, rounding to nearest with
// halves away from zero (the one rounding rule of all scaling: the form's
// layout, and a port's font metrics).
constexpr int ScaledPixels(int value, int numerator, int denominator) {
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const long long scaled = (2 * magnitude * numerator + denominator) / (2LL * denominator);
    return static_cast<int>(value < 0 ? -scaled : scaled);
}

} // namespace trovaradici
