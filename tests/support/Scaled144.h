#pragma once

// Form1 on a screen of 144 pixels per inch whose form font's "0" measures 24
// (Qt's offscreen screen of tests/qt/offscreen-144dpi.json, the fake port's
// 144 dpi screen), worked out by hand: the form font 13 x 144/96 = 19.5 gives
// 20 px, every edge and every own font times 24/16, halves away from zero; an
// edit box as high as its font's "0" plus 8. The window's outer size stays as
// designed.

// A control as a port shows it on a screen: its rectangle and its font's size.
struct ScaledControl {
    const char *name;
    int left, top, width, height;
    int pixelSize;
};

namespace scaled144 {

inline constexpr int FormFont = 20, FormFontCell = 24;
inline constexpr int CanvasWidth = 902, CanvasHeight = 518;

inline constexpr ScaledControl Controls[] = {
    {"Label1", 204, 96, 429, 36, 29},  // 28.5
    {"Label8", 458, 185, 444, 24, 20}, // the form font
    {"Label10", 24, 180, 153, 38, 20},
    {"Button2", 384, 288, 146, 50, 36},
    {"Button1", 24, 468, 98, 50, 24},
    {"Edit12", 176, 231, 66, 32, 20}, // the form font: 20 + 4 + 8 high
    {"Edit4", 180, 180, 50, 32, 20},
};

} // namespace scaled144
