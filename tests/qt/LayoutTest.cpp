// The window as it opens on a 96 dpi screen where "0" of the form font is
// 16 px high: every control where the table puts it, in its colors and fonts.
#include "WindowTestSupport.h"

#include <QFontInfo>
#include <QScrollArea>
#include <QScrollBar>

#include <limits>

using namespace trovaradici;

namespace {

// The window's table, written out independently of the program's description.
// Colors: "#rrggbb", "face" (system button face) or "default" (system colors).
struct Expected {
    const char *Name;
    int Left, Top, Width, Height;
    const char *Caption;
    const char *Color;
    const char *FontColor;
    int PixelSize;
    bool Italic, Underline;
    const char *AccessibleName; // edit boxes: the caption of the label beside them
};

constexpr const char *Silver = "#c0c0c0", *Red = "#ff0000", *Maroon = "#800000", *Lime = "#00ff00",
                     *Yellow = "#ffff00", *Aqua = "#00ffff", *Navy = "#000080", *White = "#ffffff",
                     *Black = "#000000";

// clang-format off
constexpr Expected Table[] = {
    {"Label1",  136,  64, 286, 24, "Zero di F(x) in prossimità di x0", Silver, Red, 19, false, false, ""},
    {"Label2",   32, 200,  35, 24, "x0=", Silver, Red, 19, false, false, ""},
    {"Label3",  152, 248,  24, 24, "x=", "face", Red, 19, false, false, ""},
    {"Label4",  208,   8, 107, 20, "Corvalento", Silver, Red, 16, false, false, ""},
    {"Label6",  192,  96, 150, 20, " Metodo di Newton", Black, Lime, 16, false, false, ""},
    {"Label5",  144, 280, 125, 24, "N° Iterazioni=", "face", Red, 19, false, false, ""},
    {"Label7",  104,  32, 212, 24, "[1] F(x)=Exp(rx)+sx+q;", Yellow, Maroon, 19, false, false, ""},
    {"Label8",  305, 123, 296, 16, "c(5)x^5+c(4)x^4+c(3)x^3+c(2)x^2+c(1)x+c(0)", Lime, Maroon, 13, false, false, ""},
    {"Label9",  128, 320, 437, 24, "N.B. Puoi cambiare F(x) entrando nel sorgente", Red, White, 19, false, false, ""},
    {"Label10",  16, 120, 102, 25, "Scegli [1] o [2]", Aqua, Navy, 13, false, false, ""},
    {"Label11", 512, 152,  35, 16, "c(5)=", Lime, Maroon, 13, false, false, ""},
    {"Label12", 512, 176,  35, 16, "c(4)=", Lime, Maroon, 13, false, false, ""},
    {"Label13", 512, 200,  35, 16, "c(3)=", Lime, Maroon, 13, false, false, ""},
    {"Label14", 512, 224,  35, 16, "c(2)=", Lime, Maroon, 13, false, false, ""},
    {"Label15", 512, 248,  35, 16, "c(1)=", Lime, Maroon, 13, false, false, ""},
    {"Label16", 512, 272,  35, 16, "c(0)=", Lime, Maroon, 13, false, false, ""},
    {"Label17",  24, 152,  17, 20, "r=", Yellow, Maroon, 16, false, false, ""},
    {"Label18",  96, 152,  20, 20, "s=", Yellow, Maroon, 16, false, false, ""},
    {"Label19", 176, 152,  21, 20, "q=", Yellow, Maroon, 16, false, false, ""},
    {"Label20", 328,  32, 172, 24, "[2] F(x)=polinomio", Lime, Maroon, 19, false, false, ""},
    {"Edit1",    64, 192,  57, 32, "", Silver, Red, 19, false, false, "x0="},
    {"Edit2",   176, 240, 201, 32, "", "default", Red, 19, false, false, "x="},
    {"Button1",  16, 312,  65, 33, "ESCI", "default", Red, 16, false, true, ""},
    {"Button2", 256, 192,  97, 33, "Calcola", "default", Maroon, 24, true, false, ""},
    {"Edit3",   264, 280,  57, 32, "", "default", Maroon, 19, false, false, "N° Iterazioni="},
    {"Edit4",   120, 120,  33, 24, "", Aqua, Navy, 13, false, false, "Scegli [1] o [2]"},
    {"Edit5",   544, 144,  49, 24, "", Lime, Maroon, 13, false, false, "c(5)="},
    {"Edit6",   544, 168,  49, 24, "", Lime, Maroon, 13, false, false, "c(4)="},
    {"Edit7",   544, 192,  49, 24, "", Lime, Maroon, 13, false, false, "c(3)="},
    {"Edit8",   544, 216,  49, 24, "", Lime, Maroon, 13, false, false, "c(2)="},
    {"Edit9",   544, 240,  49, 24, "", Lime, Maroon, 13, false, false, "c(1)="},
    {"Edit10",  544, 264,  49, 24, "", Lime, Maroon, 13, false, false, "c(0)="},
    {"Edit11",   40, 152,  41, 24, "", Yellow, Maroon, 13, false, false, "r="},
    {"Edit12",  117, 154,  44, 24, "", Yellow, Maroon, 13, false, false, "s="},
    {"Edit13",  200, 152,  41, 24, "", Yellow, Maroon, 13, false, false, "q="},
};
// clang-format on

QColor ColorOf(const char *name) {
    return QString(name) == "face" ? QApplication::palette().color(QPalette::Button) : QColor(name);
}

} // namespace

