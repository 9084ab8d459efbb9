// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fakes.h"
#include "gui/program/program.h"
#include "inputs.h"
#include "watchdog.h"

#include <QtTest>
#include <optional>

namespace vardelin::test {

// The whole program on fakes, or with one real service in the place of its fake: the naming
// window open, as after start-up.
struct ProgramFixture {
    ProgramFixture()
        : program(fakes.platform) {
        start();
    }
    template <typename Service>
    explicit ProgramFixture(Service& real)
        : lent(fakes.with(real))
        , program(*lent) {
        start();
    }

    Vardelin& vardelin() { return program.vardelin(); }
    Fahrzeugtypeingabe& fahrzeugtypeingabe() { return program.fahrzeugtypeingabe(); }
    VardelinWindow* w() { return vardelin().controls(); }

    // Names the vehicles and goes on to the comparison window.
    void nameVehicles(const QString& name1 = QStringLiteral("Kombi"),
                      const QString& name2 = QStringLiteral("Limousine")) {
        test::nameVehicles(fahrzeugtypeingabe(), name1, name2);
        if (vardelin().isShown()) {
            QVERIFY(QTest::qWaitForWindowActive(w()));
        }
    }
    void fill(const QStringList& texts) { test::fill(*w(), texts); }
    // As a click that leaves the focus where it is (a mouse click would focus the button).
    void evaluate() { w()->m_evaluateButton->click(); }

    // Every label's name, caption, colour and visibility, the window's title and whether
    // "Drucken" is enabled: what an evaluation shows.
    QStringList resultArea() {
        QStringList seen;
        for (Label* label : w()->findChildren<Label*>()) {
            seen << label->objectName() + QLatin1Char('=') + label->caption() + QLatin1Char('/') +
                        QString::number(label->foreColor(), 16) +
                        QLatin1Char(label->isShown() ? '+' : '-');
        }
        return seen << w()->windowTitle() << QString::number(w()->m_printButton->isEnabled());
    }
    // How many of the three verdict labels are shown.
    int shownVerdictLabels() {
        return int(w()->m_differenceUnderVehicle1->isShown()) +
               int(w()->m_differenceUnderVehicle2->isShown()) + int(w()->m_sameCost->isShown());
    }

    // What a failed evaluation leaves of a result area: all of it, the three verdict labels hidden.
    static QStringList withVerdictHidden(QStringList area) {
        for (QString& entry : area) {
            if (entry.startsWith(QStringLiteral("Label22=")) ||
                entry.startsWith(QStringLiteral("Label37=")) ||
                entry.startsWith(QStringLiteral("Label38="))) {
                entry.back() = QLatin1Char('-');
            }
        }
        return area;
    }

    QByteArray programLog() const { return TestPlatform::read(fakes.programLog()); }

    TestPlatform fakes;
    std::optional<Platform> lent;
    Program program;

private:
    void start() {
        program.start();
        QVERIFY(QTest::qWaitForWindowActive(fahrzeugtypeingabe().controls()));
    }
};

} // namespace vardelin::test
