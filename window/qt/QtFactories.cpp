// The port objects behind the portable ones.
#include "Port.h"
#include "QtPort.h"

#include <memory>

namespace trovaradici {

std::unique_ptr<ApplicationPort> CreateApplicationPort(int &argc, char **argv) {
    return std::make_unique<QtApplicationPort>(argc, argv);
}

std::unique_ptr<FormPort> CreateFormPort(TForm &form) {
    return std::make_unique<QtFormPort>(form);
}

std::unique_ptr<LabelPort> CreateLabelPort(TForm &owner, TLabel &label) {
    return std::make_unique<QtLabelPort>(owner, label);
}

std::unique_ptr<EditPort> CreateEditPort(TForm &owner, TEdit &edit) {
    return std::make_unique<QtEditPort>(owner, edit);
}

std::unique_ptr<ButtonPort> CreateButtonPort(TForm &owner, TButton &button) {
    return std::make_unique<QtButtonPort>(owner, button);
}

} // namespace trovaradici
