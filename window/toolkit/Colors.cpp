// The toolkit's named colors.
#include "Colors.h"

#include "Port.h"

namespace trovaradici {

namespace {

// One entry of the fixed table; NamedColor compares Name exactly, case included, so "clblack"
// finds nothing.
struct ColorEntry {
    std::string_view Name;
    Color Value;
};

constexpr ColorEntry FixedColors[] = {
    {"clBlack", {0, 0, 0}},        {"clMaroon", {128, 0, 0}}, {"clNavy", {0, 0, 128}},
    {"clSilver", {192, 192, 192}}, {"clRed", {255, 0, 0}},    {"clLime", {0, 255, 0}},
    {"clYellow", {255, 255, 0}},   {"clAqua", {0, 255, 255}}, {"clWhite", {255, 255, 255}},
};

} // namespace

std::optional<Color> NamedColor(std::string_view name) {
    // clBtnFace stays out of the table because its value is asked of the port on every call, so a
    // changed system theme shows at the next lookup.
    if (name == "clBtnFace")
        return SystemButtonFaceColor();
    for (const ColorEntry &entry : FixedColors)
        if (entry.Name == name)
            return entry.Value;
    // Any other name, the empty one included, gives nullopt for the caller to reject.
    return std::nullopt;
}

} // namespace trovaradici
