// Any text either converts or fails with its message, and the two backends
// (the x87's, the integer one) and the tests' MPFR reference agree on it: the
// same value's display, the same thirteen boxes, the same Choice and the same
// error message or none. Nothing crashes, hangs or lets anything but an Error
// escape, and every error of the command leaves the floating-point unit as it
// starts.
#include "CalculateCommand.h"
#include "Error.h"
#include "ExtendedMpfr.h"
#include "ExtendedSoft.h"
#include "ExtendedX87.h"
#include "FloatingPointState.h"
#include "FloatingPointUnit.h"
#include "TextBoxes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

using namespace trovaradici;

namespace {

// What one backend made of an input.
struct Outcome {
    std::array<std::string, 13> boxes;
    std::int32_t choice = 0;
    std::optional<std::string> error;

    friend bool operator==(const Outcome &, const Outcome &) = default;
};

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// `command`: the body is the Calculate command, which promises the start-up
// state of the floating-point unit after an error (a conversion alone does not).
template <class Body> Outcome Run(bool command, Body body) {
    Outcome outcome;
    try {
        body(outcome);
    } catch (const Error &e) {
        outcome.error = e.Message();
        if (command)
            Check(InStartupFloatingPointState(),
                  "the floating-point unit is not reset after an error");
    }
    return outcome;
}

template <class Real> Outcome Convert(int mode, std::string_view text, DecimalSeparator separator) {
    SetStartupFloatingPointState();
    return Run(false, [&](Outcome &outcome) {
        if (mode == 0)
            outcome.boxes[0] = std::to_string(IntegerFromText(text));
        else
            outcome.boxes[0] = DisplayText(RealFromText<Real>(text, separator), separator);
    });
}

template <class Real> Outcome Click(std::string_view input, DecimalSeparator separator) {
    TextBoxes boxes;
    auto &box = boxes.box;
    std::size_t i = 0;
    for (const char c : input) { // boxes separated by '\n', in the order Edit1 .. Edit13
        if (c == '\n') {
            if (++i == box.size())
                break;
        } else {
            box[i].text += c;
        }
    }
    Outcome outcome =
        Run(true, [&](Outcome &o) { BasicCalculate<Real>(boxes.Boxes(), o.choice, separator); });
    for (std::size_t j = 0; j < box.size(); ++j)
        outcome.boxes[j] = box[j].text;
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const DecimalSeparator separator = data[0] & 1 ? ',' : '.';
    const int mode = data[0] >> 1 & 3;
    const auto run = [&]<class Real>(std::type_identity<Real>) {
        return mode < 2 ? Convert<Real>(mode, text, separator) : Click<Real>(text, separator);
    };
    const Outcome x87 = run(std::type_identity<ExtendedX87>{});
    Check(run(std::type_identity<ExtendedSoft>{}) == x87, "the integer backend disagrees");
    Check(run(std::type_identity<ExtendedMpfr>{}) == x87, "the MPFR backend disagrees");
    return 0;
}
