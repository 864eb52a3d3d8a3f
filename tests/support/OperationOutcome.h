#pragma once

// What two backends must share for one operation: the same bits, or the same
// fault.

#include "Error.h"
#include "Extended.h"
#include "ExtendedFormat.h"
#include "ExtendedTesting.h"
#include "FaultMatchers.h"
#include "FieldsText.h"

#include <optional>
#include <ostream>

namespace trovaradici {

struct OperationOutcome {
    std::optional<Fault> fault;
    ExtendedBits bits;
    friend bool operator==(const OperationOutcome &, const OperationOutcome &) = default;
};

inline void PrintTo(const OperationOutcome &o, std::ostream *os) {
    if (o.fault)
        *os << FaultMessage(*o.fault);
    else
        *os << FieldsText(o.bits);
}

// The bits of operation()'s result, or the fault it raised (its message checked).
template <class Operation> OperationOutcome OutcomeOf(Operation &&operation) {
    OperationOutcome outcome;
    outcome.fault = FaultOf([&] { outcome.bits = operation().Bits(); });
    return outcome;
}

} // namespace trovaradici
