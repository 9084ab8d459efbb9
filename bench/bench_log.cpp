// SPDX-License-Identifier: GPL-3.0-or-later
// Log entries against their floor, one measurement per call of this program (scripts/bench.sh
// runs it and bench/report.py sums up). The floor is the cheapest honest way to add an entry to a
// log that has to be read whole: open the log, one read(2) pass over it in page-aligned 256 KiB
// pieces, one append, close.
//   make <log> <bytes>                writes a well-formed log of about that size;
//   entry <log> [first]               the entry of a fresh process (the start-up entry), after
//                                     one entry on a log of its own; "first": the first work of
//                                     the process, with nothing run before;
//   floor <log> [first]               the floor of that, in a fresh process, the same way;
//   later <log> <twin> <count> <cache>  in one process, one entry on <log> and then <count> more,
//                                     each beside one floor on <twin>, a log of the same size;
//                                     cache "cold": each log evicted from the page cache before
//                                     each entry and each floor;
//   scan <log>                        the check of the log's bytes alone, already in memory,
//                                     beside memchr finding each CR in the same bytes.
// Every measurement prints nanoseconds and the peak memory of the process in KiB; entry and floor
// also the minor page faults of the measured work. Entries and floors are cut back to the log's
// size after each measurement, outside the time, so that a log keeps its size through a run.
#include "core/activitylog/activitylog.h"
#include "core/activitylog/logcontent.h"
#include "core/linux/linuxfiles.h"
#include "fixedstamp.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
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

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

off_t sizeOf(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 ? st.st_size : -1;
}

// Back to the size it had, so that a "1 KB" log stays one through hundreds of entries.
void cutBack(const char* path, off_t size) {
    if (size >= 0 && ::truncate(path, size) != 0) {
        std::perror("truncate");
    }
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

// The floor: open, one read(2) pass in page-aligned 256 KiB pieces, one append, close. Not
// inlined, so that callgrind can count it apart.
[[gnu::noinline]] void floorEntry(const char* path) {
    alignas(4096) static char buffer[256 * 1024];
    const int fd = ::open(path, O_RDWR | O_APPEND | O_CLOEXEC);
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    if (::write(fd, Line.constData(), Line.size()) != Line.size()) {
        std::perror("append");
    }
    ::close(fd);
}

// The measured work of "entry" and "floor". Not inlined, so that callgrind can count it apart
// from the warm-up's.
[[gnu::noinline]] void measuredWork(ActivityLog& log, bool floor, const char* native,
                                    const QString& path) {
    if (floor) {
        floorEntry(native);
    } else {
        log.write(path, Message);
    }
}

// Only this file out of the page cache: its dirty pages written first, then dropped.
void evict(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// The measured work runs once before, on a log of its own that already holds lines, so that a
// cold cache means the log's bytes and not the program's pages. The entry and the floor each take
// the path they then take on the log measured (read, append within the last block); a warm-up on
// a new, empty log would leave the entry's read and append, its buffer's page and their symbols'
// binding to the measured entry while the floor had had them.
struct Warm {
    Warm(ActivityLog& log, const QByteArray& mode) {
        if (!dir.isValid()) {
            return;
        }
        const QString scratch = dir.filePath(QStringLiteral("Leasing.log"));
        QFile file(scratch);
        if (!file.open(QIODevice::WriteOnly) || file.write(Line.repeated(16)) != 16 * Line.size()) {
            return;
        }
        file.close();
        nanoseconds([&] {
            if (mode == "floor") {
                floorEntry(QFile::encodeName(scratch).constData());
            } else {
                log.write(scratch, Message);
            }
        });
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
    LinuxFiles files{PathMapping(QStringLiteral("/nonexistent"))};
    const test::FixedStamp stamp;
    ActivityLog log(files, stamp, stamp);
    if (mode == "make" && argc == 4) {
        return make(argv[2], QByteArray(argv[3]).toLongLong());
    }
    if (mode == "scan" && argc == 3) {
        return scan(argv[2]);
    }
    const bool first = argc == 4 && QByteArray(argv[3]) == "first";
    if ((mode == "entry" || mode == "floor") && (argc == 3 || first)) {
        const off_t size = sizeOf(argv[2]);
        std::optional<Warm> warm;
        if (!first) {
            warm.emplace(log, mode);
        }
        // "first": the writer's objects and the path are all that is made before, as in the
        // program; nothing of the measured work has run in the process.
        const QString path = mode == "floor" ? QString() : QFile::decodeName(argv[2]);
        nanoseconds([] {}); // the clock's first call, with its binding and page, not measured
        const long faults = minorFaults();
        const bool floor = mode == "floor";
        const qint64 ns = nanoseconds([&] { measuredWork(log, floor, argv[2], path); });
        const long measuredFaults = minorFaults() - faults;
        cutBack(argv[2], size);
        std::printf("%lld %ld %ld\n", static_cast<long long>(ns), peakKiB(), measuredFaults);
        return 0;
    }
    if (mode == "later" && argc == 6) {
        const QString path = QFile::decodeName(argv[2]);
        const int count = QByteArray(argv[4]).toInt();
        const bool cold = QByteArray(argv[5]) == "cold";
        const off_t size = sizeOf(argv[2]);
        const off_t twinSize = sizeOf(argv[3]);
        log.write(path, Message);
        cutBack(argv[2], size);
        floorEntry(argv[3]);
        cutBack(argv[3], twinSize);
        std::vector<qint64> entries;
        std::vector<qint64> floors;
        for (int n = 0; n < count; ++n) {
            if (cold) {
                evict(argv[2]);
            }
            entries.push_back(nanoseconds([&] { log.write(path, Message); }));
            cutBack(argv[2], size);
            if (cold) {
                evict(argv[3]);
            }
            floors.push_back(nanoseconds([&] { floorEntry(argv[3]); }));
            cutBack(argv[3], twinSize);
        }
        const long peak = peakKiB();
        for (int n = 0; n < count; ++n) {
            std::printf("%lld %lld %ld\n", static_cast<long long>(entries[n]),
                        static_cast<long long>(floors[n]), peak);
        }
        return 0;
    }
    std::fputs("usage: bench_log make <log> <bytes> | entry <log> [first] | floor <log> [first] | "
               "later <log> <twin> <count> warm|cold | scan <log>\n",
               stderr);
    return 2;
}
