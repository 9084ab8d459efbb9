// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace vardelin {

// A screen reader started after the program hears it. The desktop's accessibility switch (the
// AT-SPI bus's IsEnabled and ScreenReaderEnabled) can turn on while the program runs. Qt 6.8's
// bridge follows it; Qt 6.4's reads it once at start and never joins the bus afterwards, so there
// the program has the bridge join the accessibility bus whenever the desktop runs one, as the
// desktop's own toolkits do. Call before the application is made. Returns the names of the
// variables it set for this program alone, which the programs it starts are not to inherit.
QStringList followScreenReaderSwitch();

} // namespace vardelin
