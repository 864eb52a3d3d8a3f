#pragma once

// The main window as designed, for every port's tests to hold the window to:
// its own properties, and its controls and colors read from form-layout.tsv,
// form-labels.tsv and form-colors.tsv (compiled in by the build as
// FormLayoutText.h, so that a test under Wine or node needs no file of the
// source tree).

#include "FormLayoutText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace designed {

// The window's own properties: the outer rectangle (title bar and frame
// included) is never scaled; the controls cover the canvas up to 601 x 345.
struct WindowProperties {
    std::string_view Name, Class, Caption;
    int Left, Top, Width, Height;
    std::string_view FontName, FontColor;
    int FontHeight; // negative: a character height in pixels
    int PixelsPerInch, TextHeight;
    int CanvasWidth, CanvasHeight;
};

inline constexpr WindowProperties Window{
    .Name = "Form1",
    .Class = "TForm1",
    .Caption = "Trovaradici",
    .Left = 216,
    .Top = 5,
    .Width = 634,
    .Height = 393,
    .FontName = "MS Sans Serif",
    .FontColor = "clMaroon",
    .FontHeight = -13,
    .PixelsPerInch = 96,
    .TextHeight = 16,
    .CanvasWidth = 601,
    .CanvasHeight = 345,
};

struct Control {
    std::string Name, Class;
    int Left, Top, Width, Height;
    std::string Caption, Color; // Color "default": the system's
    bool FormFont;              // the font fields below are then the window's
    std::string FontColor;
    int FontHeight;
    bool Bold, Italic, Underline;
    int TabOrder;                // -1: no tab stop
    std::string Cursor, OnClick; // empty: none
    std::string NamedBy;         // edit boxes: the caption of the label beside them

    bool IsLabel() const { return Class == "TLabel"; }
    bool IsEdit() const { return Class == "TEdit"; }
    bool IsButton() const { return Class == "TButton"; }
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
};

// The named colors of form-colors.tsv as red, green and blue; nothing for
// clBtnFace (the system's), "default" or any other name.
inline std::optional<std::array<int, 3>> ColorValue(std::string_view name);

// A color of the table in the caller's type: clBtnFace the system's
// `buttonFace`, another name made by make(red, green, blue); an unknown name
// throws.
template <class Color, class Make>
Color NamedColor(const std::string &name, Color buttonFace, Make make) {
    if (name == "clBtnFace")
        return buttonFace;
    const auto value = ColorValue(name);
    if (!value)
        throw std::runtime_error("form-layout.tsv names the unknown color " + name);
    return make((*value)[0], (*value)[1], (*value)[2]);
}

namespace detail {

// The tab-separated fields of each line that is neither empty nor a comment.
inline std::vector<std::vector<std::string>> Rows(std::string_view text, std::size_t fields,
                                                  const char *file) {
    std::vector<std::vector<std::string>> rows;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> row;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            row.emplace_back(line.substr(start, tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (row.size() != fields)
            throw std::runtime_error(std::string(file) + " line " + std::to_string(lineNumber) +
                                     ": " + std::to_string(row.size()) + " fields, not " +
                                     std::to_string(fields));
        rows.push_back(std::move(row));
    }
    return rows;
}

inline int Number(const std::string &field) {
    std::size_t used = 0;
    const int value = std::stoi(field, &used);
    if (used != field.size())
        throw std::runtime_error("form-layout.tsv: '" + field + "' is not a number");
    return value;
}

inline std::string NoneIfDash(const std::string &field) {
    return field == "-" ? std::string() : field;
}

inline std::vector<Control> ReadControls() {
    std::vector<Control> controls;
    for (const auto &f : Rows(FormLayoutText, 14, "form-layout.tsv")) {
        const bool formFont = f[8] == "form";
        const std::string styles = formFont ? "B" : f[10];
        controls.push_back(
            {f[0], f[1], Number(f[2]), Number(f[3]), Number(f[4]), Number(f[5]), f[6], f[7],
             formFont, formFont ? std::string(Window.FontColor) : f[8],
             formFont ? Window.FontHeight : Number(f[9]), styles.find('B') != std::string::npos,
             styles.find('I') != std::string::npos, styles.find('U') != std::string::npos,
             f[11] == "-" ? -1 : Number(f[11]), NoneIfDash(f[12]), NoneIfDash(f[13]), ""});
    }
    auto named = [&](const std::string &name) -> Control & {
        for (Control &control : controls)
            if (control.Name == name)
                return control;
        throw std::runtime_error("form-labels.tsv names " + name + ", not in form-layout.tsv");
    };
    for (const auto &pair : Rows(FormLabelsText, 2, "form-labels.tsv"))
        named(pair[0]).NamedBy = named(pair[1]).Caption;
    return controls;
}

} // namespace detail

inline std::optional<std::array<int, 3>> ColorValue(std::string_view name) {
    static const auto rows = detail::Rows(FormColorsText, 4, "form-colors.tsv");
    for (const auto &row : rows)
        if (row[0] == name)
            return std::array{detail::Number(row[1]), detail::Number(row[2]),
                              detail::Number(row[3])};
    return std::nullopt;
}

// Every control, in the order of the form's description.
inline const std::vector<Control> &Controls() {
    static const std::vector<Control> controls = detail::ReadControls();
    return controls;
}

inline const Control &ControlNamed(std::string_view name) {
    for (const Control &control : Controls())
        if (control.Name == name)
            return control;
    throw std::runtime_error("no control " + std::string(name) + " in form-layout.tsv");
}

// The names of the controls that take the focus, in tab order.
inline std::vector<std::string> TabOrder() {
    std::vector<std::string> order;
    for (const Control &control : Controls())
        if (control.TabOrder >= 0) {
            const auto at = static_cast<std::size_t>(control.TabOrder);
            if (order.size() <= at)
                order.resize(at + 1);
            order[at] = control.Name;
        }
    return order;
}

} // namespace designed
