#pragma once

#include "TextConversions.h"
#include "TextField.h"

#include <cstdint>

namespace trovaradici {

// The window's edit boxes, by the names of the form.
struct CalculateBoxes {
    TextField &Edit1;  // x0
    TextField &Edit2;  // result
    TextField &Edit3;  // iteration count
    TextField &Edit4;  // choice of family
    TextField &Edit5;  // c(5)
    TextField &Edit6;  // c(4)
    TextField &Edit7;  // c(3)
    TextField &Edit8;  // c(2)
    TextField &Edit9;  // c(1)
    TextField &Edit10; // c(0)
    TextField &Edit11; // r
    TextField &Edit12; // s
    TextField &Edit13; // q
};

// The "Calcola" command: defaults, conversions, clearing the other family,
// solving and writing back, in that order. Any error is thrown at once and
// nothing already written is undone; Choice is set before the parameters are read.
void Calculate(const CalculateBoxes &boxes, std::int32_t &Choice, DecimalSeparator separator);

} // namespace trovaradici
