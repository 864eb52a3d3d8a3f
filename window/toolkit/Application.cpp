#include "Application.h"

#include "FloatingPointUnit.h"
#include "MessageDialog.h"
#include "RegionalSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QPointer>

namespace trovaradici {

namespace {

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

} // namespace

void PrepareApplicationEnvironment() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Qt picks Wayland whenever a compositor runs, and there a client can
    // neither place its window nor leave its frame to a window manager. On an
    // X display (XWayland included) both work, so it comes first unless the
    // user chose a platform; Qt moves on to Wayland when it cannot be opened.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void InitializeApplication(QApplication &application, const QString &executablePath) {
    QApplication::setStyle(QStringLiteral("Windows"));
    // Cantarell's 13 px bold cell is 16 px high, so the layout keeps its
    // designed size, and every caption fits its label.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Cantarell"));
    QApplication::setApplicationName(ApplicationTitle(executablePath));
    application.installEventFilter(new LocaleChangeWatcher(&application));
}

void ShowMainWindow(QWidget &window) {
    window.setWindowIconText(QApplication::applicationName());
    window.show();
}

QString ApplicationTitle(const QString &executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    const qsizetype first = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

void ShowError(const std::string &message) {
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                    QString::fromStdString(message + "."), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    FitMessageToScreen(box);
    box.exec();
    // Without a window manager nothing gives the activation back.
    if (previouslyActive)
        previouslyActive->activateWindow();
    SetStartupFloatingPointState();
}

} // namespace trovaradici
