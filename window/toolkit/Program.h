#pragma once

namespace trovaradici {

// The program's main block, which every port's entry point calls with its
// arguments: the floating-point unit in its start-up state, the decimal
// separator read, the application object created with its title and
// initialized, Form1 created hidden, the loop run with it shown; then Form1
// destroyed and 0 returned (1 when Form1 could not be built, after its error
// dialog).
int RunProgram(int &argc, char **argv);

} // namespace trovaradici
