#pragma once

#include <QString>

namespace vardelin {

// Whether Qt will find the display it is about to use. Qt ends the program with an abort and
// English advice when its only platform cannot connect; this says it in one German sentence
// first. Empty when the display is there or when a platform other than X alone is chosen (Qt
// reports its own failures there). platform and display are Qt's -platform and -display options.
QString displayProblem(const QString& platform, const QString& display);

} // namespace vardelin
