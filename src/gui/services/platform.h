// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/beep.h"
#include "core/platform/clock.h"
#include "core/platform/eventpump.h"
#include "core/platform/files.h"
#include "core/platform/messagebox.h"
#include "core/platform/programend.h"
#include "core/platform/programfacts.h"
#include "core/platform/programstarter.h"
#include "core/platform/regional.h"
#include "core/platform/versionquery.h"
#include "gui/services/printer.h"

namespace vardelin {

// Every service the forms and the log rely on. The forms receive it when they are created; the
// program passes the realisations of its system (LinuxPlatform, WindowsPlatform), the tests their
// fakes.
struct Platform {
    Regional& regional;
    Clock& clock;
    Files& files;
    ProgramFacts& facts;
    ProgramStarter& starter;
    Printer& printer;
    MessageBox& messages;
    Beep& beep;
    VersionQuery& version;
    EventPump& events;
    ProgramEnd& end;
};

} // namespace vardelin
