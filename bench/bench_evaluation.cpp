// "Auswerten" from click to the last label set, against the same number of label text and colour
// assignments alone.
#include "fakes.h"
#include "inputs.h"
#include "windows/program/program.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

using namespace vardelin;

namespace {

void Evaluation(benchmark::State& state) {
    test::TestPlatform fakes;
    Program program(fakes.platform);
    program.start();
    test::nameVehicles(program.fahrzeugtypeingabe());
    Vardelin& vardelin = program.vardelin();
    test::fill(*vardelin.controls(), test::WorkedExample + test::Compact);
    int clicks = 0;
    for (auto _ : state) {
        vardelin.Command1_Click();
        if (++clicks % 1000 == 0) { // the log grows by a line a click; keep it at a few lines
            state.PauseTiming();
            QFile::remove(fakes.programLog());
            state.ResumeTiming();
        }
    }
}

// 16 figure texts and 2 difference texts, 16 pair colours: what the evaluation shows, alone.
void LabelAssignments(benchmark::State& state) {
    QWidget window;
    std::vector<QLabel*> labels;
    for (int i = 0; i < 18; ++i) {
        labels.push_back(new QLabel(&window));
    }
    window.show();
    const QColor red(255, 0, 0);
    const QColor green(0, 192, 0);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 18; ++i) {
            labels[static_cast<std::size_t>(i)]->setText(QString::number(round * 18 + i));
        }
        for (int i = 0; i < 16; ++i) {
            QPalette colours = labels[static_cast<std::size_t>(i)]->palette();
            colours.setColor(QPalette::WindowText, (round + i) % 2 ? red : green);
            labels[static_cast<std::size_t>(i)]->setPalette(colours);
        }
    }
}

} // namespace

BENCHMARK(Evaluation)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(LabelAssignments)->Repetitions(9)->ReportAggregatesOnly(true)->UseRealTime();

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
