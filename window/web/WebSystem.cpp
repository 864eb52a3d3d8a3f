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

int TextHeight(const Font &font) {
    return WebTextHeight(font.Name.c_str(), font.PixelSize, font.Bold, font.Italic);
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
