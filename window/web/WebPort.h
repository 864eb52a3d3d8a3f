#pragma once

// The web port's own side: the page's functions (WebPage.js) that the port
// calls, the functions the page calls back, and the port objects the
// factories make. Elements are numbers the page hands out (0: none); texts
// cross in UTF-8 and are always shown as text, never as markup.

#include "Controls.h"
#include "Graphics.h"
#include "Port.h"
#include "TForm.h"

#include <string>
#include <vector>

extern "C" {
// A string the page made: its UTF-8 length was returned, this copies it.
void WebTakePending(char *buffer, int size);
int WebScriptPath();
void WebStartWhenFontsReady(const char *family);
void WebSetTitle(const char *title);
int WebCreateElement(int parent, const char *tag);
void WebRemoveElement(int element);
void WebSetId(int element, const char *id);
void WebSetAttribute(int element, const char *name, const char *value);
void WebSetBounds(int element, int left, int top, int width, int height);
void WebSetSize(int element, int width, int height);
void WebSetFont(int element, const char *family, int pixelSize, int bold, int italic, int underline,
                int strikeOut);
// Colors as 0xRRGGBB, or -1 for the element's default.
void WebSetColors(int element, int background, int color);
void WebSetCursor(int element, const char *css);
void WebSetText(int element, const char *text);
int WebText(int element);
void WebSetShown(int element, int shown);
void WebFocus(int element);
void WebOnClick(int element, void *button);
void WebSetTabOrder(const int *elements, int count);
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

// Every control port of ours holds its element.
class PageElementHolder {
public:
    virtual ~PageElementHolder() = default;
    virtual int Handle() const = 0;
};

// The form: a block of the canvas's size on the page, the controls
// absolutely placed in it; the page scrolls when the viewport is smaller.
class WebFormPort : public FormPort {
public:
    WebFormPort();
    int Handle() const { return element_.Handle(); }

    void SetName(const std::string &name) override;
    void SetCaption(const std::string &caption) override;
    void SetFont(const Font &font, const Color &fontColor) override;
    void SetCanvasSize(const Size &size) override;
    void SetOuterBounds(const Rect &outer) override;
    void SetTabOrder(const std::vector<TControl *> &order) override;
    int PixelsPerInch() const override;
    void Show() override;
    void Hide() override;
    void Announce(const std::string &text) override;

    // Before the form is shown, the focus is kept for Show.
    void Focus(int element);

private:
    PageElement element_;
    // The polite live region that screen readers read the announcements
    // from: beside the form, not in it, and drawn nowhere.
    PageElement announcement_;
    bool shown_ = false;
    int focusOnShow_ = 0;
};

WebFormPort &FormPortOf(TForm &form);

// The element behind a control's port.
int ElementOf(const TControl &control);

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

// Each control's element has its name as id.
std::unique_ptr<LabelPort> NewLabelPort(WebFormPort &form, TLabel &label);
std::unique_ptr<EditPort> NewEditPort(WebFormPort &form, TEdit &edit);
std::unique_ptr<ButtonPort> NewButtonPort(WebFormPort &form, TButton &button);

} // namespace trovaradici
