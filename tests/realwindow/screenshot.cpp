// SPDX-License-Identifier: MIT
// zorvanquil_screenshot FILE: plays a few rows of a game under a private Xvfb and saves a
// screenshot of the window (menu bar and client area) as a PNG. scripts/screenshot runs it to
// refresh the picture in the README.

#include "gamerun.h"
#include "layout.h"
#include "window/fonts.h"
#include "xdisplay.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr QSize screenSize{1024, 768};
constexpr int attempts = 3;
// The rows played; the secret is whatever the timer holds at F1, so the counts vary.
constexpr std::array<std::array<int, 4>, 5> rows{{
    {0, 1, 2, 3},
    {4, 5, 6, 7},
    {1, 1, 4, 4},
    {2, 6, 0, 5},
    {3, 7, 3, 7},
}};

int fail(const QString& problem)
{
    std::fprintf(stderr, "zorvanquil_screenshot: %s\n", qPrintable(problem));
    return 1;
}

// One game: the rows above, then two positions of the next one. False if a row won.
QString play(GameRun& gameRun, bool& won)
{
    won = false;
    if (QString problem = gameRun.start(); !problem.isEmpty()) {
        return problem;
    }
    for (int r = 1; r <= int(rows.size()); ++r) {
        if (QString problem = gameRun.paintRow(r, rows.at(r - 1)); !problem.isEmpty()) {
            return problem;
        }
        if (QString problem = gameRun.click(layout::enterRow(r)); !problem.isEmpty()) {
            return problem;
        }
        int place = -1;
        if (QString problem = gameRun.waitFor([&](const Screen& s) {
                int color = -1;
                return firstProblem({s.count(layout::placeCount(r), gameRun.font(),
                                             QStringLiteral("PLACE OK"), place),
                                     s.count(layout::colorCount(r), gameRun.font(),
                                             QStringLiteral("COLOR OK"), color),
                                     place < 0 || color < 0
                                         ? QStringLiteral("no counts beside row %1").arg(r)
                                         : QString()});
            });
            !problem.isEmpty()) {
            return problem;
        }
        if (place == layout::positions) {
            won = true;
            return {};
        }
    }
    const int next = int(rows.size()) + 1;
    return firstProblem({gameRun.select(1), gameRun.paint(next, 1, 6), gameRun.select(2),
                         gameRun.paint(next, 2, 2), gameRun.select(3)});
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvanquil_screenshot FILE.png\n");
        return 2;
    }
    if (const QStringList missing = XDisplay::missingTools(); !missing.isEmpty()) {
        return fail(QStringLiteral("missing: ") + missing.join(QStringLiteral(", ")));
    }
    XDisplay desktop(screenSize);
    if (QString problem = desktop.start(); !problem.isEmpty()) {
        return fail(problem);
    }
    GameRun gameRun(desktop, QStringLiteral(ZQ_PROGRAM), standardFont());
    if (QString problem = gameRun.open(1); !problem.isEmpty()) {
        return fail(problem);
    }
    bool won = true;
    for (int attempt = 0; attempt < attempts && won; ++attempt) {
        if (QString problem = play(gameRun, won); !problem.isEmpty()) {
            return fail(problem);
        }
    }
    if (won) {
        return fail(QStringLiteral("every game was won by chance; try again"));
    }
    if (!gameRun.shot().copy(gameRun.frame()).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        return fail(QStringLiteral("cannot write %1").arg(QString::fromLocal8Bit(argv[1])));
    }
    return 0;
}
