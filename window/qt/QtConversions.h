#pragma once

// The Qt port's conversions of the toolkit interface's texts, colors, fonts
// and cursors into Qt's.

#include "Cursors.h"
#include "Graphics.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>

#include <optional>
#include <string>

namespace trovaradici {

inline QString ToQString(const std::string &text) {
    return QString::fromStdString(text);
}

inline QColor ToQColor(const Color &color) {
    return QColor(color.Red, color.Green, color.Blue);
}

inline std::optional<QColor> ToQColor(const std::optional<Color> &color) {
    return color ? std::optional<QColor>(ToQColor(*color)) : std::nullopt;
}

inline QFont ToQFont(const Font &font) {
    QFont result(ToQString(font.Name));
    result.setPixelSize(font.PixelSize);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

// crDefault is the widget's own cursor; the two shaped ones are drawn from
// our art, because the cursor themes draw Qt's split and what's-this shapes
// differently.
QCursor QtCursor(CursorKind cursor);

} // namespace trovaradici
