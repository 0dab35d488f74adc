// SPDX-License-Identifier: MIT
// Choosing a position and painting it.

#include "support/gamedriver.h"

#include <QTest>

using enum Peg;

class PegEntryTest : public QObject {
    Q_OBJECT

private slots:
    void selectorMovesTheMark_data();
    void selectorMovesTheMark();
    void paletteEntryPaintsItsColor_data();
    void paletteEntryPaintsItsColor();
    void repaintingKeepsTheLastColorAndTheSelection();
    void selectionCarriesOverToTheNextRow();
    void beforeTheFirstStartOnlyTheSelectorsAnswer();
};

void PegEntryTest::selectorMovesTheMark_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("slot");
    QTest::newRow("selector 3") << QList<int>{3} << 3;
    QTest::newRow("selector 3 twice") << QList<int>{3, 3} << 3;
    QTest::newRow("4, then 2") << QList<int>{4, 2} << 2;
    QTest::newRow("back to 1") << QList<int>{4, 1} << 1;
}

void PegEntryTest::selectorMovesTheMark()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, slot);
    GameDriver game;
    game.start();
    for (const int position : clicks) {
        game.choose(position);
    }
    QCOMPARE(game.form.values().slot, slot);
    QCOMPARE(bordered(game.form.Lbl1), QList<int>{slot});
}

// Palette entry k paints the selected cell of the current row with code k's colour, and
// touches no other cell.
void PegEntryTest::paletteEntryPaintsItsColor_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    for (int k = 0; k < pegColorCount; ++k) {
        QTest::addRow("code %d at position %d", k, k % 4 + 1) << k % 4 + 1 << k;
    }
}

void PegEntryTest::paletteEntryPaintsItsColor()
{
    QFETCH(int, position);
    QFETCH(int, code);
    GameDriver game;
    game.start();
    game.paint(position, static_cast<Peg>(code));
    for (int n = 0; n < cellCount; ++n) {
        const ColorValue expected = n == position - 1 ? colorTable[code] : black;
        QCOMPARE(game.form.Lblcolors[n].BackColor(), expected);
    }
    QCOMPARE(codeOfColor(game.cell(1, position)), std::optional<ColorCode>(code));
    QCOMPARE(game.form.values().cellIndex, position - 1);
}

void PegEntryTest::repaintingKeepsTheLastColorAndTheSelection()
{
    GameDriver game;
    game.start();
    game.paint(2, Red);
    game.click(game.form.Lblmodel[code(Grey)]);
    QCOMPARE(game.cell(1, 2), colorOf(Grey));
    QCOMPARE(game.form.values().slot, 2);
    QCOMPARE(game.cell(1, 1), black);
}

// The position chosen last in one row is where the first click paints in the next, and
// only the current row is painted: row 15, position 4 is the board's last cell.
void PegEntryTest::selectionCarriesOverToTheNextRow()
{
    GameDriver game;
    game.start();
    for (int row = 1; row < rowCount; ++row) {
        game.playRow(game.missingRow()); // ends on position 4
    }
    QCOMPARE(game.currentRow(), 15);
    QCOMPARE(bordered(game.form.Lbl1), QList<int>{4});
    const QStringList before = game.snapshot();
    game.click(game.form.Lblmodel[code(Grey)]);
    QCOMPARE(game.cell(15, 4), colorOf(Grey));
    QCOMPARE(game.form.values().cellIndex, 59);
    // The one line that changed is the last cell's, now grey.
    QCOMPARE(changes(before, game.snapshot()),
             QStringList{describe(stateOf(game.form.Lblcolors[59]))});
}

void PegEntryTest::beforeTheFirstStartOnlyTheSelectorsAnswer()
{
    GameDriver game;
    game.choose(3);
    QCOMPARE(game.form.values().slot, 3);
    QCOMPARE(bordered(game.form.Lbl1), QList<int>{3});
    game.click(game.form.Lblmodel[code(Red)]); // hidden: the click falls on the background
    for (const FormLabel& cell : game.form.Lblcolors) {
        QCOMPARE(cell.BackColor(), black);
    }
    game.start();
    QCOMPARE(game.form.values().slot, 1);
    QCOMPARE(bordered(game.form.Lbl1), QList<int>{1});
}

QTEST_MAIN(PegEntryTest)
#include "tst_pegentry.moc"
