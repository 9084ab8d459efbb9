// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/program/program.h"

namespace vardelin {

// Wires the two windows together by signals and ends the program when neither is loaded. The
// constructor only connects; the first window appears with start(). Both forms are handed m_state,
// which is therefore declared before them.
Program::Program(Platform& platform)
    : m_platform(platform)
    , m_state(platform)
    , m_vardelin(platform, m_state)
    , m_fahrzeugtypeingabe(platform, m_state) {
    // Each form offers what it has; neither knows the other.
    connect(&m_fahrzeugtypeingabe, &Fahrzeugtypeingabe::vehiclesNamed, this,
            [this](const QString& name1, const QString& name2) {
                m_vardelin.show();
                m_vardelin.showVehicleNames(name1, name2);
            });
    connect(&m_vardelin, &Vardelin::namesWanted, &m_fahrzeugtypeingabe, &Form::show);
    connect(&m_vardelin, &Vardelin::renameRequested, &m_fahrzeugtypeingabe,
            &Fahrzeugtypeingabe::editNames);
    connect(&m_fahrzeugtypeingabe, &Form::unloaded, this, &Program::fahrzeugtypeingabeUnloaded);
    connect(&m_vardelin, &Form::unloaded, this, &Program::vardelinUnloaded);
}

void Program::start() {
    m_fahrzeugtypeingabe.show();
}

void Program::fahrzeugtypeingabeUnloaded() {
    // A comparison window that is loaded but hidden would leave the user nothing to close.
    if (m_vardelin.isLoaded() && !m_vardelin.isShown()) {
        m_vardelin.show();
    }
    if (!m_vardelin.isLoaded()) {
        m_platform.end.end();
    }
}

void Program::vardelinUnloaded() {
    // A naming window still loaded, even hidden, keeps the program running; its own unloading then
    // finds no comparison window and ends it.
    if (!m_fahrzeugtypeingabe.isLoaded()) {
        m_platform.end.end();
    }
}

} // namespace vardelin
