// SPDX-License-Identifier: MIT
// The free-running source of the secret and what Start takes from it.

#include "support/gamedriver.h"

#include <QTest>

#include <set>

using enum Peg;

class SecretTest : public QObject {
    Q_OBJECT

private slots:
    void startBeforeTheFirstTickIsAllWhite();
    void twoStartsWithoutATickTakeTheSameSecret();
    void theSequenceIsFixed_data();
    void theSequenceIsFixed();
    void drawsAreCodesAndEveryCodeComesUp();
    void ticksDoNotChangeAStartedSecret();
};

// Before the first tick the draws are unset, which reads as code 0: white in every position.
// Such a game scores and reveals as white, white, white, white.
void SecretTest::startBeforeTheFirstTickIsAllWhite()
{
    GameDriver game;
    game.start();
    QCOMPARE(game.secret(), (Row{White, White, White, White}));
    game.playRow({White, Red, Red, Red});
    QCOMPARE(game.form.Lbl3[0].Caption(), QStringLiteral(" 1"));
    QCOMPARE(game.form.Lbl4[0].Caption(), QStringLiteral(" 0"));
    for (int row = 2; row <= rowCount; ++row) {
        game.playRow({Red, Red, Red, Red});
    }
    QVERIFY(game.form.Lblfailed.Visible());
    for (const FormLabel& cell : game.form.Lbloikein) {
        QCOMPARE(cell.BackColor(), colorOf(White));
    }
}

void SecretTest::twoStartsWithoutATickTakeTheSameSecret()
{
    GameDriver game;
    game.tick(37);
    game.start();
    const Row first = game.secret();
    game.paint(1, Grey);
    game.start();
    QCOMPARE(game.secret(), first);
    QCOMPARE(game.cell(1, 1), black);
}

// Recorded once from the generator: any change of the sequence or of its mapping shows here.
void SecretTest::theSequenceIsFixed_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<Row>("secret");
    QTest::newRow("1 tick") << 1 << Row{Cyan, Red, Grey, Cyan};
    QTest::newRow("2 ticks") << 2 << Row{Red, Grey, Grey, Red};
    QTest::newRow("1000 ticks") << 1000 << Row{Cyan, White, Blue, White};
}

void SecretTest::theSequenceIsFixed()
{
    QFETCH(int, ticks);
    QFETCH(Row, secret);
    GameDriver game;
    game.tick(ticks);
    game.start();
    QCOMPARE(game.secret(), secret);
}

void SecretTest::drawsAreCodesAndEveryCodeComesUp()
{
    GameDriver game;
    std::set<float> seen;
    for (int i = 0; i < 1000; ++i) {
        game.tick();
        const FormValues& v = game.form.values();
        for (const float draw : {v.draw1, v.draw2, v.draw3, v.draw4}) {
            QVERIFY(draw >= 0 && draw <= 7 && draw == static_cast<float>(static_cast<int>(draw)));
            seen.insert(draw);
        }
    }
    QCOMPARE(seen.size(), std::size_t{8});
}

void SecretTest::ticksDoNotChangeAStartedSecret()
{
    GameDriver game;
    game.tick(5);
    game.start();
    const Row secret = game.secret();
    game.playRow(game.missingRow());
    game.tick(500);
    QCOMPARE(game.secret(), secret);
    game.form.Timer1.start();
    QTRY_VERIFY_WITH_TIMEOUT(game.form.values().draw1 != game.form.values().secret1 ||
                                 game.form.values().draw2 != game.form.values().secret2,
                             5000);
    QCOMPARE(game.secret(), secret);
}

QTEST_MAIN(SecretTest)
#include "tst_secret.moc"
