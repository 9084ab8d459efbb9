// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef Q_OS_WIN
#include "core/linux/linuxprogramstarter.h"
#endif
#include "windowfixture.h"

#include <QClipboard>
#include <QtTest>

using namespace vardelin;

namespace {

// The moment the fakes are expected to report, in the form that opens a log line. Log entries are
// compared byte for byte, so this must agree with the time in printing(), where the same moment
// reads 05.06.2002 14:03:07.
const QByteArray Stamp = "Am 05.06.2002 um 14:03:07";
// One text for each of the twelve input boxes, in the order in which the focus visits them and not
// by box number: Text11 comes between Text5 and Text6. With these figures vehicle 1 wins, and the
// titles expected below rely on that.
const QStringList Dearer2 = test::WorkedExample + test::Dearer;

} // namespace

class TestFormCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void newCalculation();
    void newCalculationThenWeiterKeepsResults();
    void renameBeforeNewCalculation();
    void renameAfterNewCalculation();
    void enterChain_data();
    void enterChain();
    void keyboardAlone();
    void anyEditDisablesPrinting_data();
    void anyEditDisablesPrinting();
    void pasteKeepsFirstLine();
    void printing();
    void failedPrint();
    void calculatorButton();
    void logViewerOnPicture();
    void noCalculatorOnThisDesktop();
};

// Compares the window before and after the click. Boxes, title and print button are reset, while
// the result labels, the column heads and the loaded window itself keep what they had, which is
// why the total is read beforehand.
void TestFormCommands::newCalculation() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(Dearer2);
    f.evaluate();
    const QString total = f.w()->m_totalCostVehicle1->caption();
    QStringList cleared;
    // textChanged fires only when the text really differs, so the list gives the order in which
    // the boxes are cleared and would also show a box that changes twice.
    for (const int number : VardelinWindow::InputOrder) {
        connect(f.w()->text(number), &QLineEdit::textChanged, this,
                [&cleared, number] { cleared << QString::number(number); });
    }
    // This call itself records "9", since the box was full until now, and the list is emptied
    // again so that only the button's own changes remain. The expected order below is therefore
    // InputOrder without 9.
    f.w()->text(9)->setText(QString()); // already empty boxes raise no change
    cleared.clear();
    f.w()->m_newCalculationButton->click();
    QCOMPARE(cleared, QStringList({"1", "2", "3", "4", "5", "11", "6", "7", "8", "10", "12"}));
    for (const int number : VardelinWindow::InputOrder) {
        QCOMPARE(f.w()->text(number)->text(), QString());
    }
    QCOMPARE(f.w()->windowTitle(), QStringLiteral("Vardelin"));
    QVERIFY(f.program.programRuns());
    QVERIFY(!f.w()->m_printButton->isEnabled());
    QVERIFY(!f.vardelin().isShown());
    QVERIFY(f.vardelin().isLoaded());
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    QCOMPARE(f.w()->m_totalCostVehicle1->caption(), total);
    QCOMPARE(f.w()->m_headVehicle1->caption(), QStringLiteral("Kombi"));
    QVERIFY(f.w()->m_differenceUnderVehicle2->isShown());
    QVERIFY(f.programLog().endsWith(Stamp + " wurde eine neue Berechnung gestartet\r\n"));
    // One line comes from the evaluation and one from the new calculation. The start log keeps its
    // single line, because going back to the name window this way is not recorded as another
    // start.
    QCOMPARE(f.programLog().count('\n'), 2);
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()).count('\n'), 1);
}

// The comparison window is hidden by the button and shown again by nameVehicles(), not rebuilt.
// The old totals, their colour and the difference therefore stand beside the new names and the
// emptied boxes.
void TestFormCommands::newCalculationThenWeiterKeepsResults() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(Dearer2);
    f.evaluate();
    const QString total = f.w()->m_totalCostVehicle2->caption();
    const ColorRef colour = f.w()->m_totalCostVehicle2->foreColor();
    f.w()->m_newCalculationButton->click();
    f.nameVehicles(QStringLiteral("Neu 1"), QStringLiteral("Neu 2"));
    QVERIFY(f.vardelin().isShown());
    QCOMPARE(f.w()->m_headVehicle1->caption(), QStringLiteral("Neu 1"));
    QCOMPARE(f.w()->m_headVehicle2->caption(), QStringLiteral("Neu 2"));
    QCOMPARE(f.w()->m_totalCostVehicle2->caption(), total);
    QCOMPARE(f.w()->m_totalCostVehicle2->foreColor(), colour);
    QVERIFY(f.w()->m_differenceUnderVehicle2->isShown());
    QCOMPARE(f.w()->text(1)->text(), QString());
    QCOMPARE(f.fakes.version.plainCalls, 1); // shown again, not loaded again
}

