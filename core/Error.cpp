#include "Error.h"

namespace trovaradici {

const char *FaultMessage(Fault kind) noexcept {
    switch (kind) {
    case Fault::InvalidOperation:
        return "Invalid floating point operation";
    case Fault::DivisionByZero:
        return "Floating point division by zero";
    case Fault::Overflow:
        return "Floating point overflow";
    }
    return "Invalid floating point operation";
}

ArithmeticFault::ArithmeticFault(Fault kind) : Error(FaultMessage(kind)), kind_(kind) {}

} // namespace trovaradici
