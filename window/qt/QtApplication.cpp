#include "Application.h"
#include "FloatingPointUnit.h"
#include "MessageDialog.h"
#include "Port.h"
#include "QtPort.h"
#include "RegionalSettings.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>

#include <memory>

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

class QtApplicationPort : public ApplicationPort {
public:
    // Adopts the application object a test made already.
    QtApplicationPort(int &argc, char **argv) {
        if (QCoreApplication::instance())
            return;
        PrepareApplicationEnvironment();
        owned_ = std::make_unique<QApplication>(argc, argv);
    }

    std::string ExecutablePath() const override {
        return QCoreApplication::applicationFilePath().toStdString();
    }

    void SetTitle(const std::string &title) override {
        QApplication::setApplicationName(ToQString(title));
    }

    // The style that draws sunken frames and the heavy default-button frame,
    // the font standing in for "MS Sans Serif", and re-reading the regional
    // settings when Qt announces a locale change.
    void Initialize() override {
        QApplication::setStyle(QStringLiteral("Windows"));
        // Cantarell's 13 px bold cell is 16 px high, so the layout keeps its
        // designed size, and every caption fits its label.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Cantarell"));
        if (!watcher_) {
            watcher_ = std::make_unique<LocaleChangeWatcher>();
            qApp->installEventFilter(watcher_.get());
        }
    }

    void Run(TForm &mainForm) override {
        ShowMainWindow(mainForm);
        QApplication::exec();
    }

    void Terminate() override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    }

private:
    std::unique_ptr<QApplication> owned_;
    // Destroyed before the application object it watches.
    std::unique_ptr<LocaleChangeWatcher> watcher_;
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

std::unique_ptr<ApplicationPort> CreateApplicationPort(int &argc, char **argv) {
    return std::make_unique<QtApplicationPort>(argc, argv);
}

void ShowMainWindow(TForm &form) {
    QtForm *window = Widget(&form);
    window->setWindowIconText(QApplication::applicationName());
    window->show();
}

QString ToQString(const std::string &text) {
    return QString::fromStdString(text);
}

QColor ToQColor(const Color &color) {
    return QColor(color.Red, color.Green, color.Blue);
}

QFont ToQFont(const Font &font) {
    QFont result(ToQString(font.Name));
    result.setPixelSize(font.PixelSize);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

Color SystemButtonFaceColor() {
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    return {face.red(), face.green(), face.blue()};
}

int TextHeight(const Font &font) {
    return QFontMetrics(ToQFont(font)).height();
}

std::string_view PathSeparators() {
    return "/";
}

std::string LowerCase(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

void ShowStopMessage(const std::string &caption, const std::string &text) {
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    FitMessageToScreen(box);
    box.exec();
    // Without a window manager nothing gives the activation back.
    if (previouslyActive)
        previouslyActive->activateWindow();
}

} // namespace trovaradici
