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
    void SetTabOrder(const std::vector<TControl *> &order);
    int PixelsPerInch() const;
    void Show();
    void Hide();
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
    // Declared first, so destroyed after the controls that live on it.
    std::unique_ptr<FormPort> port_;
    std::vector<std::unique_ptr<TControl>> components_;
    std::map<std::string, TControl *, std::less<>> byName_;
};

template <class Control> Control *TForm::Component(std::string_view name) const {
    if (auto *control = dynamic_cast<Control *>(FindComponent(name)))
        return control;
    ThrowWrongComponent(name);
}

} // namespace trovaradici
