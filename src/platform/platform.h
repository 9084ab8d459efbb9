#pragma once

#include "platform/beep.h"
#include "platform/clock.h"
#include "platform/eventpump.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/printer.h"
#include "platform/programend.h"
#include "platform/programfacts.h"
#include "platform/programstarter.h"
#include "platform/regional.h"
#include "platform/versionquery.h"

namespace vardelin {

// Every service the forms and the log rely on. The forms receive it when they are created; the
// program passes the Linux realisations, the tests their fakes.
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
