// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/platform/beep.h"
#include "core/platform/messagebox.h"
#include "core/platform/programstarter.h"

#include <QString>
#include <optional>

namespace vardelin {

// Starts the calculator (hidden window style) and returns the message to record: started, not
// found (after the stop box and the beep), or failed for another reason (after the same box).
QString startCalculator(const std::optional<QString>& calcFilename, ProgramStarter& starter,
                        MessageBox& messages, Beep& beep);

} // namespace vardelin
