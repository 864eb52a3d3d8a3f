#pragma once

// The Qt port's widgets: those behind the portable controls, the
// announcement's, and the form's window with its canvas.

#include "Controls.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace trovaradici {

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

} // namespace trovaradici
