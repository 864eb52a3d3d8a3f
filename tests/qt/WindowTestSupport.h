#pragma once

#include "Application.h"
#include "Form1.h"
#include "QtPort.h"
#include "RegionalSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace trovaradici::testing {

// What the program's main does around the application object, over the
// test's own: the application object adopts it once.
inline void PrepareTestApplication(std::unique_ptr<TApplication> &application) {
    if (!application) {
        int argc = 0;
        application = std::make_unique<TApplication>(argc, nullptr);
        application->Initialize();
    }
    ReadRegionalSettings();
}

// A shown, active Form1, as the program opens it.
inline std::unique_ptr<TForm1> OpenForm1() {
    auto form = std::make_unique<TForm1>();
    QWidget *window = Widget(form.get());
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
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
        PrepareTestApplication(application);
        form = OpenForm1();
    }
    // Form1's window.
    QtForm *Window() const { return Widget(form.get()); }

    std::unique_ptr<TApplication> application;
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
        QRect Frame, Available;       // the box, frame included, and the screen's available area
        bool LabelShown = false;      // the box's own label, or
        QString ViewText;             // the text of the wrapping view that replaces it (null: none)
        bool ViewWrapsInside = false; // the view's lines all fit its width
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
        seen_.emplace();
        seen_->Caption = box->windowTitle();
        seen_->Text = box->text();
        seen_->Icon = box->icon();
        seen_->Format = box->textFormat();
        seen_->Modality = box->windowModality();
        seen_->Buttons = box->buttons().size();
        seen_->HasOk = ok != nullptr;
        seen_->Frame = box->frameGeometry();
        seen_->Available = box->screen()->availableGeometry();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            seen_->LabelShown = label->isVisible();
        if (auto *view = box->findChild<QPlainTextEdit *>()) {
            seen_->ViewText = view->toPlainText();
            seen_->ViewWrapsInside = view->horizontalScrollBar()->maximum() == 0 &&
                                     view->document()->size().width() <= view->viewport()->width();
        }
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
