#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace trovaradici {

enum class CursorKind {
    Default, // the control's own (arrow, or the text cursor over an edit box)
    HSplit,  // a double vertical bar with arrowheads left and right
    Help,    // the arrow with a question mark
};

// crDefault, crHSplit and crHelp; nullopt for any other name.
std::optional<CursorKind> NamedCursor(std::string_view name);

// A cursor drawn by us, for ports whose system has no such shape or draws it
// differently: rows of 'X' black, '.' white, ' ' transparent, on a 32x32
// cursor, and the hot spot.
struct CursorArt {
    std::array<const char *, 17> Rows;
    int HotX, HotY;
};

// The art of HSplit and Help; nullptr for Default.
const CursorArt *ArtOf(CursorKind cursor);

} // namespace trovaradici
