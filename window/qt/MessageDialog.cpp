// The error dialog's long messages fitted to the screen.
#include "MessageDialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace trovaradici {

namespace {

// The share of the available area the box may take: room for a frame.
constexpr int UsableWidthPercent = 90;
constexpr int UsableHeightPercent = 80;
// Where the box wraps an ordinary long message between words.
constexpr int WrapWidth = 500;

int WidestWord(const QFontMetrics &metrics, const QString &text) {
    int widest = 0;
    for (const QString &word : text.split(u' '))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

void FitMessageToScreen(QMessageBox &box) {
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (!label || !grid || !screen)
        return;
    const QRect available = screen->availableGeometry();
    const int usableWidth = available.width() * UsableWidthPercent / 100;
    const int usableHeight = available.height() * UsableHeightPercent / 100;

    // Everything but the text: icon, margins, spacing, the button row.
    box.layout()->activate();
    const QSize whole = box.layout()->sizeHint();
    const QSize text = label->sizeHint();
    const int chromeWidth = std::max(0, whole.width() - text.width());
    const int chromeHeight = std::max(0, whole.height() - text.height());

    const QString message = box.text();
    const QFontMetrics metrics(label->font());
    const int lineWidth = std::min(WrapWidth, metrics.horizontalAdvance(message));
    const qint64 lines = metrics.horizontalAdvance(message) / std::max(1, lineWidth) + 1;
    const bool tooWide = chromeWidth + WidestWord(metrics, message) > usableWidth;
    const bool tooHigh = chromeHeight + lines * metrics.lineSpacing() > usableHeight;
    if (!tooWide && !tooHigh)
        return;

    auto *view = new QPlainTextEdit(&box);
    view->setObjectName(QStringLiteral("trovaradici_message_view"));
    view->setReadOnly(true);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    view->setFocusPolicy(Qt::NoFocus); // Enter and Escape still reach the button
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    view->setFont(label->font());
    view->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setPlainText(message);

    const int viewWidth = std::max(metrics.averageCharWidth() * 20, usableWidth - chromeWidth);
    const int viewHeight = std::max(metrics.lineSpacing() * 3, usableHeight - chromeHeight);
    view->setFixedWidth(viewWidth);
    // The text's own height when it fits, so that a moderate message needs no
    // scrolling: its lines laid out as the view will lay them out.
    const qreal margin = view->document()->documentMargin();
    QTextLayout layout(message, view->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lineCount = 0;
    const qreal width = viewWidth - view->verticalScrollBar()->sizeHint().width() - 2 * margin;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lineCount;
    }
    layout.endLayout();
    const int textHeight = lineCount * metrics.lineSpacing() + static_cast<int>(2 * margin) + 2;
    view->setFixedHeight(std::min(viewHeight, textHeight));

    const int index = grid->indexOf(label);
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    label->hide();
    grid->addWidget(view, row, column, rowSpan, columnSpan);
}

} // namespace trovaradici
