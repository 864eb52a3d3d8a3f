#include "CalculateCommand.h"

namespace trovaradici {

void Calculate(const CalculateBoxes &boxes, std::int32_t &Choice, DecimalSeparator separator) {
    BasicCalculate<Extended>(boxes, Choice, separator);
}

} // namespace trovaradici
