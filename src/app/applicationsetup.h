// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

// What every system's program sets up once its QApplication exists: the name, version and icon
// the desktop shows, Qt's own texts in German, the design's face, and that closing the last
// window does not end it (the program ends by its own rule).
void setUpApplication();

} // namespace vardelin
