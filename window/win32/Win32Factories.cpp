// The port objects behind the portable ones.
#include "Win32Port.h"

#include <memory>

namespace trovaradici {

std::unique_ptr<ApplicationPort> CreateApplicationPort(int &, char **) {
    return std::make_unique<win32::Win32ApplicationPort>();
}

std::unique_ptr<FormPort> CreateFormPort(TForm &form) {
    return std::make_unique<win32::Win32FormPort>(form);
}

std::unique_ptr<LabelPort> CreateLabelPort(TForm &owner, TLabel &) {
    return std::make_unique<win32::Win32LabelPort>(owner);
}

std::unique_ptr<EditPort> CreateEditPort(TForm &owner, TEdit &) {
    return std::make_unique<win32::Win32EditPort>(owner);
}

std::unique_ptr<ButtonPort> CreateButtonPort(TForm &owner, TButton &button) {
    return std::make_unique<win32::Win32ButtonPort>(owner, button);
}

} // namespace trovaradici
