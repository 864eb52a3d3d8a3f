// The application object and its event loop, and what is set before Qt starts.
#include "Port.h"
#include "QtPort.h"
#include "RegionalSettings.h"

#include <QApplication>

#include <memory>

namespace trovaradici {

// Reads the decimal separator again whenever the application is told that
// the locale changed.
class LocaleChangeWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::LocaleChange && watched == qApp)
            ReadRegionalSettings();
        return false;
    }
};

// Adopts the application object made before it: by the entry point, or by a
// test.
QtApplicationPort::QtApplicationPort(int &argc, char **argv) {
    if (QCoreApplication::instance())
        return;
    PrepareApplicationEnvironment();
    owned_ = std::make_unique<QApplication>(argc, argv);
}

QtApplicationPort::~QtApplicationPort() = default;

std::string QtApplicationPort::ExecutablePath() const {
    return QCoreApplication::applicationFilePath().toStdString();
}

void QtApplicationPort::SetTitle(const std::string &title) {
    QApplication::setApplicationName(ToQString(title));
}

// The style that draws sunken frames and the heavy default-button frame, and
// re-reading the regional settings when Qt announces a locale change.
void QtApplicationPort::Initialize() {
    QApplication::setStyle(QStringLiteral("Windows"));
    if (!watcher_) {
        watcher_ = std::make_unique<LocaleChangeWatcher>();
        qApp->installEventFilter(watcher_.get());
    }
}

void QtApplicationPort::Run(TForm &mainForm) {
    ShowMainWindow(mainForm);
    QApplication::exec();
}

void QtApplicationPort::Terminate() {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

void PrepareApplicationEnvironment() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt picks Wayland whenever a compositor runs, and there a client can
    // neither place its window nor leave its frame to a window manager. On an
    // X display (XWayland included) both work, so it comes first unless the
    // user chose a platform; Qt moves on to Wayland when it cannot be opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void ShowMainWindow(TForm &form) {
    QtForm &window = FormPortOf(form).Window();
    window.setWindowIconText(QApplication::applicationName());
    window.show();
}

} // namespace trovaradici
