#pragma once

#include <span>
#include <string_view>

namespace trovaradici {

// A font as a description states it: color name, height (negative: character
// height in pixels) and style set such as "[fsBold, fsItalic]". The form font
// leaves all three unset.
struct FontDescription {
    std::string_view Color;
    int Height = 0;
    std::string_view Style;

    constexpr bool IsFormFont() const { return Color.empty() && Height == 0 && Style.empty(); }
};

inline constexpr FontDescription FormFont{};

// Controls without a tab stop (labels).
inline constexpr int NoTabStop = -1;

// One control. Color "default" keeps the system's colors; Cursor and OnClick
// may be empty.
struct ControlDescription {
    std::string_view Name;
    std::string_view Class;
    int Left, Top, Width, Height;
    std::string_view Caption;
    std::string_view Color;
    FontDescription Font;
    int TabOrder;
    std::string_view Cursor;
    std::string_view OnClick;
};

// A label that names an edit box for screen readers.
struct LabelFor {
    std::string_view Label;
    std::string_view Edit;
};

// The window: its own properties, then its controls in description order.
struct FormDescription {
    std::string_view Name;
    std::string_view Class;
    std::string_view Caption;
    int Left, Top, Width, Height; // outer: title bar and frame included
    FontDescription Font;
    std::string_view FontName; // of the form and of every control
    int PixelsPerInch;         // of the screen the description was made on
    int TextHeight;            // height of "0" in the form font on that screen
    std::span<const ControlDescription> Controls;
    std::span<const LabelFor> Labels;
    // Drawn where the system has no font named FontName (empty: none).
    std::string_view FontStandIn = {};
};

} // namespace trovaradici
