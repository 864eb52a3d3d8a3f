#include "QtPort.h"
#include "QtPortParts.h"

#include <QPointer>

#include <limits>

namespace trovaradici {

QtLabel::QtLabel(QWidget *parent, TLabel &control) : QLabel(parent), control_(control) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setAutoFillBackground(true);
}

void QtLabel::SetColors(const QColor &color, const QColor &fontColor) {
    // Own roles, so a parent painted in another role cannot lend its colors.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    QPalette colors = palette();
    colors.setColor(QPalette::All, QPalette::Window, color);
    colors.setColor(QPalette::All, QPalette::WindowText, fontColor);
    setPalette(colors);
}

QtEdit::QtEdit(QWidget *parent, TEdit &control) : QLineEdit(parent), control_(control) {
    setMaxLength(std::numeric_limits<int>::max());
    setFrame(true);
}

void QtEdit::SetColors(const std::optional<QColor> &color, const QColor &fontColor) {
    QPalette colors = palette();
    if (color)
        colors.setColor(QPalette::All, QPalette::Base, *color);
    colors.setColor(QPalette::All, QPalette::Text, fontColor);
    // The selection shows only while the box has the focus; an inactive
    // window keeps the focus widget, so paint its selection as plain text.
    colors.setColor(QPalette::Inactive, QPalette::Highlight, colors.color(QPalette::Base));
    colors.setColor(QPalette::Inactive, QPalette::HighlightedText, fontColor);
    setPalette(colors);
}

QtButton::QtButton(QWidget *parent, TButton &control) : QPushButton(parent), control_(control) {
    // A focused auto-default button takes Enter; no button is ever the default.
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, [this] { control_.Click(); });
}

void QtButton::SetColors(const std::optional<QColor> &color, const QColor &fontColor) {
    QPalette colors = palette();
    if (color)
        colors.setColor(QPalette::All, QPalette::Button, *color);
    colors.setColor(QPalette::All, QPalette::ButtonText, fontColor);
    setPalette(colors);
}

namespace {

std::optional<QColor> ToQColor(const std::optional<Color> &color) {
    return color ? std::optional<QColor>(ToQColor(*color)) : std::nullopt;
}

// What every control's port does, over the widget it owns.
template <class Base, class W> class QtControlPort : public Base, public QtWidgetHolder {
public:
    explicit QtControlPort(W *widget) : widget_(widget) {}
    ~QtControlPort() override { delete widget_.data(); }

    void SetBounds(const Rect &bounds) override {
        widget_->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetFont(const Font &font) override { widget_->setFont(ToQFont(font)); }
    void SetCursor(CursorKind cursor) override { widget_->setCursor(QtCursor(cursor)); }
    // Without the Tab reason, so that it selects nothing.
    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
    QWidget *HeldWidget() const override { return widget_; }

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
};

class QtButtonPort : public QtControlPort<ButtonPort, QtButton> {
public:
    using QtControlPort::QtControlPort;
    void SetCaption(const std::string &caption) override { widget_->setText(ToQString(caption)); }
    void SetColors(const std::optional<Color> &color, const Color &fontColor) override {
        widget_->SetColors(ToQColor(color), ToQColor(fontColor));
    }
};

template <class W, class Control> W *NewWidget(TForm &owner, Control &control) {
    auto *widget = new W(Widget(&owner)->Canvas(), control);
    widget->setObjectName(ToQString(control.Name()));
    return widget;
}

} // namespace

std::unique_ptr<LabelPort> CreateLabelPort(TForm &owner, TLabel &label) {
    return std::make_unique<QtLabelPort>(NewWidget<QtLabel>(owner, label));
}

std::unique_ptr<EditPort> CreateEditPort(TForm &owner, TEdit &edit) {
    return std::make_unique<QtEditPort>(NewWidget<QtEdit>(owner, edit));
}

std::unique_ptr<ButtonPort> CreateButtonPort(TForm &owner, TButton &button) {
    return std::make_unique<QtButtonPort>(NewWidget<QtButton>(owner, button));
}

QWidget *Widget(const TControl *control) {
    auto *holder = control ? dynamic_cast<const QtWidgetHolder *>(&control->Port()) : nullptr;
    return holder ? holder->HeldWidget() : nullptr;
}

QtLabel *Widget(const TLabel *label) {
    return static_cast<QtLabel *>(Widget(static_cast<const TControl *>(label)));
}

QtEdit *Widget(const TEdit *edit) {
    return static_cast<QtEdit *>(Widget(static_cast<const TControl *>(edit)));
}

QtButton *Widget(const TButton *button) {
    return static_cast<QtButton *>(Widget(static_cast<const TControl *>(button)));
}

} // namespace trovaradici
