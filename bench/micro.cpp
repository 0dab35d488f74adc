// Micro-benchmarks of the window's work, offscreen: one tick, a Start from mid-game, one
// submission of a row that does not win, and a whole lost game of fifteen rows. Each also
// counts the paint events it causes, and which labels they reach, against the labels whose
// properties it changed.

#include "bench/paintcount.h"
#include "rules/board.h"
#include "window/frmzorvanquil.h"
#include "window/startup.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

std::vector<const FormLabel*> labelsOf(const Frmzorvanquil& form)
{
    const QList<FormLabel*> found = form.findChildren<FormLabel*>();
    return {found.cbegin(), found.cend()};
}

// The real window, shown offscreen, its own timer stopped so that runs repeat exactly.
class Board {
public:
    Board()
    {
        form.Timer1.stop();
        showCentred(form);
        if (!QTest::qWaitForWindowExposed(&form)) {
            qFatal("the window was not exposed");
        }
        settle();
    }

    Frmzorvanquil form;

    // Delivers what the last step posted, the repaint included.
    static void settle() { QCoreApplication::processEvents(); }

    void click(const FormLabel& label)
    {
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          form.client.mapTo(&form, label.geometry().center()));
        settle();
    }
    void start()
    {
        form.Mnustart->trigger();
        settle();
    }
    // Paints the current row with codes that share nothing with the secret at any position.
    void paintMissingRow()
    {
        const FormValues& v = form.values();
        const std::array<float, 4> secret = v.secret();
        for (int p = 0; p < positionCount; ++p) {
            click(form.Lbl1[p]);
            const int miss = (static_cast<int>(secret[p]) + 1) % pegColorCount;
            click(form.Lblmodel[miss]);
        }
    }
    void submit() { click(form.Lblround); }
    void playMissingRows(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            paintMissingRow();
            submit();
        }
    }
};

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
    Board board;
    PaintCounter counter;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        board.form.Timer1_Timer();
    }
    Board::settle();
    state.counters["paints"] = counter.total();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Tick);

void BM_StartFromMidGame(benchmark::State& state)
{
    Board board;
    const std::vector<const FormLabel*> labels = labelsOf(board.form);
    PaintCounter counter;
    PaintReport paints;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        state.PauseTiming();
        board.start();
        board.playMissingRows(7);
        board.click(board.form.Lbl1[2]);
        const std::vector<Look> before = looks(labels);
        counter.reset();
        state.ResumeTiming();

        board.start();

        state.PauseTiming();
        paints.add(summarise(counter, labels, before, looks(labels)));
        state.ResumeTiming();
    }
    paints.report(state);
}
BENCHMARK(BM_StartFromMidGame)->Unit(benchmark::kMicrosecond);

void BM_Submission(benchmark::State& state)
{
    Board board;
    const std::vector<const FormLabel*> labels = labelsOf(board.form);
    PaintCounter counter;
    PaintReport paints;
    board.start();
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        state.PauseTiming();
        if (board.form.values().row >= rowCount) {
            board.start();
        }
        board.paintMissingRow();
        const std::vector<Look> before = looks(labels);
        counter.reset();
        state.ResumeTiming();

        board.submit();

        state.PauseTiming();
        paints.add(summarise(counter, labels, before, looks(labels)));
        state.ResumeTiming();
    }
    paints.report(state);
}
BENCHMARK(BM_Submission)->Unit(benchmark::kMicrosecond);

void BM_FullGame(benchmark::State& state)
{
    Board board;
    PaintCounter counter;
    for (auto _ : state) { // NOLINT(clang-analyzer-deadcode.DeadStores): the library idiom
        board.start();
        board.playMissingRows(rowCount);
        if (!board.form.Lblfailed.Visible()) {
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
