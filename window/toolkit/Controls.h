#pragma once

#include "Application.h"
#include "Cursors.h"
#include "Graphics.h"
#include "Port.h"
#include "TextField.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace trovaradici {

// The base of everything an event method may receive as its Sender.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event method as a description binds it: a method of the form, which
// receives the control that fired; empty when nothing is bound.
class EventMethod {
public:
    EventMethod() = default;

    // Method, a member of Form, runs guarded (RunGuarded), whatever form it is
    // of: whatever it throws goes to the error dialog. The guard sits in the
    // function that the call through the std::function enters, and Method is
    // a constant, called directly, so that no error unwinds out of an
    // indirectly called function: WebKit's first WebAssembly tier hands such
    // an exception to the handler one try out from the right one (the
    // catch-all of a noexcept function, so std::terminate), where every other
    // engine and tier catches it.
    template <auto Method, class Form> static EventMethod Of(Form &form) {
        EventMethod bound;
        bound.call_ = [&form](TObject *Sender) { RunGuarded([&] { (form.*Method)(Sender); }); };
        return bound;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(TObject *Sender) const {
        if (call_)
            call_(Sender);
    }

private:
    std::function<void(TObject *Sender)> call_;
};

// A control on a form's canvas, reachable by its name. Its port object draws
// it; the port is created with the control and destroyed with it.
class TControl : public TObject {
public:
    const std::string &Name() const { return name_; }
    TForm &Owner() const { return owner_; }

    // Relative to the form's canvas, in device pixels.
    void SetBounds(const Rect &bounds);
    void SetFont(const Font &font);
    void SetCursor(CursorKind cursor);
    // Gives the control the focus without selecting anything; before the
    // window opens, names the control that has the focus when it does.
    void SetFocus();

    virtual ControlPort &Port() const = 0;

protected:
    TControl(TForm &owner, std::string name);

private:
    TForm &owner_;
    std::string name_;
};

// An opaque label: fills its rectangle with its color and draws its caption
// from the top-left corner, word-wrapped and clipped to its fixed size.
class TLabel : public TControl {
public:
    TLabel(TForm &owner, std::string name);
    ~TLabel() override;
    const std::string &Caption() const { return caption_; }
    void SetCaption(const std::string &caption);
    // Color fills the rectangle, FontColor draws the caption.
    void SetColors(const Color &color, const Color &fontColor);
    LabelPort &Port() const override { return *port_; }

private:
    std::unique_ptr<LabelPort> port_;
    std::string caption_;
};

// A single-line edit box with a sunken frame, no length limit, horizontal
// scrolling, its selection hidden without the focus and all its text selected
// when entered by Tab; its UTF-8 text is what the Calculate command reads and writes.
class TEdit : public TControl, public TextField {
public:
    TEdit(TForm &owner, std::string name);
    ~TEdit() override;
    std::string Text() const override;
    void SetText(const std::string &text) override;
    // color: the box's background, or nullopt for the system's window background.
    void SetColors(const std::optional<Color> &color, const Color &fontColor);
    // What screen readers call the box: the caption of the label beside it.
    void SetAccessibleName(const std::string &name);
    const std::string &AccessibleName() const { return accessibleName_; }
    EditPort &Port() const override { return *port_; }

private:
    std::unique_ptr<EditPort> port_;
    std::string accessibleName_;
};

// A push button, never a default one, that a click, or Enter or Space while
// it has the focus (TForm::KeyPressed), clicks.
class TButton : public TControl {
public:
    TButton(TForm &owner, std::string name);
    ~TButton() override;
    const std::string &Caption() const { return caption_; }
    void SetCaption(const std::string &caption);
    // color: the button's face, or nullopt for the system's button colors.
    void SetColors(const std::optional<Color> &color, const Color &fontColor);

    EventMethod OnClick;
    // Called by the port on every click, and by the form for its keys: runs
    // OnClick, guarded, with this button as the Sender.
    void Click();

    ButtonPort &Port() const override { return *port_; }

private:
    std::unique_ptr<ButtonPort> port_;
    std::string caption_;
};

} // namespace trovaradici
