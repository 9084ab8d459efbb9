// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfixture.h"

#include <QtTest>

using namespace vardelin;

namespace {

// Drives the comparison window through whole evaluations and checks what they leave behind:
// captions, colours, verdict labels, title, message box, focus and log line. Each test builds its
// own fixture, names the vehicles, fills the twelve fields and evaluates, in that order. Many
// evaluate twice, because the rules concern what a rejected, failed or equal second run keeps from
// the first. The data rows give six texts per vehicle, vehicle 1's first, and the fakes supply a
// fixed clock, record the message boxes and can raise errors.
const QString AllFields = QString::fromUtf8("Alle Felder müssen ausgefüllt werden !!");
const QString Faulty =
    QString::fromUtf8("Es ist ein Fehler aufgetreten. Überprüfen Sie bitte ihre Eingaben !!");
// A ColorRef has red in its lowest byte and blue in its highest, the reverse of the usual RRGGBB
// notation: 0x0000FF is red and 0xFF0000 blue.
constexpr ColorRef Red = 0x0000FF;
constexpr ColorRef Green = 0x00C000;
constexpr ColorRef Blue = 0xFF0000;

// Puts valid texts for vehicle 1 in front, so that the six given ones land in vehicle 2's fields
// and any failure comes from there.
QStringList vehicle2(const QStringList& texts) {
    return test::WorkedExample + texts;
}

} // namespace

class TestEvaluate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::installModalWatchdog(); }
    void rejections_data();
    void rejections();
    void failures_data();
    void failures();
    void verdicts_data();
    void verdicts();
    void equalTotalsKeepOldDifferenceTexts();
    void namesAsTheyAre();
    void logLineBytes();
    void secondEvaluationSameResult();
    void blanksOnlyFieldFailsConversion();
    void badFileNumberEndsSilently();
};

void TestEvaluate::rejections_data() {
    QTest::addColumn<QList<int>>("emptyFields"); // positions in the focus chain
    // One row for each of the twelve fields: 0 to 5 belong to vehicle 1, 6 to 11 to vehicle 2.
    for (int at = 0; at < 12; ++at) {
        QTest::addRow("field %d empty", at) << QList<int>{at};
    }
    QTest::newRow("several empty") << QList<int>{0, 5, 11};
    QTest::newRow("all empty") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

// An empty field stops the evaluation before it calculates: the figures of the last result stay,
// its verdict is hidden, nothing is logged and the focus goes to text(1), whichever field was
// empty.
void TestEvaluate::rejections() {
    QFETCH(QList<int>, emptyFields);
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate(); // a first result that the rejection must leave alone
    QStringList texts = test::WorkedExample + test::WorkedExample;
    for (const int at : emptyFields) {
        texts[at].clear();
    }
    f.fill(texts);
    const QByteArray logBefore = f.programLog();
    // Puts the focus somewhere other than text(1), so that the move after the box can be seen.
    f.w()->text(7)->setFocus();
    // Runs while the box is open, which is the one moment when the order of hiding the verdict,
    // showing the box and moving the focus can be observed.
    f.fakes.messages.whileOpen = [&](const test::Message&) {
        QCOMPARE(QApplication::focusWidget(), f.w()->text(7)); // focus moves after the box
        QCOMPARE(f.shownVerdictLabels(), 0); // the window behind the box shows no verdict
    };
    // Taken after the first result, with its verdict still showing; withVerdictHidden() turns it
    // into what is expected after the rejection.
    const QStringList before = f.resultArea();
    f.evaluate();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text, AllFields);
    QCOMPARE(f.fakes.messages.shown.at(0).style, 0);
    QCOMPARE(f.fakes.messages.shown.at(0).title, QString());
    QCOMPARE(QApplication::focusWidget(), f.w()->text(1));
    QVERIFY(!f.w()->m_differenceUnderVehicle1->isShown());
    QVERIFY(!f.w()->m_differenceUnderVehicle2->isShown());
    QVERIFY(!f.w()->m_sameCost->isShown());
    QCOMPARE(f.resultArea(), test::ProgramFixture::withVerdictHidden(before));
    QCOMPARE(f.programLog(), logBefore);
}

