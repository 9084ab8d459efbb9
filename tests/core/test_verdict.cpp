// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison/verdict.h"

#include <QtTest>

using namespace vardelin;

// Checks how the figures of two vehicles are shortened, ranked and put into words. pairRanks()
// turns two values into one rank per vehicle, and rankColour(), rankWord() and verdictTitle() each
// derive their output from such a rank. The functions are called directly with plain values,
// without any of the fakes.
class TestVerdict : public QObject {
    Q_OBJECT
private slots:
    void cut_data();
    void cut();
    void ranks_data();
    void ranks();
    void titles();
};

// The cut works on the text, not on a number: whatever stands beyond the second character after
// the comma is dropped, so "123,456" loses its 6 and "0,999" does not become "1,00".
void TestVerdict::cut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("truncated, not rounded") << "123,456"
                                            << "123,45";
    QTest::newRow("never rounds up") << "0,999"
                                     << "0,99";
    QTest::newRow("one digit stays") << "12,5"
                                     << "12,5";
    QTest::newRow("no comma unchanged") << "250"
                                        << "250";
    QTest::newRow("minus kept") << "-12,3456"
                                << "-12,34";
    // Characters are counted, not digits: the two kept after the comma are "5" and "E".
    QTest::newRow("exponent lost after comma") << "1,5E+20"
                                               << "1,5E";
    QTest::newRow("exponent without comma") << "1E+20"
                                            << "1E+20";
    QTest::newRow("second cut changes nothing") << "10,00"
                                                << "10,00";
    QTest::newRow("point is no comma") << "87.5123"
                                       << "87.5123";
    QTest::newRow("comma at end") << "7,"
                                  << "7,";
}

void TestVerdict::cut() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(cutToTwoDecimals(text), shown);
    // Cutting a text that is already cut must not shorten it further, and this is checked for
    // every row.
    QCOMPARE(cutToTwoDecimals(cutToTwoDecimals(text)), shown);
}

// Each figure's colour and the word that says the same to those who do not see it.
void TestVerdict::ranks_data() {
    QTest::addColumn<double>("value1");
    QTest::addColumn<double>("value2");
    QTest::addColumn<uint>("colour1");
    QTest::addColumn<uint>("colour2");
    QTest::addColumn<QString>("word1");
    QTest::addColumn<QString>("word2");
    const QString dearer = QStringLiteral("teurer");
    const QString cheaper = QString::fromUtf8("günstiger");
    const QString equal = QStringLiteral("gleich");
    QTest::newRow("vehicle 1 dearer")
        << 2.0 << 1.0 << uint(0x0000FF) << uint(0x00C000) << dearer << cheaper;
    QTest::newRow("vehicle 2 dearer")
        << 1.0 << 2.0 << uint(0x00C000) << uint(0x0000FF) << cheaper << dearer;
    QTest::newRow("equal") << 5.0 << 5.0 << uint(0xFF0000) << uint(0xFF0000) << equal << equal;
    // Both values would be shown as 10,00, yet they rank differently, because the ranking compares
    // the full values and not the cut texts.
    QTest::newRow("beyond the shown decimals")
        << 10.004 << 10.001 << uint(0x0000FF) << uint(0x00C000) << dearer << cheaper;
    // The sign counts, not the magnitude: -5 is less than -3, so vehicle 1 is the cheaper one.
    QTest::newRow("more negative is green")
        << -5.0 << -3.0 << uint(0x00C000) << uint(0x0000FF) << cheaper << dearer;
}

void TestVerdict::ranks() {
    QFETCH(double, value1);
    QFETCH(double, value2);
    QFETCH(uint, colour1);
    QFETCH(uint, colour2);
    QFETCH(QString, word1);
    QFETCH(QString, word2);
    // Swapped values must swap the ranks, which is why both vehicles are checked in each row.
    const PairRanks ranks = pairRanks(value1, value2);
    QCOMPARE(rankColour(ranks.vehicle1), colour1);
    QCOMPARE(rankColour(ranks.vehicle2), colour2);
    QCOMPARE(rankWord(ranks.vehicle1), word1);
    QCOMPARE(rankWord(ranks.vehicle2), word2);
}

void TestVerdict::titles() {
    // The blanks around the first name and the tags in the second must come through unchanged:
    // names are neither trimmed nor escaped.
    const QString a = QStringLiteral(" Golf ");
    const QString b = QStringLiteral("Mégane <b>x</b>");
    // The title depends on the rank of vehicle 1 alone: at 2 against 1 it is dearer, so the second
    // name is the one announced; at 1 against 2 it is the first.
    QCOMPARE(verdictTitle(pairRanks(2, 1).vehicle1, a, b),
             "Vardelin    " + b + " ist rentabler !!!");
    QCOMPARE(verdictTitle(pairRanks(1, 2).vehicle1, a, b),
             "Vardelin    " + a + " ist rentabler !!!");
    QCOMPARE(verdictTitle(pairRanks(1, 1).vehicle1, a, b),
             "Vardelin    " + a + " und " + b + " sind identisch !!!");
    QCOMPARE(
        evaluationLogText(a, b, QStringLiteral("T")),
        QString::fromUtf8(" wurde eine Berechnung ausgeführt. Fahrzeug 1 =  Golf  Fahrzeug 2 = "
                          "Mégane <b>x</b> >>> T"));
}

QTEST_GUILESS_MAIN(TestVerdict)
#include "test_verdict.moc"
