// Run on an offscreen screen of 144 dpi: Form1 as Scaled144.h works it out.
#include "Scaled144.h"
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
        QCOMPARE(Window()->font().pixelSize(), scaled144::FormFont);
        QCOMPARE(QFontMetrics(Window()->font()).height(), scaled144::FormFontCell);
        QCOMPARE(Window()->frameGeometry(), QRect(216, 5, 634, 393));
        QCOMPARE(Window()->Canvas()->size(),
                 QSize(scaled144::CanvasWidth, scaled144::CanvasHeight));
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("pixelSize");
        for (const ScaledControl &c : scaled144::Controls)
            QTest::newRow(c.name) << QString(c.name) << QRect(c.left, c.top, c.width, c.height)
                                  << c.pixelSize;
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
