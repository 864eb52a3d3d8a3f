#pragma once

// What two solves of the same problem must share: the same count, estimate
// and shown value, or the same fault.

#include "Error.h"
#include "Extended.h"
#include "ExtendedFormat.h"
#include "ExtendedTesting.h"
#include "FaultMatchers.h"
#include "FieldsText.h"
#include "Solver.h"

#include <cstdint>
#include <optional>
#include <ostream>

namespace trovaradici {

struct SolveOutcome {
    std::optional<Fault> fault;
    bool found = false;
    std::int32_t iterations = 0;
    ExtendedBits estimate, shown;
    friend bool operator==(const SolveOutcome &, const SolveOutcome &) = default;
};

inline void PrintTo(const SolveOutcome &o, std::ostream *os) {
    if (o.fault) {
        *os << FaultMessage(*o.fault);
        return;
    }
    *os << (o.found ? "found in " : "not found in ") << o.iterations << " at "
        << FieldsText(o.estimate) << ", shown " << FieldsText(o.shown);
}

// Solve(x0, F), or the fault it raised (its message checked), with nothing
// else: a fault comes before the result is stored.
template <class Real, class Function> SolveOutcome SolveOutcomeOf(Real x0, Function &&F) {
    SolveOutcome outcome;
    outcome.fault = FaultOf([&] {
        const BasicSolveResult<Real> result = Solve(x0, F);
        outcome = {std::nullopt, result.found, result.iterations, result.estimate.Bits(),
                   result.shown.Bits()};
    });
    return outcome;
}

} // namespace trovaradici
