// SPDX-License-Identifier: MIT
// Submitting rows: the completeness test, the advance, the win and the loss.

#include "support/gamedriver.h"

#include <QTest>

using enum Peg;

namespace {

// After either ending nothing more can be played until the next Start.
void verifyBoardClosed(const Frmzorvanquil& form)
{
    for (const FormLabel& selector : form.Lbl1) {
        QVERIFY(!selector.Enabled());
    }
    QVERIFY(!form.Lblround.Visible());
    for (const FormLabel& entry : form.Lblmodel) {
        QVERIFY(!entry.Visible());
    }
    for (const FormLabel& hint : form.Lblclick) {
        QVERIFY(!hint.Visible());
    }
}

} // namespace

class RowsTest : public QObject {
    Q_OBJECT

private slots:
    void incompleteRowIsIgnored_data();
    void incompleteRowIsIgnored();
    void rowOneMovesOnToRowTwo();
    void aFullLostGame();
    void aWinOnRowOne();
    void aWinOnRowFifteen();
    void revealShowsRepeatedCodes();
};

void RowsTest::incompleteRowIsIgnored_data()
{
    QTest::addColumn<QList<int>>("painted");
    QTest::newRow("nothing painted") << QList<int>{};
    QTest::newRow("three of four") << QList<int>{1, 2, 4};
    QTest::newRow("only the last") << QList<int>{4};
}

void RowsTest::incompleteRowIsIgnored()
{
    QFETCH(QList<int>, painted);
    GameDriver game;
    game.start();
    for (const int position : painted) {
        game.paint(position, Cyan);
    }
    const QStringList before = game.snapshot();
    game.submit();
    const QStringList after = game.snapshot();
    QVERIFY2(after == before, differences(before, after).constData());
    QCOMPARE(game.form.values().emptyCount, 4 - painted.size());
}

// The counts go beside row 1, "ENTER ROW" and the row mark move down a row, and a second
// click on the fresh, empty row does nothing.
void RowsTest::rowOneMovesOnToRowTwo()
{
    GameDriver game;
    game.tick(3);
    game.start();
    game.playRow(game.missingRow());
    QCOMPARE(game.form.Lbl3[0].Caption(), QStringLiteral(" 0"));
    QVERIFY(!game.form.Lbl4[0].Caption().isEmpty());
    QCOMPARE(game.currentRow(), 2);
    QCOMPARE(game.form.Lblround.Top(), 176);
    QCOMPARE(bordered(game.form.Lbl2), QList<int>{2});
    const QStringList before = game.snapshot();
    game.submit();
    const QStringList after = game.snapshot();
    QVERIFY2(after == before, differences(before, after).constData());
}

void RowsTest::aFullLostGame()
{
    GameDriver game;
    game.tick(11);
    game.start();
    const Row secret = game.secret();
    const Row miss = game.missingRow();
    for (int row = 1; row <= rowCount; ++row) {
        QCOMPARE(game.currentRow(), row);
        QCOMPARE(game.form.Lblround.Top(), 152 + 24 * (row - 1));
        QCOMPARE(bordered(game.form.Lbl2), QList<int>{row});
        game.playRow(miss);
        QCOMPARE(game.form.Lbl3[row - 1].Caption(), QStringLiteral(" 0"));
        QVERIFY(!game.form.Lbl4[row - 1].Caption().isEmpty());
    }
    const Frmzorvanquil& form = game.form;
    QVERIFY(form.Lblfailed.Visible());
    QVERIFY(!form.Lblready.Visible());
    verifyBoardClosed(form);
    for (int p = 0; p < positionCount; ++p) {
        QCOMPARE(form.Lbloikein[p].BackColor(), colorOf(secret[p]));
    }
    // Nothing is cleared: the last row, its counts, the marks and the label's place stay.
    QCOMPARE(game.currentRow(), 15);
    QCOMPARE(bordered(form.Lbl2), QList<int>{15});
    QCOMPARE(form.Lblround.Top(), 488);
    QCOMPARE(game.cell(15, 4), colorOf(miss[3]));
    QCOMPARE(form.Lbl1[3].BorderStyle(), Border::Single);
}

void RowsTest::aWinOnRowOne()
{
    GameDriver game;
    game.tick(20);
    game.start();
    game.playRow(game.secret());
    const Frmzorvanquil& form = game.form;
    QVERIFY(form.Lblready.Visible());
    QVERIFY(!form.Lblfailed.Visible());
    QCOMPARE(form.Lbl3[0].Caption(), QStringLiteral(" 4"));
    QCOMPARE(form.Lbl4[0].Caption(), QStringLiteral(" 0"));
    verifyBoardClosed(form);
    QCOMPARE(game.currentRow(), 1);
    QCOMPARE(form.Lblround.Top(), 152);
    QCOMPARE(form.Lblready.geometry().topLeft(), QPoint(432, 152));
    for (const FormLabel& cell : form.Lbloikein) {
        QCOMPARE(cell.BackColor(), black);
    }
}

// The win is tested before the row limit, so the last row can still win.
void RowsTest::aWinOnRowFifteen()
{
    GameDriver game;
    game.tick(8);
    game.start();
    for (int row = 1; row < rowCount; ++row) {
        game.playRow(game.missingRow());
    }
    game.playRow(game.secret());
    const Frmzorvanquil& form = game.form;
    QVERIFY(form.Lblready.Visible());
    QVERIFY(!form.Lblfailed.Visible());
    QCOMPARE(form.Lbl3[14].Caption(), QStringLiteral(" 4"));
    QCOMPARE(form.Lblready.geometry().topLeft(), QPoint(432, 152));
    verifyBoardClosed(form);
    for (const FormLabel& cell : form.Lbloikein) {
        QCOMPARE(cell.BackColor(), black);
    }
}

void RowsTest::revealShowsRepeatedCodes()
{
    GameDriver game;
    game.tickUntilDraws({Yellow, Yellow, White, Grey});
    game.start();
    for (int row = 1; row <= rowCount; ++row) {
        game.playRow({Red, Red, Red, Red});
    }
    const std::array<ColorValue, 4> expected{colorOf(Yellow), colorOf(Yellow), colorOf(White),
                                             colorOf(Grey)};
    for (int p = 0; p < positionCount; ++p) {
        QCOMPARE(game.form.Lbloikein[p].BackColor(), expected[p]);
    }
}

QTEST_MAIN(RowsTest)
#include "tst_rows.moc"
