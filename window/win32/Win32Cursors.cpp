// The cursors: the system's help cursor and our split cursor from its art.
#include "Win32Port.h"

#include <array>

namespace trovaradici::win32 {

namespace {

// A monochrome cursor from our art: where the AND mask is 1 the screen shows
// through; where it is 0 the XOR bit picks white (1) or black (0).
HCURSOR CursorFromArt(const CursorArt &art) {
    constexpr int Size = 32, RowBytes = Size / 8;
    std::array<BYTE, Size * RowBytes> andMask, xorMask;
    andMask.fill(0xFF);
    xorMask.fill(0x00);
    for (int y = 0; y < static_cast<int>(art.Rows.size()); ++y)
        for (int x = 0; art.Rows[y][x] != '\0'; ++x) {
            const char pixel = art.Rows[y][x];
            const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
            const int at = y * RowBytes + x / 8;
            if (pixel == ' ')
                continue;
            andMask[at] &= static_cast<BYTE>(~bit);
            if (pixel == '.')
                xorMask[at] |= bit;
        }
    return CreateCursor(Instance(), art.HotX, art.HotY, Size, Size, andMask.data(), xorMask.data());
}

} // namespace

HCURSOR CursorOf(CursorKind kind) {
    switch (kind) {
    case CursorKind::HSplit: {
        static const HCURSOR hSplit = CursorFromArt(*ArtOf(CursorKind::HSplit));
        return hSplit;
    }
    case CursorKind::Help:
        return LoadCursorW(nullptr, IDC_HELP);
    case CursorKind::Default:
        break;
    }
    return nullptr;
}

} // namespace trovaradici::win32
