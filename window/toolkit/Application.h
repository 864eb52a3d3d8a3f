#pragma once

#include "Error.h"
#include "Port.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace trovaradici {

class TForm;

// The application object: one per program, created before the main window.
// It holds the title and runs the event loop.
class TApplication {
public:
    // The port's application object, from the entry point's arguments (a port
    // may also adopt one that exists already); the title from the executable's name.
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    const std::string &Title() const { return title_; }
    void Initialize();
    // Shows the main window and handles events until Terminate's request is
    // taken from the queue or the main window is closed; where the system
    // keeps the event loop (a browser's page), returns once the window is
    // shown, and the program ends later (ApplicationPort::Run).
    void Run(TForm &mainForm);
    // Asks the event loop to stop, after the events already queued.
    void Terminate();

    // The first form created while the application object exists, until
    // it is destroyed (TForm sets it).
    TForm *MainForm() const { return mainForm_; }
    void SetMainForm(TForm *form) { mainForm_ = form; }

    ApplicationPort &Port() const { return *port_; }

private:
    std::unique_ptr<ApplicationPort> port_;
    std::string title_;
    TForm *mainForm_ = nullptr;
};

// The program's one application object while it exists, else nullptr.
extern TApplication *Application;

// The executable's file name without directory and without everything from its
// first '.', first character kept, the rest in lower case: "/opt/MYPROG.EXE"
// gives "Myprog".
std::string ApplicationTitle(std::string_view executablePath);

// The one handler of every error raised while an event is handled: a modal
// stop-icon dialog with the message and a full stop under the application
// title; then the previously active window is active again, the main form's
// control that had the focus has it again, and the floating-point unit is
// back in its start-up state.
void ShowError(const std::string &message);

// Runs an event method so that no exception reaches the toolkit's frames:
// whatever it throws goes to ShowError.
template <class Method> void RunGuarded(Method &&method) noexcept {
    std::string message;
    bool failed = false;
    try {
        method();
    } catch (const Error &error) {
        failed = true;
        message = error.Message(); // whole, also where a box's text holds a NUL
    } catch (const std::exception &error) {
        failed = true;
        message = error.what();
    } catch (...) {
        failed = true;
        message = "Unknown error";
    }
    if (failed)
        ShowError(message);
}

} // namespace trovaradici
