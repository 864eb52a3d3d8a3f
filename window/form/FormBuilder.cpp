// A form and its controls from a description, scaled to the screen and its font.
#include "FormBuilder.h"

#include "Colors.h"
#include "Controls.h"
#include "Cursors.h"
#include "Error.h"
#include "Port.h"
#include "Scaling.h"
#include "TForm.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trovaradici {

namespace {

// Scaled, an edit box is as high as its font's text height and this: its
// sunken frame and the space around the text.
constexpr int EditHeightAroundText = 8;

struct StyleFlag {
    std::string_view Name;
    bool Font::*Flag;
};

constexpr StyleFlag StyleFlags[] = {
    {"fsBold", &Font::Bold},
    {"fsItalic", &Font::Italic},
    {"fsUnderline", &Font::Underline},
    {"fsStrikeOut", &Font::StrikeOut},
};

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Everything the builder needs to know about the control in hand, so that
// every refusal names it.
class ControlBuilder {
public:
    ControlBuilder(std::string_view formName, std::string_view controlName)
        : where_(std::string(formName) + "." + std::string(controlName)) {}

    [[noreturn]] void Refuse(std::string_view property, std::string_view value) const {
        throw Error(where_ + ": invalid " + std::string(property) + " '" + std::string(value) +
                    "'");
    }

    trovaradici::Color Color(std::string_view property, std::string_view name) const {
        if (auto color = NamedColor(name))
            return *color;
        Refuse(property, name);
    }

    std::optional<trovaradici::Color> ColorOrDefault(std::string_view name) const {
        if (name == "default")
            return std::nullopt;
        return Color("color", name);
    }

    trovaradici::Font Font(std::string_view fontName, const FontDescription &font,
                           int pixelSize) const {
        if (font.Height >= 0)
            Refuse("font height", std::to_string(font.Height));
        trovaradici::Font result{.Name = std::string(fontName), .PixelSize = pixelSize};
        std::string_view style = font.Style;
        if (style.size() < 2 || style.front() != '[' || style.back() != ']')
            Refuse("font style", font.Style);
        style = style.substr(1, style.size() - 2);
        while (!Trimmed(style).empty()) {
            const std::size_t comma = std::min(style.find(','), style.size());
            const std::string_view flag = Trimmed(style.substr(0, comma));
            auto known = std::find_if(std::begin(StyleFlags), std::end(StyleFlags),
                                      [&](const StyleFlag &entry) { return entry.Name == flag; });
            if (known == std::end(StyleFlags))
                Refuse("font style", font.Style);
            result.*known->Flag = true;
            style.remove_prefix(std::min(comma + 1, style.size()));
        }
        return result;
    }

private:
    std::string where_;
};

std::unique_ptr<TControl> CreateControl(TForm &form, const ControlBuilder &builder,
                                        const ControlDescription &control, const Color &fontColor) {
    const std::string name(control.Name), caption(control.Caption);
    if (control.Class == "TLabel") {
        auto label = std::make_unique<TLabel>(form, name);
        label->SetColors(builder.Color("color", control.Color), fontColor);
        label->SetCaption(caption);
        return label;
    }
    if (control.Class == "TEdit") {
        auto edit = std::make_unique<TEdit>(form, name);
        edit->SetColors(builder.ColorOrDefault(control.Color), fontColor);
        edit->SetText(caption);
        return edit;
    }
    if (control.Class == "TButton") {
        auto button = std::make_unique<TButton>(form, name);
        button->SetColors(builder.ColorOrDefault(control.Color), fontColor);
        button->SetCaption(caption);
        return button;
    }
    builder.Refuse("class", control.Class);
}

// The button runs the bound method through its guard: no exception reaches
// the toolkit.
void BindClick(TForm &form, const ControlBuilder &builder, TControl &control,
               std::string_view methodName) {
    auto *button = dynamic_cast<TButton *>(&control);
    EventMethod method = form.EventMethodNamed(methodName);
    if (!button || !method)
        builder.Refuse("OnClick binding", methodName);
    button->OnClick = std::move(method);
}

} // namespace

