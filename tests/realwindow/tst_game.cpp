// SPDX-License-Identifier: MIT
// The built program in a real X window under its own Xvfb, played as a person would: with
// the mouse through xdotool and the keyboard through the kit's key sender, and seen only
// through screenshots.

#include "check.h"
#include "gamerun.h"
#include "gamestates.h"
#include "layout.h"
#include "screen.h"
#include "support/oracle.h"
#include "window/fonts.h"
#include "xdisplay.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A row from palette entries, as the screen numbers them: 0 to 7.
Row rowOf(int a, int b, int c, int d)
{
    return {static_cast<Peg>(a), static_cast<Peg>(b), static_cast<Peg>(c), static_cast<Peg>(d)};
}

QString rowText(const Row& row)
{
    QStringList names;
    for (const Peg peg : row) {
        names << layout::pegName.at(code(peg));
    }
    return names.join(QLatin1Char(' '));
}

constexpr QSize screenSize{2000, 1600};
constexpr auto promptly = 5s;
constexpr int attemptsAtALoss = 3;

enum class Outcome { Next, Won, Lost };

} // namespace

class RealWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void window_data();
    void window();
    void board_data();
    void board();
    void fileMenu();
    void playToLoss();
    void playToWin();
    void endsPromptly_data();
    void endsPromptly();

private:
    // Saves the last screenshot in the build tree and says where, after the problem.
    QString keep(const QString& problem);
    QString open(int scale);
    // Paints the row, clicks "ENTER ROW" and waits for the state that its counts call for:
    // the next row, the win, or (after row 15) the loss.
    QString playRow(const Row& row, Outcome& outcome, Score& score, bool pokeEarly = false);
    QString openFileMenu(QRect& popup);

    XDisplay desktop{screenSize};
    std::optional<GameRun> gameRun;
    MenuReference menus;
    std::vector<Row> played;        // the rows submitted in the current game
    std::optional<Row> answerShown; // what the answer row shows; none while black
    int kept = 0;
};

QString RealWindow::keep(const QString& problem)
{
    if (!gameRun || live(gameRun).shot().isNull()) {
        return problem;
    }
    const QDir dir(QStringLiteral(ZQ_FAILURE_DIR));
    dir.mkpath(QStringLiteral("."));
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag()) {
        name +=
            QLatin1Char('-') + QString::fromLatin1(tag).replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    const QString path = dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(++kept));
    live(gameRun).shot().save(path);
    return QStringLiteral("%1\n   screenshot: %2").arg(problem, path);
}

void RealWindow::initTestCase()
{
    const QStringList missing = XDisplay::missingTools();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("missing: %1; ./scripts/test installs them")
                            .arg(missing.join(QStringLiteral(", ")))));
    CHECK(desktop.start());
    qInfo("X server on display %s", qPrintable(desktop.display()));
}

void RealWindow::cleanup()
{
    gameRun.reset(); // ends the program if it still runs
    played.clear();
    answerShown.reset();
}

QString RealWindow::open(int scale)
{
    gameRun.emplace(desktop, QStringLiteral(ZQ_PROGRAM), standardFont());
    answerShown.reset();
    return live(gameRun).open(scale);
}

QString RealWindow::playRow(const Row& row, Outcome& outcome, Score& score, bool pokeEarly)
{
    const int r = int(played.size()) + 1;
    const QFont& font = live(gameRun).font();
    for (int p = 1; p <= layout::positions; ++p) {
        if (pokeEarly && p == layout::positions) {
            // An incomplete row: the click is ignored. The next paint shows that it has been
            // handled, since the program takes its input in order.
            if (QString problem = live(gameRun).click(layout::enterRow(r)); !problem.isEmpty()) {
                return problem;
            }
        }
        if (QString problem = firstProblem(
                {live(gameRun).select(p), live(gameRun).paint(r, p, code(row.at(p - 1)))});
            !problem.isEmpty()) {
            return problem;
        }
    }
    if (pokeEarly) {
        RETURN_PROBLEM(
            live(gameRun).waitFor([&](const Screen& s) { return earlyEnterIgnored(s, font, r); }));
    }
    if (QString problem = live(gameRun).click(layout::enterRow(r)); !problem.isEmpty()) {
        return problem;
    }
    played.push_back(row);
    return live(gameRun).waitFor([&](const Screen& s) {
        RETURN_PROBLEM(readScore(s, font, r, score));
        const QString boardShown = boardAsPlayed(s, played);
        if (score.place == layout::positions) {
            outcome = Outcome::Won;
            return firstProblem(
                {wonShown(s, font, r, score), boardShown, answerKept(s, answerShown)});
        }
        if (r == layout::rows) {
            outcome = Outcome::Lost;
            return firstProblem({lostShown(s, font, r), boardShown});
        }
        outcome = Outcome::Next;
        return firstProblem({nextRowShown(s, font, r), boardShown, answerKept(s, answerShown)});
    });
}

