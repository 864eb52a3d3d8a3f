// What the portable layer asks of the system: the button face, the text
// height and the fonts' stand-ins, the regional settings' decimal separator,
// paths, lower case and the error dialog.
#include "MessageDialog.h"
#include "Port.h"
#include "QtPort.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QString>

namespace trovaradici {

Color SystemButtonFaceColor() {
    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    return {face.red(), face.green(), face.blue()};
}

int TextHeight(const Font &font) {
    return QFontMetrics(ToQFont(font)).height();
}

void SetFontStandIn(const std::string &name, const std::string &standIn) {
    QFont::insertSubstitution(ToQString(name), ToQString(standIn));
}

std::string DecimalPointOf(const QString &localeName) {
    return localeName.isEmpty() ? std::string() : QLocale(localeName).decimalPoint().toStdString();
}

// From LC_ALL, else LC_NUMERIC, else LANG (the first that is set and not
// empty), through Qt's locale data.
std::string SystemDecimalSeparatorSetting() {
    // QLocale::system() keeps its first answer, so ask the variables directly.
    QString name;
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    return DecimalPointOf(name);
}

std::string_view PathSeparators() {
    return "/";
}

std::string LowerCase(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

void ShowStopMessage(const std::string &caption, const std::string &text,
                     std::function<void()> dismissed) {
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    FitMessageToScreen(box);
    box.exec();
    // Without a window manager nothing gives the activation back.
    if (previouslyActive)
        previouslyActive->activateWindow();
    dismissed();
}

} // namespace trovaradici
