// The form's block on the page, its title, focus and keys.
#include "WebPort.h"

#include <emscripten.h>

namespace trovaradici {

// Hidden until shown; the page's own element for the window.
WebFormPort::WebFormPort(TForm &form)
    : form_(form), main_(0, "main"), heading_(main_.Handle(), "h1"),
      element_(main_.Handle(), "div"), announcement_(0, "div") {
    WebSetAttribute(heading_.Handle(), "class", "heading");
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

// The page has no title bar of its own: the caption is the page's title,
// and its heading.
void WebFormPort::SetCaption(const std::string &caption) {
    WebSetTitle(caption.c_str());
    WebSetText(heading_.Handle(), caption.c_str());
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

// The page keeps no order of its own: its keys go to the form.
void WebFormPort::SetTabOrder(const std::vector<TControl *> &) {
    WebListenKeys(this);
}

TControl *WebFormPort::ControlOf(int element) const {
    return form_.FindTabStop(
        [&](const TControl &control) { return HolderOf(control).Element() == element; });
}

TControl *WebFormPort::FocusedControl() const {
    return ControlOf(WebActiveElement());
}

bool WebFormPort::KeyPressed(Key key, int focused) {
    return form_.KeyPressed(ControlOf(focused), key);
}

// CSS pixels: at other device pixel ratios the browser scales the page itself.
int WebFormPort::PixelsPerInch() const {
    return 96;
}

void WebFormPort::Show() {
    WebSetShown(Handle(), true);
}

void WebFormPort::Hide() {
    WebSetShown(Handle(), false);
}

void WebFormPort::Announce(const std::string &text) {
    WebAnnounce(announcement_.Handle(), text.c_str());
}

WebFormPort &FormPortOf(const TForm &form) {
    return static_cast<WebFormPort &>(form.Port());
}

} // namespace trovaradici

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyPressed(void *form, int key, int focused) {
    return static_cast<trovaradici::WebFormPort *>(form)->KeyPressed(
        static_cast<trovaradici::Key>(key), focused);
}