void TestEvaluate::failures_data() {
    QTest::addColumn<QStringList>("texts");
    const QStringList ok = test::WorkedExample;
    QTest::newRow("letter in vehicle 2's fuel price")
        << vehicle2({"30000", "1,5", "45000", "7", "1,2a", "36"});
    // The litres per month are 3150 / 0 here, a division of a positive number by zero.
    QTest::newRow("months 0 for vehicle 1")
        << QStringList{"30000", "1,5", "45000", "7", "1,2", "0"} + ok;
    // Without a distance the litres are 0 as well, so this is 0 / 0, which floating-point
    // arithmetic treats differently from 3150 / 0. Both must end in the same message.
    QTest::newRow("months 0 and distance 0")
        << QStringList{"30000", "1,5", "0", "7", "1,2", "0"} + ok;
    QTest::newRow("months 0 for vehicle 2") << vehicle2({"30000", "1,5", "45000", "7", "1,2", "0"});
    // 1e308 at 1000 per cent is 1e309, above the largest double of about 1,8e308.
    QTest::newRow("overflowing product")
        << QStringList{"1e308", "1000", "45000", "7", "1,2", "36"} + ok;
    // At 100 per cent for one month the totals are 1,7e308 and -1,7e308, which a double can hold;
    // their difference of 3,4e308 it cannot.
    QTest::newRow("difference beyond the double range")
        << QStringList{"1,7e308", "100", "0", "0", "0", "1"} +
               QStringList{"-1,7e308", "100", "0", "0", "0", "1"};
    // Must be refused, not read as 1,5 or as 15.
    QTest::newRow("point as decimal separator")
        << vehicle2({"30000", "1.5", "45000", "7", "1,2", "36"});
}

// Texts that are all filled in but cannot be evaluated give the other message. Unlike a rejection
// for empty fields, this leaves the focus where it was.
void TestEvaluate::failures() {
    QFETCH(QStringList, texts);
    test::ProgramFixture f;
    f.nameVehicles();
    // Unequal totals make the first run show a difference label, which the failing run then has to
    // hide.
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    f.fill(texts);
    f.w()->m_printAction->setEnabled(true); // as after the evaluation, to see that it stays
    const QStringList before = f.resultArea();
    const QByteArray logBefore = f.programLog();
    f.w()->text(4)->setFocus();
    f.fakes.messages.whileOpen = [&](const test::Message&) {
        QCOMPARE(f.shownVerdictLabels(), 0); // the window behind the box shows no verdict
    };
    f.evaluate();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text, Faulty);
    QCOMPARE(f.fakes.messages.shown.at(0).style, 0);
    QCOMPARE(f.fakes.messages.shown.at(0).title, QString());
    QVERIFY(!f.w()->m_differenceUnderVehicle1->isShown());
    QVERIFY(!f.w()->m_differenceUnderVehicle2->isShown());
    QVERIFY(!f.w()->m_sameCost->isShown());
    QCOMPARE(f.resultArea(), test::ProgramFixture::withVerdictHidden(before));
    QCOMPARE(f.programLog(), logBefore);
    QCOMPARE(QApplication::focusWidget(), f.w()->text(4));
}

// The expected totals follow from price times rate / 100 times months, plus distance / 100 times
// consumption times fuel price. For 30000, 1,5, 45000, 7, 1,2 and 36 that is 450 * 36 + 3150 * 1,2
// = 16200 + 3780 = 19980.
void TestEvaluate::verdicts_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("label9");
    QTest::addColumn<QString>("label11");
    QTest::addColumn<uint>("colour9");
    QTest::addColumn<uint>("colour11");
    QTest::addColumn<QString>(
        "shownDifference"); // m_differenceUnderVehicle1, m_differenceUnderVehicle2 or m_sameCost
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("title");
    // Kombi and Limousine are the names that nameVehicles() gives when called without arguments.
    const QString cheaper1 = QStringLiteral("Vardelin    Kombi ist rentabler !!!");
    const QString cheaper2 = QStringLiteral("Vardelin    Limousine ist rentabler !!!");
    // Vehicle 1 costs 14580 and vehicle 2 19980, so vehicle 1 is green and named in the title, and
    // the 5400 between them shows in Label37.
    QTest::newRow("vehicle 1 dearer") << test::Cheaper + test::WorkedExample << "14580"
                                      << "19980" << uint(Green) << uint(Red) << "Label37"
                                      << "5400" << cheaper1;
    QTest::newRow("vehicle 2 dearer") << test::WorkedExample + test::Cheaper << "19980"
                                      << "14580" << uint(Red) << uint(Green) << "Label22"
                                      << "5400" << cheaper2;
    QTest::newRow("equal totals") << test::WorkedExample + test::WorkedExample << "19980"
                                  << "19980" << uint(Blue) << uint(Blue) << "Label38"
                                  << ""
                                  << "Vardelin    Kombi und Limousine sind identisch !!!";
    // The totals are 10,004 and 10,001. Both show as 10,00 and their difference as 0,00, yet the
    // colours and the title differ, as the comparison uses the full values and not the captions.
    QTest::newRow("totals beyond the shown decimals")
        << QStringList{"0", "0", "100", "1", "10,004", "1"} +
               QStringList{"0", "0", "100", "1", "10,001", "1"}
        << "10,00"
        << "10,00" << uint(Red) << uint(Green) << "Label22"
        << "0,00" << cheaper2;
    // The difference is taken from the full values and then cut: 123,456 - 0,999 = 122,457 gives
    // 122,45. Rounding would give 122,46, and so would subtracting the two captions.
    QTest::newRow("cut, not rounded") << QStringList{"0", "0", "100", "1", "123,456", "1"} +
                                             QStringList{"0", "0", "100", "1", "0,999", "1"}
                                      << "123,45"
                                      << "0,99" << uint(Red) << uint(Green) << "Label22"
                                      << "122,45" << cheaper2;
    // 1000 at -1,5 and -3 per cent gives -15 and -30. The lower number wins, not the smaller
    // amount, and the difference is shown as a positive 15.
    QTest::newRow("negative figures, the more negative green")
        << QStringList{"1000", "-1,5", "0", "0", "0", "1"} +
               QStringList{"1000", "-3", "0", "0", "0", "1"}
        << "-15"
        << "-30" << uint(Red) << uint(Green) << "Label22"
        << "15" << cheaper2;
    // The total is 1,5e20, written 1,5E+20. Cutting two characters after the comma works on the
    // text and leaves 1,5E.
    QTest::newRow("exponent loses its tail after the comma")
        << QStringList{"1,5e22", "1", "0", "0", "0", "1"} +
               QStringList{"0", "0", "0", "0", "0", "1"}
        << "1,5E"
        << "0" << uint(Red) << uint(Green) << "Label22"
        << "1,5E" << cheaper2;
}

