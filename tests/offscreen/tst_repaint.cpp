// SPDX-License-Identifier: MIT
// What the window repaints: a tick nothing at all; a paint, a submission and a Start only the
// labels whose look they changed, and every one of those whose content changed.

#include "support/gamedriver.h"
#include "support/paintcounter.h"

#include <QTest>

namespace {

enum class Step { Paint, Submit, Start };

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void ticksRepaintNothing();
    void repaintsOnlyWhatChanged_data();
    void repaintsOnlyWhatChanged();
};

// The real timer, through the event loop, for a few dozen ticks.
void RepaintTest::ticksRepaintNothing()
{
    GameDriver game;
    game.start();
    QCoreApplication::processEvents();
    int ticks = 0;
    connect(&game.form.Timer1, &KernelTimer::timeout, this, [&ticks] { ++ticks; });
    const PaintCounter counter;
    game.form.Timer1.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 50, 10'000);
    game.form.Timer1.stop();
    QCoreApplication::processEvents();
    QCOMPARE(counter.total(), 0);
}

void RepaintTest::repaintsOnlyWhatChanged_data()
{
    QTest::addColumn<int>("rowsPlayed");
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("winning");
    QTest::addColumn<int>("atLeast"); // labels that must change, so that the case means something
    QTest::newRow("a paint") << 2 << Step::Paint << false << 1;
    QTest::newRow("a submission") << 3 << Step::Submit << false << 4;
    QTest::newRow("the losing fifteenth row") << 14 << Step::Submit << false << 20;
    QTest::newRow("a winning row") << 5 << Step::Submit << true << 15;
    QTest::newRow("Start from mid-game") << 7 << Step::Start << false << 40;
    QTest::newRow("Start after a loss") << 15 << Step::Start << false << 60;
}

void RepaintTest::repaintsOnlyWhatChanged()
{
    QFETCH(int, rowsPlayed);
    QFETCH(Step, step);
    QFETCH(bool, winning);
    QFETCH(int, atLeast);
    GameDriver game;
    game.tick(3);
    game.start();
    for (int r = 0; r < rowsPlayed; ++r) {
        game.playRow(game.missingRow());
    }
    if (step == Step::Submit) {
        game.paintRow(winning ? game.secret() : game.missingRow());
    }
    if (step == Step::Paint) {
        game.choose(3);
    }
    QCoreApplication::processEvents();

    const std::vector<const FormLabel*> labels = labelsOf(game.form);
    const std::vector<LabelState> before = statesOf(labels);
    const PaintCounter counter;
    switch (step) {
    case Step::Paint:
        game.click(game.form.Lblmodel[code(Peg::Cyan)]);
        break;
    case Step::Submit:
        game.submit();
        break;
    case Step::Start:
        game.start();
        break;
    }
    QCoreApplication::processEvents();
    const PaintSummary s = summarise(counter, labels, before, statesOf(labels));
    QVERIFY2(s.changed >= atLeast, qPrintable(QStringLiteral("only %1 changed").arg(s.changed)));
    QCOMPARE(s.strays, 0);
    QCOMPARE(s.stale, 0);
    QVERIFY(s.painted <= s.changed);
}

QTEST_MAIN(RepaintTest)
#include "tst_repaint.moc"
