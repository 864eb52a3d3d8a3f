// The portable form over its port: its controls by name, owned.
#include "TForm.h"

#include "Application.h"
#include "Error.h"

#include <algorithm>
#include <utility>

namespace trovaradici {

TForm::TForm() : port_(CreateFormPort(*this)) {
    // The first window created is the main window.
    if (Application && !Application->MainForm())
        Application->SetMainForm(this);
}

TForm::~TForm() {
    if (Application && Application->MainForm() == this)
        Application->SetMainForm(nullptr);
    // The controls go first, while the window they live on still exists.
    focusOnShow_ = nullptr;
    tabOrder_.clear();
    byName_.clear();
    components_.clear();
}

void TForm::SetName(const std::string &name) {
    name_ = name;
    port_->SetName(name);
}

void TForm::SetCaption(const std::string &caption) {
    port_->SetCaption(caption);
}

void TForm::SetFont(const Font &font, const Color &fontColor) {
    port_->SetFont(font, fontColor);
}

void TForm::SetCanvasSize(const Size &size) {
    port_->SetCanvasSize(size);
}

void TForm::SetOuterBounds(const Rect &outer) {
    port_->SetOuterBounds(outer);
}

void TForm::SetTabOrder(const std::vector<TControl *> &order) {
    tabOrder_ = order;
    port_->SetTabOrder(order);
    if (!focusOnShow_ && !shown_ && !order.empty())
        Focus(*order.front(), false);
}

int TForm::PixelsPerInch() const {
    return port_->PixelsPerInch();
}

void TForm::Show() {
    port_->Show();
    shown_ = true;
    // A hidden window's focus is only a note in some systems.
    if (TControl *focus = std::exchange(focusOnShow_, nullptr))
        focus->Port().SetFocus();
}

void TForm::Hide() {
    port_->Hide();
    shown_ = false;
}

TControl *TForm::FocusedControl() const {
    return port_->FocusedControl();
}

void TForm::Focus(TControl &control, bool byKeyboard) {
    control.Port().SetFocus();
    if (!shown_)
        focusOnShow_ = &control;
    if (auto *edit = dynamic_cast<TEdit *>(&control); edit && byKeyboard)
        edit->Port().SelectAll();
}

bool TForm::KeyPressed(TControl *focused, Key key) {
    switch (key) {
    case Key::Tab:
    case Key::ShiftTab: {
        if (tabOrder_.empty())
            return false;
        const bool back = key == Key::ShiftTab;
        const std::size_t count = tabOrder_.size();
        const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), focused);
        const std::size_t from = at != tabOrder_.end()
                                     ? static_cast<std::size_t>(at - tabOrder_.begin())
                                 : back ? 0
                                        : count - 1;
        Focus(*tabOrder_[(from + (back ? count - 1 : 1)) % count], true);
        return true;
    }
    case Key::Enter:
    case Key::Space:
        if (auto *button = dynamic_cast<TButton *>(focused)) {
            button->Click();
            return true;
        }
        return key == Key::Enter && focused;
    case Key::Escape:
        return focused != nullptr;
    }
    return false;
}

void TForm::Announce(const std::string &text) {
    port_->Announce(text);
}

TControl &TForm::AddComponent(std::unique_ptr<TControl> component) {
    TControl &added = *component;
    if (!byName_.emplace(added.Name(), &added).second)
        throw Error("A component named " + added.Name() + " already exists");
    components_.push_back(std::move(component));
    return added;
}

TControl *TForm::FindComponent(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

void TForm::ThrowWrongComponent(std::string_view name) const {
    throw Error("Component " + std::string(name) + " is missing or of another class");
}

EventMethod TForm::EventMethodNamed(std::string_view) {
    return {};
}

} // namespace trovaradici
