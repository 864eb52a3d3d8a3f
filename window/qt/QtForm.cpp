// The form's window: its canvas in a scroll area, its place on the screen
// once the frame is known, and the form's port over it.
#include "Port.h"
#include "QtPort.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <memory>
#include <optional>

namespace trovaradici {

namespace {

class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QtAnnouncement *announcement)
        : QAccessibleWidget(announcement, QAccessible::Notification) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<const QtAnnouncement *>(object())->Text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *AnnouncementInterface(const QString &, QObject *object) {
    if (auto *announcement = dynamic_cast<QtAnnouncement *>(object))
        return new AnnouncementAccessible(announcement);
    return nullptr;
}

} // namespace

// Made without a parent and adopted in the body, where it is already of its
// own class: Qt asks the factories for its accessible object when it gets a
// parent, and keeps the first answer. Qt tries the factory installed last
// first, so ours, installed once the application object exists, comes before
// Qt's own.
QtAnnouncement::QtAnnouncement(QWidget *window) {
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncementInterface);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setParent(window);
    setGeometry(0, 0, 0, 0);
    hide();
}

void QtAnnouncement::Announce(const QString &text) {
    text_ = text;
    hide();
    show();
}

QtForm::QtForm()
    : scrollArea_(new QScrollArea(this)), canvas_(new QWidget),
      announcement_(new QtAnnouncement(this)) {
    QPalette colors = palette();
    colors.setColor(QPalette::All, QPalette::Window, ToQColor(SystemButtonFaceColor()));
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

void QtForm::SetCanvasSize(const QSize &size) {
    canvas_->setFixedSize(size);
}

void QtForm::SetOuterGeometry(const QRect &outer) {
    outer_ = outer;
    outerFitted_ = false;
    move(outer.topLeft());
    resize(outer.size());
}

bool QtForm::event(QEvent *event) {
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

void QtForm::FitOuterSize() {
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

void QtForm::resizeEvent(QResizeEvent *event) {
    scrollArea_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void QtFormPort::SetName(const std::string &name) {
    window_->setObjectName(ToQString(name));
}

void QtFormPort::SetCaption(const std::string &caption) {
    window_->setWindowTitle(ToQString(caption));
}

// Qt's widgets take their font from the window; each control gets its font
// color from the builder.
void QtFormPort::SetFont(const Font &font, const Color &) {
    window_->setFont(ToQFont(font));
}

void QtFormPort::SetCanvasSize(const Size &size) {
    window_->SetCanvasSize(QSize(size.Width, size.Height));
}

void QtFormPort::SetOuterBounds(const Rect &outer) {
    window_->SetOuterGeometry(QRect(outer.Left, outer.Top, outer.Width, outer.Height));
}

// Qt's own chain too, which its screen readers follow.
void QtFormPort::SetTabOrder(const std::vector<TControl *> &order) {
    QWidget *previous = nullptr;
    for (TControl *control : order) {
        QWidget *widget = HolderOf(*control).Widget();
        widget->installEventFilter(new QtKeyReporter(widget, form_, *control));
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// The window's focus widget, kept while another window is active.
TControl *QtFormPort::FocusedControl() const {
    const QWidget *focused = window_->focusWidget();
    return form_.FindTabStop(
        [&](const TControl &control) { return HolderOf(control).Widget() == focused; });
}

namespace {

std::optional<Key> ReportedKey(const QKeyEvent &event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Tab:
        return event.modifiers() & Qt::ShiftModifier ? Key::ShiftTab : Key::Tab;
    case Qt::Key_Backtab:
        return Key::ShiftTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::Enter;
    case Qt::Key_Space:
        return Key::Space;
    case Qt::Key_Escape:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

bool QtKeyReporter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const std::optional<Key> key = ReportedKey(*static_cast<QKeyEvent *>(event));
    return key && form_.KeyPressed(&control_, *key);
}

int QtFormPort::PixelsPerInch() const {
    const QScreen *screen =
        window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    return static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
}

void QtFormPort::Show() {
    window_->show();
}

void QtFormPort::Hide() {
    window_->hide();
}

void QtFormPort::Announce(const std::string &text) {
    window_->Announcement()->Announce(ToQString(text));
}

QtFormPort &FormPortOf(const TForm &form) {
    return static_cast<QtFormPort &>(form.Port());
}

} // namespace trovaradici
