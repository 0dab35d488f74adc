// SPDX-License-Identifier: MIT
// Micro-benchmarks of the window's work, offscreen: one tick, a Start from mid-game, one
// submission of a row that does not win, and a whole lost game of fifteen rows. Each also
// counts the paint events it causes, and which labels they reach, against the labels whose
// properties it changed.

#include "support/gamedriver.h"
#include "support/paintcounter.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The test kit's window; each step is followed by the repaint it posted, as on a screen.
void startGame(GameDriver& game)
{
    game.start();
    GameDriver::settle();
}

void submitRow(GameDriver& game)
{
    game.submit();
    GameDriver::settle();
}

// Paints the current row with codes that share nothing with the secret at any position.
void paintMissingRow(GameDriver& game)
{
    const Row row = game.missingRow();
    for (int p = 1; p <= positionCount; ++p) {
        game.choose(p);
        GameDriver::settle();
        game.click(game.form.Lblmodel[code(row.at(p - 1))]);
        GameDriver::settle();
    }
}

void playMissingRows(GameDriver& game, int rows)
{
    for (int r = 0; r < rows; ++r) {
        paintMissingRow(game);
        submitRow(game);
    }
}

// Paints per operation, averaged: the paint events, the labels they reached, the labels whose
// look changed, "strays" (labels painted though nothing of theirs changed) and "stale" (labels
// whose new content was not painted).
struct PaintReport {
    PaintSummary sum;
    int samples = 0;

    void add(const PaintSummary& one)
    {
        sum.paints += one.paints;
        sum.painted += one.painted;
        sum.changed += one.changed;
        sum.strays += one.strays;
        sum.stale += one.stale;
        ++samples;
    }
    void report(benchmark::State& state) const
    {
        const double n = samples > 0 ? samples : 1;
        state.counters["paints"] = sum.paints / n;
        state.counters["labels_painted"] = sum.painted / n;
        state.counters["labels_changed"] = sum.changed / n;
        state.counters["strays"] = sum.strays / n;
        state.counters["stale"] = sum.stale / n;
    }
};

void BM_Tick(benchmark::State& state)
{
    GameDriver game;
    GameDriver::settle();
    PaintCounter counter;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        game.form.Timer1_Timer();
    }
    GameDriver::settle();
    state.counters["paints"] = counter.total();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Tick);

void BM_StartFromMidGame(benchmark::State& state)
{
    GameDriver game;
    GameDriver::settle();
    const std::vector<const FormLabel*> labels = labelsOf(game.form);
    PaintCounter counter;
    PaintReport paints;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        state.PauseTiming();
        startGame(game);
        playMissingRows(game, 7);
        game.choose(3);
        GameDriver::settle();
        const std::vector<LabelState> before = statesOf(labels);
        counter.reset();
        state.ResumeTiming();

        startGame(game);

        state.PauseTiming();
        paints.add(summarise(counter, labels, before, statesOf(labels)));
        state.ResumeTiming();
    }
    paints.report(state);
}
BENCHMARK(BM_StartFromMidGame)->Unit(benchmark::kMicrosecond);

void BM_Submission(benchmark::State& state)
{
    GameDriver game;
    GameDriver::settle();
    const std::vector<const FormLabel*> labels = labelsOf(game.form);
    PaintCounter counter;
    PaintReport paints;
    startGame(game);
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        state.PauseTiming();
        if (game.currentRow() >= rowCount) {
            startGame(game);
        }
        paintMissingRow(game);
        const std::vector<LabelState> before = statesOf(labels);
        counter.reset();
        state.ResumeTiming();

        submitRow(game);

        state.PauseTiming();
        paints.add(summarise(counter, labels, before, statesOf(labels)));
        state.ResumeTiming();
    }
    paints.report(state);
}
BENCHMARK(BM_Submission)->Unit(benchmark::kMicrosecond);

void BM_FullGame(benchmark::State& state)
{
    GameDriver game;
    GameDriver::settle();
    PaintCounter counter;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        startGame(game);
        playMissingRows(game, rowCount);
        if (!game.form.Lblfailed.Visible()) {
            state.SkipWithError("fifteen missing rows did not lose the game");
        }
    }
    state.counters["paints"] =
        benchmark::Counter(counter.total(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullGame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    // The widget benchmarks need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
