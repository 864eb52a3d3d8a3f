#pragma once

// One click of "Calcola" as the suites make it: the thirteen boxes filled,
// the command run, its error caught, the floating-point unit checked after
// the error, the boxes read back.

#include "CalculateCommand.h"
#include "Error.h"
#include "FloatingPointState.h"
#include "TextBoxes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

struct ClickOutcome {
    std::array<std::string, 13> boxes; // Edit1 .. Edit13 after the click
    std::int32_t choice = Unset;
    std::optional<std::string> error; // the message, or nothing
    // After an error, the floating-point unit in its start-up state (the
    // command's promise); true when there was no error.
    bool resetAfterError = true;

    friend bool operator==(const ClickOutcome &, const ClickOutcome &) = default;
};

// For a failing comparison: every box, Choice and the message.
inline void PrintTo(const ClickOutcome &outcome, std::ostream *os) {
    for (std::size_t i = 0; i < outcome.boxes.size(); ++i)
        *os << "Edit" << i + 1 << " \"" << outcome.boxes[i] << "\", ";
    *os << "Choice " << outcome.choice << ", "
        << (outcome.error ? "error \"" + *outcome.error + "\"" : std::string("no error"))
        << (outcome.resetAfterError ? "" : ", the floating-point unit not reset");
}

// `command(boxes, choice)` on the boxes filled from `before` (13 texts, Edit1
// first), Choice starting at `choice`.
template <class Inputs, class Command>
ClickOutcome ClickWith(const Inputs &before, std::int32_t choice, Command &&command) {
    static_assert(std::tuple_size_v<Inputs> == 13, "one text a box");
    TextBoxes boxes;
    for (std::size_t i = 0; i < boxes.box.size(); ++i)
        boxes.box[i].text = before[i];
    ClickOutcome outcome;
    outcome.choice = choice;
    try {
        command(boxes.Boxes(), outcome.choice);
    } catch (const trovaradici::Error &error) {
        outcome.error = error.Message();
        outcome.resetAfterError = InStartupFloatingPointState();
    }
    for (std::size_t i = 0; i < boxes.box.size(); ++i)
        outcome.boxes[i] = boxes.box[i].text;
    return outcome;
}

// The Calculate command on the backend Real; without an error, `solve` (if
// given) receives the solve behind the boxes it wrote.
template <class Real = trovaradici::Extended, class Inputs>
ClickOutcome Click(const Inputs &before, trovaradici::DecimalSeparator separator,
                   std::int32_t choice = Unset,
                   std::optional<trovaradici::BasicSolveResult<Real>> *solve = nullptr) {
    return ClickWith(before, choice,
                     [&](const trovaradici::CalculateBoxes &boxes, std::int32_t &Choice) {
                         auto result = trovaradici::BasicCalculate<Real>(boxes, Choice, separator);
                         if (solve)
                             *solve = result;
                     });
}
