// SPDX-License-Identifier: MIT
// The soak: the real window in the real event loop, with its timer ticking every millisecond,
// played game after game through the window for a long time. Run by scripts/soak in the
// sanitizer build, so that any invalid access aborts it and LeakSanitizer reports any leak at
// the end; it watches its own resident memory, which must stay flat once warmed up.
//
//   zorvanquil_soak [MINUTES [GAMES]]   runs until both are reached (default 10 and 1000)

#include "support/gamedriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr qint64 warmUpMs = 60'000;
constexpr qint64 sampleEveryMs = 10'000;
constexpr long allowedGrowthKiB = 4096;

// Resident memory of this process in KiB, from the kernel's own account.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

struct Figures {
    long games = 0;
    long wins = 0;
    long losses = 0;
    long abandoned = 0;
    long clicks = 0;
    long ticks = 0;
    long warmRss = 0;
    long lowestRss = 0;
    long highestRss = 0;
    long lastRss = 0;
};

// Plays one click per call: a row is a position and a colour four times, then ENTER ROW.
// Most rows are random; one in fifteen is the secret, so games end in wins as well as losses;
// now and then a game is abandoned with a new Start.
class SoakPlayer {
public:
    SoakPlayer(GameDriver& game, Figures& figures)
        : game(game)
        , figures(figures)
    {
    }

    void step();

private:
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random); }
    void newRow();

    GameDriver& game;
    Figures& figures;
    std::mt19937 random{20240611U};
    Row row{};
    int click = 0; // 0..7: position, colour; 8: ENTER ROW
    bool playing = false;
};

void SoakPlayer::newRow()
{
    if (uniform(0, 14) == 0) {
        row = game.secret();
    } else {
        for (Peg& peg : row) {
            peg = static_cast<Peg>(uniform(0, pegColorCount - 1));
        }
    }
    click = 0;
}

void SoakPlayer::step()
{
    Frmzorvanquil& form = game.form;
    if (!playing || uniform(0, 999) == 0) {
        if (playing) {
            ++figures.abandoned;
            ++figures.games;
        }
        if (uniform(0, 1) == 0) {
            game.pressF1();
        } else {
            game.start();
        }
        playing = true;
        newRow();
        return;
    }
    ++figures.clicks;
    if (click < 2 * positionCount) {
        const int position = click / 2 + 1;
        if (click % 2 == 0) {
            game.choose(position);
        } else {
            game.click(form.Lblmodel[code(row[position - 1])]);
        }
        ++click;
        return;
    }
    game.submit();
    if (form.Lblready.Visible() || form.Lblfailed.Visible()) {
        ++(form.Lblready.Visible() ? figures.wins : figures.losses);
        ++figures.games;
        playing = false;
    } else {
        newRow();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qint64 minutes = args.value(1, QStringLiteral("10")).toLongLong();
    const long games = args.value(2, QStringLiteral("1000")).toLong();
    const qint64 durationMs = minutes * 60'000;

    GameDriver game; // stops the window's timer: start it again, this is the real run
    game.form.Timer1.start();
    Figures figures;
    SoakPlayer player(game, figures);
    QObject::connect(&game.form.Timer1, &KernelTimer::timeout, [&figures] { ++figures.ticks; });

    QElapsedTimer clock;
    clock.start();
    std::vector<long> samples;
    QTimer play;
    play.setInterval(1);
    QObject::connect(&play, &QTimer::timeout, [&] {
        player.step();
        if (clock.elapsed() >= durationMs && figures.games >= games) {
            QCoreApplication::quit();
        }
    });
    QTimer sample;
    sample.setInterval(sampleEveryMs);
    QObject::connect(&sample, &QTimer::timeout, [&] {
        const long rss = residentKiB();
        std::printf("soak: %3llds  %6ld games  %9ld ticks  resident %ld KiB\n",
                    static_cast<long long>(clock.elapsed() / 1000), figures.games, figures.ticks,
                    rss);
        std::fflush(stdout);
        if (clock.elapsed() >= warmUpMs) {
            samples.push_back(rss);
        }
    });
    play.start();
    sample.start();
    QApplication::exec();

    const qint64 seconds = clock.elapsed() / 1000;
    if (samples.size() < 2) {
        std::printf("soak: too short to measure memory after a %llds warm-up\n",
                    static_cast<long long>(warmUpMs / 1000));
        return 1;
    }
    figures.warmRss = samples.front();
    figures.lastRss = samples.back();
    figures.lowestRss = *std::ranges::min_element(samples);
    figures.highestRss = *std::ranges::max_element(samples);
    const long growth = figures.lastRss - figures.warmRss;
    std::printf("soak: %llds, %ld games (%ld won, %ld lost, %ld abandoned), %ld clicks, %ld ticks "
                "(%.0f a second)\n",
                static_cast<long long>(seconds), figures.games, figures.wins, figures.losses,
                figures.abandoned, figures.clicks, figures.ticks,
                static_cast<double>(figures.ticks) / static_cast<double>(seconds));
    std::printf("soak: resident memory after warm-up %ld KiB, at the end %ld KiB, growth %ld KiB "
                "(lowest %ld, highest %ld)\n",
                figures.warmRss, figures.lastRss, growth, figures.lowestRss, figures.highestRss);
    if (growth > allowedGrowthKiB) {
        std::printf("soak: FAILED: resident memory grew by more than %ld KiB\n", allowedGrowthKiB);
        return 1;
    }
    return 0;
}