void TestEvaluate::verdicts() {
    QFETCH(QStringList, texts);
    QFETCH(QString, label9);
    QFETCH(QString, label11);
    QFETCH(uint, colour9);
    QFETCH(uint, colour11);
    QFETCH(QString, shownDifference);
    QFETCH(QString, difference);
    QFETCH(QString, title);
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(texts);
    f.evaluate();
    QVERIFY(f.fakes.messages.shown.isEmpty());
    QCOMPARE(f.w()->m_totalCostVehicle1->caption(), label9);
    QCOMPARE(f.w()->m_totalCostVehicle2->caption(), label11);
    QCOMPARE(f.w()->m_totalCostVehicle1->foreColor(), colour9);
    QCOMPARE(f.w()->m_totalCostVehicle2->foreColor(), colour11);
    // Exactly one of the three verdict labels may show. The label for equal totals has no
    // difference to compare, so its caption is left out.
    int visible = 0;
    for (Label* verdict :
         {f.w()->m_differenceUnderVehicle1, f.w()->m_differenceUnderVehicle2, f.w()->m_sameCost}) {
        if (verdict->isShown()) {
            ++visible;
            QCOMPARE(verdict->objectName(), shownDifference);
            if (verdict != f.w()->m_sameCost) {
                QCOMPARE(verdict->caption(), difference);
                QCOMPARE(verdict->foreColor(), ColorRef(Red)); // never recoloured
            }
        }
    }
    QCOMPARE(visible, 1);
    QCOMPARE(f.w()->windowTitle(), title);
    QVERIFY(f.w()->m_printButton->isEnabled());
}

void TestEvaluate::equalTotalsKeepOldDifferenceTexts() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    QCOMPARE(f.w()->m_differenceUnderVehicle1->caption(), QStringLiteral("5400"));
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate();
    // An equal result hides the difference labels but does not write to them, so the 5400 of the
    // first run is still there although the totals no longer differ.
    QCOMPARE(f.w()->m_differenceUnderVehicle1->caption(), QStringLiteral("5400"));
    QCOMPARE(f.w()->m_differenceUnderVehicle2->caption(), QStringLiteral("0"));
    QVERIFY(!f.w()->m_differenceUnderVehicle1->isShown());
    QVERIFY(f.w()->m_sameCost->isShown());
    // Every pair is equal, so every pair is blue.
    for (Label* label : f.w()->findChildren<Label*>(QRegularExpression(
             QStringLiteral("^Label(8|9|10|11|13|14|18|19|25|26|28_.|29_.)$")))) {
        QCOMPARE(label->foreColor(), ColorRef(Blue));
    }
    // The worked example's figures as shown.
    QCOMPARE(f.w()->m_litresPerMonthVehicle1->caption(), QStringLiteral("87,5"));
    // The figures hang together: 3150 litres over 36 months are 87,5 a month, which cost 105 at
    // 1,2 each, and 450 + 105 = 555.
    QCOMPARE(f.w()->m_litresInAllVehicle1->caption(), QStringLiteral("3150"));
    QCOMPARE(f.w()->m_leaseRatePerMonthVehicle1->caption(), QStringLiteral("450"));
    QCOMPARE(f.w()->m_costPerMonthVehicle1->caption(), QStringLiteral("555"));
    QCOMPARE(f.w()->m_fuelCostPerMonthVehicle1->caption(), QStringLiteral("105"));
}

