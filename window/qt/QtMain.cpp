// The Qt program's entry point.
#include "Program.h"
#include "QtPort.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char *argv[]) {
    trovaradici::PrepareApplicationEnvironment();
    // Made here, so that it can outlive the program's own application object:
    // on Wayland, Qt 6.4 sometimes deadlocks tearing down its connection (its
    // event thread waits for a read that no other thread completes), and the
    // program would never end. There the process ends once the window is
    // destroyed and the application object freed, leaving the connection to
    // the compositor, which closes it as for any client that exits.
    auto application = std::make_unique<QApplication>(argc, argv);
    const int code = trovaradici::RunProgram(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
