#include "Cursors.h"

#include <QBitmap>
#include <QImage>

#include <array>

namespace trovaradici {

namespace {

// 'X' black, '.' white, ' ' transparent; drawn on a 32x32 cursor.
using CursorArt = std::array<const char *, 17>;

// Two vertical bars with arrowheads pointing left and right.
constexpr CursorArt HSplitArt = {
    "         .XX.XX.         ", "         .XX.XX.         ", "         .XX.XX.         ",
    "         .XX.XX.         ", "    .    .XX.XX.    .    ", "   .X.   .XX.XX.   .X.   ",
    "  .XX.....XX.XX.....XX.  ", " .XXXXXXXXXX.XXXXXXXXXX. ", ".XXXXXXXXXXX.XXXXXXXXXXX.",
    " .XXXXXXXXXX.XXXXXXXXXX. ", "  .XX.....XX.XX.....XX.  ", "   .X.   .XX.XX.   .X.   ",
    "    .    .XX.XX.    .    ", "         .XX.XX.         ", "         .XX.XX.         ",
    "         .XX.XX.         ", "         .XX.XX.         ",
};

// The arrow with a question mark beside it.
constexpr CursorArt HelpArt = {
    "X           .XXXXX.  ", "XX         .XX...XX. ",  "X.X        .XX. .XX. ",
    "X..X        ..  .XX. ", "X...X          .XX.  ",  "X....X        .XX.   ",
    "X.....X       .XX.   ", "X......X      ....   ",  "X.......X     .XX.   ",
    "X........X    .XX.   ", "X.....XXXXX   ....   ",  "X..X..X              ",
    "X.X X..X             ", "XX  X..X             ",  "X    X..X            ",
    "     X..X            ", "      XX              ",
};

QCursor CursorFromArt(const CursorArt &art, int hotX, int hotY) {
    QImage shape(32, 32, QImage::Format_MonoLSB), mask(32, 32, QImage::Format_MonoLSB);
    // Index 1 is black, which QBitmap takes as a set bit (and as opaque in the mask).
    for (QImage *image : {&shape, &mask}) {
        image->setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        image->fill(0);
    }
    for (int y = 0; y < static_cast<int>(art.size()); ++y)
        for (int x = 0; art[y][x] != '\0'; ++x) {
            shape.setPixel(x, y, art[y][x] == 'X' ? 1 : 0);
            mask.setPixel(x, y, art[y][x] == ' ' ? 0 : 1);
        }
    return QCursor(QBitmap::fromImage(shape), QBitmap::fromImage(mask), hotX, hotY);
}

} // namespace

std::optional<QCursor> NamedCursor(std::string_view name) {
    if (name == "crDefault")
        return QCursor();
    if (name == "crHSplit")
        return CursorFromArt(HSplitArt, 12, 8);
    if (name == "crHelp")
        return CursorFromArt(HelpArt, 0, 0);
    return std::nullopt;
}

} // namespace trovaradici
