// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

// SIGTERM, SIGINT and SIGHUP (a session that ends, Ctrl+C) leave the event loop in an orderly way
// instead of killing the program in the middle of an event.
void quitOnTerminationSignals();

} // namespace vardelin
