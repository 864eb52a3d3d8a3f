#pragma once

// The Qt port's own side, for its sources and for the widget tests: the port
// objects, the widgets behind the portable controls, and what runs before Qt
// starts.

#include "Controls.h"
#include "Cursors.h"
#include "Graphics.h"
#include "Port.h"
#include "TForm.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QApplication;
class QScrollArea;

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

inline QString ToQString(const std::string &text) {
    return QString::fromStdString(text);
}

inline QColor ToQColor(const Color &color) {
    return QColor(color.Red, color.Green, color.Blue);
}

inline std::optional<QColor> ToQColor(const std::optional<Color> &color) {
    return color ? std::optional<QColor>(ToQColor(*color)) : std::nullopt;
}

inline QFont ToQFont(const Font &font) {
    QFont result(ToQString(font.Name));
    result.setPixelSize(font.PixelSize);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    result.setStrikeOut(font.StrikeOut);
    return result;
}

// crDefault is the widget's own cursor; the two shaped ones are drawn from
// our art, because the cursor themes draw Qt's split and what's-this shapes
// differently.
QCursor QtCursor(CursorKind cursor);

// The widgets of the controls, each knowing the control it draws.
class QtLabel : public QLabel {
public:
    QtLabel(QWidget *parent, TLabel &control);
    TLabel &Control() const { return control_; }
    void SetColors(const QColor &color, const QColor &fontColor);

private:
    TLabel &control_;
};

class QtEdit : public QLineEdit {
public:
    QtEdit(QWidget *parent, TEdit &control);
    TEdit &Control() const { return control_; }
    void SetColors(const std::optional<QColor> &color, const QColor &fontColor);

private:
    TEdit &control_;
};

class QtButton : public QPushButton {
public:
    QtButton(QWidget *parent, TButton &control);
    TButton &Control() const { return control_; }
    void SetColors(const std::optional<QColor> &color, const QColor &fontColor);

private:
    TButton &control_;
};

// What screen readers are told after a click: a widget of no size on the
// form's window, drawing nothing, whose accessible object is a notification
// named by the text. Shown anew for each text, since a notification's showing
// is what screen readers speak.
class QtAnnouncement : public QWidget {
public:
    explicit QtAnnouncement(QWidget *window);
    const QString &Text() const { return text_; }
    void Announce(const QString &text);

private:
    QString text_;
};

// The window: a scroll area over the canvas that holds every control.
class QtForm : public QWidget {
public:
    QtForm();
    QWidget *Canvas() const { return canvas_; }
    QtAnnouncement *Announcement() const { return announcement_; }
    void SetCanvasSize(const QSize &size);
    // Applied once the window manager has told the frame.
    void SetOuterGeometry(const QRect &outer);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitOuterSize();

    QScrollArea *scrollArea_;
    QWidget *canvas_;
    QtAnnouncement *announcement_;
    QRect outer_;
    bool outerFitted_ = true;
};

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
