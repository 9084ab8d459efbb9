// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/comparison/evaluation.h"
#include "fakes.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace vardelin;

// Declared before any use, so that every build type sees the same specialisation.
Q_DECLARE_METATYPE(VehicleTexts)

namespace {

// Tests the cost comparison of two vehicles, from the typed texts to sixteen figures.
// computeFigures stores its results one after the other, so the tests that look for the stopping
// point fill every figure with NaN first and afterwards count how many were replaced.
// WorkedExample is the valid input that the rows vary; its texts are price, rate, distance,
// consumption, fuel price and months, with a decimal comma. The check for empty fields is a
// separate function and is tested apart from the computation.
const VehicleTexts WorkedExample{"30000", "1,5", "45000", "7", "1,2", "36"};

// The figures in the order they are computed.
std::array<double*, 16> inOrder(Figures& f) {
    // storedCount relies on this order, vehicle 1 before vehicle 2 for each figure; if the order
    // of computation changes, this list must follow. The pointers lead into f and are valid only
    // as long as it lives.
    return {&f.LeasingrateMonat1,
            &f.LeasingrateMonat2,
            &f.KraftstoffKosten1,
            &f.KraftstoffKosten2,
            &f.LeasingrateGesamt1,
            &f.LeasingrateGesamt2,
            &f.Gesamtkosten1,
            &f.Gesamtkosten2,
            &f.KraftstoffKostenMonat1,
            &f.KraftstoffKostenMonat2,
            &f.KostenMonat1,
            &f.KostenMonat2,
            &f.LiterMonat1,
            &f.LiterMonat2,
            &f.LiterGesamt1,
            &f.LiterGesamt2};
}

Figures unset() {
    Figures figures;
    for (double* figure : inOrder(figures)) {
        *figure = std::numeric_limits<double>::quiet_NaN();
    }
    return figures;
}

int storedCount(Figures& figures) {
    int count = 0;
    for (double* figure : inOrder(figures)) {
        // Counting ends at the first gap, so a figure stored out of order after it is not counted.
        if (std::isnan(*figure)) {
            break;
        }
        ++count;
    }
    return count;
}

QByteArray exact(double value) {
    return QByteArray::number(value, 'g', 17);
}

} // namespace

class TestEvaluation : public QObject {
    Q_OBJECT
private slots:
    void workedExampleBitForBit();
    void identitiesHold();
    void emptiness_data();
    void emptiness();
    void failures_data();
    void failures();
};

void TestEvaluation::workedExampleBitForBit() {
    const test::FakeRegional regional;
    Figures f = unset();
    computeFigures(WorkedExample, WorkedExample, regional, f);
    // 30000 at 1,5 percent is 450 a month, times 36 is 16200; with 3780 for fuel that makes 19980,
    // and 19980 / 36 is 555. The litres carry the rounding of the order of operations, so a
    // reordered formula with the same mathematical value can fail here.
    const std::pair<double, double> expected[] = {
        {f.LeasingrateMonat1, 450},         {f.KraftstoffKosten1, 3780},
        {f.LeasingrateGesamt1, 16200},      {f.Gesamtkosten1, 19980},
        {f.KraftstoffKostenMonat1, 105},    {f.KostenMonat1, 555},
        {f.LiterMonat1, 87.50000000000001}, {f.LiterGesamt1, 3150.0000000000005},
    };
    for (const auto& [actual, wanted] : expected) {
        // A plain == is used because QCOMPARE compares doubles with a tolerance and would accept
        // 3150 for 3150.0000000000005.
        QVERIFY2(actual == wanted, exact(actual) + " != " + exact(wanted));
    }
    QVERIFY(f.LiterGesamt1 * 1.2 != f.KraftstoffKosten1); // the fuel cost is not litres × price
    QCOMPARE(storedCount(f), 16);
}