// Names pass through unchanged: blanks at either end stay, and markup is shown as text.
void TestEvaluate::namesAsTheyAre() {
    test::ProgramFixture f;
    const QString name1 = QString::fromUtf8(" Mégane  ");
    const QString name2 = QStringLiteral("<b>x</b>");
    f.nameVehicles(name1, name2);
    QCOMPARE(f.w()->m_headVehicle1->text(), name1);
    QCOMPARE(f.w()->m_headVehicle2->text(), name2);
    // Left to detect the format itself, a QLabel would take this name for rich text and show a
    // bold x.
    QCOMPARE(f.w()->m_headVehicle2->textFormat(), Qt::PlainText);
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    QCOMPARE(f.w()->windowTitle(), "Vardelin    " + name2 + " ist rentabler !!!");
    // The name's own blanks add to those of the sentence, which makes two before the M and three
    // after the e. The accented letter is the single byte E9.
    QCOMPARE(
        f.programLog(),
        "Am 05.06.2002 um 14:03:07 wurde eine Berechnung ausgef\xFChrt. Fahrzeug 1 =  M\xE9gane"
        "   Fahrzeug 2 = <b>x</b> >>> Vardelin    <b>x</b> ist rentabler !!!\r\n");
}

void TestEvaluate::logLineBytes() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate();
    // The log has one byte per character and ends its lines with CR LF. The escape \xFC can stand
    // directly before "hrt" because h is not a hexadecimal digit; before a letter from a to f the
    // literal would have to be split.
    QCOMPARE(
        f.programLog(),
        QByteArray("Am 05.06.2002 um 14:03:07 wurde eine Berechnung ausgef\xFChrt. Fahrzeug 1 = "
                   "Kombi Fahrzeug 2 = Limousine >>> Vardelin    Kombi und Limousine sind "
                   "identisch !!!\r\n"));
    // The text kept in the window has neither the time stamp nor the line end, and starts with the
    // blank that separates it from the stamp.
    QCOMPARE(f.vardelin().logText(),
             QString::fromUtf8(" wurde eine Berechnung ausgeführt. Fahrzeug 1 = Kombi Fahrzeug 2 = "
                               "Limousine >>> Vardelin    Kombi und Limousine sind identisch !!!"));
}

void TestEvaluate::secondEvaluationSameResult() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(test::WorkedExample + test::Cheaper);
    f.evaluate();
    const QStringList first = f.resultArea();
    // Two seconds later, so that the two entries differ in their stamp and nowhere else.
    f.fakes.clock.time = QTime(14, 3, 9);
    f.evaluate();
    QCOMPARE(f.resultArea(), first);
    const QList<QByteArray> lines = f.programLog().split('\n');
    // Two entries and the empty rest after the last line feed.
    QCOMPARE(lines.size(), 3);
    // "Am 05.06.2002 um 14:03:07" is 25 characters long, so the comparison starts right after the
    // stamp.
    QCOMPARE(lines.at(0).mid(25), lines.at(1).mid(25));
    QVERIFY(lines.at(1).startsWith("Am 05.06.2002 um 14:03:09 wurde"));
}

void TestEvaluate::blanksOnlyFieldFailsConversion() {
    test::ProgramFixture f;
    f.nameVehicles();
    // Three blanks are not an empty text: the field passes the check for empty fields and fails
    // later, when it is converted to a number.
    f.fill(vehicle2({"30000", "1,5", "   ", "7", "1,2", "36"}));
    f.evaluate();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text, Faulty);
}

// Error 52 ends the evaluation without a word; any other number shows the box.
void TestEvaluate::badFileNumberEndsSilently() {
    test::ProgramFixture f;
    f.nameVehicles();
    f.fill(test::WorkedExample + test::WorkedExample);
    f.evaluate();
    const QStringList before = f.resultArea();
    // The error comes from the regional settings while the evaluation uses them, and stays in
    // force until another one is set.
    f.fakes.regional.failWith = BadFileNameOrNumber;
    f.evaluate();
    QVERIFY(f.fakes.messages.shown.isEmpty());
    // The silent end still hides the verdict of the run before.
    QCOMPARE(f.resultArea(), test::ProgramFixture::withVerdictHidden(before));
    // The same fault position with another error number, to show that the number alone decides
    // about the box.
    f.fakes.regional.failWith = DeviceIoError;
    f.evaluate();
    QCOMPARE(f.fakes.messages.shown.size(), 1);
    QCOMPARE(f.fakes.messages.shown.at(0).text, Faulty);
}

QTEST_MAIN(TestEvaluate)
#include "test_evaluate.moc"
