#include "TForm.h"

#include "Error.h"

namespace trovaradici {

TForm::TForm() : port_(CreateFormPort(*this)) {}

TForm::~TForm() {
    // The controls go first, while the window they live on still exists.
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
    port_->SetTabOrder(order);
}

int TForm::PixelsPerInch() const {
    return port_->PixelsPerInch();
}

void TForm::Show() {
    port_->Show();
}

void TForm::Hide() {
    port_->Hide();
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
