// SPDX-License-Identifier: GPL-3.0-or-later
// Log entries against their floors, one measurement per call of this program (scripts/bench.sh
// runs it and bench/report.py sums up):
//   make <log> <bytes>          writes a well-formed log of about that size;
//   first <log>                 the first entry of a fresh process (the start-up entry);
//   read <log>                  the floor of that: one read(2) pass over the log into a reused
//                               64 KiB buffer;
//   later <log> <twin> <count>  in one process, the first entry on <log> and then <count> later
//                               entries on the log it left, each beside one plain append (open,
//                               write, close) to <twin>, a log of the same size.
// Every measurement prints nanoseconds and the peak memory of the process in KiB.
#include "core/activitylog/activitylog.h"
#include "core/linux/linuxfiles.h"
#include "fixedstamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace vardelin;

namespace {

const QString Message = QStringLiteral(" wurde das Formular ausgedruckt");
const QByteArray Line = "Am 05.06.2002 um 14:03:07 wurde das Formular ausgedruckt\r\n";

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <typename Work> qint64 nanoseconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start)
        .count();
}

int make(const char* path, qint64 bytes) {
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 1;
    }
    const QByteArray line = "Am 05.06.2002 um 14:03:07 wurde eine Berechnung ausgef\xFChrt. "
                            "Fahrzeug 1 = A Fahrzeug 2 = B >>> Vardelin    A und B sind "
                            "identisch !!!\r\n";
    const QByteArray chunk = line.repeated((1 << 20) / line.size());
    for (qint64 written = 0; written < bytes;) {
        const qint64 part = std::min<qint64>(chunk.size(), (bytes - written + line.size() - 1) /
                                                               line.size() * line.size());
        if (file.write(chunk.constData(), part) != part) {
            return 1;
        }
        written += part;
    }
    return 0;
}

void readPass(const char* path) {
    static char buffer[64 * 1024];
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

void plainAppend(const char* path) {
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    if (::write(fd, Line.constData(), Line.size()) != Line.size()) {
        std::perror("append");
    }
    ::close(fd);
}

// The code of the measured work runs once before, on a file of its own, so that a cold cache
// means the log's bytes and not the program's pages.
struct Warm {
    Warm(ActivityLog& log) {
        if (dir.isValid()) {
            const QString scratch = dir.filePath(QStringLiteral("Leasing.log"));
            log.write(scratch, Message);
            readPass(QFile::encodeName(scratch).constData());
        }
    }
    QTemporaryDir dir;
};

} // namespace

int main(int argc, char* argv[]) {
    const QByteArray mode = argc > 2 ? argv[1] : "";
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent"))};
    const test::FixedStamp stamp;
    ActivityLog log(files, stamp, stamp);
    if (mode == "make" && argc == 4) {
        return make(argv[2], QByteArray(argv[3]).toLongLong());
    }
    if ((mode == "first" || mode == "read") && argc == 3) {
        const QString path = QFile::decodeName(argv[2]);
        {
            ActivityLog other(files, stamp, stamp);
            const Warm warm(other);
        }
        const qint64 ns = mode == "first" ? nanoseconds([&] { log.write(path, Message); })
                                          : nanoseconds([&] { readPass(argv[2]); });
        std::printf("%lld %ld\n", static_cast<long long>(ns), peakKiB());
        return 0;
    }
    if (mode == "later" && argc == 5) {
        const QString path = QFile::decodeName(argv[2]);
        const int count = QByteArray(argv[4]).toInt();
        log.write(path, Message);
        std::vector<qint64> entries;
        std::vector<qint64> appends;
        for (int n = 0; n < count; ++n) {
            entries.push_back(nanoseconds([&] { log.write(path, Message); }));
            appends.push_back(nanoseconds([&] { plainAppend(argv[3]); }));
        }
        const long peak = peakKiB();
        for (int n = 0; n < count; ++n) {
            std::printf("%lld %lld %ld\n", static_cast<long long>(entries[n]),
                        static_cast<long long>(appends[n]), peak);
        }
        return 0;
    }
    std::fputs("usage: bench_log make <log> <bytes> | first <log> | read <log> | "
               "later <log> <twin> <count>\n",
               stderr);
    return 2;
}
