// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct xcb_connection_t;

namespace vardelin {

// Which display the program can use, found before QApplication: Qt ends the program with an
// abort and English advice when the platform it tries cannot connect or its plugin is missing.
// Without a choice of the user's, Wayland where its socket answers and Qt's Wayland plugin is
// installed, else X where the X display answers. A platform list of the user's (-platform,
// QT_QPA_PLATFORM) is tried in its order the same way; platforms other than Wayland and X are
// left to Qt. Where none can be used, the problem says so in one German sentence.
class DisplayCheck {
public:
    // platform and display are Qt's -platform and -display options.
    DisplayCheck(const QString& platform, const QString& display);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // Empty when a display can be used.
    const QString& problem() const { return m_problem; }
    // The platform for Qt where the user chose none ("wayland" or "xcb"), else empty.
    const QString& platform() const { return m_platform; }
    // Closes the checking connection to X. Until then it stays open: an X server resets itself
    // when its last client leaves, and Qt's own connection must not arrive in the middle of that.
    void release();

private:
    bool xAnswers(const QByteArray& name);

    QString m_problem;
    QString m_platform;
    xcb_connection_t* m_connection = nullptr;
};

} // namespace vardelin
