#pragma once

// What the toolkit's layer and the ports ask of the program (window/app),
// which defines it.

namespace trovaradici {

// The program's main block, which every port's entry point calls with its
// arguments: the floating-point unit in its start-up state, the decimal
// separator read, the application object created with its title and
// initialized, Form1 created hidden, the loop run with it shown; then Form1
// destroyed and 0 returned (1 when Form1 could not be built, after its error
// dialog).
int RunProgram(int &argc, char **argv);

// For a port whose Run hands the loop back to the system's own (a browser's)
// and returns before the program ends: called within Run, it leaves the end
// (Form1 hidden and destroyed, the application object freed) to EndProgram,
// which that port calls once its loop has taken the quit request.
void DeferProgramEnd();
void EndProgram();

// Tells the port the stand-in of each font the program's windows name
// (SetFontStandIn), as the form's builder does for its own: a port whose
// fonts load before the program runs (the page) calls it first.
void SetProgramFontStandIns();

// The program's own words that a port shows by itself, in the program's
// language: once the program has ended where the system does not let it
// close the window (a browser's page).
extern const char *const ProgramEndedText;

} // namespace trovaradici
