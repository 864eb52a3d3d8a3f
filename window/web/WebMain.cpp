#include "Form1Description.h"
#include "Program.h"
#include "WebPort.h"

#include <emscripten.h>

#include <exception>
#include <string>
#include <vector>

namespace {

// The arguments outlive main, which returns before the program starts.
std::vector<std::string> arguments;
std::vector<char *> argumentPointers;

} // namespace

// The program starts once the bundled font is loaded, so that the form is
// drawn in it from its first frame.
extern "C" EMSCRIPTEN_KEEPALIVE void WebStart() {
    int argc = static_cast<int>(arguments.size());
    trovaradici::RunProgram(argc, argumentPointers.data());
}

int main(int argc, char *argv[]) {
    // std::terminate ends the module at once: abort() throws a JavaScript
    // error, which the catch-all inside libc++abi's std::terminate would take
    // and call it again until the stack ran out; a trap is caught by nothing.
    std::set_terminate([] { __builtin_trap(); });
    arguments.assign(argv, argv + argc);
    for (std::string &argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);
    WebStartWhenFontsReady(std::string(trovaradici::Form1Description.FontName).c_str());
    return 0;
}
