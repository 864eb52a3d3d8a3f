// Any text either converts or fails with its message: nothing crashes, hangs,
// or lets anything but an Error escape.
#include "CalculateCommand.h"
#include "Error.h"
#include "FloatingPointUnit.h"
#include "TextBoxes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace trovaradici;

namespace {

void RunCalculate(std::string_view input, DecimalSeparator separator) {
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
    std::int32_t choice = 0;
    Calculate(boxes.Boxes(), choice, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    SetStartupFloatingPointState();
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const DecimalSeparator separator = data[0] & 1 ? ',' : '.';
    try {
        switch (data[0] >> 1 & 3) {
        case 0:
            IntegerFromText(text);
            break;
        case 1:
            DisplayText(RealFromText(text, separator), separator);
            break;
        default:
            RunCalculate(text, separator);
            break;
        }
    } catch (const Error &) {
    }
    return 0;
}
