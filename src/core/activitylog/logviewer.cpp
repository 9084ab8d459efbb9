// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/activitylog/logviewer.h"

#include "core/activitylog/activitylog.h"
#include "core/diagnostics/diagnostics.h"
#include "core/platform/runtimeerror.h"
#include "core/texts/coretexts.h"

namespace vardelin {

// Asks for the log's length first and lets that answer choose the path: zero bytes bring the
// information box and an early return, anything longer starts the editor.
void openActivityLog(Files& files, const ProgramFacts& facts, MessageBox& messages,
                     ProgramStarter& starter, EventPump& events) {
    try {
        const QString path = programLogPath(facts);
        if (files.length(path) == 0) {
            messages.show(texts::EmptyLogMessage, InformationIcon, texts::EmptyLogTitle);
            return;
        }
        starter.start(QStringLiteral("C:\\windows\\Notepad.exe  ") + path, MaximizedFocus);
        // Reached only when the start did not throw; a RuntimeError from the length query or the
        // start goes straight to the catch.
        events.processPendingEvents();
    } catch (const RuntimeError& error) {
        // No log yet, no editor: nothing to show.
        reportFailure(lcLog, "log not opened", error);
    }
}

} // namespace vardelin
