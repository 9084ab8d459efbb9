// SPDX-License-Identifier: GPL-3.0-or-later
// A second program writing to a log, for the tests of writers side by side and of writers killed
// at random moments. Modes:
//   entries <log> <name> <count>  writes <count> entries " <name> Eintrag <n>", then ends;
//   append <log> <message>        writes entries until it is killed;
//   dirty <log> <message>         the same, with a lone CR added after each entry so that every
//                                 entry rewrites the file;
//   hold <log>                    holds the log as a writer does and waits to be killed.
// Modes that run until killed print "ready" once the first entry has been tried.
#include "core/activitylog/activitylog.h"
#include "core/linux/linuxfiles.h"
#include "fixedstamp.h"

#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace vardelin;

namespace {

void ready() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        return 2;
    }
    const QByteArray mode = argv[1];
    const QString path = QFile::decodeName(argv[2]);
    // Longer than the program's wait, so that a loaded machine does not make the tests lose
    // entries to waiting.
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent")), std::chrono::seconds(15)};
    const test::FixedStamp stamp;
    ActivityLog log(files, stamp, stamp);
    if (mode == "entries" && argc == 5) {
        const QString name = QString::fromLocal8Bit(argv[3]);
        const int count = QByteArray(argv[4]).toInt();
        for (int n = 1; n <= count; ++n) {
            log.write(path, QStringLiteral(" %1 Eintrag %2").arg(name).arg(n));
        }
        return 0;
    }
    if ((mode == "append" || mode == "dirty") && argc == 4) {
        const QString message = QString::fromLocal8Bit(argv[3]);
        for (bool first = true;; first = false) {
            log.write(path, message);
            if (mode == "dirty") {
                const int fd = ::open(argv[2], O_WRONLY | O_APPEND | O_CLOEXEC);
                if (fd >= 0 && ::write(fd, "\rx", 2) < 0) {
                    return 3;
                }
                ::close(fd);
            }
            if (first) {
                ready();
            }
        }
    }
    if (mode == "hold") {
        const std::unique_ptr<LockedFile> held = files.lockForUpdate(path);
        ready();
        for (;;) {
            ::pause();
        }
    }
    return 2;
}
