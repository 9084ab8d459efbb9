// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/services/loadablemodule.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vardelin {

// Resolves the path once, then climbs from the file to the root, checking type, owner and write
// permission; the first failure fills `why` and returns an empty string. Only reaching "/" with
// every check passed returns the path.
QString loadablePath(const QString& path, QString& why) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty()) {
        why = QStringLiteral("not there");
        return {};
    }
    const uid_t me = ::geteuid();
    QString at = resolved;
    for (bool file = true;; file = false) {
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0) {
            why = at + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
            return {};
        }
        if (file && !S_ISREG(st.st_mode)) {
            why = QStringLiteral("not a file");
            return {};
        }
        if (st.st_uid != 0 && st.st_uid != me) {
            why = at + QStringLiteral(" belongs to another user");
            return {};
        }
        // The sticky bit excuses folders only; on the file itself it changes nothing.
        const bool sticky = !file && (st.st_mode & S_ISVTX) != 0;
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !sticky) {
            why = at + QStringLiteral(" can be written by other users");
            return {};
        }
        if (at == QLatin1String("/")) {
            return resolved;
        }
        // "/usr/lib/x.so" gives "/usr/lib", then "/usr"; there the slash is at 0, and left(0)
        // would be empty, so "/" is set by hand.
        const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
        at = slash <= 0 ? QStringLiteral("/") : at.left(slash);
    }
}

} // namespace vardelin