QString RealWindow::openFileMenu(QRect& popup)
{
    const QRect title = menus.fileTitle().translated(live(gameRun).frame().topLeft());
    if (QString problem = desktop.click(title.center()); !problem.isEmpty()) {
        return problem;
    }
    const QImage expected = menus.fileMenu();
    return live(gameRun).waitFor([&](const Screen&) {
        QList<qulonglong> windows;
        if (QString problem = live(gameRun).program().popups(live(gameRun).window(), windows);
            !problem.isEmpty()) {
            return problem;
        }
        if (windows.size() != 1) {
            return QStringLiteral("after a click on \"File\" at %1,%2: expected one popup menu, "
                                  "saw %3 other windows")
                .arg(title.center().x())
                .arg(title.center().y())
                .arg(windows.size());
        }
        if (QString problem = desktop.windowGeometry(windows.first(), popup); !problem.isEmpty()) {
            return problem;
        }
        return Screen(live(gameRun).shot())
            .looksLike(
                popup, expected,
                QStringLiteral(
                    "the File menu at %1,%2, expected to hold \"Start\" with F1 and \"Quit\"")
                    .arg(popup.x())
                    .arg(popup.y()));
    });
}

// The window at its design size and with every pixel doubled (QT_SCALE_FACTOR=2).
static void addScaleRows()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("scale 1") << 1;
    QTest::newRow("scale 2") << 2;
}

void RealWindow::window_data()
{
    addScaleRows();
}

// The window, found by its title: its client area, where it stands and its menu bar.
void RealWindow::window()
{
    QFETCH(const int, scale);
    CHECK(open(scale));
    const QRect frame = live(gameRun).frame();
    const QPoint origin = live(gameRun).placement().origin;
    const QSize client = layout::client * scale;
    const int menuBar = origin.y() - frame.y();
    CHECK(firstProblem({
        origin.x() == frame.x() && frame.width() == client.width()
            ? QString()
            : QStringLiteral(
                  "the window is %1 pixels wide from x %2, the client area %3 wide from x %4")
                  .arg(frame.width())
                  .arg(frame.x())
                  .arg(client.width())
                  .arg(origin.x()),
        frame.y() + frame.height() == origin.y() + client.height()
            ? QString()
            : QStringLiteral(
                  "the window ends at y %1, the client area (%2 high from y %3, found by "
                  "position selector 1) at %4")
                  .arg(frame.y() + frame.height())
                  .arg(client.height())
                  .arg(origin.y())
                  .arg(origin.y() + client.height()),
        menuBar > 0 ? QString()
                    : QStringLiteral("no menu bar above the client area (%1 pixels)").arg(menuBar),
    }));

    // On the screen: black up to each edge of the client area, the white root window past it.
    const QImage& shot = live(gameRun).shot();
    const Screen screen(shot);
    CHECK(clientAreaEdges(screen, {origin, client}));

    // Centred on the screen, give or take the rounding of an odd difference (in the window's
    // own pixels, so one pixel per scale).
    const QPoint centred((screenSize.width() - frame.width()) / 2,
                         (screenSize.height() - frame.height()) / 2);
    const QPoint offCentre = frame.topLeft() - centred;
    CHECK(std::abs(offCentre.x()) <= scale && std::abs(offCentre.y()) <= scale
              ? QString()
              : QStringLiteral(
                    "the %1x%2 window stands at %3,%4; centred on the %5x%6 screen it would "
                    "stand at %7,%8")
                    .arg(frame.width())
                    .arg(frame.height())
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(screenSize.width())
                    .arg(screenSize.height())
                    .arg(centred.x())
                    .arg(centred.y()));

    // The menu bar with its one menu "File", as Qt draws it (compared at scale 1 only, where
    // this test draws its reference).
    if (scale == 1) {
        CHECK(screen.looksLike(QRect(frame.x(), frame.y(), frame.width(), menuBar),
                               menus.bar(frame.width()),
                               QStringLiteral("the menu bar, expected to hold one menu \"File\"")));
    }
}