class LayoutTest : public testing::Form1Test {
    Q_OBJECT

private slots:
    void initTestCase() { OpenForm(); }
    void cleanupTestCase() { form.reset(); }

    void windowProperties() {
        QCOMPARE(Window()->windowTitle(), QString("Trovaradici"));
        // No window manager: the outer and the client size are the same.
        QCOMPARE(Window()->frameGeometry(), QRect(216, 5, 634, 393));
        QCOMPARE(Window()->windowType(), Qt::Window);
        QCOMPARE(Window()->findChildren<QtLabel *>().count(), 20);
        QCOMPARE(Window()->findChildren<QtEdit *>().count(), 13);
        QCOMPARE(Window()->findChildren<QtButton *>().count(), 2);
        QCOMPARE(QFontInfo(Window()->font()).family(), QString("Cantarell"));
        QCOMPARE(QFontMetrics(Window()->font()).height(), 16);
    }

    void everyControlAsTheTableSays_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < static_cast<int>(std::size(Table)); ++row)
            QTest::newRow(Table[row].Name) << row;
    }
    void everyControlAsTheTableSays() {
        QFETCH(int, row);
        const Expected &expected = Table[row];
        QWidget *control = Widget(form->FindComponent(expected.Name));
        QVERIFY(control);
        QCOMPARE(control->geometry(),
                 QRect(expected.Left, expected.Top, expected.Width, expected.Height));
        QCOMPARE(control->parentWidget(), Window()->Canvas());
        const QFont font = control->font();
        QCOMPARE(font.pixelSize(), expected.PixelSize);
        QVERIFY(font.bold());
        QCOMPARE(font.italic(), expected.Italic);
        QCOMPARE(font.underline(), expected.Underline);
        QCOMPARE(QFontInfo(font).family(), QString("Cantarell"));

        const QString color(expected.Color);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QPalette colors = control->palette();
            if (auto *label = dynamic_cast<QtLabel *>(control)) {
                QCOMPARE(label->text(), QString(expected.Caption));
                QCOMPARE(colors.color(group, label->backgroundRole()), ColorOf(expected.Color));
                QCOMPARE(colors.color(group, label->foregroundRole()), QColor(expected.FontColor));
            } else if (auto *edit = dynamic_cast<QtEdit *>(control)) {
                QVERIFY(edit->text().isEmpty());
                QCOMPARE(edit->accessibleName(), QString(expected.AccessibleName));
                if (color != "default")
                    QCOMPARE(colors.color(group, QPalette::Base), ColorOf(expected.Color));
                QCOMPARE(colors.color(group, QPalette::Text), QColor(expected.FontColor));
            } else if (auto *button = dynamic_cast<QtButton *>(control)) {
                QCOMPARE(button->text(), QString(expected.Caption));
                QCOMPARE(colors.color(group, QPalette::ButtonText), QColor(expected.FontColor));
            } else {
                QFAIL("unexpected class");
            }
        }
    }

    // Opaque labels: the corner, where no glyph reaches, shows the label's
    // own color, not the canvas's; and every caption fits its label.
    void labelsPaintTheirColorAndCaptionsFit() {
        for (const Expected &expected : Table) {
            auto *label = dynamic_cast<QtLabel *>(Widget(form->FindComponent(expected.Name)));
            if (!label)
                continue;
            const QImage image = label->grab().toImage();
            QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1),
                     ColorOf(expected.Color));
            const QFontMetrics metrics(label->font());
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), expected.Name);
            QVERIFY2(metrics.height() <= label->height(), expected.Name);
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
        QCOMPARE(Window()->Canvas()->size(), QSize(601, 345));
        QWidget *canvas = Window()->Canvas();
        QVERIFY(canvas->autoFillBackground());
        QCOMPARE(canvas->palette().color(canvas->backgroundRole()),
                 QApplication::palette().color(QPalette::Button));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        Window()->resize(600, 344);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(Widget(form->Label8)->geometry(), QRect(305, 123, 296, 16));
        QCOMPARE(Widget(form->Label8)->mapTo(Window(), QPoint(0, 0)), QPoint(305, 123));
        Window()->resize(634, 393);
        QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
