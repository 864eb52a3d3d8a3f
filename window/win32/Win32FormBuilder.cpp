/*
 * Turns a form description into child controls on a form's canvas, and throws an Error naming the
 * form, the control and the property at the first value it cannot take. BuildForm sizes the form
 * font for the screen's dots per inch and measures that font's cell. When the cell differs from
 * the designed text height, every control edge is scaled by measured/designed. ControlBuilder
 * carries the names for refusals and parses colors and font styles, and CreateControl makes a
 * control from a class name. After the controls, BuildForm sets the tab order, checks the label
 * pairs and sizes the canvas and the window.
 */
#include "Win32FormBuilder.h"

#include "Win32Text.h"

#include <algorithm>
#include <map>
#include <string>

namespace trovaradici::win32 {

namespace {

struct FontStyle {
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// Only spaces are removed, so a tab inside a style list stays part of the flag and is refused.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Everything the builder knows of the control in hand, so that every refusal names it.
class ControlBuilder {
public:
    ControlBuilder(std::string_view formName, std::string_view controlName)
        : where_(std::string(formName) + "." + std::string(controlName)) {}

    [[noreturn]] void Refuse(std::string_view property, std::string_view value) const {
        throw Error(where_ + ": invalid " + std::string(property) + " '" + std::string(value) +
                    "'");
    }

    // Refuse never returns, so every path either returns a named color or throws.
    COLORREF Color(std::string_view property, std::string_view name) const {
        if (auto color = NamedColor(name))
            return *color;
        Refuse(property, name);
    }

    // "default" gives no color of its own; any other name must be a known color.
    std::optional<COLORREF> ColorOrDefault(std::string_view name) const {
        if (name == "default")
            return std::nullopt;
        return Color("color", name);
    }

