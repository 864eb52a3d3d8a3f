#pragma once

#include "Controls.h"
#include "Port.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trovaradici {

// A window whose controls sit at fixed positions on a canvas; when the client
// area is smaller than the canvas, scroll bars appear instead of moving them.
// Created hidden. It owns its controls, each reachable by its name.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm &) = delete;
    TForm &operator=(const TForm &) = delete;

    const std::string &Name() const { return name_; }
    void SetName(const std::string &name);
    void SetCaption(const std::string &caption);
    // The form font, which controls without a font of their own keep.
    void SetFont(const Font &font, const Color &fontColor);
    void SetCanvasSize(const Size &size);
    // Position and size with title bar and frame; the port applies them once
    // it knows the frame (without one, client and outer size agree).
    void SetOuterBounds(const Rect &outer);
    // The controls that Tab and Shift+Tab move the focus through, in this
    // order, wrapping around; the first has the focus when the window opens,
    // unless another was given it before.
    void SetTabOrder(const std::vector<TControl *> &order);
    int PixelsPerInch() const;
    // Shown with the focus on the control given it last.
    void Show();
    void Hide();

    // The control that has the focus, as the system says (nullptr: none of ours).
    TControl *FocusedControl() const;
    // The control of the tab order for which match (a port's test of its own
    // toolkit's control) holds, else nullptr.
    template <class Match> TControl *FindTabStop(Match &&match) const {
        for (TControl *control : tabOrder_)
            if (match(*control))
                return control;
        return nullptr;
    }
    // Gives the control the focus; entered by the keyboard, an edit box
    // selects all its text.
    void Focus(TControl &control, bool byKeyboard);
    // What a key does, pressed while the control has the focus (nullptr: none
    // of the form's): Tab and Shift+Tab move it along the order, from nowhere
    // to the first or the last; Enter and Space click a button; Enter in an
    // edit box and Esc do nothing. True when the key was taken, and the port
    // leaves it to no one else (Space in an edit box is typed).
    bool KeyPressed(TControl *focused, Key key);
    // Said by screen readers, the focus and the screen untouched.
    void Announce(const std::string &text);

    // Takes the control; refuses a name already taken.
    TControl &AddComponent(std::unique_ptr<TControl> component);
    TControl *FindComponent(std::string_view name) const;
    // The named control as its class; throws when it is missing or of another class.
    template <class Control> Control *Component(std::string_view name) const;
    // In the order they were added.
    const std::vector<std::unique_ptr<TControl>> &Components() const { return components_; }

    // The event methods a description may bind; an empty function when unknown.
    virtual EventMethod EventMethodNamed(std::string_view name);

    FormPort &Port() const { return *port_; }

private:
    [[noreturn]] void ThrowWrongComponent(std::string_view name) const;

    std::string name_;
    // Declared before the controls, so destroyed after them, as they live on it.
    std::unique_ptr<FormPort> port_;
    std::vector<std::unique_ptr<TControl>> components_;
    std::map<std::string, TControl *, std::less<>> byName_;
    std::vector<TControl *> tabOrder_;
    bool shown_ = false;
    // Given the focus while the window was hidden, for Show.
    TControl *focusOnShow_ = nullptr;
};

template <class Control> Control *TForm::Component(std::string_view name) const {
    if (auto *control = dynamic_cast<Control *>(FindComponent(name)))
        return control;
    ThrowWrongComponent(name);
}

} // namespace trovaradici
