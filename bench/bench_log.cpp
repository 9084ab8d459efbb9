// One log entry on logs of 1 KB to 100 MB, against one sequential read of the same file and one
// plain append of a line: an entry should cost no more than reading the file once.
#include "core/activitylog/activitylog.h"
#include "core/linux/linuxfiles.h"
#include "fakes.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vardelin;

namespace {

QString logOfSize(const QTemporaryDir& dir, qint64 bytes) {
    const QString path = dir.path() + QStringLiteral("/Leasing.log");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write the log");
    }
    const QByteArray line = "Am 05.06.2002 um 14:03:07 wurde eine Berechnung ausgef\xFChrt. "
                            "Fahrzeug 1 = A Fahrzeug 2 = "
                            "B >>> Vardelin    A und B sind identisch !!!\r\n";
    QByteArray chunk;
    while (chunk.size() < 1 << 20) {
        chunk += line;
    }
    for (qint64 written = 0; written < bytes;) {
        const QByteArray part =
            chunk.left(static_cast<qsizetype>(std::min<qint64>(chunk.size(), bytes - written)));
        file.write(part);
        written += part.size();
    }
    file.write("\r\n");
    return path;
}

void Entry(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = logOfSize(dir, state.range(0));
    LinuxFiles files{PathMapping(dir.path())};
    const test::FakeRegional regional;
    const test::FakeClock clock;
    ActivityLog log(files, regional, clock);
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) {
        log.write(path, QStringLiteral(" wurde das Formular ausgedruckt"));
        state.PauseTiming(); // back to the size measured, outside the timing
        QFile::resize(path, size);
        state.ResumeTiming();
    }
}

void Read(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = logOfSize(dir, state.range(0));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

// The file service's own read, as the entry does it, without looking at the bytes.
void ServiceRead(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = logOfSize(dir, state.range(0));
    LinuxFiles files{PathMapping(dir.path())};
    for (auto _ : state) {
        benchmark::DoNotOptimize(files.readAll(path));
    }
}

void Append(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = logOfSize(dir, state.range(0));
    const qint64 size = QFileInfo(path).size();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Append);
        file.write("Am 05.06.2002 um 14:03:07 wurde das Formular ausgedruckt\r\n");
        file.close();
        state.PauseTiming();
        QFile::resize(path, size);
        state.ResumeTiming();
    }
}

const std::vector<std::int64_t> Sizes = {1 << 10, 1 << 20, 10 << 20, 100 << 20};

} // namespace

BENCHMARK(Entry)->ArgsProduct({Sizes})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Read)->ArgsProduct({Sizes})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ServiceRead)->ArgsProduct({Sizes})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Append)->ArgsProduct({Sizes})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
