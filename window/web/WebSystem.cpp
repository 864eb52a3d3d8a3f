// What the portable layer asks of the system, from the page: the button
// face, the text height and the fonts' stand-ins, the browser's decimal
// separator, paths, lower case and the error dialog; and the page's strings.
#include "Port.h"
#include "Program.h"
#include "Scaling.h"
#include "WebPort.h"

#include <emscripten.h>

#include <functional>
#include <utility>

namespace trovaradici {

std::string TakePending(int length) {
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    WebTakePending(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

int PageColor(const Color &color) {
    return color.Red << 16 | color.Green << 8 | color.Blue;
}

// The browser's ButtonFace.
Color SystemButtonFaceColor() {
    const int face = WebButtonFaceColor();
    return {face >> 16 & 0xFF, face >> 8 & 0xFF, face & 0xFF};
}

namespace {

// The bundled face's vertical metrics in font units: its hhea ascender and
// descender, which the browsers and Qt use as the face does not ask for its
// typographic ones (tests/web/check-metrics.py reads them from the file).
constexpr int BundledAscent = 983;
constexpr int BundledDescent = 217;
constexpr int BundledUnitsPerEm = 1000;

} // namespace

// The page's only face, whatever the family: its ascent and descent at the
// pixel size, each rounded to nearest as Qt's font metrics round them (13 px
// gives 13 + 3). Never measured, so the same in every engine on every start,
// whenever the face has loaded.
int TextHeight(const Font &font) {
    return ScaledPixels(BundledAscent, font.PixelSize, BundledUnitsPerEm) +
           ScaledPixels(BundledDescent, font.PixelSize, BundledUnitsPerEm);
}

// The page has no fonts but its own: a stand-in that is one of them draws the
// name, whatever fonts the browser's system has.
void SetFontStandIn(const std::string &name, const std::string &standIn) {
    WebSetFontStandIn(name.c_str(), standIn.c_str());
}

// Of the browser's language.
std::string SystemDecimalSeparatorSetting() {
    return TakePending(WebDecimalSeparator());
}

// The "executable" is the script's URL path.
std::string_view PathSeparators() {
    return "/";
}

std::string LowerCase(std::string_view text) {
    return TakePending(WebLowerCase(std::string(text).c_str()));
}

namespace {

// What runs once the dialog shown is closed.
std::function<void()> whenDismissed;

} // namespace

// The page cannot wait for the OK: the dialog opens, modal, and this returns.
void ShowStopMessage(const std::string &caption, const std::string &text,
                     std::function<void()> dismissed) {
    whenDismissed = std::move(dismissed);
    WebShowStopMessage(caption.c_str(), text.c_str());
}

} // namespace trovaradici

extern "C" EMSCRIPTEN_KEEPALIVE void WebStopMessageClosed() {
    if (auto dismissed = std::exchange(trovaradici::whenDismissed, {}))
        dismissed();
}