// Renames while results are on show. The name window opens beside the comparison window with the
// current names filled in. Confirming it changes the heads and the stored state, but not the
// title, which takes up the names at an evaluation.
void TestFormCommands::renameBeforeNewCalculation() {
    test::ProgramFixture f;
    f.nameVehicles(QStringLiteral("Alt 1"), QStringLiteral("Alt 2"));
    f.fill(Dearer2);
    f.evaluate();
    const QString title = f.w()->windowTitle();
    QTest::mouseDClick(f.w()->m_headVehicle2, Qt::LeftButton);
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    QVERIFY(f.vardelin().isShown());
    QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox->text(), QStringLiteral("Alt 1"));
    QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle2NameBox->text(), QStringLiteral("Alt 2"));
    // Opening the name window by double-click adds a second start line here. After a new
    // calculation the same double-click adds none, which renameAfterNewCalculation() checks with a
    // count of 1.
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()),
             Stamp + " wurde das Programm gestartet!\r\n" + Stamp +
                 " wurde das Programm gestartet!\r\n");
    f.nameVehicles(QStringLiteral("Neu 1"), QStringLiteral("Neu 2"));
    QCOMPARE(f.w()->m_headVehicle1->caption(), QStringLiteral("Neu 1"));
    QCOMPARE(f.program.state().vehicle2Name, QStringLiteral("Neu 2"));
    QCOMPARE(f.w()->windowTitle(), title); // the old verdict stays until the next evaluation
    f.evaluate();
    QCOMPARE(f.w()->windowTitle(), QStringLiteral("Vardelin    Neu 1 ist rentabler !!!"));
}

void TestFormCommands::renameAfterNewCalculation() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.w()->m_newCalculationButton->click();
    f.nameVehicles(QStringLiteral("B"), QStringLiteral("C"));
    QTest::mouseDClick(f.w()->m_headVehicle1, Qt::LeftButton);
    QVERIFY(f.fahrzeugtypeingabe().isShown());
    QCOMPARE(f.fahrzeugtypeingabe().controls()->m_vehicle1NameBox->text(), QStringLiteral("B"));
    QCOMPARE(test::TestPlatform::read(f.fakes.startupLog()).count('\n'), 1);
}

// The order is written out instead of read from InputOrder, so the expectation does not follow a
// change made there. Each row pairs a box with the object name of its successor: index 4 leads
// from Text5 to Text11, index 5 from Text11 to Text6, and index 11, the last, from Text12 to
// Command1, the button "Auswerten".
void TestFormCommands::enterChain_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("to");
    const int order[] = {1, 2, 3, 4, 5, 11, 6, 7, 8, 9, 10, 12};
    for (std::size_t at = 0; at < 12; ++at) {
        const QString next =
            at + 1 < 12 ? QStringLiteral("Text%1").arg(order[at + 1]) : QStringLiteral("Command1");
        QTest::addRow("Text%d", order[at]) << order[at] << next;
    }
}

void TestFormCommands::enterChain() {
    QFETCH(int, from);
    QFETCH(QString, to);
    test::ProgramFixture f;
    f.nameVehicles();
    f.w()->text(from)->setFocus();
    QTest::keyClick(f.w()->text(from), Qt::Key_Return); // empty: moves all the same
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    QVERIFY(f.fakes.messages.shown.isEmpty());
    QCOMPARE(f.w()->text(from)->text(), QString());
}

