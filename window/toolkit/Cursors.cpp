// The cursors by name, and the art of the ones the program draws.
#include "Cursors.h"

namespace trovaradici {

namespace {

// Two vertical bars with arrowheads pointing left and right.
constexpr CursorArt HSplitArt{
    .Rows =
        {
            "         .XX.XX.         ",
            "         .XX.XX.         ",
            "         .XX.XX.         ",
            "         .XX.XX.         ",
            "    .    .XX.XX.    .    ",
            "   .X.   .XX.XX.   .X.   ",
            "  .XX.....XX.XX.....XX.  ",
            " .XXXXXXXXXX.XXXXXXXXXX. ",
            ".XXXXXXXXXXX.XXXXXXXXXXX.",
            " .XXXXXXXXXX.XXXXXXXXXX. ",
            "  .XX.....XX.XX.....XX.  ",
            "   .X.   .XX.XX.   .X.   ",
            "    .    .XX.XX.    .    ",
            "         .XX.XX.         ",
            "         .XX.XX.         ",
            "         .XX.XX.         ",
            "         .XX.XX.         ",
        },
    .HotX = 12,
    .HotY = 8,
};

// The arrow with a question mark beside it.
constexpr CursorArt HelpArt{
    .Rows =
        {
            "X           .XXXXX.  ",
            "XX         .XX...XX. ",
            "X.X        .XX. .XX. ",
            "X..X        ..  .XX. ",
            "X...X          .XX.  ",
            "X....X        .XX.   ",
            "X.....X       .XX.   ",
            "X......X      ....   ",
            "X.......X     .XX.   ",
            "X........X    .XX.   ",
            "X.....XXXXX   ....   ",
            "X..X..X              ",
            "X.X X..X             ",
            "XX  X..X             ",
            "X    X..X            ",
            "     X..X            ",
            "      XX              ",
        },
    .HotX = 0,
    .HotY = 0,
};

} // namespace

// An exact, case-sensitive match of the three names; any other name, the empty one included, gives
// nullopt.
std::optional<CursorKind> NamedCursor(std::string_view name) {
    if (name == "crDefault")
        return CursorKind::Default;
    if (name == "crHSplit")
        return CursorKind::HSplit;
    if (name == "crHelp")
        return CursorKind::Help;
    return std::nullopt;
}

// The pointers are to static constexpr art that lasts for the whole program, so callers may keep
// them and never free them.
const CursorArt *ArtOf(CursorKind cursor) {
    switch (cursor) {
    case CursorKind::HSplit:
        // The hot spot (12, 8) is the middle of the 25-column, 17-row art: column 12 is the '.'
        // between the two bars, and row 8 holds both arrowheads' tips.
        return &HSplitArt;
    case CursorKind::Help:
        // The hot spot (0, 0) is the arrow's tip, the 'X' at the start of the first row.
        return &HelpArt;
    case CursorKind::Default:
        // Default has no art: the port uses the widget's own cursor instead.
        break;
    }
    // Reached for Default, and for any value cast into CursorKind that names none of its
    // enumerators.
    return nullptr;
}

} // namespace trovaradici