    // pixelHeight is positive, and font.Height must be negative, as in the description's own
    // convention.
    HFONT Font(std::string_view fontName, const FontDescription &font, int pixelHeight) const {
        if (font.Height >= 0)
            Refuse("font height", std::to_string(font.Height));
        FontStyle flags;
        std::string_view style = font.Style;
        // The style must be a bracketed list; "[]" is accepted and gives a plain font.
        if (style.size() < 2 || style.front() != '[' || style.back() != ']')
            Refuse("font style", font.Style);
        style = style.substr(1, style.size() - 2);
        // For "[fsBold, fsItalic]", the first pass takes "fsBold" up to the comma. The second pass
        // finds no comma, so comma becomes the remaining size and "fsItalic" is taken. The prefix
        // removal then empties the view and the loop stops.
        while (!Trimmed(style).empty()) {
            const std::size_t comma = std::min(style.find(','), style.size());
            const std::string_view flag = Trimmed(style.substr(0, comma));
            bool *set = flag == "fsBold"        ? &flags.Bold
                        : flag == "fsItalic"    ? &flags.Italic
                        : flag == "fsUnderline" ? &flags.Underline
                        : flag == "fsStrikeOut" ? &flags.StrikeOut
                                                : nullptr;
            // An empty item, as in "fsBold,,fsItalic", is refused too. A repeated flag only sets
            // the same field again.
            if (!set)
                Refuse("font style", font.Style);
            *set = true;
            // The clamp keeps the last item, which has no comma, from removing past the end.
            style.remove_prefix(std::min(comma + 1, style.size()));
        }
        // A negative height asks for the character height, internal leading excluded.
        HFONT result = CreateFontW(-pixelHeight, 0, 0, 0, flags.Bold ? FW_BOLD : FW_NORMAL,
                                   flags.Italic, flags.Underline, flags.StrikeOut, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, Widened(fontName).c_str());
        if (!result)
            Refuse("font", fontName);
        return result;
    }

private:
    std::string where_;
};

// The height of a font's character cell, as the layout measures "0".
int CellHeight(HFONT font) {
    // The screen's DC is used only for measuring. The previous font is selected back before the DC
    // is released.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

int ScreenDotsPerInch() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

std::unique_ptr<TControl> CreateControl(HWND canvas, int id, const ControlBuilder &builder,
                                        const ControlDescription &control, COLORREF fontColor) {
    std::unique_ptr<TControl> result;
    // A label needs a named color, while an edit or a button also takes "default".
    if (control.Class == "TLabel") {
        result = std::make_unique<TLabel>(canvas, id);
        result->SetColors(builder.Color("color", control.Color), fontColor);
    } else if (control.Class == "TEdit") {
        result = std::make_unique<TEdit>(canvas, id);
        result->SetColors(builder.ColorOrDefault(control.Color), fontColor);
    } else if (control.Class == "TButton") {
        result = std::make_unique<TButton>(canvas, id);
        result->SetColors(builder.ColorOrDefault(control.Color), fontColor);
    } else {
        // Refuse throws, so result is never null below.
        builder.Refuse("class", control.Class);
    }
    SetWindowTextW(result->Handle(), Widened(control.Caption).c_str());
    return result;
}

} // namespace

// Rounds to nearest, with halves away from zero. For example, 13 at 120/96 gives (3120 + 96) / 192
// = 16 (16.25 exact). A value of 1 at 3/2 gives 8 / 4 = 2, and -1 gives -2. The products are
// computed in long long so that int inputs cannot overflow them.
int ScaledPixels(int value, int numerator, int denominator) {
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const long long scaled = (2 * magnitude * numerator + denominator) / (2LL * denominator);
    return static_cast<int>(value < 0 ? -scaled : scaled);
}

void BuildForm(TForm &form, const FormDescription &description, const EventMethods &methods) {
    const ControlBuilder window(description.Name, "(form)");
    // Both values are denominators of ScaledPixels below, so zero or a negative value is refused
    // here.
    if (description.PixelsPerInch <= 0 || description.TextHeight <= 0)
        window.Refuse("PixelsPerInch or TextHeight", std::to_string(description.PixelsPerInch));
    // The form font follows the screen first; then the measured height of its
    // cell decides how much every control moves and grows.
    const int dpi = ScreenDotsPerInch();
    // For example, a font Height of -11 designed at 96 dpi on a 120 dpi screen gives 11 × 120 / 96
    // = 13.75, which rounds to 14 pixels.
    const int formHeight = ScaledPixels(-description.Font.Height, dpi, description.PixelsPerInch);
    const COLORREF formFontColor = window.Color("font color", description.Font.Color);
    HFONT probe = window.Font(description.FontName, description.Font, formHeight);
    const int measured = CellHeight(probe);
    DeleteObject(probe);
    const int designed = description.TextHeight;
    // When the measured cell matches the design, scale keeps every value as it is, and the font
    // and edit-height cases below keep the designed values.
    const bool scaled = measured != designed;
    auto scale = [&](int edge) { return ScaledPixels(edge, measured, designed); };

    form.SetCaption(std::string(description.Caption));
    std::map<int, TControl *> tabStops;
    int canvasWidth = 0, canvasHeight = 0;
    int id = FirstControlId;
    for (const ControlDescription &control : description.Controls) {
        const ControlBuilder builder(description.Name, control.Name);
        if (control.Left < 0 || control.Top < 0)
            builder.Refuse("position",
                           std::to_string(control.Left) + "," + std::to_string(control.Top));
        if (control.Width <= 0 || control.Height <= 0)
            builder.Refuse("size",
                           std::to_string(control.Width) + "x" + std::to_string(control.Height));
        const bool formFont = control.Font.IsFormFont();
        // A control's own font is scaled by the cell ratio, not by dpi. The form font already
        // follows dpi through formHeight.
        HFONT font = builder.Font(description.FontName, formFont ? description.Font : control.Font,
                                  formFont ? formHeight
                                  : scaled ? scale(-control.Font.Height)
                                           : -control.Font.Height);
        const COLORREF fontColor =
            formFont ? formFontColor : builder.Color("font color", control.Font.Color);
        // Width and height come from scaled edges, not scaled sizes, so controls that touch in the
        // design still touch after rounding.
        const int left = scale(control.Left), top = scale(control.Top);
        const int width = scale(control.Left + control.Width) - left;
        int height = scale(control.Top + control.Height) - top;

        std::unique_ptr<TControl> created;
        try {
            created = CreateControl(form.Canvas(), id++, builder, control, fontColor);
        } catch (...) {
            DeleteObject(font);
            throw;
        }
        TControl *widget = created.get();
        widget->SetFont(font);
        // Scaled, an edit box takes the height its font gives it.
        if (scaled && dynamic_cast<TEdit *>(widget))
            height = CellHeight(font) + 8;
        MoveWindow(widget->Handle(), left, top, width, height, FALSE);
        canvasWidth = std::max(canvasWidth, left + width);
        canvasHeight = std::max(canvasHeight, top + height);
        form.AddComponent(std::string(control.Name), std::move(created));

        // A focusable control must have a tab position and any other control must have NoTabStop.
        // Values below NoTabStop are refused either way.
        if (widget->TakesFocus() != (control.TabOrder != NoTabStop) || control.TabOrder < NoTabStop)
            builder.Refuse("TabOrder", std::to_string(control.TabOrder));
        // The map keeps the stops sorted by TabOrder and refuses a position already used.
        if (widget->TakesFocus() && !tabStops.emplace(control.TabOrder, widget).second)
            builder.Refuse("TabOrder (taken)", std::to_string(control.TabOrder));

        // An empty cursor name leaves the control's cursor unchanged.
        if (!control.Cursor.empty()) {
            const std::optional<HCURSOR> cursor = NamedCursor(control.Cursor);
            if (!cursor)
                builder.Refuse("cursor", control.Cursor);
            widget->SetCursor(*cursor);
        }

        if (!control.OnClick.empty()) {
            auto *button = dynamic_cast<TButton *>(widget);
            // An empty EventMethods, or a name it does not know, gives no method. Either case is
            // refused, as is OnClick on a control that is not a button.
            std::function<void()> method = methods ? methods(control.OnClick) : nullptr;
            if (!button || !method)
                builder.Refuse("OnClick binding", control.OnClick);
            // Every bound method runs through the guard: no exception reaches Windows.
            button->OnClick = [method = std::move(method)] { RunGuarded(method); };
        }
    }

    std::vector<TControl *> order;
    // The map's order is ascending TabOrder, so gaps between positions do not matter.
    for (const auto &[position, control] : tabStops)
        order.push_back(control);
    form.SetTabOrder(std::move(order));

    // Each pair must name a label and an edit box that have already been created. The error names
    // the edit and quotes the label.
    for (const LabelFor &pair : description.Labels) {
        const ControlBuilder builder(description.Name, pair.Edit);
        if (!dynamic_cast<TLabel *>(form.FindComponent(pair.Label)) ||
            !dynamic_cast<TEdit *>(form.FindComponent(pair.Edit)))
            builder.Refuse("label", pair.Label);
    }

    // The canvas is the smallest size that holds the right and bottom edges of every control.
    form.SetCanvasSize(canvasWidth, canvasHeight);
    // The outer size is the window's own and is never scaled.
    form.SetOuterGeometry(description.Left, description.Top, description.Width, description.Height);
}

} // namespace trovaradici::win32