void RealWindow::board_data()
{
    addScaleRows();
}

// The board before the first game, after F1 and with a row painted, against the layout.
void RealWindow::board()
{
    QFETCH(const int, scale);
    CHECK(open(scale));
    const QFont& font = live(gameRun).font();
    CHECK(live(gameRun).waitFor([&](const Screen& s) { return beforeStart(s, font); }));

    CHECK(live(gameRun).start());
    CHECK(live(gameRun).waitFor([&](const Screen& s) {
        return firstProblem(
            {paletteAndHints(s, font), currentRow(s, font, 1), boardAsPlayed(s, played),
             s.bordered(layout::selector(1), QStringLiteral("position selector 1 after F1")),
             s.blank(layout::winMessage, QStringLiteral("win message after F1")),
             s.blank(layout::lossMessage, QStringLiteral("loss message after F1"))});
    }));

    // Every colour once: row 1 painted twice over; the second colours stay.
    CHECK(live(gameRun).paintRow(1, {1, 2, 0, 3}));
    CHECK(live(gameRun).paintRow(1, {4, 5, 6, 7}));
    CHECK(live(gameRun).waitFor([&](const Screen& s) {
        return firstProblem(
            {boardAsPlayed(s, {rowOf(4, 5, 6, 7)}), currentRow(s, font, 1),
             s.blank(layout::placeCount(1), QStringLiteral("PLACE OK of row 1 before ENTER ROW"))});
    }));
}

// The File menu opens on a click, holds "Start" and "Quit", and closes again on Escape
// without changing anything.
void RealWindow::fileMenu()
{
    CHECK(open(1));
    QRect popup;
    CHECK(openFileMenu(popup));
    CHECK(desktop.key(QStringLiteral("Escape")));
    CHECK(live(gameRun).waitFor([&](const Screen& s) {
        QList<qulonglong> windows;
        if (QString problem = live(gameRun).program().popups(live(gameRun).window(), windows);
            !problem.isEmpty()) {
            return problem;
        }
        return windows.isEmpty() ? beforeStart(s, live(gameRun).font())
                                 : QStringLiteral("the File menu is still open after Escape");
    }));
}

// Fifteen rows to a loss. The secret is unknown, so rows of one colour come first until one
// scores nothing: that colour is not in the secret, and every later row holds it, so cannot
// win. Only a secret of one colour can be hit before that; then the game is won (and checked
// as a win) and another one begins.
void RealWindow::playToLoss()
{
    CHECK(open(1));
    bool lost = false;
    for (int attempt = 1; attempt <= attemptsAtALoss && !lost; ++attempt) {
        CHECK(live(gameRun).start());
        played.clear();
        std::optional<Peg> absent;
        for (int r = 1; r <= layout::rows; ++r) {
            Row row{};
            if (absent) {
                for (int p = 0; p < layout::positions; ++p) {
                    row.at(p) = static_cast<Peg>((3 * r + p) % layout::colors);
                }
                row.at(r % layout::positions) = *absent;
            } else {
                row.fill(static_cast<Peg>(r - 1));
            }
            Outcome outcome = Outcome::Next;
            Score score;
            // Row 1 and row 2 also try "ENTER ROW" too early.
            CHECK(playRow(row, outcome, score, r <= 2));
            if (!absent && score.place == 0) {
                absent = row.front();
            }
            if (outcome == Outcome::Won) {
                qInfo("attempt %d: row %d (%s) won by chance; starting again", attempt, r,
                      qPrintable(rowText(row)));
                break;
            }
            lost = outcome == Outcome::Lost;
        }
    }
    QVERIFY2(lost, "won every game by chance before row 15; cannot reach the loss");

    // The secret shown in the answer row accounts for every count shown.
    Row secret{};
    CHECK(answerRow(Screen(live(gameRun).shot(), live(gameRun).placement()), secret));
    qInfo("secret revealed: %s", qPrintable(rowText(secret)));
    CHECK(countsShownAgainst(Screen(live(gameRun).shot(), live(gameRun).placement()),
                             live(gameRun).font(), played, secret));

    // F1: a fresh board, and the answer row keeps the secret.
    answerShown = secret;
    played.clear();
    CHECK(live(gameRun).start());
    CHECK(live(gameRun).waitFor(
        [&](const Screen& s) { return freshBoardKeepsSecret(s, live(gameRun).font(), secret); }));
}

