// The application object, its title and the one error handler.
#include "Application.h"

#include "FloatingPointUnit.h"
#include "TForm.h"

namespace trovaradici {

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv)
    : port_(CreateApplicationPort(argc, argv)), title_(ApplicationTitle(port_->ExecutablePath())) {
    port_->SetTitle(title_);
    Application = this;
}

TApplication::~TApplication() {
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    port_->Initialize();
}

void TApplication::Run(TForm &mainForm) {
    port_->Run(mainForm);
}

void TApplication::Terminate() {
    port_->Terminate();
}

namespace {

// Bytes of the first character of UTF-8 text (a stray byte counts as one).
std::size_t FirstCharacterLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

std::string ApplicationTitle(std::string_view executablePath) {
    std::string_view name = executablePath;
    if (const std::size_t slash = name.find_last_of(PathSeparators());
        slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    name = name.substr(0, name.find('.'));
    if (name.empty())
        return {};
    const std::size_t first = FirstCharacterLength(name);
    return std::string(name.substr(0, first)) + LowerCase(name.substr(first));
}

void ShowError(const std::string &message) {
    TForm *form = Application ? Application->MainForm() : nullptr;
    TControl *focused = form ? form->FocusedControl() : nullptr;
    // The dialog is modal, so the form is still there when it is dismissed,
    // unless the program ended meanwhile (the page's tab closed).
    ShowStopMessage(Application ? Application->Title() : std::string(), message + ".",
                    [form, focused] {
                        if (focused && Application && Application->MainForm() == form)
                            form->Focus(*focused, false);
                    });
    SetStartupFloatingPointState();
}

} // namespace trovaradici
