// The window as it opens on a 96 dpi screen where "0" of the form font is
// 16 px high: every control where the designed table (tests/support/
// form-layout.tsv) puts it, in its colors and fonts.
#include "FormLayout.h"
#include "WindowTestSupport.h"

#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>

#include <limits>

using namespace trovaradici;

namespace {

// The named color, or the system's button face for clBtnFace.
QColor ColorOf(const std::string &name) {
    return designed::NamedColor(
        name, QApplication::palette().color(QPalette::Button),
        [](int red, int green, int blue) { return QColor(red, green, blue); });
}

} // namespace

class LayoutTest : public testing::Form1Test {
    Q_OBJECT

private slots:
    void initTestCase() { OpenForm(); }
    void cleanupTestCase() { form.reset(); }

    void windowProperties() {
        const designed::WindowProperties &window = designed::Window;
        QCOMPARE(Window()->windowTitle(), QString::fromUtf8(window.Caption));
        // No window manager: the outer and the client size are the same.
        QCOMPARE(Window()->frameGeometry(),
                 QRect(window.Left, window.Top, window.Width, window.Height));
        QCOMPARE(Window()->windowType(), Qt::Window);
        auto count = [](bool (designed::Control::*is)() const) {
            return std::count_if(designed::Controls().begin(), designed::Controls().end(),
                                 [&](const designed::Control &control) { return (control.*is)(); });
        };
        QCOMPARE(Window()->findChildren<QtLabel *>().count(), count(&designed::Control::IsLabel));
        QCOMPARE(Window()->findChildren<QtEdit *>().count(), count(&designed::Control::IsEdit));
        QCOMPARE(Window()->findChildren<QtButton *>().count(), count(&designed::Control::IsButton));
        QCOMPARE(QFontInfo(Window()->font()).family(), QString("Cantarell"));
        QCOMPARE(QFontMetrics(Window()->font()).height(), window.TextHeight);
    }

    void everyControlAsTheTableSays_data() {
        QTest::addColumn<QString>("name");
        for (const designed::Control &control : designed::Controls())
            QTest::newRow(control.Name.c_str()) << QString::fromStdString(control.Name);
    }
    void everyControlAsTheTableSays() {
        QFETCH(QString, name);
        const designed::Control &expected = designed::ControlNamed(name.toStdString());
        QWidget *control = Widget(form->FindComponent(expected.Name));
        QVERIFY(control);
        QCOMPARE(control->geometry(),
                 QRect(expected.Left, expected.Top, expected.Width, expected.Height));
        QCOMPARE(control->parentWidget(), Window()->Canvas());
        const QFont font = control->font();
        QCOMPARE(font.pixelSize(), -expected.FontHeight);
        QCOMPARE(font.bold(), expected.Bold);
        QCOMPARE(font.italic(), expected.Italic);
        QCOMPARE(font.underline(), expected.Underline);
        QCOMPARE(QFontInfo(font).family(), QString("Cantarell"));

        const QString caption = QString::fromStdString(expected.Caption);
        const QColor fontColor = ColorOf(expected.FontColor);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QPalette colors = control->palette();
            if (auto *label = dynamic_cast<QtLabel *>(control)) {
                QVERIFY(expected.IsLabel());
                QCOMPARE(label->text(), caption);
                QCOMPARE(colors.color(group, label->backgroundRole()), ColorOf(expected.Color));
                QCOMPARE(colors.color(group, label->foregroundRole()), fontColor);
            } else if (auto *edit = dynamic_cast<QtEdit *>(control)) {
                QVERIFY(expected.IsEdit());
                QVERIFY(edit->text().isEmpty());
                QCOMPARE(edit->accessibleName(), QString::fromStdString(expected.NamedBy));
                if (expected.Color != "default")
                    QCOMPARE(colors.color(group, QPalette::Base), ColorOf(expected.Color));
                QCOMPARE(colors.color(group, QPalette::Text), fontColor);
            } else if (auto *button = dynamic_cast<QtButton *>(control)) {
                QVERIFY(expected.IsButton());
                QCOMPARE(button->text(), caption);
                QCOMPARE(colors.color(group, QPalette::ButtonText), fontColor);
            } else {
                QFAIL("unexpected class");
            }
        }
    }

    // Opaque labels: the corner, where no glyph reaches, shows the label's
    // own color, not the canvas's; and every caption fits its label.
    void labelsPaintTheirColorAndCaptionsFit() {
        for (const designed::Control &expected : designed::Controls()) {
            auto *label = dynamic_cast<QtLabel *>(Widget(form->FindComponent(expected.Name)));
            if (!label)
                continue;
            const QImage image = label->grab().toImage();
            QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1),
                     ColorOf(expected.Color));
            const QFontMetrics metrics(label->font());
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                     expected.Name.c_str());
            QVERIFY2(metrics.height() <= label->height(), expected.Name.c_str());
            QVERIFY(label->wordWrap());
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        }
    }

    void editBoxes() {
        for (QtEdit *edit : Window()->findChildren<QtEdit *>()) {
            QVERIFY(edit->hasFrame());
            QCOMPARE(edit->maxLength(), std::numeric_limits<int>::max());
            QVERIFY(!edit->isReadOnly());
            // An inactive window still has a focus widget: its selection must not show.
            const QPalette colors = edit->palette();
            QCOMPARE(colors.color(QPalette::Inactive, QPalette::Highlight),
                     colors.color(QPalette::Inactive, QPalette::Base));
            QCOMPARE(colors.color(QPalette::Inactive, QPalette::HighlightedText),
                     colors.color(QPalette::Inactive, QPalette::Text));
        }
    }

    void cursors() {
        const QCursor split = Widget(form->Button1)->cursor(),
                      help = Widget(form->Button2)->cursor();
        QCOMPARE(split.shape(), Qt::BitmapCursor);
        QCOMPARE(help.shape(), Qt::BitmapCursor);
        QCOMPARE(split.hotSpot(), QPoint(12, 8));
        QCOMPARE(help.hotSpot(), QPoint(0, 0));
        QVERIFY(split.bitmap().toImage() != help.bitmap().toImage());
        QCOMPARE(Widget(form->Label1)->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(Widget(form->Edit1)->cursor().shape(), Qt::IBeamCursor);
    }

    // Smaller than the controls' area: scroll bars; the controls stay put.
    void scrollBarsInsteadOfMovingControls() {
        auto *area = Window()->findChild<QScrollArea *>();
        QVERIFY(area);
        QCOMPARE(Window()->Canvas()->size(),
                 QSize(designed::Window.CanvasWidth, designed::Window.CanvasHeight));
        QWidget *canvas = Window()->Canvas();
        QVERIFY(canvas->autoFillBackground());
        QCOMPARE(canvas->palette().color(canvas->backgroundRole()),
                 QApplication::palette().color(QPalette::Button));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        Window()->resize(600, 344);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        const designed::Control &label8 = designed::ControlNamed("Label8");
        QCOMPARE(Widget(form->Label8)->geometry(),
                 QRect(label8.Left, label8.Top, label8.Width, label8.Height));
        QCOMPARE(Widget(form->Label8)->mapTo(Window(), QPoint(0, 0)),
                 QPoint(label8.Left, label8.Top));
        Window()->resize(634, 393);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
