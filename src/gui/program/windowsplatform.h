// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/systemclock.h"
#include "core/windows/windowsbeep.h"
#include "core/windows/windowsfiles.h"
#include "core/windows/windowsprogramfacts.h"
#include "core/windows/windowsprogramstarter.h"
#include "core/windows/windowsregional.h"
#include "core/windows/windowsversionquery.h"
#include "gui/services/platform.h"
#include "gui/services/qtmessagebox.h"
#include "gui/services/qtprinter.h"
#include "gui/services/qtservices.h"

namespace vardelin {

// The real services of Windows, gathered for the forms.
class WindowsPlatform {
public:
    WindowsPlatform();
    // The reference, and each service reached through it, is valid only as long as this object
    // lives.
    Platform& platform() { return m_platform; }

private:
    WindowsRegional m_regional;
    SystemClock m_clock;
    WindowsFiles m_files;
    WindowsProgramFacts m_facts;
    WindowsProgramStarter m_starter;
    QtPrinter m_printer;
    // Needs the program facts when it is built and keeps a reference to them, so m_facts stands
    // above it: members are built in order of declaration.
    QtMessageBox m_messages;
    WindowsBeep m_beep;
    WindowsVersionQuery m_version;
    QtEventPump m_events;
    QtProgramEnd m_end;
    // Holds references only; declared last, it goes before the services it names.
    Platform m_platform;
};

} // namespace vardelin
