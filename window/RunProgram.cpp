#include "Program.h"

#include "Application.h"
#include "FloatingPointUnit.h"
#include "Form1.h"
#include "RegionalSettings.h"

#include <memory>

namespace trovaradici {

int RunProgram(int &argc, char **argv) {
    SetStartupFloatingPointState();
    ReadRegionalSettings();
    TApplication application(argc, argv);
    application.Initialize();

    std::unique_ptr<TForm1> Form1;
    RunGuarded([&] { Form1 = std::make_unique<TForm1>(); });
    if (!Form1)
        return 1;
    application.Run(*Form1);
    Form1->Hide();
    Form1.reset();
    return 0;
}

} // namespace trovaradici
