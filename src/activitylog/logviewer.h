#pragma once

#include "platform/eventpump.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/programfacts.h"
#include "platform/programstarter.h"

namespace vardelin {

// Opens the program folder's log in the desktop's text editor, or says that it is empty. It reads
// only the file's length and never writes an entry; every failure ends it silently.
void openActivityLog(Files& files, const ProgramFacts& facts, MessageBox& messages,
                     ProgramStarter& starter, EventPump& events);

} // namespace vardelin
