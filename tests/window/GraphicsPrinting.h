/*
 * Printers that GoogleTest uses for Rect, Size, Color and Font in failure messages. They are found
 * by argument-dependent lookup because they sit in trovaradici beside the types, so a rectangle
 * prints as "8,8 50x20" and a font as its name, size and styles.
 */
#pragma once

// The toolkit's plain types as GoogleTest prints them in a failure.
#include "Graphics.h"

#include <ostream>

namespace trovaradici {

inline void PrintTo(const Rect &r, std::ostream *os) {
    *os << r.Left << ',' << r.Top << ' ' << r.Width << 'x' << r.Height;
}

inline void PrintTo(const Size &s, std::ostream *os) {
    *os << s.Width << 'x' << s.Height;
}

inline void PrintTo(const Color &c, std::ostream *os) {
    *os << "rgb(" << c.Red << ',' << c.Green << ',' << c.Blue << ')';
}

inline void PrintTo(const Font &f, std::ostream *os) {
    *os << '"' << f.Name << "\" " << f.PixelSize << "px" << (f.Bold ? " bold" : "")
        << (f.Italic ? " italic" : "") << (f.Underline ? " underline" : "")
        << (f.StrikeOut ? " strike-out" : "");
}

} // namespace trovaradici
