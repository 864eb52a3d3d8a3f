// Focus, keyboard, "Calcola" through the real widgets, and the error dialog.
#include "ErrorMessages.h"
#include "WindowTestSupport.h"

#include <QAccessible>

using namespace trovaradici;

class BehaviourTest : public testing::Form1Test {
    Q_OBJECT

    QList<QtEdit *> Edits() const {
        return {Widget(form->Edit1),  Widget(form->Edit2),  Widget(form->Edit3),
                Widget(form->Edit4),  Widget(form->Edit5),  Widget(form->Edit6),
                Widget(form->Edit7),  Widget(form->Edit8),  Widget(form->Edit9),
                Widget(form->Edit10), Widget(form->Edit11), Widget(form->Edit12),
                Widget(form->Edit13)};
    }

    // The window that was active before the dialog is active again.
    void ExpectFormActiveAgain() { QTRY_COMPARE(QApplication::activeWindow(), Window()); }

    // Counts the times a widget is shown.
    class ShowCounter : public QObject {
    public:
        int Shown = 0;

    protected:
        bool eventFilter(QObject *, QEvent *event) override {
            Shown += event->type() == QEvent::Show;
            return false;
        }
    };

private slots:
    void init() { OpenForm(); }
    void cleanup() { form.reset(); }

    void startsOnEdit1WithEveryBoxEmpty() {
        QCOMPARE(QApplication::focusWidget(), Widget(form->Edit1));
        for (QtEdit *edit : Edits())
            QVERIFY(edit->text().isEmpty());
    }

