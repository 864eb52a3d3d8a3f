#pragma once

#include "Error.h"

#include <QString>

#include <exception>
#include <string>

class QApplication;
class QWidget;

namespace trovaradici {

// Before the application object exists: our scaling rule works in device
// pixels, so Qt must not scale a second time; and an X display, where the
// window manager places and frames the window, is preferred to Wayland.
void PrepareApplicationEnvironment();

// After it exists: the style that draws sunken frames and the heavy
// default-button frame, the font standing in for "MS Sans Serif", the title,
// and re-reading the regional settings when Qt announces a locale change.
void InitializeApplication(QApplication &application, const QString &executablePath);

// Shows the main window. Its taskbar button carries the application title:
// X taskbars that label buttons by icon name read the window's icon text,
// while the title bar keeps the window's caption.
void ShowMainWindow(QWidget &window);

// The executable's file name without directory and without everything from its
// first '.', first character kept, the rest in lower case: "/opt/MYPROG.EXE"
// gives "Myprog".
QString ApplicationTitle(const QString &executablePath);

// The one handler of every error raised while an event is handled: a modal
// stop-icon dialog with the message and a full stop under the application
// title; then the previously active window is active again and the
// floating-point unit is back in its start-up state.
void ShowError(const std::string &message);

// Runs an event method so that no exception reaches Qt's frames: whatever it
// throws goes to ShowError.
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
