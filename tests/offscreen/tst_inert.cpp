// SPDX-License-Identifier: MIT
// Clicks that must change nothing: on labels without a procedure, on hidden labels and on
// disabled ones, in every state of the game.

#include "support/gamedriver.h"

#include <QTest>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

enum class State { NoGameYet, Playing, Won, Lost };

// Every label but the selectors, the palette and "ENTER ROW".
std::vector<const FormLabel*> labelsWithoutProcedure(const Frmzorvanquil& form)
{
    std::set<const FormLabel*> live{&form.Lblround};
    for (const FormLabel& selector : form.Lbl1) {
        live.insert(&selector);
    }
    for (const FormLabel& entry : form.Lblmodel) {
        live.insert(&entry);
    }
    std::vector<const FormLabel*> labels;
    std::ranges::copy_if(labelsOf(form), std::back_inserter(labels),
                         [&live](const FormLabel* label) { return !live.contains(label); });
    return labels;
}

} // namespace

Q_DECLARE_METATYPE(State)

class InertTest : public QObject {
    Q_OBJECT

private slots:
    void clicksChangeNothing_data();
    void clicksChangeNothing();
    void indexOutsideItsArrayChangesNothing_data();
    void indexOutsideItsArrayChangesNothing();
};

void InertTest::clicksChangeNothing_data()
{
    QTest::addColumn<State>("state");
    QTest::newRow("no game yet") << State::NoGameYet;
    QTest::newRow("playing") << State::Playing;
    QTest::newRow("won") << State::Won;
    QTest::newRow("lost") << State::Lost;
}

void InertTest::clicksChangeNothing()
{
    QFETCH(State, state);
    GameDriver game;
    Frmzorvanquil& form = game.form;
    if (state != State::NoGameYet) {
        game.tick(4);
        game.start();
        game.paint(1, Peg::Red);
        game.paint(2, Peg::Blue);
        game.choose(3);
    }
    if (state == State::Won) {
        game.paintRow(game.secret());
        game.submit();
    }
    if (state == State::Lost) {
        for (int row = 1; row <= rowCount; ++row) {
            game.playRow(game.missingRow());
        }
    }

    std::vector<const FormLabel*> targets = labelsWithoutProcedure(form);
    if (state != State::Playing) {
        // Hidden before the first game and after its end: the palette and "ENTER ROW".
        for (const FormLabel& entry : form.Lblmodel) {
            targets.push_back(&entry);
        }
        targets.push_back(&form.Lblround);
    }
    if (state == State::Won || state == State::Lost) {
        for (const FormLabel& selector : form.Lbl1) { // disabled, still shown
            targets.push_back(&selector);
        }
    }

    const QStringList before = game.snapshot();
    for (const FormLabel* label : targets) {
        game.click(*label);
    }
    const QStringList after = game.snapshot();
    QVERIFY2(after == before, differences(before, after).constData());
}

void InertTest::indexOutsideItsArrayChangesNothing_data()
{
    QTest::addColumn<bool>("selector"); // Lbl1_Click, else Lblmodel_Click
    QTest::addColumn<int>("index");
    QTest::newRow("selector -1") << true << -1;
    QTest::newRow("selector 4") << true << positionCount;
    QTest::newRow("palette -1") << false << -1;
    QTest::newRow("palette 8") << false << pegColorCount;
}

// The two click procedures treat their Index alike: one outside the array does nothing.
void InertTest::indexOutsideItsArrayChangesNothing()
{
    QFETCH(bool, selector);
    QFETCH(int, index);
    GameDriver game;
    game.tick(4);
    game.start();
    game.paint(1, Peg::Red);
    game.choose(2);
    const QStringList before = game.snapshot();
    if (selector) {
        game.form.Lbl1_Click(index);
    } else {
        game.form.Lblmodel_Click(index);
    }
    const QStringList after = game.snapshot();
    QVERIFY2(after == before, differences(before, after).constData());
}

QTEST_MAIN(InertTest)
#include "tst_inert.moc"
