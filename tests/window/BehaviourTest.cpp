// Focus, keyboard, "Calcola" through the real widgets, and the error dialog.
#include "WindowTestSupport.h"

using namespace trovaradici;

// Qt Test fixture on the real widgets. Qt Test calls init before each private slot and cleanup
// after it, so each test gets a newly opened form with no focus, text or selection left over from
// another.
class BehaviourTest : public testing::Form1Test {
    Q_OBJECT

    QList<TEdit *> Edits() const {
        // All thirteen edit boxes, Edit1 to Edit13. The tests use this list to check that every
        // box starts empty, and to clear every box so that the next "Calcola" falls back on the
        // defaults.
        return {form->Edit1,  form->Edit2,  form->Edit3, form->Edit4, form->Edit5,
                form->Edit6,  form->Edit7,  form->Edit8, form->Edit9, form->Edit10,
                form->Edit11, form->Edit12, form->Edit13};
    }

    // The window that was active before the dialog is active again.
    void ExpectFormActiveAgain() { QTRY_COMPARE(QApplication::activeWindow(), form.get()); }

private slots:
    // OpenForm comes from the base fixture and fills form before each slot runs.
    void init() { OpenForm(); }
    // Destroying the window after each slot means the next init opens a fresh one, with focus back
    // on Edit1.
    void cleanup() { form.reset(); }

    // Checks the state right after opening: focus on Edit1 and no text in any box.
    void startsOnEdit1WithEveryBoxEmpty() {
        QCOMPARE(QApplication::focusWidget(), form->Edit1);
        for (TEdit *edit : Edits())
            QVERIFY(edit->text().isEmpty());
    }

