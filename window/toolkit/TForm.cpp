#include "TForm.h"

#include "Colors.h"
#include "Error.h"

#include <QEvent>
#include <QScrollArea>
#include <QWindow>

namespace trovaradici {

TForm::TForm() : scrollArea_(new QScrollArea(this)), canvas_(new QWidget) {
    QPalette colors = palette();
    colors.setColor(QPalette::All, QPalette::Window, *NamedColor("clBtnFace"));
    setPalette(colors);
    // A frame would shift every control by its width, and a focusable area
    // would be one more Tab stop.
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
    canvas_->setBackgroundRole(QPalette::Window);
    canvas_->setAutoFillBackground(true);
    scrollArea_->setWidget(canvas_);
}

void TForm::SetCanvasSize(const QSize &size) {
    canvas_->setFixedSize(size);
}

void TForm::AddComponent(const std::string &name, QWidget *component) {
    if (!components_.emplace(name, component).second)
        throw Error("A component named " + name + " already exists");
    component->setObjectName(QString::fromStdString(name));
}

QWidget *TForm::FindComponent(std::string_view name) const {
    auto found = components_.find(name);
    return found == components_.end() ? nullptr : found->second;
}

void TForm::ThrowWrongComponent(std::string_view name) const {
    throw Error("Component " + std::string(name) + " is missing or of another class");
}

void TForm::SetOuterGeometry(const QRect &outer) {
    outer_ = outer;
    outerFitted_ = false;
    move(outer.topLeft());
    resize(outer.size());
}

EventMethod TForm::EventMethodNamed(std::string_view) {
    return {};
}

bool TForm::event(QEvent *event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
        if (!outerFitted_)
            FitOuterSize();
        break;
    default:
        break;
    }
    return handled;
}

void TForm::FitOuterSize() {
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull())
        return;
    outerFitted_ = true;
    // The client's place from the frame's and the margins, not from where Qt
    // last saw the client: KWin tells the margins before it tells where it
    // put the client, and a resize alone goes out with Qt's last known place,
    // then still the frame's top-left asked for at mapping. Read as the
    // client's (static gravity) it puts the title bar above the screen, and
    // KWin moves the frame down to the screen's edge.
    setGeometry(
        QRect(outer_.topLeft() + QPoint(frame.left(), frame.top()), outer_.size().shrunkBy(frame)));
}

void TForm::resizeEvent(QResizeEvent *event) {
    scrollArea_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

} // namespace trovaradici