// A game won on purpose, the secret unknown: rows of one colour count each colour of the
// secret (a colour that scores nothing is absent and fills the other positions of the rows
// that follow), then each position is tried colour by colour. That takes at most 14 rows.
void RealWindow::playToWin()
{
    CHECK(open(1));
    CHECK(live(gameRun).start());
    std::array<int, layout::colors> held{};
    held.fill(-1);
    int counted = 0;
    Outcome outcome = Outcome::Next;
    Score score;
    for (int c = 0; c < layout::colors && counted < layout::positions && outcome == Outcome::Next;
         ++c) {
        if (c == layout::colors - 1) {
            held.at(c) = layout::positions - counted;
            break;
        }
        CHECK(playRow(rowOf(c, c, c, c), outcome, score));
        held.at(c) = score.place;
        counted += score.place;
    }
    // Once the counts add up to four, the colours not tried are absent.
    std::ranges::replace(held, -1, 0);
    const auto* const absent = std::ranges::find(held, 0);
    const int filler = int(absent - held.begin());
    Row solution{};
    for (int p = 0; p < layout::positions && outcome == Outcome::Next; ++p) {
        std::vector<int> candidates;
        for (int c = 0; c < layout::colors; ++c) {
            if (held.at(c) > 0) {
                candidates.push_back(c);
            }
        }
        QVERIFY2(!candidates.empty() && absent != held.end(),
                 "the counts of the rows of one colour do not add up to four");
        solution.at(p) = static_cast<Peg>(candidates.back());
        for (std::size_t i = 0; i + 1 < candidates.size() && outcome == Outcome::Next; ++i) {
            Row trial{};
            trial.fill(static_cast<Peg>(filler));
            trial.at(p) = static_cast<Peg>(candidates[i]);
            CHECK(playRow(trial, outcome, score));
            if (score.place == 1) {
                solution.at(p) = static_cast<Peg>(candidates[i]);
                break;
            }
        }
        --held.at(code(solution.at(p)));
    }
    if (outcome == Outcome::Next) {
        CHECK(playRow(solution, outcome, score));
    }
    QVERIFY2(outcome == Outcome::Won,
             qPrintable(QStringLiteral("after %1 rows the game is not won; the last row was %2")
                            .arg(played.size())
                            .arg(rowText(played.back()))));
    qInfo("won in row %d with %s", int(played.size()), qPrintable(rowText(played.back())));

    // The winning row is the secret: every count shown must agree with it.
    const Row secret = played.back();
    CHECK(countsShownAgainst(Screen(live(gameRun).shot(), live(gameRun).placement()),
                             live(gameRun).font(), played, secret));
}

void RealWindow::endsPromptly_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("File, Quit") << true;
    QTest::newRow("WM_DELETE_WINDOW") << false;
}

// In the middle of a game, "Quit" from the real popup menu, or the close request a window
// manager sends, ends the program at once with exit code 0.
void RealWindow::endsPromptly()
{
    QFETCH(const bool, byMenu);
    CHECK(open(1));
    CHECK(live(gameRun).start());
    CHECK(live(gameRun).select(2));
    CHECK(live(gameRun).paint(1, 2, 5));
    if (byMenu) {
        QRect popup;
        CHECK(openFileMenu(popup));
        CHECK(desktop.click(menus.quitItem().translated(popup.topLeft()).center()));
    } else {
        CHECK(desktop.run(QStringLiteral(ZQ_CLOSE_HELPER),
                          {QString::number(live(gameRun).window())}));
    }
    CHECK(live(gameRun).program().waitForExit(promptly));
}

#include "tst_game.moc"

int main(int argc, char* argv[])
{
    drawReferencesOffscreenAtScaleOne();
    const QApplication app(argc, argv);
    RealWindow test;
    return QTest::qExec(&test, argc, argv);
}
