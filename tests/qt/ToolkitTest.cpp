// What the Qt port reports of the system: the application title's path and
// lower case, and the regional settings from the locale's variables, read
// again on Qt's locale-change announcement. The portable rules over them run
// on the fake port (tests/window).
#include "WindowTestSupport.h"

#include <array>

using namespace trovaradici;

class ToolkitTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareApplicationEnvironment(); }

private slots:
    void initTestCase() { testing::PrepareTestApplication(application); }

    // The title's rule is the portable layer's (tests/window); Qt's part is
    // the path's separator and the lower case of every script.
    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("ours") << "/usr/local/bin/trovaradici"
                              << "trovaradici";
        QTest::newRow("non-ASCII") << "/bin/ÉQUAZIONI"
                                   << "Équazioni";
        QTest::newRow("Greek") << "/bin/ΑΛΦΑ"
                               << "Αλφα";
    }
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(ApplicationTitle(path.toStdString())), title);
    }

    void decimalSeparatorOfLocale_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("separator");
        QTest::newRow("Italian") << "it_IT.UTF-8" << uint(U',');
        QTest::newRow("modifier") << "de_DE@euro" << uint(U',');
        QTest::newRow("English") << "en_US.UTF-8" << uint(U'.');
        QTest::newRow("C") << "C" << uint(U'.');
        QTest::newRow("POSIX") << "POSIX" << uint(U'.');
        QTest::newRow("unset") << "" << uint(U'.');
        QTest::newRow("unknown") << "zz_garbage" << uint(U'.');
        QTest::newRow("Arabic decimal separator") << "ar_EG" << uint(U'\u066B');
    }
    void decimalSeparatorOfLocale() {
        QFETCH(QString, name);
        QFETCH(uint, separator);
        QCOMPARE(uint(DecimalSeparatorOf(name)), separator);
    }

    void regionalSettingsPrecedence_data() {
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("numeric");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<uint>("separator");
        QTest::newRow("LC_ALL first")
            << QByteArray("en_US") << QByteArray("it_IT") << QByteArray("it_IT") << uint(U'.');
        QTest::newRow("then LC_NUMERIC")
            << QByteArray() << QByteArray("it_IT") << QByteArray("en_US") << uint(U',');
        QTest::newRow("then LANG")
            << QByteArray() << QByteArray() << QByteArray("fr_FR.UTF-8") << uint(U',');
        QTest::newRow("none") << QByteArray() << QByteArray() << QByteArray() << uint(U'.');
    }
    void regionalSettingsPrecedence() {
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, numeric);
        QFETCH(QByteArray, lang);
        QFETCH(uint, separator);
        const std::array<std::pair<const char *, QByteArray>, 3> variables{
            {{"LC_ALL", all}, {"LC_NUMERIC", numeric}, {"LANG", lang}}};
        std::array<QByteArray, 3> saved;
        for (std::size_t i = 0; i < variables.size(); ++i) {
            saved[i] = qgetenv(variables[i].first);
            // Set but empty counts as unset.
            qputenv(variables[i].first, variables[i].second);
        }
        ReadRegionalSettings();
        for (std::size_t i = 0; i < variables.size(); ++i)
            qputenv(variables[i].first, saved[i]);
        QCOMPARE(uint(CurrentDecimalSeparator()), separator);
    }

    // The locale-change announcement reads whatever source is in place; an
    // empty one gives the system's back.
    void replacedSettingsSourceIsReadOnChange() {
        SetRegionalSettingsSource([] { return U'\u066B'; });
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        const DecimalSeparator replaced = CurrentDecimalSeparator();
        SetRegionalSettingsSource({});
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(uint(replaced), uint(U'\u066B'));
        QCOMPARE(uint(CurrentDecimalSeparator()), uint(U'.')); // LC_ALL=C.UTF-8
    }

private:
    std::unique_ptr<TApplication> application;
};

QTEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
