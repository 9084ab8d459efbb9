// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/linux/linuxfiles.h"
#include "core/linux/linuxprogramfacts.h"
#include "core/linux/linuxprogramstarter.h"
#include "core/linux/linuxregional.h"
#include "core/linux/linuxversionquery.h"
#include "core/platform/systemclock.h"
#include "gui/services/platform.h"
#include "gui/services/qtmessagebox.h"
#include "gui/services/qtprinter.h"
#include "gui/services/qtservices.h"

namespace vardelin {

// The real services of this desktop, gathered for the forms.
class LinuxPlatform {
public:
    // `ownVariables`: set in this process for itself alone; the programs it starts go without.
    explicit LinuxPlatform(const QStringList& ownVariables = {});
    Platform& platform() { return m_platform; }

private:
    LinuxRegional m_regional;
    SystemClock m_clock;
    LinuxFiles m_files;
    // Stands before m_messages, which is constructed with it: members are built in the order of
    // declaration and destroyed in reverse.
    LinuxProgramFacts m_facts;
    LinuxProgramStarter m_starter;
    QtPrinter m_printer;
    QtMessageBox m_messages;
    QtBeep m_beep;
    LinuxVersionQuery m_version;
    QtEventPump m_events;
    QtProgramEnd m_end;
    // Stays last, since its initializer takes the services above.
    Platform m_platform;
};

} // namespace vardelin
