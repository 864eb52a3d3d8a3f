#include "Application.h"
#include "FloatingPointUnit.h"
#include "Form1.h"
#include "RegionalSettings.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[]) {
    using namespace trovaradici;
    SetStartupFloatingPointState();
    ReadRegionalSettings();
    PrepareApplicationEnvironment();
    QApplication application(argc, argv);
    InitializeApplication(application, QCoreApplication::applicationFilePath());

    std::unique_ptr<TForm1> Form1;
    RunGuarded([&] { Form1 = std::make_unique<TForm1>(); });
    if (!Form1)
        return 1;
    ShowMainWindow(*Form1);
    QApplication::exec();
    Form1.reset();
    return 0;
}
