// The port objects behind the portable ones.
#include "WebPort.h"

#include <memory>

namespace trovaradici {

std::unique_ptr<ApplicationPort> CreateApplicationPort(int &, char **) {
    return std::make_unique<WebApplicationPort>();
}

std::unique_ptr<FormPort> CreateFormPort(TForm &form) {
    return std::make_unique<WebFormPort>(form);
}

std::unique_ptr<LabelPort> CreateLabelPort(TForm &owner, TLabel &label) {
    return std::make_unique<WebLabelPort>(owner, label);
}

std::unique_ptr<EditPort> CreateEditPort(TForm &owner, TEdit &edit) {
    return std::make_unique<WebEditPort>(owner, edit);
}

std::unique_ptr<ButtonPort> CreateButtonPort(TForm &owner, TButton &button) {
    return std::make_unique<WebButtonPort>(owner, button);
}

} // namespace trovaradici
