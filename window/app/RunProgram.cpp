// The program's main block, from the start-up state to Form1's end.
#include "Program.h"

#include "Application.h"
#include "FloatingPointUnit.h"
#include "Form1.h"
#include "Form1Description.h"
#include "Port.h"
#include "RegionalSettings.h"

#include <memory>
#include <string>

namespace trovaradici {

const char *const ProgramEndedText = "Il programma è terminato.";

namespace {

// What lives from the program's start to its end.
struct RunningProgram {
    RunningProgram(int &argc, char **argv) : application(argc, argv) {}
    TApplication application;
    std::unique_ptr<TForm1> Form1;
};

std::unique_ptr<RunningProgram> running;
bool endDeferred = false;

} // namespace

int RunProgram(int &argc, char **argv) {
    SetStartupFloatingPointState();
    ReadRegionalSettings();
    running = std::make_unique<RunningProgram>(argc, argv);
    running->application.Initialize();

    RunGuarded([] { running->Form1 = std::make_unique<TForm1>(); });
    if (!running->Form1) {
        running.reset();
        return 1;
    }
    endDeferred = false;
    running->application.Run(*running->Form1);
    if (!endDeferred)
        EndProgram();
    return 0;
}

void SetProgramFontStandIns() {
    SetFontStandIn(std::string(Form1Description.FontName),
                   std::string(Form1Description.FontStandIn));
}

void DeferProgramEnd() {
    endDeferred = true;
}

void EndProgram() {
    if (!running)
        return;
    running->Form1->Hide();
    running->Form1.reset();
    running.reset();
}

} // namespace trovaradici
