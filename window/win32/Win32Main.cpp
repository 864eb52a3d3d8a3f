// The Windows program's entry point.
#include "Program.h"

int main(int argc, char *argv[]) {
    return trovaradici::RunProgram(argc, argv);
}
