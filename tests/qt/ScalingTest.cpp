// Run on an offscreen screen of 144 dpi: the form font grows from 13 to 20 px
// (19.5 rounded half away from zero), its cell measures 24 instead of 16, so
// every edge and every control's own font is scaled by 24/16; the window's
// outer size stays as described.
#include "WindowTestSupport.h"

#include <QScreen>

using namespace trovaradici;

class ScalingTest : public testing::Form1Test {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::primaryScreen()->logicalDotsPerInchY() != 144)
            QFAIL("needs the 144 dpi offscreen screen of offscreen-144dpi.json");
        OpenForm();
    }
    void cleanupTestCase() { form.reset(); }

    void formFontAndWindow() {
        QCOMPARE(Window()->font().pixelSize(), 20);
        QCOMPARE(QFontMetrics(Window()->font()).height(), 24);
        QCOMPARE(Window()->frameGeometry(), QRect(216, 5, 634, 393));
        QCOMPARE(Window()->Canvas()->size(), QSize(902, 518));
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("Label1") << "Label1" << QRect(204, 96, 429, 36) << 29;
        QTest::newRow("Label8, form font") << "Label8" << QRect(458, 185, 444, 24) << 20;
        QTest::newRow("Label10") << "Label10" << QRect(24, 180, 153, 38) << 20;
        QTest::newRow("Button2") << "Button2" << QRect(384, 288, 146, 50) << 36;
        QTest::newRow("Button1") << "Button1" << QRect(24, 468, 98, 50) << 24;
        // Edit boxes: scaled edges, and the height their font gives them.
        QTest::newRow("Edit12, form font") << "Edit12" << QRect(176, 231, 66, 32) << 20;
        QTest::newRow("Edit4") << "Edit4" << QRect(180, 180, 50, 32) << 20;
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, pixelSize);
        QWidget *control = Widget(form->FindComponent(name.toStdString()));
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->font().pixelSize(), pixelSize);
    }

    void editHeightFollowsItsFont() {
        for (QtEdit *edit : Window()->findChildren<QtEdit *>())
            QCOMPARE(edit->height(), QFontMetrics(edit->font()).height() + 8);
    }
};

QTEST_MAIN(ScalingTest)
#include "ScalingTest.moc"