void BuildForm(TForm &form, const FormDescription &description) {
    const ControlBuilder window(description.Name, "(form)");
    if (description.PixelsPerInch <= 0 || description.TextHeight <= 0)
        window.Refuse("PixelsPerInch or TextHeight", std::to_string(description.PixelsPerInch));
    if (!description.FontStandIn.empty())
        SetFontStandIn(std::string(description.FontName), std::string(description.FontStandIn));
    // The form font follows the screen first; then the measured height of its
    // cell decides how much every control moves and grows.
    const int dpi = form.PixelsPerInch();
    const Font formFont =
        window.Font(description.FontName, description.Font,
                    ScaledPixels(-description.Font.Height, dpi, description.PixelsPerInch));
    const Color formFontColor = window.Color("font color", description.Font.Color);
    const int measured = TextHeight(formFont);
    const int designed = description.TextHeight;
    const bool scaled = measured != designed;
    auto scale = [&](int edge) { return ScaledPixels(edge, measured, designed); };

    form.SetName(std::string(description.Name));
    form.SetCaption(std::string(description.Caption));
    form.SetFont(formFont, formFontColor);

    std::map<int, TControl *> tabStops;
    Size canvas;
    for (const ControlDescription &control : description.Controls) {
        const ControlBuilder builder(description.Name, control.Name);
        if (control.Left < 0 || control.Top < 0)
            builder.Refuse("position",
                           std::to_string(control.Left) + "," + std::to_string(control.Top));
        if (control.Width <= 0 || control.Height <= 0)
            builder.Refuse("size",
                           std::to_string(control.Width) + "x" + std::to_string(control.Height));
        const Font font =
            control.Font.IsFormFont()
                ? formFont
                : builder.Font(description.FontName, control.Font,
                               scaled ? scale(-control.Font.Height) : -control.Font.Height);
        const Color fontColor = control.Font.IsFormFont()
                                    ? formFontColor
                                    : builder.Color("font color", control.Font.Color);
        const int left = scale(control.Left), top = scale(control.Top);
        int width = scale(control.Left + control.Width) - left;
        int height = scale(control.Top + control.Height) - top;

        std::unique_ptr<TControl> created = CreateControl(form, builder, control, fontColor);
        // Scaled, an edit box takes the height its font gives it.
        if (scaled && dynamic_cast<TEdit *>(created.get()))
            height = TextHeight(font) + EditHeightAroundText;
        TControl &added = form.AddComponent(std::move(created));
        added.SetFont(font);
        added.SetBounds({left, top, width, height});
        canvas.Width = std::max(canvas.Width, left + width);
        canvas.Height = std::max(canvas.Height, top + height);

        const bool focusable = control.Class != "TLabel";
        if (focusable != (control.TabOrder != NoTabStop) || control.TabOrder < NoTabStop)
            builder.Refuse("TabOrder", std::to_string(control.TabOrder));
        if (focusable && !tabStops.emplace(control.TabOrder, &added).second)
            builder.Refuse("TabOrder (taken)", std::to_string(control.TabOrder));

        if (!control.Cursor.empty()) {
            const std::optional<CursorKind> cursor = NamedCursor(control.Cursor);
            if (!cursor)
                builder.Refuse("cursor", control.Cursor);
            added.SetCursor(*cursor);
        }

        if (!control.OnClick.empty())
            BindClick(form, builder, added, control.OnClick);
    }

    std::vector<TControl *> order;
    for (const auto &[position, control] : tabStops)
        order.push_back(control);
    form.SetTabOrder(order);

    for (const LabelFor &pair : description.Labels) {
        const ControlBuilder builder(description.Name, pair.Edit);
        auto *label = dynamic_cast<TLabel *>(form.FindComponent(pair.Label));
        auto *edit = dynamic_cast<TEdit *>(form.FindComponent(pair.Edit));
        if (!label || !edit)
            builder.Refuse("label", pair.Label);
        edit->SetAccessibleName(label->Caption());
    }

    form.SetCanvasSize(canvas);
    // The outer size is the window's own and is never scaled.
    form.SetOuterBounds({description.Left, description.Top, description.Width, description.Height});
}

} // namespace trovaradici
