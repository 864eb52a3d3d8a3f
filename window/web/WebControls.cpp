// The controls' elements: a div for a label, a text input for an edit box, a
// button for a push button; and the element behind each portable control.
#include "WebPort.h"

#include <emscripten.h>

namespace trovaradici {

WebEditPort::WebEditPort(TForm &owner, TEdit &edit) : WebControlPort(owner, edit, "input") {
    WebSetAttribute(Element(), "type", "text");
    WebSetAttribute(Element(), "autocomplete", "off");
    WebSetAttribute(Element(), "spellcheck", "false");
}

WebButtonPort::WebButtonPort(TForm &owner, TButton &button)
    : WebControlPort(owner, button, "button") {
    WebSetAttribute(Element(), "type", "button");
    WebOnClick(Element(), &button);
}

WebControlHolder &HolderOf(const TControl &control) {
    return dynamic_cast<WebControlHolder &>(control.Port());
}

} // namespace trovaradici

extern "C" EMSCRIPTEN_KEEPALIVE void WebClicked(void *button) {
    static_cast<trovaradici::TButton *>(button)->Click();
}
