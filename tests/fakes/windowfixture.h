#pragma once

#include "fakes.h"
#include "watchdog.h"
#include "windows/program/program.h"

#include <QtTest>

namespace vardelin::test {

// The whole program on fakes: the naming window open, as after start-up.
struct ProgramFixture {
    ProgramFixture()
        : program(fakes.platform) {
        program.start();
        QVERIFY(QTest::qWaitForWindowActive(fahrzeugtypeingabe().controls()));
    }

    Vardelin& vardelin() { return program.vardelin(); }
    Fahrzeugtypeingabe& fahrzeugtypeingabe() { return program.fahrzeugtypeingabe(); }
    VardelinWindow* w() { return vardelin().controls(); }

    // Names the vehicles and goes on to the comparison window.
    void nameVehicles(const QString& name1 = QStringLiteral("Kombi"),
                      const QString& name2 = QStringLiteral("Limousine")) {
        fahrzeugtypeingabe().controls()->Text1->setText(name1);
        fahrzeugtypeingabe().controls()->Text2->setText(name2);
        QTest::mouseClick(fahrzeugtypeingabe().controls()->Command2, Qt::LeftButton);
        if (vardelin().isShown()) {
            QVERIFY(QTest::qWaitForWindowActive(w()));
        }
    }

    // The twelve inputs in the order of the focus chain: vehicle 1 down, vehicle 2 down.
    void fill(const QStringList& texts) {
        int at = 0;
        for (const int number : VardelinWindow::InputOrder) {
            w()->text(number)->setText(texts.value(at++));
        }
    }

    // As a click that leaves the focus where it is (a mouse click would focus the button).
    void evaluate() { w()->Command1->click(); }

    QByteArray programLog() const { return TestPlatform::read(fakes.programLog()); }

    TestPlatform fakes;
    Program program;
};

inline const QStringList WorkedExample = {"30000", "1,5", "45000", "7", "1,2", "36"};

} // namespace vardelin::test
