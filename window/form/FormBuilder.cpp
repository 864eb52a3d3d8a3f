#include "FormBuilder.h"

#include "Application.h"
#include "Colors.h"
#include "Controls.h"
#include "Cursors.h"
#include "Error.h"
#include "TForm.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <map>
#include <string>

namespace trovaradici {

namespace {

struct StyleFlag {
    std::string_view Name;
    void (QFont::*Set)(bool);
};

constexpr StyleFlag StyleFlags[] = {
    {"fsBold", &QFont::setBold},
    {"fsItalic", &QFont::setItalic},
    {"fsUnderline", &QFont::setUnderline},
    {"fsStrikeOut", &QFont::setStrikeOut},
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

    QColor Color(std::string_view property, std::string_view name) const {
        if (auto color = NamedColor(name))
            return *color;
        Refuse(property, name);
    }

    std::optional<QColor> ColorOrDefault(std::string_view name) const {
        if (name == "default")
            return std::nullopt;
        return Color("color", name);
    }

    QFont Font(std::string_view fontName, const FontDescription &font, int pixelSize) const {
        if (font.Height >= 0)
            Refuse("font height", std::to_string(font.Height));
        QFont result(QString::fromUtf8(fontName.data(), static_cast<qsizetype>(fontName.size())));
        result.setPixelSize(pixelSize);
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
            (result.*known->Set)(true);
            style.remove_prefix(std::min(comma + 1, style.size()));
        }
        return result;
    }

private:
    std::string where_;
};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget *CreateControl(QWidget *canvas, const ControlBuilder &builder,
                       const ControlDescription &control, const QColor &fontColor) {
    if (control.Class == "TLabel") {
        auto *label = new TLabel(canvas);
        label->SetColors(builder.Color("color", control.Color), fontColor);
        label->setText(Text(control.Caption));
        return label;
    }
    if (control.Class == "TEdit") {
        auto *edit = new TEdit(canvas);
        edit->SetColors(builder.ColorOrDefault(control.Color), fontColor);
        edit->setText(Text(control.Caption));
        return edit;
    }
    if (control.Class == "TButton") {
        auto *button = new TButton(canvas);
        button->SetColors(builder.ColorOrDefault(control.Color), fontColor);
        button->setText(Text(control.Caption));
        return button;
    }
    builder.Refuse("class", control.Class);
}

// Every bound method runs through the guard: no exception reaches Qt.
void BindClick(TForm &form, const ControlBuilder &builder, QWidget *widget,
               std::string_view methodName) {
    auto *button = dynamic_cast<TButton *>(widget);
    EventMethod method = form.EventMethodNamed(methodName);
    if (!button || !method)
        builder.Refuse("OnClick binding", methodName);
    QObject::connect(button, &QAbstractButton::clicked, &form,
                     [method = std::move(method), button] { RunGuarded([&] { method(button); }); });
}

} // namespace

int ScaledPixels(int value, int numerator, int denominator) {
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    const long long scaled = (2 * magnitude * numerator + denominator) / (2LL * denominator);
    return static_cast<int>(value < 0 ? -scaled : scaled);
}

void BuildForm(TForm &form, const FormDescription &description) {
    const ControlBuilder window(description.Name, "(form)");
    if (description.PixelsPerInch <= 0 || description.TextHeight <= 0)
        window.Refuse("PixelsPerInch or TextHeight", std::to_string(description.PixelsPerInch));
    // The form font follows the screen first; then the measured height of its
    // cell decides how much every control moves and grows.
    const QScreen *screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const int dpi = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
    const QFont formFont =
        window.Font(description.FontName, description.Font,
                    ScaledPixels(-description.Font.Height, dpi, description.PixelsPerInch));
    const QColor formFontColor = window.Color("font color", description.Font.Color);
    const int measured = QFontMetrics(formFont).height();
    const int designed = description.TextHeight;
    const bool scaled = measured != designed;
    auto scale = [&](int edge) { return ScaledPixels(edge, measured, designed); };

    form.setObjectName(Text(description.Name));
    form.setWindowTitle(Text(description.Caption));
    form.setFont(formFont);

    std::map<int, QWidget *> tabStops;
    QSize canvas;
    for (const ControlDescription &control : description.Controls) {
        const ControlBuilder builder(description.Name, control.Name);
        if (control.Left < 0 || control.Top < 0)
            builder.Refuse("position",
                           std::to_string(control.Left) + "," + std::to_string(control.Top));
        if (control.Width <= 0 || control.Height <= 0)
            builder.Refuse("size",
                           std::to_string(control.Width) + "x" + std::to_string(control.Height));
        const QFont font =
            control.Font.IsFormFont()
                ? formFont
                : builder.Font(description.FontName, control.Font,
                               scaled ? scale(-control.Font.Height) : -control.Font.Height);
        const QColor fontColor = control.Font.IsFormFont()
                                     ? formFontColor
                                     : builder.Color("font color", control.Font.Color);
        const int left = scale(control.Left), top = scale(control.Top);
        int width = scale(control.Left + control.Width) - left;
        int height = scale(control.Top + control.Height) - top;

        QWidget *widget = CreateControl(form.Canvas(), builder, control, fontColor);
        // Scaled, an edit box takes the height its font gives it.
        if (scaled && dynamic_cast<TEdit *>(widget))
            height = QFontMetrics(font).height() + 8;
        form.AddComponent(std::string(control.Name), widget);
        widget->setFont(font);
        widget->setGeometry(left, top, width, height);
        canvas = canvas.expandedTo(QSize(left + width, top + height));

        const bool focusable = control.Class != "TLabel";
        if (focusable != (control.TabOrder != NoTabStop) || control.TabOrder < NoTabStop)
            builder.Refuse("TabOrder", std::to_string(control.TabOrder));
        if (focusable && !tabStops.emplace(control.TabOrder, widget).second)
            builder.Refuse("TabOrder (taken)", std::to_string(control.TabOrder));

        if (!control.Cursor.empty()) {
            const std::optional<QCursor> cursor = NamedCursor(control.Cursor);
            if (!cursor)
                builder.Refuse("cursor", control.Cursor);
            widget->setCursor(*cursor);
        }

        if (!control.OnClick.empty())
            BindClick(form, builder, widget, control.OnClick);
    }

    QWidget *previous = nullptr;
    for (const auto &[order, widget] : tabStops) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }

    for (const LabelFor &pair : description.Labels) {
        const ControlBuilder builder(description.Name, pair.Edit);
        auto *label = dynamic_cast<TLabel *>(form.FindComponent(pair.Label));
        auto *edit = dynamic_cast<TEdit *>(form.FindComponent(pair.Edit));
        if (!label || !edit)
            builder.Refuse("label", pair.Label);
        edit->setAccessibleName(label->text());
    }

    form.SetCanvasSize(canvas);
    // The outer size is the window's own and is never scaled.
    form.SetOuterGeometry(
        QRect(description.Left, description.Top, description.Width, description.Height));
}

} // namespace trovaradici
