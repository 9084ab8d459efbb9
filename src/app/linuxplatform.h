/*
 * Owns one object for each desktop service and hands them to the program through a single
 * Platform. main() creates it before the Program that uses it. The Platform is declared last, so
 * it is built after the services and destroyed before them.
 */
#pragma once

#include "platform/gui/qtmessagebox.h"
#include "platform/gui/qtprinter.h"
#include "platform/gui/qtservices.h"
#include "platform/linux/linuxfiles.h"
#include "platform/linux/linuxprogramfacts.h"
#include "platform/linux/linuxprogramstarter.h"
#include "platform/linux/linuxregional.h"
#include "platform/linux/linuxversionquery.h"
#include "platform/linux/systemclock.h"
#include "platform/platform.h"

namespace vardelin {

// The real services of this desktop, gathered for the forms.
class LinuxPlatform {
public:
    LinuxPlatform();
    Platform& platform() { return m_platform; }

private:
    LinuxRegional m_regional;
    SystemClock m_clock;
    LinuxFiles m_files;
    LinuxProgramFacts m_facts;
    LinuxProgramStarter m_starter;
    QtPrinter m_printer;
    QtMessageBox m_messages;
    QtBeep m_beep;
    LinuxVersionQuery m_version;
    QtEventPump m_events;
    QtProgramEnd m_end;
    Platform m_platform;
};

} // namespace vardelin
