// The portable labels, edit boxes and push buttons over their ports.
#include "Controls.h"

#include "TForm.h"

#include <utility>

namespace trovaradici {

// Only a reference to the owner is kept, so the form must outlive every control made on it.
TControl::TControl(TForm &owner, std::string name) : owner_(owner), name_(std::move(name)) {}

// SetBounds, SetFont and SetCursor keep no copy: each goes straight to the subclass's port through
// the virtual Port().
void TControl::SetBounds(const Rect &bounds) {
    Port().SetBounds(bounds);
}

void TControl::SetFont(const Font &font) {
    Port().SetFont(font);
}

void TControl::SetCursor(CursorKind cursor) {
    Port().SetCursor(cursor);
}

// Goes through the owner rather than the port, so the form can remember the control before its
// window is shown; false asks that no text be selected.
void TControl::SetFocus() {
    owner_.Focus(*this, false);
}

// The base is built first, so the port factory receives a control whose owner and name are already
// set.
TLabel::TLabel(TForm &owner, std::string name)
    : TControl(owner, std::move(name)), port_(CreateLabelPort(owner, *this)) {}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string &caption) {
    // Kept here because LabelPort has no getter; Caption() returns this copy.
    caption_ = caption;
    port_->SetCaption(caption);
}

void TLabel::SetColors(const Color &color, const Color &fontColor) {
    port_->SetColors(color, fontColor);
}

TEdit::TEdit(TForm &owner, std::string name)
    : TControl(owner, std::move(name)), port_(CreateEditPort(owner, *this)) {}

TEdit::~TEdit() = default;

// Not cached: read from the port each time, so text the user typed is seen.
std::string TEdit::Text() const {
    return port_->Text();
}

void TEdit::SetText(const std::string &text) {
    port_->SetText(text);
}

void TEdit::SetColors(const std::optional<Color> &color, const Color &fontColor) {
    port_->SetColors(color, fontColor);
}

void TEdit::SetAccessibleName(const std::string &name) {
    accessibleName_ = name;
    port_->SetAccessibleName(name);
}

TButton::TButton(TForm &owner, std::string name)
    : TControl(owner, std::move(name)), port_(CreateButtonPort(owner, *this)) {}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string &caption) {
    caption_ = caption;
    port_->SetCaption(caption);
}

void TButton::SetColors(const std::optional<Color> &color, const Color &fontColor) {
    port_->SetColors(color, fontColor);
}

// Does nothing when OnClick is unbound; a bound method runs inside its own guard, so its errors
// reach ShowError instead of the port's caller.
void TButton::Click() {
    OnClick(this);
}

} // namespace trovaradici
