// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct xcb_connection_t;

namespace vardelin {

// Whether Qt will find the display it is about to use. Qt ends the program with an abort and
// English advice when its only platform cannot connect; this says it in one German sentence
// first. platform and display are Qt's -platform and -display options.
class DisplayCheck {
public:
    DisplayCheck(const QString& platform, const QString& display);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when the display is there, or when a platform other than X alone is chosen (Qt
    // reports its own failures there).
    const QString& problem() const { return m_problem; }
    // Closes the checking connection. Until then it stays open: an X server resets itself when
    // its last client leaves, and Qt's own connection must not arrive in the middle of that.
    void release();

private:
    QString m_problem;
    xcb_connection_t* m_connection = nullptr;
};

} // namespace vardelin
