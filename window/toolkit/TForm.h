#pragma once

#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <string_view>

class QScrollArea;

namespace trovaradici {

// An event method as a description binds it: it receives the control that fired.
using EventMethod = std::function<void(QObject *Sender)>;

// A window whose controls sit at fixed positions on a canvas; when the client
// area is smaller than the canvas, scroll bars appear instead of moving them.
class TForm : public QWidget {
public:
    TForm();

    // The parent of every control.
    QWidget *Canvas() const { return canvas_; }
    void SetCanvasSize(const QSize &size);

    // Controls by name; AddComponent refuses a name already taken.
    void AddComponent(const std::string &name, QWidget *component);
    QWidget *FindComponent(std::string_view name) const;
    // The named control as its class; throws when it is missing or of another class.
    template <class Control> Control *Component(std::string_view name) const;

    // Position and size with title bar and frame, applied once the window
    // manager has told the frame (without one, client and outer size agree).
    void SetOuterGeometry(const QRect &outer);

    // The event methods a description may bind; an empty function when unknown.
    virtual EventMethod EventMethodNamed(std::string_view name);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FitOuterSize();
    [[noreturn]] void ThrowWrongComponent(std::string_view name) const;

    QScrollArea *scrollArea_;
    QWidget *canvas_;
    std::map<std::string, QWidget *, std::less<>> components_;
    QRect outer_;
    bool outerFitted_ = true;
};

template <class Control> Control *TForm::Component(std::string_view name) const {
    if (auto *control = dynamic_cast<Control *>(FindComponent(name)))
        return control;
    ThrowWrongComponent(name);
}

} // namespace trovaradici
