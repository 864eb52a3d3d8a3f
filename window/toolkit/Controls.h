#pragma once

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

// An event method as a description binds it: it receives the control that fired.
using EventMethod = std::function<void(TObject *Sender)>;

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
// it has the focus, clicks.
class TButton : public TControl {
public:
    TButton(TForm &owner, std::string name);
    ~TButton() override;
    const std::string &Caption() const { return caption_; }
    void SetCaption(const std::string &caption);
    // color: the button's face, or nullopt for the system's button colors.
    void SetColors(const std::optional<Color> &color, const Color &fontColor);

    EventMethod OnClick;
    // Called by the port on every click: runs OnClick with this button as the
    // Sender, guarded, so whatever it throws goes to the error dialog and no
    // exception reaches the toolkit.
    void Click();

    ButtonPort &Port() const override { return *port_; }

private:
    std::unique_ptr<ButtonPort> port_;
    std::string caption_;
};

} // namespace trovaradici
