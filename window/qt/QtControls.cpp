// The controls' widgets: labels, edit boxes and push buttons in the colors the
// form asks for, and the widget behind each portable control.
#include "QtPort.h"

#include <limits>

namespace trovaradici {

QtLabel::QtLabel(QWidget *parent, TLabel &control) : QLabel(parent), control_(control) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setAutoFillBackground(true);
}

void QtLabel::SetColors(const QColor &color, const QColor &fontColor) {
    // Own roles, so a parent painted in another role cannot lend its colors.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    QPalette colors = palette();
    colors.setColor(QPalette::All, QPalette::Window, color);
    colors.setColor(QPalette::All, QPalette::WindowText, fontColor);
    setPalette(colors);
}

QtEdit::QtEdit(QWidget *parent, TEdit &control) : QLineEdit(parent), control_(control) {
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(true);
}

void QtEdit::SetColors(const std::optional<QColor> &color, const QColor &fontColor) {
    QPalette colors = palette();
    if (color)
        colors.setColor(QPalette::All, QPalette::Base, *color);
    colors.setColor(QPalette::All, QPalette::Text, fontColor);
    // The selection shows only while the box has the focus; an inactive
    // window keeps the focus widget, so paint its selection as plain text.
    colors.setColor(QPalette::Inactive, QPalette::Highlight, colors.color(QPalette::Base));
    colors.setColor(QPalette::Inactive, QPalette::HighlightedText, fontColor);
    setPalette(colors);
}

QtButton::QtButton(QWidget *parent, TButton &control) : QPushButton(parent), control_(control) {
    // Drawn with the default frame while it has the focus; no button is ever
    // the default. Enter and Space are the portable layer's (QtKeyReporter).
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, [this] { control_.Click(); });
}

void QtButton::SetColors(const std::optional<QColor> &color, const QColor &fontColor) {
    QPalette colors = palette();
    if (color)
        colors.setColor(QPalette::All, QPalette::Button, *color);
    colors.setColor(QPalette::All, QPalette::ButtonText, fontColor);
    setPalette(colors);
}

QtControlHolder &HolderOf(const TControl &control) {
    return dynamic_cast<QtControlHolder &>(control.Port());
}

} // namespace trovaradici
