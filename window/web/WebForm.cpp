// The form's block on the page, its title, focus and Tab order.
#include "WebPort.h"

namespace trovaradici {

// Hidden until shown; the page's own element for the window.
WebFormPort::WebFormPort() : element_(0, "div"), announcement_(0, "div") {
    WebSetAttribute(Handle(), "class", "form");
    WebSetShown(Handle(), false);
    WebSetColors(Handle(), PageColor(SystemButtonFaceColor()), -1);
    // On the page from the start: a live region that appears with its text
    // is not read by every screen reader.
    const int region = announcement_.Handle();
    WebSetAttribute(region, "class", "announcement");
    WebSetAttribute(region, "role", "status");
    WebSetAttribute(region, "aria-live", "polite");
    WebSetAttribute(region, "aria-atomic", "true");
}

void WebFormPort::SetName(const std::string &name) {
    WebSetId(Handle(), name.c_str());
}

// The page has no title bar of its own: the caption is the page's title.
void WebFormPort::SetCaption(const std::string &caption) {
    WebSetTitle(caption.c_str());
}

// Every control gets its font from the builder; the form's is for the rest,
// and the page's own texts (the error dialog, the end line) are in it too.
void WebFormPort::SetFont(const Font &font, const Color &fontColor) {
    WebSetFont(Handle(), font.Name.c_str(), font.PixelSize, font.Bold, font.Italic, font.Underline,
               font.StrikeOut);
    WebSetPageFont(font.Name.c_str(), font.PixelSize, font.Bold, font.Italic);
    WebSetColors(Handle(), PageColor(SystemButtonFaceColor()), PageColor(fontColor));
}

void WebFormPort::SetCanvasSize(const Size &size) {
    WebSetSize(Handle(), size.Width, size.Height);
}

// A page cannot place or size the browser's window.
void WebFormPort::SetOuterBounds(const Rect &) {}

void WebFormPort::SetTabOrder(const std::vector<TControl *> &order) {
    std::vector<int> elements;
    for (const TControl *control : order)
        elements.push_back(HolderOf(*control).Element());
    WebSetTabOrder(elements.data(), static_cast<int>(elements.size()));
}

// CSS pixels: at other device pixel ratios the browser scales the page itself.
int WebFormPort::PixelsPerInch() const {
    return 96;
}

void WebFormPort::Show() {
    WebSetShown(Handle(), true);
    shown_ = true;
    if (focusOnShow_)
        WebFocus(focusOnShow_);
    focusOnShow_ = 0;
}

void WebFormPort::Hide() {
    WebSetShown(Handle(), false);
    shown_ = false;
}

void WebFormPort::Announce(const std::string &text) {
    WebAnnounce(announcement_.Handle(), text.c_str());
}

void WebFormPort::Focus(int element) {
    if (shown_)
        WebFocus(element);
    else
        focusOnShow_ = element;
}

WebFormPort &FormPortOf(const TForm &form) {
    return static_cast<WebFormPort &>(form.Port());
}

} // namespace trovaradici
