#pragma once

// The Qt port's own side, for its sources and for the widget tests: the
// widgets behind the portable controls, and what runs before Qt starts.

#include "Controls.h"
#include "Graphics.h"
#include "TForm.h"
#include "TextConversions.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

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

// The decimal separator of a locale name, by the rule of the regional
// settings (empty: none set).
DecimalSeparator DecimalSeparatorOf(const QString &localeName);

QString ToQString(const std::string &text);
QColor ToQColor(const Color &color);
QFont ToQFont(const Font &font);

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

// The window: a scroll area over the canvas that holds every control.
class QtForm : public QWidget {
public:
    QtForm();
    QWidget *Canvas() const { return canvas_; }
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
    QRect outer_;
    bool outerFitted_ = true;
};

// The widget behind a portable control or form.
QWidget *Widget(const TControl *control);
QtLabel *Widget(const TLabel *label);
QtEdit *Widget(const TEdit *edit);
QtButton *Widget(const TButton *button);
QtForm *Widget(const TForm *form);

} // namespace trovaradici