    void tabOrderWrapsBothWays() {
        const QList<QWidget *> order = {
            Widget(form->Edit1),   Widget(form->Edit2),  Widget(form->Button1),
            Widget(form->Button2), Widget(form->Edit3),  Widget(form->Edit4),
            Widget(form->Edit5),   Widget(form->Edit6),  Widget(form->Edit7),
            Widget(form->Edit8),   Widget(form->Edit9),  Widget(form->Edit10),
            Widget(form->Edit11),  Widget(form->Edit12), Widget(form->Edit13)};
        for (int step = 1; step <= order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), Widget(form->Edit13));
    }

    // Tab selects the whole text of the box it enters; a click selects nothing.
    void tabSelectsAllClickDoesNot() {
        Widget(form->Edit2)->setText("12,5");
        Widget(form->Edit5)->setText("45");
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Tab);
        QCOMPARE(Widget(form->Edit2)->selectedText(), QString("12,5"));
        // Leaving the box hides its selection.
        QTest::keyClick(Widget(form->Edit2), Qt::Key_Tab);
        QVERIFY(!Widget(form->Edit2)->hasSelectedText());
        QTest::mouseClick(Widget(form->Edit5), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), Widget(form->Edit5));
        QVERIFY(!Widget(form->Edit5)->hasSelectedText());
    }

    void enterAndSpaceClickTheFocusedButtonOnly() {
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Return);
        QTest::keyClick(Widget(form->Edit1), Qt::Key_Escape);
        QVERIFY(Widget(form->Edit2)->text().isEmpty());
        QVERIFY(Window()->isVisible());
        QVERIFY(!Widget(form->Button1)->isDefault() && !Widget(form->Button2)->isDefault());

        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            Widget(form->Edit2)->clear();
            Widget(form->Button2)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Widget(form->Button2), key);
            QCOMPARE(Widget(form->Edit2)->text(), QString("-0.567143290409784"));
        }
    }

    // Space's click is its press, the portable layer's: the button, which never
    // saw the press, does not click again on the release.
    void spaceClicksOnceOnItsPress() {
        Widget(form->Button2)->setFocus(Qt::TabFocusReason);
        QTest::keyPress(Widget(form->Button2), Qt::Key_Space);
        QCOMPARE(Widget(form->Edit2)->text(), QString("-0.567143290409784"));
        Widget(form->Edit2)->clear();
        QTest::keyRelease(Widget(form->Button2), Qt::Key_Space);
        QVERIFY(Widget(form->Edit2)->text().isEmpty());
    }

    // All boxes empty: the defaults go into the boxes, then the zero of exp(x) + x.
    void calcolaClickRunsTheCommand() {
        QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
        QCOMPARE(Widget(form->Edit4)->text(), QString("1"));
        QCOMPARE(Widget(form->Edit11)->text(), QString("1"));
        QCOMPARE(Widget(form->Edit12)->text(), QString("1"));
        QCOMPARE(Widget(form->Edit13)->text(), QString("0"));
        QCOMPARE(Widget(form->Edit1)->text(), QString("0"));
        QCOMPARE(Widget(form->Edit2)->text(), QString("-0.567143290409784"));
        QCOMPARE(Widget(form->Edit3)->text(), QString("6"));
        QCOMPARE(form->Choice, 1);
        // The click gave the button the focus, so Enter repeats the calculation.
        QCOMPARE(QApplication::focusWidget(), Widget(form->Button2));
        Widget(form->Edit2)->clear();
        QTest::keyClick(Widget(form->Button2), Qt::Key_Return);
        QCOMPARE(Widget(form->Edit2)->text(), QString("-0.567143290409784"));
    }

    // Each click that writes results tells screen readers the two boxes by
    // their labels, as they show them, through a notification shown anew
    // once; the focus stays, nothing is drawn, and an error tells nothing.
    void resultsAnnouncedToScreenReaders() {
        QtAnnouncement *announcement = Window()->Announcement();
        QVERIFY(announcement);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(announcement);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QVERIFY(announcement->isHidden());

        // Boxes Edit4 (the choice), Edit9 (c(1)), Edit8 (c(2)), Edit10 (c(0)), Edit1 (x0).
        struct Case {
            QString choice, c1, c2, c0, x0, spoken;
        };
        const QList<Case> cases = {
            {"", "", "", "", "", "x= -0.567143290409784 N° Iterazioni= 6"},
            // F2 = x from 5.
            {"2", "1", "", "", "5", "x= 0 N° Iterazioni= 3"},
            // F2 = x² + 1 from 0.5, which has no real zero.
            {"2", "", "1", "1", "0.5", "x= Zero non trovato N° Iterazioni= 1025"},
            // The same result again is said again.
            {"2", "", "1", "1", "0.5", "x= Zero non trovato N° Iterazioni= 1025"},
        };
        ShowCounter counter;
        announcement->installEventFilter(&counter);
        for (const Case &c : cases) {
            for (QtEdit *edit : Edits())
                edit->clear();
            counter.Shown = 0;
            Widget(form->Edit4)->setText(c.choice);
            Widget(form->Edit9)->setText(c.c1);
            Widget(form->Edit8)->setText(c.c2);
            Widget(form->Edit10)->setText(c.c0);
            Widget(form->Edit1)->setText(c.x0);
            QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
            QCOMPARE(accessible->text(QAccessible::Name), c.spoken);
            QCOMPARE(QApplication::focusWidget(), Widget(form->Button2));
            QCOMPARE(counter.Shown, 1);
            QVERIFY(announcement->isVisible());
            QCOMPARE(announcement->size(), QSize(0, 0));
        }

        counter.Shown = 0;
        Widget(form->Edit1)->setText("abc");
        testing::ErrorDialogProbe probe;
        QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
        QVERIFY(probe.Dialog());
        QCOMPARE(counter.Shown, 0);
        QCOMPARE(accessible->text(QAccessible::Name), cases.back().spoken);
    }

    void errorDialog_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("x0");
        QTest::addColumn<QString>("message");
        QTest::newRow("markup is shown as typed")
            << ""
            << "<b>x</b>" << QString::fromStdString(NotAReal("<b>x</b>") + ".");
        QTest::newRow("abc") << ""
                             << "abc" << QString::fromStdString(NotAReal("abc") + ".");
        QTest::newRow("choice with a trailing blank")
            << "1 "
            << "" << QString::fromStdString(NotAnInteger("1 ") + ".");
        QTest::newRow("arithmetic fault") << "2"
                                          << "" << QString(InvalidOperationMessage) + ".";
    }
    // A text of 30,000 characters without a blank: the whole message on the
    // screen, wrapped at any character inside the dialog, and still exact.
    void longMessageStaysOnTheScreen() {
        const QString text(30000, u'7');
        const QString message = QString::fromStdString(NotAReal(text.toStdString()) + ".");
        Widget(form->Edit1)->setText(text);
        testing::ErrorDialogProbe probe;
        QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
        QVERIFY(probe.Dialog());
        const auto &seen = *probe.Dialog();
        QCOMPARE(seen.Text, message);
        QCOMPARE(seen.ViewText, message);
        QVERIFY(!seen.LabelShown);
        QVERIFY(seen.ViewWrapsInside);
        QVERIFY2(seen.Available.contains(seen.Frame), qPrintable(QString("dialog %1,%2 %3x%4")
                                                                     .arg(seen.Frame.x())
                                                                     .arg(seen.Frame.y())
                                                                     .arg(seen.Frame.width())
                                                                     .arg(seen.Frame.height())));
        ExpectFormActiveAgain();
    }

    // The dialog under the application title, and afterwards the window active
    // again, the results untouched, and "Calcola" working normally.
    void errorDialog() {
        QFETCH(QString, choice);
        QFETCH(QString, x0);
        QFETCH(QString, message);
        Widget(form->Edit4)->setText(choice);
        Widget(form->Edit1)->setText(x0);
        Widget(form->Edit2)->setText("before");
        Widget(form->Edit3)->setText("7");
        {
            testing::ErrorDialogProbe probe;
            QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
            QVERIFY(probe.Dialog());
            const auto &seen = *probe.Dialog();
            QCOMPARE(seen.Text, message);
            QCOMPARE(seen.Caption, QCoreApplication::applicationName());
            QCOMPARE(seen.Caption, QString("Behaviourtest"));
            QCOMPARE(seen.Icon, QMessageBox::Critical);
            QCOMPARE(seen.Format, Qt::PlainText);
            QCOMPARE(seen.Modality, Qt::ApplicationModal);
            QCOMPARE(seen.Buttons, 1);
            QVERIFY(seen.HasOk);
            QVERIFY(seen.LabelShown);
            QVERIFY(seen.ViewText.isNull());
        }
        ExpectFormActiveAgain();
        QCOMPARE(Widget(form->Edit2)->text(), QString("before"));
        QCOMPARE(Widget(form->Edit3)->text(), QString("7"));

        for (QtEdit *edit : Edits())
            edit->clear();
        QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
        QCOMPARE(Widget(form->Edit2)->text(), QString("-0.567143290409784"));
    }

    // A locale change announced to the application makes it read the
    // separator again.
    void separatorReadAgainOnLocaleChange() {
        const QByteArray saved = qgetenv("LC_ALL");
        qputenv("LC_ALL", "it_IT.UTF-8");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(CurrentDecimalSeparator(), U',');
        Widget(form->Edit1)->setText("0,5");
        QTest::mouseClick(Widget(form->Button2), Qt::LeftButton);
        QCOMPARE(Widget(form->Edit2)->text(), QString("-0,567143290409784"));

        qputenv("LC_ALL", saved);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(CurrentDecimalSeparator(), ReadBackSeparator());
    }

private:
    static DecimalSeparator ReadBackSeparator() {
        ReadRegionalSettings();
        return CurrentDecimalSeparator();
    }
};

QTEST_MAIN(BehaviourTest)
#include "BehaviourTest.moc"
