#pragma once

// The web port's own side, for its sources: the page's functions
// (WebPage.js) that the port calls, the functions the page calls back, and
// the port objects. Elements are numbers the page hands out (0: none, and as
// a parent the page's body); texts cross in UTF-8 and are always shown as
// text, never as markup.

#include "Controls.h"
#include "Graphics.h"
#include "Port.h"
#include "TForm.h"

#include <optional>
#include <string>
#include <vector>

extern "C" {
// A string the page made: its UTF-8 length was returned, this copies it.
void WebTakePending(char *buffer, int size);
int WebScriptPath();
void WebStartWhenFontsReady();
void WebSetFontStandIn(const char *name, const char *standIn);
void WebSetTitle(const char *title);
int WebCreateElement(int parent, const char *tag);
void WebRemoveElement(int element);
void WebSetId(int element, const char *id);
void WebSetAttribute(int element, const char *name, const char *value);
void WebSetBounds(int element, int left, int top, int width, int height);
void WebSetSize(int element, int width, int height);
void WebSetFont(int element, const char *family, int pixelSize, int bold, int italic, int underline,
                int strikeOut);
void WebSetPageFont(const char *family, int pixelSize, int bold, int italic);
// Colors as 0xRRGGBB, or -1 for the element's default.
void WebSetColors(int element, int background, int color);
void WebSetCursor(int element, const char *css);
void WebSetText(int element, const char *text);
void WebAnnounce(int region, const char *text);
int WebText(int element);
void WebSetShown(int element, int shown);
void WebFocus(int element);
void WebSelectAll(int element);
int WebActiveElement();
void WebOnClick(int element, void *button);
void WebListenKeys(void *form);
void WebListenLanguageChange();
void WebStopListening();
void WebPostQuit();
void WebShowEnded(const char *text);
int WebButtonFaceColor();
int WebDecimalSeparator();
int WebLowerCase(const char *text);
int WebCursorImage(const char *const *rows, int count);
void WebShowStopMessage(const char *caption, const char *text);

// Called by the page.
void WebStart();
void WebClicked(void *button);
// key: a Key's value; focused: the element with the focus, 0 for none of ours.
int WebKeyPressed(void *form, int key, int focused);
void WebStopMessageClosed();
void WebQuit();
void WebLanguageChanged();
}

namespace trovaradici {

// The string whose length a page function returned.
std::string TakePending(int length);

// 0xRRGGBB as the page takes it.
int PageColor(const Color &color);

// The CSS cursor of a kind: our art as an image, the system's shape after it.
std::string CursorStyle(CursorKind cursor);

// An element of the page, removed with its owner.
class PageElement {
public:
    PageElement(int parent, const char *tag) : handle_(WebCreateElement(parent, tag)) {}
    ~PageElement() { WebRemoveElement(handle_); }
    PageElement(const PageElement &) = delete;
    PageElement &operator=(const PageElement &) = delete;
    int Handle() const { return handle_; }

private:
    int handle_;
};

// The form: a block of the canvas's size on the page, the controls
// absolutely placed in it; the page scrolls when the viewport is smaller.
class WebFormPort : public FormPort {
public:
    explicit WebFormPort(TForm &form);
    int Handle() const { return element_.Handle(); }

    void SetName(const std::string &name) override;
    void SetCaption(const std::string &caption) override;
    void SetFont(const Font &font, const Color &fontColor) override;
    void SetCanvasSize(const Size &size) override;
    void SetOuterBounds(const Rect &outer) override;
    void SetTabOrder(const std::vector<TControl *> &order) override;
    TControl *FocusedControl() const override;
    int PixelsPerInch() const override;
    void Show() override;
    void Hide() override;
    void Announce(const std::string &text) override;

    // A key the page reports, for the portable layer; true when it took it.
    bool KeyPressed(Key key, int focused);

private:
    TControl *ControlOf(int element) const;

    TForm &form_;

    // The page's main landmark, holding the form and, drawn nowhere, a
    // heading with the form's caption: the page's outline for screen readers.
    PageElement main_;
    PageElement heading_;
    PageElement element_;
    // The polite live region that screen readers read the announcements
    // from: beside the form, not in it, and drawn nowhere.
    PageElement announcement_;
};

// A form's port: always ours, since our factory made it.
WebFormPort &FormPortOf(const TForm &form);

class WebApplicationPort : public ApplicationPort {
public:
    ~WebApplicationPort() override;
    std::string ExecutablePath() const override;
    void SetTitle(const std::string &title) override;
    void Initialize() override;
    void Run(TForm &mainForm) override;
    void Terminate() override;

private:
    bool quitPosted_ = false;
};

// Every control port of ours holds its element.
class WebControlHolder {
public:
    virtual ~WebControlHolder() = default;
    virtual int Element() const = 0;
};

// The holder behind a portable control (std::bad_cast for a port not ours).
WebControlHolder &HolderOf(const TControl &control);

// What every control's port does, over the element it owns on the owner's
// form, its id the control's name.
template <class Base> class WebControlPort : public Base, public WebControlHolder {
public:
    WebControlPort(TForm &owner, const TControl &control, const char *tag)
        : element_(FormPortOf(owner).Handle(), tag) {
        WebSetId(Element(), control.Name().c_str());
    }

    int Element() const override { return element_.Handle(); }
    void SetBounds(const Rect &bounds) override {
        WebSetBounds(Element(), bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetFont(const Font &font) override {
        WebSetFont(Element(), font.Name.c_str(), font.PixelSize, font.Bold, font.Italic,
                   font.Underline, font.StrikeOut);
    }
    void SetCursor(CursorKind cursor) override {
        WebSetCursor(Element(), CursorStyle(cursor).c_str());
    }
    void SetFocus() override { WebFocus(Element()); }

protected:
    void PaintColors(const std::optional<Color> &color, const Color &fontColor) {
        WebSetColors(Element(), color ? PageColor(*color) : -1, PageColor(fontColor));
    }

private:
    PageElement element_;
};

class WebLabelPort : public WebControlPort<LabelPort> {
public:
    WebLabelPort(TForm &owner, TLabel &label) : WebControlPort(owner, label, "div") {}
    void SetCaption(const std::string &caption) override { WebSetText(Element(), caption.c_str()); }
    void SetColors(const Color &color, const Color &fontColor) override {
        PaintColors(color, fontColor);
    }
};

class WebEditPort : public WebControlPort<EditPort> {
public:
    WebEditPort(TForm &owner, TEdit &edit);
    std::string Text() const override { return TakePending(WebText(Element())); }
    void SetText(const std::string &text) override { WebSetText(Element(), text.c_str()); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        PaintColors(color, fontColor);
    }
    void SetAccessibleName(const std::string &name) override {
        WebSetAttribute(Element(), "aria-label", name.c_str());
    }
    void SelectAll() override { WebSelectAll(Element()); }
};

class WebButtonPort : public WebControlPort<ButtonPort> {
public:
    WebButtonPort(TForm &owner, TButton &button);
    void SetCaption(const std::string &caption) override { WebSetText(Element(), caption.c_str()); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        PaintColors(color, fontColor);
    }
};

} // namespace trovaradici
