// SPDX-License-Identifier: GPL-3.0-or-later
// Log entries against their floors, one measurement per call of this program (scripts/bench.sh
// runs it and bench/report.py sums up):
//   make <log> <bytes>          writes a well-formed log of about that size;
//   first <log>                 the first entry of a fresh process (the start-up entry), with
//                               the stamp that the previous process left in $XDG_STATE_HOME;
//   full <log>                  the same without any stamp: the whole log is checked;
//   read <log>                  the floor of that: one read(2) pass over the log into a reused,
//                               page-aligned 64 KiB buffer;
//   sequential <log>            as read, but as the writer reads: 256 KiB at a time, the kernel
//                               told that the file is read in order (a larger read-ahead);
//   append <log>                the floor of a first entry on an unchanged log: one plain append
//                               (open, write, close);
//   scan <log>                  the check of the log's bytes alone, already in memory, beside
//                               memchr finding each CR in the same bytes (nanoseconds of both);
//   later <log> <twin> <count>  in one process, the first entry on <log> and then <count> later
//                               entries on the log it left, each beside one plain append (open,
//                               write, close) to <twin>, a log of the same size;
//   later-clock <log> <twin> <count>  the same, each entry dated by the system's clock in the
//                               user's regional settings, as the program dates it.
// Every measurement prints nanoseconds and the peak memory of the process in KiB.
#include "core/activitylog/activitylog.h"
#include "core/activitylog/logcontent.h"
#include "core/linux/linuxfiles.h"
#include "core/linux/linuxregional.h"
#include "core/linux/systemclock.h"
#include "fixedstamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    alignas(4096) static char buffer[64 * 1024];
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

void sequentialPass(const char* path) {
    alignas(4096) static char buffer[256 * 1024];
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

// Not inlined, so that callgrind can count it apart.
[[gnu::noinline]] void plainAppend(const char* path) {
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
            plainAppend(QFile::encodeName(scratch).constData());
        }
    }
    QTemporaryDir dir;
};

// The whole log in a page-aligned buffer, then LogShape over it in the writer's pieces, and
// memchr over the same bytes: the scan must keep pace with the cheapest search for CR.
int scan(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    const off_t size = fd < 0 ? -1 : ::lseek(fd, 0, SEEK_END);
    if (size <= 0) {
        return 1;
    }
    const size_t room = (size_t(size) + 4095) / 4096 * 4096;
    char* bytes = static_cast<char*>(std::aligned_alloc(4096, room));
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(fd, bytes + at, size_t(size - at), at);
        if (n <= 0) {
            return 1;
        }
        at += n;
    }
    ::close(fd);
    LogShape shape;
    constexpr qsizetype Piece = 256 * 1024;
    const qint64 shapeNs = nanoseconds([&] {
        for (qsizetype at = 0; at < size; at += Piece) {
            shape.feed(QByteArrayView(bytes + at, std::min<qsizetype>(Piece, size - at)));
        }
    });
    qint64 found = 0;
    const qint64 memchrNs = nanoseconds([&] {
        const char* end = bytes + size;
        for (const char* at = bytes;
             (at = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)))) != nullptr;
             ++at) {
            ++found;
        }
    });
    std::printf("%lld %lld %ld\n", static_cast<long long>(shapeNs),
                static_cast<long long>(memchrNs), peakKiB());
    std::free(bytes);
    return shape.needsRewrite() || found == 0 ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const QByteArray mode = argc > 2 ? argv[1] : "";
    // As the program: stamps in the user's state folder; none for the full check and the floors.
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent")), std::chrono::seconds(1),
                     mode == "first" || mode.startsWith("later")
                         ? LinuxFiles::stampFolderOfThisUser()
                         : QString()};
    const test::FixedStamp stamp;
    ActivityLog log(files, stamp, stamp);
    if (mode == "make" && argc == 4) {
        return make(argv[2], QByteArray(argv[3]).toLongLong());
    }
    if (mode == "scan" && argc == 3) {
        return scan(argv[2]);
    }
    if ((mode == "first" || mode == "full" || mode == "read" || mode == "sequential" ||
         mode == "append") &&
        argc == 3) {
        const QString path = QFile::decodeName(argv[2]);
        {
            ActivityLog other(files, stamp, stamp);
            const Warm warm(other);
        }
        const qint64 ns = mode == "read"         ? nanoseconds([&] { readPass(argv[2]); })
                          : mode == "sequential" ? nanoseconds([&] { sequentialPass(argv[2]); })
                          : mode == "append"     ? nanoseconds([&] { plainAppend(argv[2]); })
                                                 : nanoseconds([&] { log.write(path, Message); });
        std::printf("%lld %ld\n", static_cast<long long>(ns), peakKiB());
        return 0;
    }
    if ((mode == "later" || mode == "later-clock") && argc == 5) {
        const QString path = QFile::decodeName(argv[2]);
        const int count = QByteArray(argv[4]).toInt();
        const LinuxRegional regional;
        const SystemClock clock;
        ActivityLog dated(files, regional, clock);
        ActivityLog& writer = mode == "later" ? log : dated;
        writer.write(path, Message);
        std::vector<qint64> entries;
        std::vector<qint64> appends;
        for (int n = 0; n < count; ++n) {
            entries.push_back(nanoseconds([&] { writer.write(path, Message); }));
            appends.push_back(nanoseconds([&] { plainAppend(argv[3]); }));
        }
        const long peak = peakKiB();
        for (int n = 0; n < count; ++n) {
            std::printf("%lld %lld %ld\n", static_cast<long long>(entries[n]),
                        static_cast<long long>(appends[n]), peak);
        }
        return 0;
    }
    std::fputs(
        "usage: bench_log make <log> <bytes> | first <log> | full <log> | read <log> | "
        "sequential <log> | append <log> | scan <log> | later[-clock] <log> <twin> <count>\n",
        stderr);
    return 2;
}
