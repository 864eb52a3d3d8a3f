#pragma once

// The Qt port's own side, for its sources and for the widget tests: the port
// objects over the widgets (QtWidgets.h) and the conversions
// (QtConversions.h), and what runs before Qt starts.

#include "Controls.h"
#include "Port.h"
#include "QtConversions.h"
#include "QtWidgets.h"
#include "TForm.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace trovaradici {

// Before the application object exists: our scaling rule works in device
// pixels, so Qt must not scale a second time; and an X display, where the
// window manager places and frames the window, is preferred to Wayland.
void PrepareApplicationEnvironment();

// Shows the main window. Its taskbar button carries the application title:
// X taskbars that label buttons by icon name read the window's icon text,
// while the title bar keeps the window's caption.
void ShowMainWindow(TForm &form);

// The decimal point of a locale name as Qt's locale data write it (empty for
// no name).
std::string DecimalPointOf(const QString &localeName);

class LocaleChangeWatcher;

class QtApplicationPort : public ApplicationPort {
public:
    QtApplicationPort(int &argc, char **argv);
    ~QtApplicationPort() override;

    std::string ExecutablePath() const override;
    void SetTitle(const std::string &title) override;
    void Initialize() override;
    void Run(TForm &mainForm) override;
    void Terminate() override;

private:
    std::unique_ptr<QApplication> owned_;
    // Destroyed before the application object it watches.
    std::unique_ptr<LocaleChangeWatcher> watcher_;
};

// Reports the keys the portable layer decides, pressed in a control's
// widget, before the widget sees them (Tab before Qt's own focus chain), and
// keeps from the widget those it takes.
class QtKeyReporter : public QObject {
public:
    // A child of the widget, so destroyed with it.
    QtKeyReporter(QWidget *widget, TForm &form, TControl &control)
        : QObject(widget), form_(form), control_(control) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TForm &form_;
    TControl &control_;
};

class QtFormPort : public FormPort {
public:
    explicit QtFormPort(TForm &form) : form_(form) {}
    QtForm &Window() const { return *window_; }

    void SetName(const std::string &name) override;
    void SetCaption(const std::string &caption) override;
    void SetFont(const Font &font, const Color &fontColor) override;
    void SetCanvasSize(const Size &size) override;
    void SetOuterBounds(const Rect &outer) override;
    void SetTabOrder(const std::vector<TControl *> &order) override;
    TControl *FocusedControl() const override;
    int PixelsPerInch() const override;
    void Show() override;
    void Hide() override;
    void Announce(const std::string &text) override;

private:
    TForm &form_;
    std::unique_ptr<QtForm> window_ = std::make_unique<QtForm>();
};

// A form's port: always ours, since our factory made it.
QtFormPort &FormPortOf(const TForm &form);

// Every control port of ours holds its widget.
class QtControlHolder {
public:
    virtual ~QtControlHolder() = default;
    virtual QWidget *Widget() const = 0;
};

// The holder behind a portable control (std::bad_cast for a port not ours).
QtControlHolder &HolderOf(const TControl &control);

// What every control's port does, over the widget it owns, a child of the
// owner's canvas named as the control.
template <class Base, class W> class QtControlPort : public Base, public QtControlHolder {
public:
    template <class Control>
    QtControlPort(TForm &owner, Control &control)
        : widget_(new W(FormPortOf(owner).Window().Canvas(), control)) {
        widget_->setObjectName(ToQString(control.Name()));
    }
    ~QtControlPort() override { delete widget_.data(); }

    void SetBounds(const Rect &bounds) override {
        widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetFont(const Font &font) override { widget_->setFont(ToQFont(font)); }
    void SetCursor(CursorKind cursor) override { widget_->setCursor(QtCursor(cursor)); }
    // Without the Tab reason, so that it selects nothing.
    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
    QWidget *Widget() const override { return widget_; }

protected:
    QPointer<W> widget_;
};

class QtLabelPort : public QtControlPort<LabelPort, QtLabel> {
public:
    using QtControlPort::QtControlPort;
    void SetCaption(const std::string &caption) override { widget_->setText(ToQString(caption)); }
    void SetColors(const Color &color, const Color &fontColor) override {
        widget_->SetColors(ToQColor(color), ToQColor(fontColor));
    }
};

class QtEditPort : public QtControlPort<EditPort, QtEdit> {
public:
    using QtControlPort::QtControlPort;
    std::string Text() const override { return widget_->text().toStdString(); }
    void SetText(const std::string &text) override { widget_->setText(ToQString(text)); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        widget_->SetColors(ToQColor(color), ToQColor(fontColor));
    }
    void SetAccessibleName(const std::string &name) override {
        widget_->setAccessibleName(ToQString(name));
    }
    void SelectAll() override { widget_->selectAll(); }
};

class QtButtonPort : public QtControlPort<ButtonPort, QtButton> {
public:
    using QtControlPort::QtControlPort;
    void SetCaption(const std::string &caption) override { widget_->setText(ToQString(caption)); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        widget_->SetColors(ToQColor(color), ToQColor(fontColor));
    }
};

} // namespace trovaradici
