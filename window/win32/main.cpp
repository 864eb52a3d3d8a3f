#include "FloatingPointUnit.h"
#include "Win32Form1.h"
#include "Win32RegionalSettings.h"

#include <memory>

int main() {
    using namespace trovaradici;
    using namespace trovaradici::win32;
    SetStartupFloatingPointState();
    ReadRegionalSettings();
    TApplication application;

    std::unique_ptr<TForm1> Form1;
    RunGuarded([&] { Form1 = std::make_unique<TForm1>(); });
    if (!Form1)
        return 1;
    // Edit1 has the focus when the window opens; a click selects nothing.
    Form1->FocusControl(Form1->Edit1, false);
    application.Run(*Form1);
    Form1.reset();
    return 0;
}