void TestEvaluation::identitiesHold() {
    const test::FakeRegional regional;
    const VehicleTexts odd{"31999,99", "1,37", "47123", "6,3", "1,789", "37"};
    Figures f;
    computeFigures(odd, WorkedExample, regional, f);
    QVERIFY(f.LeasingrateGesamt1 == f.LeasingrateMonat1 * 37);
    QVERIFY(f.Gesamtkosten1 == f.KraftstoffKosten1 + f.LeasingrateGesamt1);
    QVERIFY(f.KraftstoffKostenMonat1 == f.KraftstoffKosten1 / 37);
    QVERIFY(f.KostenMonat1 == f.Gesamtkosten1 / 37);
    QVERIFY(f.LiterMonat1 == f.LiterGesamt1 / 37);
    QVERIFY(f.LiterGesamt2 == 3150.0000000000005);
}

void TestEvaluation::emptiness_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    for (int field = 0; field < 12; ++field) {
        QTest::addRow("field %d empty", field) << field << QString() << true;
    }
    // Blanks pass this check and fail only in the computation, as the row "blanks only" below
    // shows.
    QTest::newRow("blanks are content") << 4 << QStringLiteral("  ") << false;
}

void TestEvaluation::emptiness() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, empty);
    VehicleTexts v[2] = {WorkedExample, WorkedExample};
    QString* fields[12] = {&v[0].price,     &v[0].rate,        &v[0].distance,  &v[0].consumption,
                           &v[0].fuelPrice, &v[0].months,      &v[1].price,     &v[1].rate,
                           &v[1].distance,  &v[1].consumption, &v[1].fuelPrice, &v[1].months};
    *fields[field] = text;
    QCOMPARE(anyFieldEmpty(v[0], v[1]), empty);
}

void TestEvaluation::failures_data() {
    QTest::addColumn<VehicleTexts>("vehicle1");
    QTest::addColumn<VehicleTexts>("vehicle2");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("stored");
    const auto with = [](auto member, const char* text) {
        VehicleTexts v = WorkedExample;
        v.*member = QString::fromUtf8(text);
        return v;
    };
    // The fourth figure is the first to need this text, so the three before it are already stored:
    // the texts are not all converted in advance.
    QTest::newRow("letter in fuel price of vehicle 2")
        << WorkedExample << with(&VehicleTexts::fuelPrice, "1,2x") << int(TypeMismatch) << 3;
    QTest::newRow("blanks only") << with(&VehicleTexts::price, " ") << WorkedExample
                                 << int(TypeMismatch) << 0;
    QTest::newRow("months 0 for vehicle 1 fails at the ninth")
        << with(&VehicleTexts::months, "0") << WorkedExample << int(DivisionByZero) << 8;
    VehicleTexts nothing = with(&VehicleTexts::months, "0");
    nothing.distance = QStringLiteral("0");
    QTest::newRow("months 0 and distance 0 is 0 / 0")
        << nothing << WorkedExample << int(InvalidOperation) << 8;
    QTest::newRow("months 0 for vehicle 2 fails at the tenth")
        << WorkedExample << with(&VehicleTexts::months, "0") << int(DivisionByZero) << 9;
    QTest::newRow("product beyond the double range")
        << VehicleTexts{"1e308", "1000", "45000", "7", "1,2", "36"} << WorkedExample
        << int(Overflow) << 0;
    // The leasing total and the fuel cost are 1e308 each and still in range; only their sum,
    // 2e308, exceeds the limit of about 1.8e308. It is the eighth figure, so seven are stored. The
    // division by 100 has to come before the multiplication by the rate, or the monthly rate would
    // already overflow.
    QTest::newRow("sum beyond the double range")
        << WorkedExample << VehicleTexts{"1e308", "100", "1e308", "100", "1", "1"} << int(Overflow)
        << 7;
}

void TestEvaluation::failures() {
    QFETCH(VehicleTexts, vehicle1);
    QFETCH(VehicleTexts, vehicle2);
    QFETCH(int, error);
    QFETCH(int, stored);
    const test::FakeRegional regional;
    Figures f = unset();
    try {
        computeFigures(vehicle1, vehicle2, regional, f);
        QFAIL("the evaluation did not fail");
    } catch (const RuntimeError& failure) {
        QCOMPARE(failure.number(), error);
    }
    // Figures stored before the failure stay in place; nothing is rolled back.
    QCOMPARE(storedCount(f), stored);
}

QTEST_GUILESS_MAIN(TestEvaluation)
#include "test_evaluation.moc"
