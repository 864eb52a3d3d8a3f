// The cursors as CSS: our art drawn as images, the system's shapes after them.
#include "WebPort.h"

#include <map>

namespace trovaradici {

namespace {

// The system's shape after our art, for a browser that refuses the image.
const char *FallbackShape(CursorKind cursor) {
    switch (cursor) {
    case CursorKind::HSplit:
        return "col-resize";
    case CursorKind::Help:
        return "help";
    case CursorKind::Default:
        break;
    }
    return "";
}

} // namespace

// Drawn once per kind, as an image the page makes from the shared art.
std::string CursorStyle(CursorKind cursor) {
    static std::map<CursorKind, std::string> drawn;
    const CursorArt *art = ArtOf(cursor);
    if (!art)
        return "";
    auto found = drawn.find(cursor);
    if (found == drawn.end()) {
        const std::string image =
            TakePending(WebCursorImage(art->Rows.data(), static_cast<int>(art->Rows.size())));
        found = drawn
                    .emplace(cursor, "url(\"" + image + "\") " + std::to_string(art->HotX) + " " +
                                         std::to_string(art->HotY) + ", " + FallbackShape(cursor))
                    .first;
    }
    return found->second;
}

} // namespace trovaradici
