#pragma once

#include "Application.h"
#include "Form1.h"
#include "RegionalSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace trovaradici::testing {

// What the program's main does around the application object, for the test's own.
inline void PrepareTestApplication() {
    InitializeApplication(*qApp, QCoreApplication::applicationFilePath());
    ReadRegionalSettings();
}

// A shown, active Form1, as the program opens it.
inline std::unique_ptr<TForm1> OpenForm1() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("Form1 did not become active");
    return form;
}

// A test class that opens Form1 as the program does; Qt Test calls initMain
// before the application object exists.
class Form1Test : public QObject {
public:
    static void initMain() { PrepareApplicationEnvironment(); }

protected:
    void OpenForm() {
        PrepareTestApplication();
        form = OpenForm1();
    }

    std::unique_ptr<TForm1> form;
};

// Watches for the error dialog while a click runs, notes what it shows and
// closes it with its OK button; gives up after five seconds so a test never hangs.
class ErrorDialogProbe {
public:
    struct Seen {
        QString Caption, Text;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        Qt::TextFormat Format = Qt::AutoText;
        Qt::WindowModality Modality = Qt::NonModal;
        QList<QAbstractButton *>::size_type Buttons = 0;
        bool HasOk = false;
    };

    ErrorDialogProbe() {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(10);
    }

    const std::optional<Seen> &Dialog() const { return seen_; }

private:
    void Poll() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            if (clock_.elapsed() > 5000)
                timer_.stop();
            return;
        }
        timer_.stop();
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        seen_ = Seen{box->windowTitle(),    box->text(),           box->icon(),  box->textFormat(),
                     box->windowModality(), box->buttons().size(), ok != nullptr};
        if (ok)
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
    QElapsedTimer clock_;
    std::optional<Seen> seen_;
};

} // namespace trovaradici::testing
