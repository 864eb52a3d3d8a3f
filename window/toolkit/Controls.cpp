#include "Controls.h"

#include <limits>

namespace trovaradici {

TLabel::TLabel(QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setAutoFillBackground(true);
}

void TLabel::SetColors(const QColor &color, const QColor &fontColor) {
    // Own roles, so a parent painted in another role cannot lend its colors.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    QPalette colors = palette();
    colors.setColor(QPalette::All, QPalette::Window, color);
    colors.setColor(QPalette::All, QPalette::WindowText, fontColor);
    setPalette(colors);
}

TEdit::TEdit(QWidget *parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(true);
}

std::string TEdit::Text() const {
    return text().toStdString();
}

void TEdit::SetText(const std::string &text) {
    setText(QString::fromStdString(text));
}

void TEdit::SetColors(const std::optional<QColor> &color, const QColor &fontColor) {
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

TButton::TButton(QWidget *parent) : QPushButton(parent) {
    // A focused auto-default button takes Enter; no button is ever the default.
    setAutoDefault(true);
}

void TButton::SetColors(const std::optional<QColor> &color, const QColor &fontColor) {
    QPalette colors = palette();
    if (color)
        colors.setColor(QPalette::All, QPalette::Button, *color);
    colors.setColor(QPalette::All, QPalette::ButtonText, fontColor);
    setPalette(colors);
}

} // namespace trovaradici
