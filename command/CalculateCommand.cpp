#include "CalculateCommand.h"

#include "FunctionFamilies.h"
#include "Solver.h"

#include <array>

namespace trovaradici {

namespace {

void DefaultIfEmpty(TextField &box, const char *text) {
    if (box.IsEmpty())
        box.SetText(text);
}

} // namespace

void Calculate(const CalculateBoxes &boxes, std::int32_t &Choice, DecimalSeparator separator) {
    // 1. Choice.
    DefaultIfEmpty(boxes.Edit4, "1");
    Choice = IntegerFromText(boxes.Edit4.Text());

    // 2. Parameters. 3. Clearing the other family.
    ParameterSet parameters;
    const std::array<TextField *, 6> coefficientBoxes = {&boxes.Edit10, &boxes.Edit9, &boxes.Edit8,
                                                         &boxes.Edit7,  &boxes.Edit6, &boxes.Edit5};
    const std::array<TextField *, 3> familyOneBoxes = {&boxes.Edit11, &boxes.Edit12, &boxes.Edit13};
    if (Choice == 2) {
        for (int i = 5; i >= 0; --i) { // c(5) first
            TextField &box = *coefficientBoxes[static_cast<std::size_t>(i)];
            if (!box.IsEmpty())
                parameters.c[static_cast<std::size_t>(i)] = RealFromText(box.Text(), separator);
        }
        for (TextField *box : familyOneBoxes)
            box->SetText("");
    } else {
        DefaultIfEmpty(boxes.Edit11, "1");
        DefaultIfEmpty(boxes.Edit12, "1");
        DefaultIfEmpty(boxes.Edit13, "0");
        parameters.r = RealFromText(boxes.Edit11.Text(), separator);
        parameters.s = RealFromText(boxes.Edit12.Text(), separator);
        parameters.q = RealFromText(boxes.Edit13.Text(), separator);
        for (TextField *box :
             {&boxes.Edit5, &boxes.Edit6, &boxes.Edit7, &boxes.Edit8, &boxes.Edit9, &boxes.Edit10})
            box->SetText("");
    }

    // 4. Starting point.
    DefaultIfEmpty(boxes.Edit1, "0");
    const Extended x0 = RealFromText(boxes.Edit1.Text(), separator);

    // 5. Solve, with F bound to this command's choice and parameters.
    const std::int32_t choice = Choice;
    const SolveResult result = Solve(x0, [&](Extended x) { return F(choice, parameters, x); });

    // 6. Result. 7. Count.
    boxes.Edit2.SetText(result.found ? DisplayText(result.shown, separator) : "Zero non trovato");
    boxes.Edit3.SetText(CountText(result.iterations));
}

} // namespace trovaradici
