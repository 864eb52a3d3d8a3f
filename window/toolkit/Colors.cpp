#include "Colors.h"

#include <QApplication>
#include <QPalette>

namespace trovaradici {

namespace {

struct ColorEntry {
    std::string_view Name;
    int Red, Green, Blue;
};

constexpr ColorEntry FixedColors[] = {
    {"clBlack", 0, 0, 0},        {"clMaroon", 128, 0, 0}, {"clNavy", 0, 0, 128},
    {"clSilver", 192, 192, 192}, {"clRed", 255, 0, 0},    {"clLime", 0, 255, 0},
    {"clYellow", 255, 255, 0},   {"clAqua", 0, 255, 255}, {"clWhite", 255, 255, 255},
};

} // namespace

std::optional<QColor> NamedColor(std::string_view name) {
    if (name == "clBtnFace")
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    for (const ColorEntry &entry : FixedColors)
        if (entry.Name == name)
            return QColor(entry.Red, entry.Green, entry.Blue);
    return std::nullopt;
}

} // namespace trovaradici
