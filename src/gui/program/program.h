// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/fahrzeugtypeingabe/fahrzeugtypeingabe.h"
#include "gui/services/platform.h"
#include "gui/state/programstate.h"
#include "gui/vardelin/vardelin.h"

#include <QObject>

namespace vardelin {

// Owns both forms and what they share (the log, the vehicles' names, whether the program runs),
// and drives the start-up: the naming window opens first. The program ends when
// no window of it remains loaded; a naming window closed while the comparison window is hidden
// brings the comparison window back, so no invisible program is left running.
class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(Platform& platform);
    void start();

    Vardelin& vardelin() { return m_vardelin; }
    Fahrzeugtypeingabe& fahrzeugtypeingabe() { return m_fahrzeugtypeingabe; }
    ProgramState& state() { return m_state; }
    bool programRuns() const { return m_state.programRuns; }

private:
    void fahrzeugtypeingabeUnloaded();
    void vardelinUnloaded();

    Platform& m_platform;
    ProgramState m_state;
    Vardelin m_vardelin;
    Fahrzeugtypeingabe m_fahrzeugtypeingabe;
};

} // namespace vardelin
