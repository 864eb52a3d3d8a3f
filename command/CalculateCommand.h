#pragma once

#include "Error.h"
#include "FloatingPointUnit.h"
#include "FunctionFamilies.h"
#include "Solver.h"
#include "TextConversions.h"
#include "TextField.h"

#include <array>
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
// The floating-point unit is in its start-up state when the command starts
// (whatever a loaded library did to it) and again after any error.
void Calculate(const CalculateBoxes &boxes, std::int32_t &Choice, DecimalSeparator separator);

// The same command on a given backend, so that the backends can be compared
// click for click; it also hands back the solve behind the boxes it wrote.
template <class Real>
BasicSolveResult<Real> BasicCalculate(const CalculateBoxes &boxes, std::int32_t &Choice,
                                      DecimalSeparator separator);

namespace detail {

inline void DefaultIfEmpty(TextField &box, const char *text) {
    if (box.IsEmpty())
        box.SetText(text);
}

template <class Real>
BasicSolveResult<Real> CalculateSteps(const CalculateBoxes &boxes, std::int32_t &Choice,
                                      DecimalSeparator separator) {
    // 1. Choice.
    DefaultIfEmpty(boxes.Edit4, "1");
    Choice = IntegerFromText(boxes.Edit4.Text());

    // 2. Parameters. 3. Clearing the other family.
    BasicParameterSet<Real> parameters;
    const std::array<TextField *, 6> coefficientBoxes = {&boxes.Edit10, &boxes.Edit9, &boxes.Edit8,
                                                         &boxes.Edit7,  &boxes.Edit6, &boxes.Edit5};
    const std::array<TextField *, 3> familyOneBoxes = {&boxes.Edit11, &boxes.Edit12, &boxes.Edit13};
    if (Choice == 2) {
        for (int i = 5; i >= 0; --i) { // c(5) first
            TextField &box = *coefficientBoxes[static_cast<std::size_t>(i)];
            if (!box.IsEmpty())
                parameters.c[static_cast<std::size_t>(i)] =
                    RealFromText<Real>(box.Text(), separator);
        }
        for (TextField *box : familyOneBoxes)
            box->SetText("");
    } else {
        DefaultIfEmpty(boxes.Edit11, "1");
        DefaultIfEmpty(boxes.Edit12, "1");
        DefaultIfEmpty(boxes.Edit13, "0");
        parameters.r = RealFromText<Real>(boxes.Edit11.Text(), separator);
        parameters.s = RealFromText<Real>(boxes.Edit12.Text(), separator);
        parameters.q = RealFromText<Real>(boxes.Edit13.Text(), separator);
        for (TextField *box :
             {&boxes.Edit5, &boxes.Edit6, &boxes.Edit7, &boxes.Edit8, &boxes.Edit9, &boxes.Edit10})
            box->SetText("");
    }

    // 4. Starting point.
    DefaultIfEmpty(boxes.Edit1, "0");
    const Real x0 = RealFromText<Real>(boxes.Edit1.Text(), separator);

    // 5. Solve, with F bound to this command's choice and parameters.
    const BasicSolveResult<Real> result = Solve(x0, SelectedFunction<Real>(Choice, parameters));

    // 6. Result. 7. Count.
    boxes.Edit2.SetText(result.found ? DisplayText(result.shown, separator) : "Zero non trovato");
    boxes.Edit3.SetText(CountText(result.iterations));
    return result;
}

} // namespace detail

template <class Real>
BasicSolveResult<Real> BasicCalculate(const CalculateBoxes &boxes, std::int32_t &Choice,
                                      DecimalSeparator separator) {
    SetStartupFloatingPointState();
    try {
        return detail::CalculateSteps<Real>(boxes, Choice, separator);
    } catch (const Error &) {
        // A conversion may have left sticky flags before a later box failed.
        SetStartupFloatingPointState();
        throw;
    }
}

} // namespace trovaradici
