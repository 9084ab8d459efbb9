// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/linux/statehome.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {

namespace {

QString homeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) {
        return home;
    }
    // Without HOME the password database knows the user's home; QDir::homePath() would say "/".
    const passwd* entry = ::getpwuid(::getuid());
    if (entry == nullptr || entry->pw_dir == nullptr) {
        return {};
    }
    return QFile::decodeName(entry->pw_dir);
}

} // namespace

QString stateHome() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(state)) {
        return state;
    }
    const QString home = homeFolder();
    if (home.isEmpty()) {
        return {};
    }
    return home + QStringLiteral("/.local/state");
}

void removeEarlierStamps() {
    const QString state = stateHome();
    if (state.isEmpty()) {
        return;
    }
    const QString stamps = state + QStringLiteral("/vardelin/stamps");
    struct stat st {};
    // Its own folder, not one a link leads to; Qt removes links inside it as links.
    if (::lstat(QFile::encodeName(stamps).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        QDir(stamps).removeRecursively();
    }
}

} // namespace vardelin
