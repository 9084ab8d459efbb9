// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vardelin {

// Qt's own texts (a box's context menu, the buttons Qt names) in German, as every other word of
// the program, whatever the regional settings. Needs the application object; called at start by
// both programs, Linux and Windows.
void loadQtTranslation();

} // namespace vardelin