// The whole window works from the keyboard: type, Enter, and Enter on "Auswerten".
void TestFormCommands::keyboardAlone() {
    test::ProgramFixture f;
    f.nameVehicles();
    // The keys go to whichever widget has the focus, not to a named box, so one wrong step would
    // shift every text after it. That the button has the focus at the end, and Text12 the last
    // text, 36, shows that the chain held.
    for (const QString& text : Dearer2) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), f.w()->m_evaluateButton);
    QCOMPARE(f.w()->text(12)->text(), QStringLiteral("36"));
    QTest::keyClick(f.w()->m_evaluateButton, Qt::Key_Return);
    QCOMPARE(f.w()->windowTitle(), QStringLiteral("Vardelin    Kombi ist rentabler !!!"));
    QVERIFY(f.w()->m_printButton->isEnabled());
}

void TestFormCommands::anyEditDisablesPrinting_data() {
    QTest::addColumn<int>("box");
    for (const int number : VardelinWindow::InputOrder) {
        QTest::addRow("Text%d", number) << number;
    }
}

void TestFormCommands::anyEditDisablesPrinting() {
    QFETCH(int, box);
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(Dearer2);
    f.evaluate();
    QVERIFY(f.w()->m_printButton->isEnabled());
    const QString before = f.w()->text(box)->text();
    f.w()->text(box)->setFocus();
    // Puts the cursor at the end with nothing selected. A selected text would be replaced by the
    // X, and Backspace would then leave an empty box instead of the old text.
    f.w()->text(box)->end(false);
    QTest::keyClick(f.w()->text(box), Qt::Key_X);
    QTest::keyClick(f.w()->text(box), Qt::Key_Backspace);
    QCOMPARE(f.w()->text(box)->text(), before);
    // The text is the same as before, yet printing stays disabled: the edit itself counts, not a
    // comparison with the evaluated text. A new evaluation enables the button again.
    QVERIFY(!f.w()->m_printButton->isEnabled());
    f.evaluate();
    QVERIFY(f.w()->m_printButton->isEnabled());
}

void TestFormCommands::pasteKeepsFirstLine() {
    test::ProgramFixture f;
    f.nameVehicles();
    // The clipboard holds both kinds of line break, CR LF and a lone LF. The text ends at the
    // first of them, so neither 2,5 nor rest may reach the box.
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5\r\n2,5\nrest"));
    f.w()->text(2)->setFocus();
    QTest::keyClick(f.w()->text(2), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.w()->text(2)->text(), QStringLiteral("1,5"));
}

void TestFormCommands::printing() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(Dearer2);
    f.evaluate();
    f.w()->m_printButton->click();
    QCOMPARE(f.fakes.printer.printed.size(), 1);
    const test::FakePrinter::Print& print = f.fakes.printer.printed.at(0);
    QCOMPARE(print.clientArea, f.w());
    QCOMPARE(print.title, QStringLiteral("Vardelin    Kombi ist rentabler !!!"));
    QCOMPARE(print.printedAt, QStringLiteral("05.06.2002 14:03:07"));
    QVERIFY(f.fakes.messages.shown.isEmpty());
    QVERIFY(f.programLog().endsWith(Stamp + " wurde das Formular ausgedruckt\r\n"));
    // logText() holds the entry without its time stamp but with the leading space, so that stamp
    // and text joined give the line in the log.
    QCOMPARE(f.vardelin().logText(), QStringLiteral(" wurde das Formular ausgedruckt"));
}

void TestFormCommands::failedPrint() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(Dearer2);
    f.evaluate();
    // Taken after the evaluation, which writes a line of its own, so that the comparison below
    // shows only what the failed print would add. The button stays enabled, and printing can be
    // tried again without another evaluation.
    const QByteArray before = f.programLog();
    f.fakes.printer.fail = true;
    f.w()->m_printButton->click();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text,
             QStringLiteral("Das Formular kann nicht gedruckt werden."));
    QCOMPARE(f.fakes.messages.shown.at(0).style, 0);
    QCOMPARE(f.fakes.messages.shown.at(0).title, QString());
    QCOMPARE(f.programLog(), before); // a failed print is not recorded as done
    QVERIFY(f.w()->m_printButton->isEnabled());
}

