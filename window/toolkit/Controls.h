#pragma once

#include "TextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace trovaradici {

// An opaque label: fills its rectangle with its color and draws its caption
// from the top-left corner, word-wrapped and clipped to its fixed size.
class TLabel : public QLabel {
public:
    explicit TLabel(QWidget *parent);
    // Color fills the rectangle, FontColor draws the caption, in every color group.
    void SetColors(const QColor &color, const QColor &fontColor);
};

// A single-line edit box with a sunken frame and no length limit; its text is
// what the Calculate command reads and writes.
class TEdit : public QLineEdit, public TextField {
public:
    explicit TEdit(QWidget *parent);
    std::string Text() const override;
    void SetText(const std::string &text) override;
    // color: the box's background, or nullopt for the system's window background.
    void SetColors(const std::optional<QColor> &color, const QColor &fontColor);
};

// A push button that Enter or Space clicks while it has the focus.
class TButton : public QPushButton {
public:
    explicit TButton(QWidget *parent);
    // color: the button's face, or nullopt for the system's button colors.
    void SetColors(const std::optional<QColor> &color, const QColor &fontColor);
};

} // namespace trovaradici
