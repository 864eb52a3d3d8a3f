// A long day of use: the real window, on Qt's offscreen platform, clicked
// CLICKS times through a mix of solved cases, "Zero non trovato", every kind of
// error with its dialog dismissed, and both decimal separators (switched as a
// desktop bridge would, by a locale-change event). Prints the peak resident set
// after 1,000 clicks and at the end, and their difference, and the resident set then.
//   day_of_use [CLICKS]   (default 100000; QT_QPA_PLATFORM=offscreen)
#include "Application.h"
#include "FloatingPointUnit.h"
#include "Form1.h"
#include "QtPort.h"
#include "RegionalSettings.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace trovaradici;

namespace {

struct Click {
    const char *what;
    bool comma;                         // the separator in force
    std::array<const char *, 13> boxes; // Edit1 .. Edit13 before the click
    const char *result;                 // Edit2 afterwards, or nullptr: the error dialog
};

// clang-format off
//  Edit1       Edit2 Edit3 Edit4 Edit5 Edit6 Edit7 Edit8 Edit9 Edit10 Edit11 Edit12 Edit13
const Click Clicks[] = {
    {"defaults", false,
     {"",        "",   "",   "",   "",   "",   "",   "",   "",   "",    "",    "",    ""}, "-0.567143290409784"},
    {"x^2 - 2 from 1", false,
     {"1",       "",   "",   "2",  "",   "",   "",   "1",  "",   "-2",  "",    "",    ""}, "1.4142135623731"},
    {"x^2 + 1 from 0.5: not found", false,
     {"0.5",     "",   "",   "2",  "",   "",   "",   "1",  "",   "1",   "",    "",    ""}, "Zero non trovato"},
    {"exp(x) + x from 11356.17: not found", false,
     {"11356.17", "",  "",   "1",  "",   "",   "",   "",   "",   "",    "1",   "1",   "0"}, "Zero non trovato"},
    {"invalid integer", false,
     {"",        "",   "",   "1 ", "",   "",   "",   "",   "",   "",    "",    "",    ""}, nullptr},
    {"invalid real", false,
     {"abc",     "",   "",   "",   "",   "",   "",   "",   "",   "",    "",    "",    ""}, nullptr},
    {"invalid operation", false,
     {"",        "",   "",   "2",  "",   "",   "",   "",   "",   "",    "",    "",    ""}, nullptr},
    {"division by zero", false,
     {"",        "",   "",   "2",  "",   "",   "",   "1",  "",   "-1",  "",    "",    ""}, nullptr},
    {"overflow", false,
     {"11356.18", "",  "",   "1",  "",   "",   "",   "",   "",   "",    "",    "",    ""}, nullptr},
    {"comma separator", true,
     {"-0,5",    "",   "",   "",   "",   "",   "",   "",   "",   "",    " 1,0 ", "",   ""}, "-0,567143290409784"},
    {"a point under the comma", true,
     {"1.5",     "",   "",   "",   "",   "",   "",   "",   "",   "",    "",    "",    ""}, nullptr},
};
// clang-format on

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void UseSeparator(bool comma) {
    static bool current = false;
    if (comma == current)
        return;
    current = comma;
    setenv("LC_ALL", comma ? "it_IT.UTF-8" : "C", 1);
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
}

// The resident set now, which also shows growth below an earlier peak.
long ResidentKiB() {
    std::FILE *status = std::fopen("/proc/self/status", "r");
    long kib = 0;
    char line[256];
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kib) == 1)
            break;
    if (status)
        std::fclose(status);
    return kib;
}

[[noreturn]] void Fail(long click, const Click &c, const std::string &what) {
    std::fprintf(stderr, "click %ld (%s): %s\n", click, c.what, what.c_str());
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[]) {
    const long clicks = argc > 1 ? std::atol(argv[1]) : 100000;
    setenv("LC_ALL", "C", 1);
    SetStartupFloatingPointState();
    ReadRegionalSettings();
    TApplication application(argc, argv);
    application.Initialize();
    TForm1 form;
    ShowMainWindow(form);
    QtForm &window = FormPortOf(form).Window();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        std::fprintf(stderr, "the window did not become active\n");
    auto widget = [](const TEdit *edit) { return static_cast<QtEdit *>(HolderOf(*edit).Widget()); };
    const std::array<QtEdit *, 13> edits = {
        widget(form.Edit1), widget(form.Edit2),  widget(form.Edit3),  widget(form.Edit4),
        widget(form.Edit5), widget(form.Edit6),  widget(form.Edit7),  widget(form.Edit8),
        widget(form.Edit9), widget(form.Edit10), widget(form.Edit11), widget(form.Edit12),
        widget(form.Edit13)};

    // Dismisses the error dialog from inside its own event loop.
    bool dialogSeen = false;
    QTimer dismiss;
    dismiss.setInterval(0);
    QObject::connect(&dismiss, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            dialogSeen = true;
            dismiss.stop();
            box->button(QMessageBox::Ok)->click();
        }
    });

    long afterThousand = 0, residentAfterThousand = 0;
    for (long i = 0; i < clicks; ++i) {
        const Click &c = Clicks[static_cast<std::size_t>(i) % std::size(Clicks)];
        UseSeparator(c.comma);
        for (std::size_t b = 0; b < edits.size(); ++b)
            edits[b]->setText(QString::fromUtf8(c.boxes[b]));
        dialogSeen = false;
        if (!c.result)
            dismiss.start();
        QTest::mouseClick(HolderOf(*form.Button2).Widget(), Qt::LeftButton);
        if (c.result && edits[1]->text() != QString::fromUtf8(c.result))
            Fail(i, c, "result " + edits[1]->text().toStdString());
        if (!c.result && !dialogSeen)
            Fail(i, c, "no error dialog");
        if (i + 1 == 1000) {
            afterThousand = PeakResidentKiB();
            residentAfterThousand = ResidentKiB();
        }
    }
    const long atEnd = PeakResidentKiB();
    std::printf("clicks: %ld\n", clicks);
    std::printf("peak RSS after 1,000 clicks: %ld KiB\n", afterThousand);
    std::printf("peak RSS after %ld clicks: %ld KiB\n", clicks, atEnd);
    std::printf("growth: %ld KiB (target < 1024)\n", atEnd - afterThousand);
    std::printf("resident now: %ld KiB after 1,000 clicks, %ld KiB at the end\n",
                residentAfterThousand, ResidentKiB());
    return 0;
}
