// SPDX-License-Identifier: MIT
// Start, from the menu or with F1, from every state the board can be in.

#include "support/gamedriver.h"

#include <QTest>

using enum Peg;

namespace {

enum class Before { MidGame, Won, Lost };

// Plays a started game into the given state.
void reach(GameDriver& game, Before state)
{
    switch (state) {
    case Before::MidGame:
        for (int row = 1; row < 9; ++row) {
            game.playRow(game.missingRow());
        }
        game.paint(1, Blue);
        game.paint(3, Green);
        game.choose(2);
        break;
    case Before::Won:
        game.playRow(game.missingRow());
        game.playRow(game.secret());
        break;
    case Before::Lost:
        for (int row = 1; row <= rowCount; ++row) {
            game.playRow(game.missingRow());
        }
        break;
    }
}

std::array<ColorValue, 4> answerRow(const Frmzorvanquil& form)
{
    std::array<ColorValue, 4> colors{};
    for (int p = 0; p < positionCount; ++p) {
        colors[p] = form.Lbloikein[p].BackColor();
    }
    return colors;
}

} // namespace

Q_DECLARE_METATYPE(Before)

class NewGameTest : public QObject {
    Q_OBJECT

private slots:
    void startLaysOutAFreshRowOne_data();
    void startLaysOutAFreshRowOne();
    void answerRowOutlivesTheNextGames();
};

void NewGameTest::startLaysOutAFreshRowOne_data()
{
    QTest::addColumn<Before>("state");
    QTest::addColumn<bool>("withF1");
    QTest::newRow("mid-game, menu") << Before::MidGame << false;
    QTest::newRow("mid-game, F1") << Before::MidGame << true;
    QTest::newRow("after a win, F1") << Before::Won << true;
    QTest::newRow("after a loss, menu") << Before::Lost << false;
}

void NewGameTest::startLaysOutAFreshRowOne()
{
    QFETCH(Before, state);
    QFETCH(bool, withF1);
    GameDriver game;
    game.tick(2);
    game.start();
    reach(game, state);
    const auto answer = answerRow(game.form);
    game.tick(); // a new secret: whatever the draws hold now
    const FormValues& v = game.form.values();
    const Row drawn{pegOf(v.draw1), pegOf(v.draw2), pegOf(v.draw3), pegOf(v.draw4)};

    withF1 ? game.pressF1() : game.start();

    const Frmzorvanquil& form = game.form;
    QCOMPARE(game.secret(), drawn);
    QCOMPARE(v.row, 1);
    QCOMPARE(v.slot, 1);
    for (const FormLabel& cell : form.Lblcolors) {
        QCOMPARE(cell.BackColor(), black);
    }
    for (int i = 0; i < rowCount; ++i) {
        QVERIFY(form.Lbl3[i].Caption().isEmpty());
        QVERIFY(form.Lbl4[i].Caption().isEmpty());
        QCOMPARE(form.Lbl2[i].BorderStyle(), i == 0 ? Border::Single : Border::None);
    }
    for (int i = 0; i < positionCount; ++i) {
        QCOMPARE(form.Lbl1[i].BorderStyle(), i == 0 ? Border::Single : Border::None);
        QVERIFY(form.Lbl1[i].Enabled());
    }
    QVERIFY(form.Lblround.Visible());
    QCOMPARE(form.Lblround.Top(), 152);
    for (const FormLabel& entry : form.Lblmodel) {
        QVERIFY(entry.Visible());
    }
    for (const FormLabel& hint : form.Lblclick) {
        QVERIFY(hint.Visible());
    }
    QVERIFY(!form.Lblready.Visible());
    QVERIFY(!form.Lblfailed.Visible());
    QCOMPARE(answerRow(form), answer);
    // And the fresh board plays: the first click paints row 1, position 1.
    game.click(form.Lblmodel[code(Magenta)]);
    QCOMPARE(game.cell(1, 1), colorOf(Magenta));
}

// A lost secret stays below the board through a won game, until the next loss repaints
// every cell of it.
void NewGameTest::answerRowOutlivesTheNextGames()
{
    GameDriver game;
    game.tickUntilDraws({Red, Red, Blue, Green});
    game.start();
    reach(game, Before::Lost);
    const std::array<ColorValue, 4> first{colorOf(Red), colorOf(Red), colorOf(Blue),
                                          colorOf(Green)};
    QCOMPARE(answerRow(game.form), first);

    game.start();
    game.playRow(game.secret());
    QVERIFY(game.form.Lblready.Visible());
    QCOMPARE(answerRow(game.form), first);

    game.tickUntilDraws({Cyan, Red, Grey, White});
    game.start();
    for (int row = 1; row <= rowCount; ++row) {
        game.playRow(game.missingRow());
    }
    const std::array<ColorValue, 4> second{colorOf(Cyan), colorOf(Red), colorOf(Grey),
                                           colorOf(White)};
    QCOMPARE(answerRow(game.form), second);
}

QTEST_MAIN(NewGameTest)
#include "tst_newgame.moc"
