// SPDX-License-Identifier: GPL-3.0-or-later
// "Auswerten" from the click until the window has been repainted, with inputs that change every
// figure at every click, on a log of 1 MB, against its floor: the same texts, colours, faces,
// verdict label and title set directly on a second comparison window, and that repainted. Beside
// them the log entry's own floor: a log as large opened, read in one pass, appended to and
// closed. The three take turns click by click, so that a machine whose speed drifts moves them
// alike. Every timed click there is a later one: the log has had entries of this process before.
// Under callgrind, VARDELIN_BENCH_COUNT=program or floor counts each later click of that one
// alone, one dump a click.
// Usage: bench_evaluation RUNS OUT.json
#include "fakes.h"
#include "gui/program/program.h"
#include "gui/toolkit/design.h"
#include "inputs.h"

#include "core/linux/linuxfiles.h"
#include "core/linux/linuxregional.h"
#include "core/platform/systemclock.h"
#include "repaintwatch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

using namespace vardelin;

namespace {

constexpr int InputSets = 64;

// Twelve inputs in the order of the focus chain; every figure differs from one set to the next,
// and the dearer vehicle changes now and then.
QStringList inputs(int set) {
    const auto n = [](int value) { return QString::number(value); };
    const auto comma = [](int whole, int decimals) {
        return QStringLiteral("%1,%2").arg(whole).arg(decimals, 2, 10, QLatin1Char('0'));
    };
    return {n(18000 + set * 211),   comma(1, 5 + set % 90),       n(10000 + set * 97),
            comma(5, set % 97),     comma(1, 30 + set * 7 % 60),  n(24 + set % 4 * 6),
            n(25000 - set * 97),    comma(1, 10 + set * 13 % 80), n(15000 + set * 53),
            comma(6, set * 7 % 93), comma(1, 45 + set % 50),      n(36 + set % 3 * 6)};
}

// What one evaluation left on the screen, to be set again directly.
struct Value {
    QString text;
    QColor colour;
    QFont font; // a figure too wide for its label's face is shown in a narrower one
    bool operator==(const Value&) const = default;
};

struct Outcome {
    std::vector<Value> values; // in the order of valueLabels()
    bool shown22 = false;
    bool shown37 = false;
    bool shown38 = false;
    QString title;
};

std::vector<Label*> valueLabels(VardelinWindow* w) {
    return {w->m_fuelCostVehicle1,          w->m_totalCostVehicle1,
            w->m_fuelCostVehicle2,          w->m_totalCostVehicle2,
            w->m_leaseRatePerMonthVehicle1, w->m_leaseRatePerMonthVehicle2,
            w->m_leaseRateInAllVehicle1,    w->m_leaseRateInAllVehicle2,
            w->m_differenceUnderVehicle1,   w->m_differenceUnderVehicle2,
            w->m_fuelCostPerMonthVehicle1,  w->m_fuelCostPerMonthVehicle2,
            w->m_litresPerMonthVehicle1,    w->m_litresPerMonthVehicle2,
            w->m_litresInAllVehicle1,       w->m_litresInAllVehicle2,
            w->m_costPerMonthVehicle1,      w->m_costPerMonthVehicle2};
}

Outcome outcomeOf(VardelinWindow* w) {
    Outcome outcome;
    for (const Label* label : valueLabels(w)) {
        outcome.values.push_back(
            {label->text(), label->palette().color(QPalette::WindowText), label->font()});
    }
    outcome.shown22 = w->m_differenceUnderVehicle1->isVisible();
    outcome.shown37 = w->m_differenceUnderVehicle2->isVisible();
    outcome.shown38 = w->m_sameCost->isVisible();
    outcome.title = w->windowTitle();
    return outcome;
}

void show(VardelinWindow* w, const Outcome& outcome) {
    const std::vector<Label*> labels = valueLabels(w);
    for (std::size_t at = 0; at < labels.size(); ++at) {
        const Value& value = outcome.values[at];
        if (labels[at]->font() != value.font) {
            labels[at]->setFont(value.font);
        }
        labels[at]->setText(value.text);
        // The window's labels apply their own colours again at every palette change, so a
        // palette set from outside is undone; the colour goes in as the label takes one (and
        // not again where it is unchanged).
        labels[at]->setForeColor(toColorRef(value.colour));
    }
    w->m_differenceUnderVehicle1->setVisible(outcome.shown22);
    w->m_differenceUnderVehicle2->setVisible(outcome.shown37);
    w->m_sameCost->setVisible(outcome.shown38);
    w->m_printButton->setEnabled(true);
    w->setWindowTitle(outcome.title);
}

enum class Counted { Nothing, Program, Floor };

// Callgrind counts from here; outside callgrind these do nothing.
void counting(bool on) {
    if (on) {
        CALLGRIND_START_INSTRUMENTATION;
    }
}

// Callgrind counts no longer, and writes what it counted since it began (one file a click).
void counted(bool dump) {
    CALLGRIND_STOP_INSTRUMENTATION;
    if (dump) {
        CALLGRIND_DUMP_STATS;
    }
}

// The cheapest honest way to do what the log entry does: open the log, read it in one pass of
// page-aligned 256 KiB pieces, append a line, close.
bool append(const QByteArray& path, const QByteArray& line) {
    alignas(4096) static char buffer[256 * 1024];
    const int file = ::open(path.constData(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    while (::read(file, buffer, sizeof buffer) > 0) {
    }
    const bool written = ::write(file, line.constData(), static_cast<std::size_t>(line.size())) ==
                         static_cast<ssize_t>(line.size());
    ::close(file);
    return written;
}

// The program as it dates and formats, German settings and the system's clock, on the tests'
// fake services for the rest (files, starter, printer, boxes).
struct BenchServices {
    test::TestPlatform fakes;
    LinuxRegional regional{QLocale(QLocale::German, QLocale::Germany), "de_DE.UTF-8"};
    SystemClock clock;
    Platform platform{regional,      clock,         fakes.files,    fakes.facts,
                      fakes.starter, fakes.printer, fakes.messages, fakes.beep,
                      fakes.version, fakes.events,  fakes.end};
};

// The program started, the vehicles named and the comparison window on the screen; null if it
// did not come there.
VardelinWindow* comparisonWindowOf(Program& program) {
    program.start();
    test::nameVehicles(program.fahrzeugtypeingabe());
    VardelinWindow* w = program.vardelin().controls();
    if (!QTest::qWaitForWindowExposed(w)) {
        qCritical("bench_evaluation: the window did not come on the screen");
        return nullptr;
    }
    return w;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3) {
        qCritical("usage: bench_evaluation RUNS OUT.json");
        return 2;
    }
    const int runs = QByteArray(argv[1]).toInt();
    // Under callgrind (--instr-atstart=no), the later clicks of the program or of the floor alone.
    const QByteArray count = qgetenv("VARDELIN_BENCH_COUNT");
    const Counted measured = count == "program" ? Counted::Program
                             : count == "floor" ? Counted::Floor
                                                : Counted::Nothing;
    BenchServices services;
    test::TestPlatform& fakes = services.fakes;
    Program program(services.platform);
    VardelinWindow* w = comparisonWindowOf(program);
    if (!w) {
        return 1;
    }

    // The floor's window beside the program's, so that neither covers the other.
    VardelinWindow floor;
    floor.move(w->frameGeometry().right() + 16, 0);
    floor.show();
    if (!QTest::qWaitForWindowExposed(&floor)) {
        qCritical("bench_evaluation: the floor's window did not come on the screen");
        return 1;
    }

    // A log of 1 MB made of the program's own entries.
    test::fill(*w, inputs(0));
    w->m_evaluateButton->click();
    const QByteArray entry = test::TestPlatform::read(fakes.programLog());
    QByteArray log;
    while (log.size() < (1 << 20)) {
        log += entry;
    }
    test::TestPlatform::write(fakes.programLog(), log);
    const QByteArray floorLog = QFile::encodeName(fakes.tmp.filePath(QStringLiteral("floor.log")));
    test::TestPlatform::write(QFile::decodeName(floorLog), log);

    // Each input set once, untimed: what the floor will show for it.
    std::vector<Outcome> outcomes;
    for (int set = 0; set < InputSets; ++set) {
        test::fill(*w, inputs(set));
        w->m_evaluateButton->click();
        if (!fakes.messages.shown.isEmpty()) {
            qCritical("bench_evaluation: input set %d was refused", set);
            return 1;
        }
        outcomes.push_back(outcomeOf(w));
    }

    RepaintWatch programPaint(w);
    RepaintWatch floorPaint(&floor);
    QJsonArray programTimes;
    QJsonArray floorTimes;
    QJsonArray logFloorTimes;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        const int set = (run + 1) % InputSets; // never the set shown just before
        test::fill(*w, inputs(set));
        bool repainted = programPaint.waitForRepaint(); // the typing is not timed
        timer.start();
        counting(measured == Counted::Program);
        w->m_evaluateButton->click();
        repainted = programPaint.waitForRepaint() && repainted;
        counted(measured == Counted::Program);
        programTimes.append(static_cast<double>(timer.nsecsElapsed()) / 1000.0);

        if (floor.m_printButton->isEnabled()) { // as the typing left the program's "Drucken"
            floor.m_printButton->setEnabled(false);
            repainted = floorPaint.waitForRepaint() && repainted;
        }
        timer.start();
        counting(measured == Counted::Floor);
        show(&floor, outcomes.at(static_cast<std::size_t>(set)));
        repainted = floorPaint.waitForRepaint() && repainted;
        counted(measured == Counted::Floor);
        floorTimes.append(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        if (!repainted) {
            qCritical("bench_evaluation: a window was not repainted in run %d", run);
            return 1;
        }
        if (outcomeOf(&floor).values != outcomes.at(static_cast<std::size_t>(set)).values) {
            qCritical("bench_evaluation: the floor showed other figures than the program in run %d",
                      run);
            return 1;
        }

        timer.start();
        if (!append(floorLog, entry)) {
            qCritical("bench_evaluation: the floor's log could not be written");
            return 1;
        }
        logFloorTimes.append(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    if (outcomeOf(w).title != outcomes.at(static_cast<std::size_t>(runs % InputSets)).title) {
        qCritical("bench_evaluation: the program showed another verdict than at first");
        return 1;
    }

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        qCritical("bench_evaluation: cannot write %s", argv[2]);
        return 1;
    }
    out.write(QJsonDocument(QJsonObject{{QStringLiteral("program_us"), programTimes},
                                        {QStringLiteral("floor_us"), floorTimes},
                                        {QStringLiteral("log_floor_us"), logFloorTimes},
                                        {QStringLiteral("log_bytes"), log.size()}})
                  .toJson());
    return 0;
}
