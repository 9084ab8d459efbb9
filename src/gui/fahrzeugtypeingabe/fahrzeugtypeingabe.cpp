// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabe.h"

#include "gui/texts/guitexts.h"

namespace vardelin {

// Asks for the names of two vehicles and hands them on once both are filled in and differ.
// createWindow ties the window's buttons and boxes to the handlers here, which reach the controls
// through controls(). Enter moves the focus and a double-click fills in a default name;
// confirmNames alone stores the names in the shared ProgramState, announces them and unloads the
// window.
Fahrzeugtypeingabe::Fahrzeugtypeingabe(Platform& platform, ProgramState& state)
    : m_platform(platform)
    , m_state(state) {}

FormWindow* Fahrzeugtypeingabe::createWindow() {
    auto* w = new FahrzeugtypeingabeWindow;
    connect(w->m_endButton, &QToolButton::clicked, this, &Fahrzeugtypeingabe::end);
    connect(w->m_onwardButton, &QToolButton::clicked, this, &Fahrzeugtypeingabe::confirmNames);
    connect(w->m_vehicle1NameBox, &TextBox::keyPressed, this, &Fahrzeugtypeingabe::name1KeyPressed);
    connect(w->m_vehicle2NameBox, &TextBox::keyPressed, this, &Fahrzeugtypeingabe::name2KeyPressed);
    connect(w->m_vehicle1NameBox, &TextBox::doubleClicked, this,
            &Fahrzeugtypeingabe::fillDefaultName1);
    connect(w->m_vehicle2NameBox, &TextBox::doubleClicked, this,
            &Fahrzeugtypeingabe::fillDefaultName2);
    return w;
}

void Fahrzeugtypeingabe::onLoad() {
    // The start is logged only while programRuns is unset, so loading the window again during a
    // run adds no second entry.
    if (m_state.programRuns) {
        return;
    }
    m_state.log.write(StartupLogPath, texts::ProgramStartedEntry);
}

void Fahrzeugtypeingabe::end() {
    m_platform.end.end();
}

void Fahrzeugtypeingabe::confirmNames() {
    FahrzeugtypeingabeWindow* w = controls();
    const QString name1 = w->m_vehicle1NameBox->text();
    const QString name2 = w->m_vehicle2NameBox->text();
    if (name1.isEmpty() || name2.isEmpty()) {
        m_platform.messages.show(texts::BothNamesNeeded);
        w->m_vehicle1NameBox->setFocus();
        return;
    }
    // The comparison is exact: "A" and "a" pass as two different names.
    if (name1 == name2) {
        m_platform.messages.show(texts::NamesMustDiffer);
        w->m_vehicle1NameBox->setFocus();
        return;
    }
    // Stored before the signal, so that a directly connected receiver already finds the new names
    // in the state.
    m_state.vehicle1Name = name1;
    m_state.vehicle2Name = name2;
    emit vehiclesNamed(name1, name2);
    unload();
}

void Fahrzeugtypeingabe::editNames(const QString& name1, const QString& name2) {
    // Loaded first, because controls() merely casts the window that the form holds.
    load();
    controls()->m_vehicle1NameBox->setText(name1);
    controls()->m_vehicle2NameBox->setText(name2);
    show();
}

void Fahrzeugtypeingabe::name1KeyPressed(int keyAscii) {
    if (keyAscii == EnterKeyCode) {
        controls()->m_vehicle2NameBox->setFocus();
    }
}

void Fahrzeugtypeingabe::name2KeyPressed(int keyAscii) {
    if (keyAscii == EnterKeyCode) {
        controls()->m_onwardButton->setFocus();
    }
}

void Fahrzeugtypeingabe::fillDefaultName1() {
    controls()->m_vehicle1NameBox->setText(texts::DefaultName1);
}

void Fahrzeugtypeingabe::fillDefaultName2() {
    controls()->m_vehicle2NameBox->setText(texts::DefaultName2);
    controls()->m_onwardButton->setFocus();
}

} // namespace vardelin
