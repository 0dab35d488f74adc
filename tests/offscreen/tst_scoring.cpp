// SPDX-License-Identifier: MIT
// The worked rows of the scoring rule, played through the board: each secret is reached by
// ticking the timer, taken by Start, and the row is painted and submitted with clicks.

#include "support/gamedriver.h"

#include <QTest>

using enum Peg;

class ScoringTest : public QObject {
    Q_OBJECT

private slots:
    void workedRows_data();
    void workedRows();
};

void ScoringTest::workedRows_data()
{
    QTest::addColumn<Row>("secret");
    QTest::addColumn<Row>("guess");
    QTest::addColumn<QString>("placeOk");
    QTest::addColumn<QString>("colorOk");
    QTest::addColumn<bool>("wins");
    // One secret peg accounts for every row peg of its colour.
    QTest::newRow("one red, three reds")
        << Row{Red, Green, Blue, Yellow} << Row{Green, Red, Red, Red} << " 0"
        << " 4" << false;
    QTest::newRow("red then blues")
        << Row{Red, Blue, Blue, Blue} << Row{Blue, Red, Red, Red} << " 0"
        << " 4" << false;
    QTest::newRow("one green, three greens")
        << Row{Green, Cyan, Cyan, Cyan} << Row{Cyan, Green, Green, Green} << " 0"
        << " 4" << false;
    QTest::newRow("two blues, one secret blue")
        << Row{Red, Blue, Yellow, Green} << Row{Blue, Magenta, Magenta, Blue} << " 0"
        << " 2" << false;
    // An exact match takes its secret position out of the colour matching.
    QTest::newRow("one in place, no colour left")
        << Row{Red, Blue, Yellow, Green} << Row{Red, Red, Red, Red} << " 1"
        << " 0" << false;
    QTest::newRow("three in place")
        << Row{Red, Blue, Yellow, Green} << Row{Red, Blue, Yellow, Red} << " 3"
        << " 0" << false;
    QTest::newRow("one of each") << Row{Red, Red, Blue, Blue} << Row{Red, Blue, Green, Green}
                                 << " 1"
                                 << " 1" << false;
    // A row peg whose colour the secret holds twice counts once.
    QTest::newRow("counted once") << Row{Red, Red, Blue, Blue} << Row{Blue, Yellow, Yellow, Yellow}
                                  << " 0"
                                  << " 1" << false;
    QTest::newRow("all crossed") << Row{White, White, Blue, Blue} << Row{Blue, Blue, White, White}
                                 << " 0"
                                 << " 4" << false;
    QTest::newRow("nothing") << Row{Red, Blue, Yellow, Green} << Row{Magenta, Cyan, Grey, White}
                             << " 0"
                             << " 0" << false;
    QTest::newRow("the secret") << Row{Red, Blue, Yellow, Green} << Row{Red, Blue, Yellow, Green}
                                << " 4"
                                << " 0" << true;
}

void ScoringTest::workedRows()
{
    QFETCH(Row, secret);
    QFETCH(Row, guess);
    QFETCH(QString, placeOk);
    QFETCH(QString, colorOk);
    QFETCH(bool, wins);

    GameDriver game;
    game.tickUntilDraws(secret);
    game.start();
    QCOMPARE(game.secret(), secret);
    game.playRow(guess);

    const Frmzorvanquil& form = game.form;
    QCOMPARE(form.Lbl3[0].Caption(), placeOk);
    QCOMPARE(form.Lbl4[0].Caption(), colorOk);
    QVERIFY(form.Lbl3[1].Caption().isEmpty());
    QCOMPARE(form.Lblready.Visible(), wins);
    // A row that does not win moves the game on to row 2; the win ends it on row 1.
    QCOMPARE(game.currentRow(), wins ? 1 : 2);
    QCOMPARE(form.Lblround.Visible(), !wins);
    QCOMPARE(form.Lblround.Top(), wins ? 152 : 176);
}

QTEST_MAIN(ScoringTest)
#include "tst_scoring.moc"