    void tabOrderWrapsBothWays() {
        // The expected Tab cycle. Both buttons come between Edit2 and Edit3, not at the end.
        const QList<QWidget *> order = {form->Edit1,  form->Edit2,  form->Button1, form->Button2,
                                        form->Edit3,  form->Edit4,  form->Edit5,   form->Edit6,
                                        form->Edit7,  form->Edit8,  form->Edit9,   form->Edit10,
                                        form->Edit11, form->Edit12, form->Edit13};
        // After step presses, focus must be on order[step % size]. With 15 widgets, the 15th press
        // gives index 15 % 15 = 0, so Tab from Edit13 must wrap back to Edit1.
        for (int step = 1; step <= order.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[step % order.size()]);
        }
        // Focus is on Edit1 again here, so a single Backtab must wrap backwards to Edit13, the
        // last widget in the cycle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->Edit13);
    }

    // Tab selects the whole text of the box it enters; a click selects nothing.
    void tabSelectsAllClickDoesNot() {
        // The comma is only text here. Nothing is calculated; only the selection is checked.
        form->Edit2->setText("12,5");
        form->Edit5->setText("45");
        QTest::keyClick(form->Edit1, Qt::Key_Tab);
        QCOMPARE(form->Edit2->selectedText(), QString("12,5"));
        // Leaving the box hides its selection.
        QTest::keyClick(form->Edit2, Qt::Key_Tab);
        QVERIFY(!form->Edit2->hasSelectedText());
        // The point (5,5) lies inside Edit5. The click must give it focus while leaving its text
        // unselected, unlike entering by Tab.
        QTest::mouseClick(form->Edit5, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), form->Edit5);
        QVERIFY(!form->Edit5->hasSelectedText());
    }

    void enterAndSpaceClickTheFocusedButtonOnly() {
        // Neither Return nor Escape in an edit box may run the calculation or close the window,
        // which Edit2 staying empty and the form staying visible confirm. No button is the
        // default, so Return has nothing to press.
        QTest::keyClick(form->Edit1, Qt::Key_Return);
        QTest::keyClick(form->Edit1, Qt::Key_Escape);
        QVERIFY(form->Edit2->text().isEmpty());
        QVERIFY(form->isVisible());
        QVERIFY(!form->Button1->isDefault() && !form->Button2->isDefault());

        // Each of the three keys must press the focused Button2. Edit2 is cleared first, so each
        // key has to write the result again by itself.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            form->Edit2->clear();
            form->Button2->setFocus(Qt::TabFocusReason);
            QTest::keyClick(form->Button2, key);
            QCOMPARE(form->Edit2->text(), QString("-0.567143290409784"));
        }
    }

    // All boxes empty: the defaults go into the boxes, then the zero of exp(x) + x.
    void calcolaClickRunsTheCommand() {
        // With every box empty, the click writes the defaults into Edit4, Edit11, Edit12, Edit13
        // and Edit1, then writes the zero and its iteration count, 6, into Edit2 and Edit3.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Edit4->text(), QString("1"));
        QCOMPARE(form->Edit11->text(), QString("1"));
        QCOMPARE(form->Edit12->text(), QString("1"));
        QCOMPARE(form->Edit13->text(), QString("0"));
        QCOMPARE(form->Edit1->text(), QString("0"));
        QCOMPARE(form->Edit2->text(), QString("-0.567143290409784"));
        QCOMPARE(form->Edit3->text(), QString("6"));
        QCOMPARE(form->Choice, 1);
        // The click gave the button the focus, so Enter repeats the calculation.
        QCOMPARE(QApplication::focusWidget(), form->Button2);
        form->Edit2->clear();
        QTest::keyClick(form->Button2, Qt::Key_Return);
        QCOMPARE(form->Edit2->text(), QString("-0.567143290409784"));
    }

    // The choice column goes into Edit4 and the x0 column into Edit1; an empty string keeps that
    // box empty. The messages must match exactly, quotes and trailing blank included.
    void errorDialog_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("x0");
        QTest::addColumn<QString>("message");
        QTest::newRow("markup is shown as typed")
            << ""
            << "<b>x</b>"
            << "'<b>x</b>' is not a valid floating point value.";
        QTest::newRow("abc") << ""
                             << "abc"
                             << "'abc' is not a valid floating point value.";
        // The blank after 1 is enough to make the integer read fail.
        QTest::newRow("choice with a trailing blank") << "1 "
                                                      << ""
                                                      << "'1 ' is not a valid integer value.";
        QTest::newRow("arithmetic fault") << "2"
                                          << ""
                                          << "Invalid floating point operation.";
    }
    // A text of 30,000 characters without a blank: the whole message on the
    // screen, wrapped at any character inside the dialog, and still exact.
    void longMessageStaysOnTheScreen() {
        // 30,000 copies of '7' with no blank anywhere, so the dialog cannot break the line at a
        // space.
        const QString text(30000, u'7');
        const QString message = "'" + text + "' is not a valid floating point value.";
        form->Edit1->setText(text);
        // The probe exists before the click, so it is in place when the error dialog opens.
        testing::ErrorDialogProbe probe;
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(probe.Dialog());
        const auto &seen = *probe.Dialog();
        QCOMPARE(seen.Text, message);
        QCOMPARE(seen.ViewText, message);
        // A message this long goes into the scrolling view, not the label: ViewText carries it and
        // LabelShown is false. The short messages in errorDialog show the reverse.
        QVERIFY(!seen.LabelShown);
        QVERIFY(seen.ViewWrapsInside);
        // The frame must fit inside the available screen area. On failure, QVERIFY2 prints the
        // frame as x,y and width x height.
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
        form->Edit4->setText(choice);
        form->Edit1->setText(x0);
        // A failed click must leave these two results exactly as set here.
        form->Edit2->setText("before");
        form->Edit3->setText("7");
        {
            // The probe lives only inside this block, so it is gone before the test checks that
            // the form is active again.
            testing::ErrorDialogProbe probe;
            QTest::mouseClick(form->Button2, Qt::LeftButton);
            QVERIFY(probe.Dialog());
            const auto &seen = *probe.Dialog();
            QCOMPARE(seen.Text, message);
            QCOMPARE(seen.Caption, QCoreApplication::applicationName());
            // This fixed spelling checks how the title is formed from the executable's name, not
            // just that the caption matches applicationName.
            QCOMPARE(seen.Caption, QString("Behaviourtest"));
            QCOMPARE(seen.Icon, QMessageBox::Critical);
            // PlainText is why the "<b>x</b>" row is shown with its tags as typed, not rendered as
            // bold.
            QCOMPARE(seen.Format, Qt::PlainText);
            QCOMPARE(seen.Modality, Qt::ApplicationModal);
            QCOMPARE(seen.Buttons, 1);
            QVERIFY(seen.HasOk);
            QVERIFY(seen.LabelShown);
            QVERIFY(seen.ViewText.isNull());
        }
        ExpectFormActiveAgain();
        QCOMPARE(form->Edit2->text(), QString("before"));
        QCOMPARE(form->Edit3->text(), QString("7"));

        // With every box cleared, the click after the error must give the default result, showing
        // "Calcola" works again.
        for (TEdit *edit : Edits())
            edit->clear();
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(form->Edit2->text(), QString("-0.567143290409784"));
    }

    // A locale change announced to the application makes it read the
    // separator again.
    void separatorReadAgainOnLocaleChange() {
        // The previous LC_ALL is kept so that it can be restored once the test ends.
        const QByteArray saved = qgetenv("LC_ALL");
        // it_IT uses ',' as its decimal separator.
        qputenv("LC_ALL", "it_IT.UTF-8");
        QEvent change(QEvent::LocaleChange);
        // Changing the environment alone is not enough. Sending the LocaleChange event to qApp is
        // what makes the application read the separator again.
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(CurrentDecimalSeparator(), U',');
        form->Edit1->setText("0,5");
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // The result is written with the separator just read: ',' in place of '.'.
        QCOMPARE(form->Edit2->text(), QString("-0,567143290409784"));

        qputenv("LC_ALL", saved);
        QCoreApplication::sendEvent(qApp, &change);
        // After restoring, the separator must match what a direct read of the settings gives now,
        // whatever the machine's locale is.
        QCOMPARE(CurrentDecimalSeparator(), ReadBackSeparator());
    }

private:
    // Reads the regional settings directly, without any event, to give the expected separator for
    // this machine.
    static DecimalSeparator ReadBackSeparator() {
        ReadRegionalSettings();
        return CurrentDecimalSeparator();
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot. The .moc include is needed
// because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(BehaviourTest)
#include "BehaviourTest.moc"
