#include "FormBuilder.h"
#include "Port.h"
#include "WebPort.h"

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
// typographic ones (fonts/check-metrics.py reads them from the file).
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

// Of the browser's language.
DecimalSeparator SystemDecimalSeparator() {
    const int separator = WebDecimalSeparator();
    return separator ? static_cast<DecimalSeparator>(separator) : U'.';
}

// The "executable" is the script's URL path.
std::string_view PathSeparators() {
    return "/";
}

std::string LowerCase(std::string_view text) {
    return TakePending(WebLowerCase(std::string(text).c_str()));
}

// The page cannot wait for the OK: the dialog opens, modal, and this returns.
void ShowStopMessage(const std::string &caption, const std::string &text) {
    WebShowStopMessage(caption.c_str(), text.c_str());
}

} // namespace trovaradici
