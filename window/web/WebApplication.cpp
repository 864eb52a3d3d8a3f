// The application object over the browser's event loop, the program's end on
// the page, and the regional settings read again when the language changes.
#include "Program.h"
#include "RegionalSettings.h"
#include "WebPort.h"

#include <emscripten.h>

namespace trovaradici {

WebApplicationPort::~WebApplicationPort() {
    WebStopListening();
}

// The script's own path: "trovaradici.js" gives the title "trovaradici".
std::string WebApplicationPort::ExecutablePath() const {
    return TakePending(WebScriptPath());
}

// A page has no taskbar button: the title is the error dialog's caption.
void WebApplicationPort::SetTitle(const std::string &) {}

void WebApplicationPort::Initialize() {
    WebListenLanguageChange();
}

// The browser runs the event loop: the form is shown and control goes back
// to it; the program ends when the quit request is taken.
void WebApplicationPort::Run(TForm &mainForm) {
    mainForm.Show();
    DeferProgramEnd();
}

void WebApplicationPort::Terminate() {
    if (quitPosted_)
        return;
    quitPosted_ = true;
    WebPostQuit();
}

} // namespace trovaradici

extern "C" EMSCRIPTEN_KEEPALIVE void WebQuit() {
    trovaradici::EndProgram();
    WebShowEnded(trovaradici::ProgramEndedText);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebLanguageChanged() {
    trovaradici::ReadRegionalSettings();
}
