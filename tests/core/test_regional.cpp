// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/linuxregional.h"
#include "fakes.h"
#include "missingpiece.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace vardelin;

// Runs data tables of texts and numbers through the regional service, in both directions, and then
// its dates and times. The two number tables use the fake German service, so they need nothing
// from the machine. The remaining tests build the real Linux service from a QLocale and a locale
// name, once with a generated German locale, once with a name the system lacks, and once with the
// C locale.
class TestRegional : public QObject {
    Q_OBJECT
private slots:
    void textToNumber_data();
    void textToNumber();
    void numberToText_data();
    void numberToText();
    void germanDesktopDateAndTime();
    void timeLocaleNotGenerated_data();
    void timeLocaleNotGenerated();
    void cLocaleUsesPoint();
};

void TestRegional::textToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal comma") << "1,5" << true << 1.5;
    QTest::newRow("leading minus") << "-3" << true << -3.0;
    QTest::newRow("blanks around") << " 12 " << true << 12.0;
    // A point counts as a group separator only where three digits follow it: "1.500" is 1500,
    // while "1.5" in the next row is refused and not read as 15.
    QTest::newRow("group separator") << "1.500" << true << 1500.0;
    QTest::newRow("point as decimal") << "1.5" << false << 0.0;
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks only") << "   " << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    // The largest double is about 1.8e308, so this must be refused and not become infinity.
    QTest::newRow("beyond double") << "1e309" << false << 0.0;
    QTest::newRow("currency sign") << QString::fromUtf8("12€") << false << 0.0;
    QTest::newRow("arabic digits") << QString::fromUtf8("١٢") << false << 0.0;
}

// A refusal arrives as a RuntimeError, so each row ends in one of two places: after the call,
// where the row must be marked accepted, or in the handler, where it must not be. A row of the
// wrong kind therefore fails either way.
void TestRegional::textToNumber() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    const test::FakeRegional regional;
    try {
        const double result = regional.textToDouble(text);
        QVERIFY2(accepted, qPrintable(QStringLiteral("accepted: %1").arg(result)));
        QCOMPARE(result, value);
    } catch (const RuntimeError& error) {
        QVERIFY2(!accepted, "rejected");
        QCOMPARE(error.number(), int(TypeMismatch));
    }
}

void TestRegional::numberToText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The value has 16 significant digits. Rounded to 15 it is 87.5000000000000, and the trailing
    // zeros are dropped.
    QTest::newRow("15 digits hide the rounding") << 87.50000000000001 << "87,5";
    QTest::newRow("whole after rounding") << 3150.0000000000005 << "3150";
    QTest::newRow("whole") << 250.0 << "250";
    QTest::newRow("large exponent") << 1.5e20 << "1,5E+20";
    QTest::newRow("small exponent") << 1e-5 << "1E-05";
    // The switch to an exponent lies between this row and the next: 1e15 needs 16 digits before
    // the comma, 999999999999999 just 15.
    QTest::newRow("16 digits") << 1e15 << "1E+15";
    QTest::newRow("15 nines") << 999999999999999.0 << "999999999999999";
    // Negative zero compares equal to zero but carries a sign bit, which must not show in the
    // text.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("no group separator") << 1234567.891 << "1234567,891";
    QTest::newRow("negative") << -1234567.89 << "-1234567,89";
}

void TestRegional::numberToText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(test::FakeRegional().doubleToText(value), text);
}

// The real service under real German settings of the C library.
void TestRegional::germanDesktopDateAndTime() {
    const LinuxRegional regional(QLocale(QLocale::German, QLocale::Germany), "de_DE.UTF-8");
    // The macro returns from this function, as a skip or in CI as a failure, so the checks below
    // run only with the locale present.
    if (!regional.hasTimeLocale()) {
        VARDELIN_MISSING("the generated de_DE.UTF-8 locale", "locales, with the locale generated");
    }
    QCOMPARE(regional.dateText(QDate(2002, 6, 5)), QStringLiteral("05.06.2002"));
    QCOMPARE(regional.timeText(QTime(14, 3, 7)), QStringLiteral("14:03:07"));
    // Only the ten characters of the date are compared; the form of the rest is left open.
    QCOMPARE(regional.dateTimeText(QDateTime(QDate(2002, 6, 5), QTime(14, 3, 7))).left(10),
             QStringLiteral("05.06.2002"));
    QCOMPARE(regional.textToDouble(QStringLiteral("1,5")), 1.5);
    QCOMPARE(regional.doubleToText(87.50000000000001), QStringLiteral("87,5"));
}

// Settings that name a locale the system lacks still date entries the way those settings write.
void TestRegional::timeLocaleNotGenerated_data() {
    QTest::addColumn<QLocale>("numbers");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "05.06.2002"
                            << "14:03:07";
    // The locale name stays German for this row, so the slashes can only come from the QLocale.
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "05/06/2002"
                            << "14:03:07";
}

void TestRegional::timeLocaleNotGenerated() {
    QFETCH(QLocale, numbers);
    QFETCH(QString, date);
    QFETCH(QString, time);
    const LinuxRegional regional(numbers, "de_ZZ.UTF-8");
    // Makes sure the fallback is what the next two checks exercise.
    QVERIFY(!regional.hasTimeLocale());
    QCOMPARE(regional.dateText(QDate(2002, 6, 5)), date);
    QCOMPARE(regional.timeText(QTime(14, 3, 7)), time);
}

void TestRegional::cLocaleUsesPoint() {
    const LinuxRegional regional(QLocale::c(), "C");
    QCOMPARE(regional.textToDouble(QStringLiteral("1.5")), 1.5);
    QCOMPARE(regional.doubleToText(87.50000000000001), QStringLiteral("87.5"));
    // The trailing letter makes the text unreadable whatever the comma means in this locale.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, regional.textToDouble(QStringLiteral("1,5x")));
    QCOMPARE(regional.timeText(QTime(14, 3, 7)), QStringLiteral("14:03:07"));
}

QTEST_GUILESS_MAIN(TestRegional)
#include "test_regional.moc"
