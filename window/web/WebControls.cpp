#include "WebPort.h"

#include <emscripten.h>

#include <memory>

namespace trovaradici {

namespace {

// What every control's port does, over the element it owns on the form.
template <class Base> class WebControlPort : public Base, public PageElementHolder {
public:
    WebControlPort(WebFormPort &form, const TControl &control, const char *tag)
        : form_(form), element_(form.Handle(), tag) {
        WebSetId(Handle(), control.Name().c_str());
    }

    int Handle() const override { return element_.Handle(); }
    void SetBounds(const Rect &bounds) override {
        WebSetBounds(Handle(), bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetFont(const Font &font) override {
        WebSetFont(Handle(), font.Name.c_str(), font.PixelSize, font.Bold, font.Italic,
                   font.Underline, font.StrikeOut);
    }
    void SetCursor(CursorKind cursor) override {
        WebSetCursor(Handle(), CursorStyle(cursor).c_str());
    }
    void SetFocus() override { form_.Focus(Handle()); }

protected:
    void PaintColors(const std::optional<Color> &color, const Color &fontColor) {
        WebSetColors(Handle(), color ? PageColor(*color) : -1, PageColor(fontColor));
    }

private:
    WebFormPort &form_;
    PageElement element_;
};

class WebLabelPort : public WebControlPort<LabelPort> {
public:
    WebLabelPort(WebFormPort &form, TLabel &label) : WebControlPort(form, label, "div") {}
    void SetCaption(const std::string &caption) override { WebSetText(Handle(), caption.c_str()); }
    void SetColors(const Color &color, const Color &fontColor) override {
        PaintColors(color, fontColor);
    }
};

class WebEditPort : public WebControlPort<EditPort> {
public:
    WebEditPort(WebFormPort &form, TEdit &edit) : WebControlPort(form, edit, "input") {
        WebSetAttribute(Handle(), "type", "text");
        WebSetAttribute(Handle(), "autocomplete", "off");
        WebSetAttribute(Handle(), "spellcheck", "false");
    }
    std::string Text() const override { return TakePending(WebText(Handle())); }
    void SetText(const std::string &text) override { WebSetText(Handle(), text.c_str()); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        PaintColors(color, fontColor);
    }
    void SetAccessibleName(const std::string &name) override {
        WebSetAttribute(Handle(), "aria-label", name.c_str());
    }
};

class WebButtonPort : public WebControlPort<ButtonPort> {
public:
    WebButtonPort(WebFormPort &form, TButton &button) : WebControlPort(form, button, "button") {
        WebSetAttribute(Handle(), "type", "button");
        WebOnClick(Handle(), &button);
    }
    void SetCaption(const std::string &caption) override { WebSetText(Handle(), caption.c_str()); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        PaintColors(color, fontColor);
    }
};

} // namespace

std::unique_ptr<LabelPort> NewLabelPort(WebFormPort &form, TLabel &label) {
    return std::make_unique<WebLabelPort>(form, label);
}

std::unique_ptr<EditPort> NewEditPort(WebFormPort &form, TEdit &edit) {
    return std::make_unique<WebEditPort>(form, edit);
}

std::unique_ptr<ButtonPort> NewButtonPort(WebFormPort &form, TButton &button) {
    return std::make_unique<WebButtonPort>(form, button);
}

int ElementOf(const TControl &control) {
    auto *holder = dynamic_cast<const PageElementHolder *>(&control.Port());
    return holder ? holder->Handle() : 0;
}

} // namespace trovaradici

extern "C" EMSCRIPTEN_KEEPALIVE void WebClicked(void *button) {
    static_cast<trovaradici::TButton *>(button)->Click();
}
