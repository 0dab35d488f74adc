// SPDX-License-Identifier: MIT
// Hours with a screen reader: with accessibility on, game after game played through the
// labels' press actions leaves the heap where it was after the first games. Every Start shows
// the palette, its hints and Enter row again, and each shown label comes back to assistive
// technology as a new accessible object; nothing of the old ones may stay behind.

#include "support/gamedriver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <malloc.h>

namespace {

constexpr int warmUpGames = 30;
constexpr int measuredGames = 270;
// malloc's in-use bytes wander by up to some 60 kB from run to run with the messages the
// bridge still holds for the bus; a growth of a kilobyte or more a game (a dozen connections
// per game piled up by the cache) shows as several hundred.
constexpr qsizetype allowedGrowth = qsizetype{128} * 1024;

// Once the accessibility bridge's messages of the last games have gone out on the bus.
std::size_t heapInUse()
{
    constexpr int drainMs = 300;
    QTest::qWait(drainMs);
    return mallinfo2().uordblks;
}

void press(FormLabel& label)
{
    QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(&label);
    QVERIFY(face != nullptr && face->actionInterface() != nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// One game: a row that scores nothing in place, then the secret.
void playGame(GameDriver& game)
{
    game.start();
    Frmzorvanquil& form = game.form;
    for (const Row& row : {game.missingRow(), game.secret()}) {
        for (int p = 0; p < positionCount; ++p) {
            press(form.Lbl1[static_cast<std::size_t>(p)]);
            press(
                form.Lblmodel[static_cast<std::size_t>(code(row.at(static_cast<std::size_t>(p))))]);
        }
        press(form.Lblround);
    }
    QVERIFY2(form.Lblready.isVisibleTo(&form), "the game was not won");
    // As the event loop would between a player's games: repaints and the bridge's events.
    GameDriver::settle();
}

} // namespace

class AccessibleHeap : public QObject {
    Q_OBJECT

private slots:
    void heapStaysFlatOverGames()
    {
        QAccessible::setActive(true);
        GameDriver game;
        game.form.show();
        for (int i = 0; i < warmUpGames; ++i) {
            playGame(game);
        }
        const std::size_t before = heapInUse();
        for (int i = 0; i < measuredGames; ++i) {
            playGame(game);
        }
        const auto growth = static_cast<qsizetype>(heapInUse()) - static_cast<qsizetype>(before);
        qInfo("heap in use after %d games: %zu bytes; after %d more: %+lld bytes (%.1f a game)",
              warmUpGames, before, measuredGames, static_cast<long long>(growth),
              static_cast<double>(growth) / measuredGames);
        QVERIFY2(growth < allowedGrowth,
                 qPrintable(QStringLiteral("the heap grew by %1 bytes over %2 games")
                                .arg(growth)
                                .arg(measuredGames)));
    }
};

QTEST_MAIN(AccessibleHeap)
#include "tst_accessibleheap.moc"
