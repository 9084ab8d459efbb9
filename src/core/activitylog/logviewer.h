// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/eventpump.h"
#include "core/platform/files.h"
#include "core/platform/messagebox.h"
#include "core/platform/programfacts.h"
#include "core/platform/programstarter.h"

namespace vardelin {

// Opens the program folder's log in the desktop's text editor, or says that it is empty. It reads
// only the file's length and never writes an entry; every failure ends it silently.
void openActivityLog(Files& files, const ProgramFacts& facts, MessageBox& messages,
                     ProgramStarter& starter, EventPump& events);

} // namespace vardelin