void TestFormCommands::calculatorButton() {
    test::ProgramFixture f;
    f.nameVehicles();
    QTest::mouseClick(f.w()->m_calculatorButton, Qt::LeftButton);
    QCOMPARE(f.fakes.starter.started.size(), 1);
    QCOMPARE(f.fakes.starter.started.at(0).commandLine, QStringLiteral("C:\\windows\\calc.exe"));
    QCOMPARE(f.fakes.starter.started.at(0).style, 0);
    QVERIFY(f.fakes.messages.shown.isEmpty());
    QCOMPARE(f.programLog(), Stamp + " wurde der Rechner gestartet\r\n");
    // From here on the fake refuses to start anything. The journal's last two entries are compared
    // as a list, so their order counts: first the message box, then the beep.
    f.fakes.starter.failWith = FileNotFound;
    f.w()->m_calculatorButton->click();
    QCOMPARE(f.fakes.journal.entries.mid(f.fakes.journal.entries.size() - 2),
             QStringList({QStringLiteral("box: Calc.exe nicht gefunden\r\nRechner kann nicht "
                                         "gestartet werden !"),
                          QStringLiteral("beep")}));
    QVERIFY(f.programLog().endsWith(
        Stamp + " Calc.exe nicht gefunden. Rechner konnte nicht gestartet werden !\r\n"));
}

void TestFormCommands::logViewerOnPicture() {
    test::ProgramFixture f;
    f.nameVehicles();
    QTest::mouseDClick(f.w()->m_logPicture, Qt::LeftButton);
    QVERIFY(f.fakes.starter.started.isEmpty()); // no log yet
    f.w()->m_calculatorButton->click();         // now there is one
    QTest::mouseDClick(f.w()->m_logPicture, Qt::LeftButton);
    // Entry 0 is the calculator and entry 1 the viewer, because the click that creates the log
    // also starts a program. The viewer is started with style 3, the calculator with 0.
    QCOMPARE(f.fakes.starter.started.size(), 2);
    QCOMPARE(f.fakes.starter.started.at(1).commandLine,
             QStringLiteral("C:\\windows\\Notepad.exe  ") + f.fakes.programDir() +
                 QStringLiteral("\\Leasing.log"));
    QCOMPARE(f.fakes.starter.started.at(1).style, 3);
    QCOMPARE(f.fakes.events.count, 1);
    QCOMPARE(f.programLog().count('\n'), 1); // the viewer writes no entry
}

// The real program start with an empty PATH: no calculator is installed, so the button says so.
void TestFormCommands::noCalculatorOnThisDesktop() {
#ifdef Q_OS_WIN
    QSKIP("the Linux program start; Windows' own is tested by test_windowsservices");
#else
    test::TestPlatform fakes;
    // The program start is the real one, while messages, journal and log still come from the
    // fakes. The program is therefore put together by hand instead of through ProgramFixture,
    // whose tests here run with fakes.starter.
    LinuxProgramStarter starter{PathMapping(fakes.driveC())};
    Platform platform = fakes.with(starter);
    Program program(platform);
    program.start();
    test::nameVehicles(program.fahrzeugtypeingabe());
    // PATH belongs to the whole process. It is put back right after the click and before the
    // comparisons, because a failing QCOMPARE leaves the function at once and would keep PATH
    // empty for whatever runs next.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "");
    program.vardelin().controls()->m_calculatorButton->click();
    qputenv("PATH", path);
    QCOMPARE(fakes.journal.entries,
             QStringList({QStringLiteral("box: Calc.exe nicht gefunden\r\nRechner kann nicht "
                                         "gestartet werden !"),
                          QStringLiteral("beep")}));
    QCOMPARE(fakes.messages.shown.at(0).style, 16);
    QCOMPARE(fakes.messages.shown.at(0).title, QStringLiteral("Startfehler  ZX"));
    QCOMPARE(test::TestPlatform::read(fakes.programLog()),
             Stamp + " Calc.exe nicht gefunden. Rechner konnte nicht gestartet werden !\r\n");
#endif
}

// The test class is declared in this .cpp, so the output of moc has to be included here, after the
// class.
QTEST_MAIN(TestFormCommands)
#include "test_formcommands.moc"
