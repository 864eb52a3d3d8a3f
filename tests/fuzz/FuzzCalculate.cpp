// Any text either converts or fails with its message, and the two backends
// (the x87's, the integer one) and the tests' MPFR reference agree on it: the
// same value's display, the same thirteen boxes, the same Choice and the same
// error message or none. Nothing crashes, hangs or lets anything but an Error
// escape, and every error of the command leaves the floating-point unit as it
// starts.
#include "CalculateCommand.h"
#include "ClickCalcola.h"
#include "Error.h"
#include "ExtendedMpfr.h"
#include "ExtendedSoft.h"
#include "ExtendedX87.h"
#include "FloatingPointUnit.h"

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

// What one backend made of an input: a conversion's display in the first box,
// or a click's outcome.
using Outcome = ClickOutcome;

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

template <class Real> Outcome Convert(int mode, std::string_view text, DecimalSeparator separator) {
    SetStartupFloatingPointState();
    Outcome outcome;
    try {
        if (mode == 0)
            outcome.boxes[0] = std::to_string(IntegerFromText(text));
        else
            outcome.boxes[0] = DisplayText(RealFromText<Real>(text, separator), separator);
    } catch (const Error &e) {
        outcome.error = e.Message();
    }
    return outcome;
}

template <class Real> Outcome ClickOn(std::string_view input, DecimalSeparator separator) {
    std::array<std::string, 13> texts;
    std::size_t i = 0;
    for (const char c : input) { // boxes separated by '\n', in the order Edit1 .. Edit13
        if (c == '\n') {
            if (++i == texts.size())
                break;
        } else {
            texts[i] += c;
        }
    }
    const Outcome outcome = Click<Real>(texts, separator, 0);
    // The command promises the start-up state after an error (a conversion alone does not).
    Check(outcome.resetAfterError, "the floating-point unit is not reset after an error");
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
        return mode < 2 ? Convert<Real>(mode, text, separator) : ClickOn<Real>(text, separator);
    };
    const Outcome x87 = run(std::type_identity<ExtendedX87>{});
    Check(run(std::type_identity<ExtendedSoft>{}) == x87, "the integer backend disagrees");
    Check(run(std::type_identity<ExtendedMpfr>{}) == x87, "the MPFR backend disagrees");
    return 0;
}
