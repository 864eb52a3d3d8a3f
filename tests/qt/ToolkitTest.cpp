// The builder's refusals, the application title rule, the scaling rounding
// rule and the regional-settings reader.
#include "Error.h"
#include "FormBuilder.h"
#include "TForm.h"
#include "WindowTestSupport.h"

#include <array>
#include <functional>

using namespace trovaradici;

namespace {

class BoundForm : public TForm {
public:
    EventMethod EventMethodNamed(std::string_view name) override {
        if (name == "Button1Click")
            return [](TObject *) {};
        return {};
    }
};

constexpr ControlDescription ValidLabel{
    "Label1",  "TLabel", 8, 8, 50, 20, "x=", "clSilver", {"clRed", -19, "[fsBold]"},
    NoTabStop, "",       ""};
constexpr ControlDescription ValidButton{
    "Button1", "TButton",  8,
    40,        65,         33,
    "ESCI",    "default",  {"clRed", -16, "[fsBold, fsUnderline]"},
    0,         "crHSplit", "Button1Click"};

// Builds a one-window description from two controls; returns the error, if any.
QString BuildError(const ControlDescription &label, const ControlDescription &button) {
    const std::array controls{label, button};
    const FormDescription description{"Form1",
                                      "TForm1",
                                      "Trovaradici",
                                      216,
                                      5,
                                      634,
                                      393,
                                      {"clMaroon", -13, "[fsBold]"},
                                      "MS Sans Serif",
                                      96,
                                      16,
                                      controls,
                                      {}};
    BoundForm form;
    try {
        BuildForm(form, description);
    } catch (const Error &error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

using Change = std::function<void(ControlDescription &label, ControlDescription &button)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class ToolkitTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareApplicationEnvironment(); }

private slots:
    void initTestCase() { testing::PrepareTestApplication(application); }

    void builderRefuses_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, Change change, const char *message) {
            QTest::newRow(name) << change << QString(message);
        };
        row(
            "valid", [](auto &, auto &) {}, "");
        row(
            "class", [](auto &l, auto &) { l.Class = "TMemo"; },
            "Form1.Label1: invalid class 'TMemo'");
        row(
            "color", [](auto &l, auto &) { l.Color = "clPink"; },
            "Form1.Label1: invalid color 'clPink'");
        row(
            "default color on a label", [](auto &l, auto &) { l.Color = "default"; },
            "Form1.Label1: invalid color 'default'");
        row(
            "font color", [](auto &l, auto &) { l.Font.Color = "clPurple"; },
            "Form1.Label1: invalid font color 'clPurple'");
        row(
            "font style", [](auto &l, auto &) { l.Font.Style = "[fsBold, fsBlink]"; },
            "Form1.Label1: invalid font style '[fsBold, fsBlink]'");
        row(
            "style without brackets", [](auto &l, auto &) { l.Font.Style = "fsBold"; },
            "Form1.Label1: invalid font style 'fsBold'");
        row(
            "font height in points", [](auto &l, auto &) { l.Font.Height = 13; },
            "Form1.Label1: invalid font height '13'");
        row(
            "size", [](auto &l, auto &) { l.Width = 0; }, "Form1.Label1: invalid size '0x20'");
        row(
            "cursor", [](auto &, auto &b) { b.Cursor = "crHourGlass"; },
            "Form1.Button1: invalid cursor 'crHourGlass'");
        row(
            "unknown event method", [](auto &, auto &b) { b.OnClick = "Button3Click"; },
            "Form1.Button1: invalid OnClick binding 'Button3Click'");
        row(
            "click on a label", [](auto &l, auto &) { l.OnClick = "Button1Click"; },
            "Form1.Label1: invalid OnClick binding 'Button1Click'");
        row(
            "tab stop on a label", [](auto &l, auto &) { l.TabOrder = 1; },
            "Form1.Label1: invalid TabOrder '1'");
        row(
            "button without tab stop", [](auto &, auto &b) { b.TabOrder = NoTabStop; },
            "Form1.Button1: invalid TabOrder '-1'");
        row(
            "duplicate name", [](auto &, auto &b) { b.Name = "Label1"; },
            "A component named Label1 already exists");
    }
    void builderRefuses() {
        QFETCH(Change, change);
        QFETCH(QString, message);
        ControlDescription label = ValidLabel, button = ValidButton;
        change(label, button);
        QCOMPARE(BuildError(label, button), message);
    }

    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("ours") << "/usr/local/bin/trovaradici"
                              << "trovaradici";
        QTest::newRow("upper case") << "/opt/DIR/MYPROG.EXE"
                                    << "Myprog";
        QTest::newRow("from the first dot") << "TrovaRadici.bin.old"
                                            << "Trovaradici";
        QTest::newRow("dot in the directory") << "/tmp/build.d/Calc"
                                              << "Calc";
        QTest::newRow("leading dot") << "/home/u/.hidden"
                                     << "";
        QTest::newRow("non-ASCII") << "/bin/ÉQUAZIONI"
                                   << "Équazioni";
    }
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(ApplicationTitle(path.toStdString())), title);
    }

    // Nearest, halves away from zero, in every scaling step.
    void scalingRounding() {
        QCOMPARE(ScaledPixels(13, 144, 96), 20); // 19.5
        QCOMPARE(ScaledPixels(-13, 144, 96), -20);
        QCOMPARE(ScaledPixels(305, 24, 16), 458); // 457.5
        QCOMPARE(ScaledPixels(601, 15, 16), 563); // 563.4
        QCOMPARE(ScaledPixels(345, 15, 16), 323); // 323.4
        QCOMPARE(ScaledPixels(57, 17, 16), 61);   // 60.56
        QCOMPARE(ScaledPixels(0, 17, 16), 0);
    }

    // The port reports the locale's decimal point as Qt's data write it; the
    // portable layer's rule decides.
    void decimalPointOfLocale_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("point");
        QTest::newRow("Italian") << "it_IT.UTF-8" << QString(",");
        QTest::newRow("modifier") << "de_DE@euro" << QString(",");
        QTest::newRow("English") << "en_US.UTF-8" << QString(".");
        QTest::newRow("C") << "C" << QString(".");
        QTest::newRow("POSIX") << "POSIX" << QString(".");
        QTest::newRow("unset") << "" << QString("");
        QTest::newRow("unknown") << "zz_garbage" << QString(".");
        QTest::newRow("Arabic decimal separator") << "ar_EG" << QString(QChar(0x066B));
    }
    void decimalPointOfLocale() {
        QFETCH(QString, name);
        QFETCH(QString, point);
        QCOMPARE(QString::fromStdString(DecimalPointOf(name)), point);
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
        SetRegionalSettingsSource([] { return std::string("\u066B"); });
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
