// Run with LC_ALL=it_IT.UTF-8: the application object has put the C library
// into that locale, yet conversions follow only the separator read from the
// regional settings.
#include "ErrorMessages.h"
#include "WindowTestSupport.h"

#include <clocale>

using namespace trovaradici;

class ItalianLocaleTest : public testing::Form1Test {
    Q_OBJECT

private slots:
    void init() { OpenForm(); }
    void cleanup() { form.reset(); }

    void commaInTheCLibraryAndInTheBoxes() {
        // Without the generated locale the C library would keep its '.', and
        // nothing here would be checked.
        QCOMPARE(std::localeconv()->decimal_point, ",");
        QCOMPARE(CurrentDecimalSeparator(), U',');
        Widget(form->Edit4)->setText("2");
        Widget(form->Edit9)->setText("1");
        Widget(form->Edit10)->setText("-2,5");
        Widget(form->Edit1)->setText("1,5");
        QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
        QCOMPARE(Widget(form->Edit2)->text(), QString("2,5"));

        Widget(form->Edit1)->setText("1.5");
        testing::ErrorDialogProbe probe;
        QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
        QVERIFY(probe.Dialog());
        QCOMPARE(probe.Dialog()->Text, QString::fromStdString(NotAReal("1.5") + "."));
    }
};

QTEST_MAIN(ItalianLocaleTest)
#include "ItalianLocaleTest.moc"
