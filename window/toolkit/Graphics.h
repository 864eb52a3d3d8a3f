#pragma once

#include <string>

namespace trovaradici {

// Device pixels: a control's rectangle on the form's canvas, or the window's
// outer rectangle on the screen.
struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

struct Size {
    int Width = 0, Height = 0;
    friend bool operator==(const Size &, const Size &) = default;
};

struct Color {
    int Red = 0, Green = 0, Blue = 0; // 0 to 255
    friend bool operator==(const Color &, const Color &) = default;
};

// A font as the port creates it: the character height in device pixels (the
// description's negative height, already scaled) and its styles.
struct Font {
    std::string Name;
    int PixelSize = 0;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
    friend bool operator==(const Font &, const Font &) = default;
};

} // namespace trovaradici
