// SPDX-License-Identifier: MIT
// Playing through accessibility actions: a press acts exactly as a mouse click, and only when a
// click would be delivered; and a whole game can be played with presses and names alone.

#include "board.h"

#include <QSignalSpy>
#include <QTest>

namespace {

enum class Scenario { BeforeStart, Running, RowComplete, AfterWin, AfterLoss };

enum class Target { Selector3, PaletteRed, EnterRow };

FormLabel& targetLabel(Frmzorvanquil& form, Target target)
{
    switch (target) {
    case Target::Selector3:
        return form.Lbl1[2];
    case Target::PaletteRed:
        return form.Lblmodel[1];
    case Target::EnterRow:
        break;
    }
    return form.Lblround;
}

// Brings a window into the scenario through the game's own procedures.
void setUp(GameDriver& window, Scenario scenario)
{
    Frmzorvanquil& form = window.form;
    if (scenario == Scenario::BeforeStart) {
        return;
    }
    form.Mnustart_Click();
    const Row secret = window.secret();
    const Peg absent = board::absentPeg(secret);
    switch (scenario) {
    case Scenario::Running:
        form.Lbl1_Click(1);
        form.Lblmodel_Click(code(Peg::White)); // the target repaints it red
        break;
    case Scenario::RowComplete:
        for (int p = 0; p < 4; ++p) {
            form.Lbl1_Click(p);
            form.Lblmodel_Click(code(absent));
        }
        form.Lbl1_Click(0);
        break;
    case Scenario::AfterWin:
        board::enterRow(form, {absent, absent, absent, absent});
        board::enterRow(form, secret);
        break;
    case Scenario::AfterLoss:
        for (int r = 0; r < 15; ++r) {
            board::enterRow(form, {absent, absent, absent, absent});
        }
        break;
    case Scenario::BeforeStart:
        break;
    }
}

// A left click of the mouse where the label stands, delivered by the window as a real one is:
// to whatever is visible at that point.
void clickWithMouse(Frmzorvanquil& form, FormLabel& label)
{
    const QPoint centre = label.mapTo(&form, label.rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

void pressByAccessibility(FormLabel& label)
{
    QAccessibleInterface* iface = board::accessibleOf(label);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(Target)

class AccessibleActions : public QObject {
    Q_OBJECT

private slots:
    void pressActsLikeClick_data();
    void pressActsLikeClick();
    void playsAWholeGameByActions_data();
    void playsAWholeGameByActions();
};

void AccessibleActions::pressActsLikeClick_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<Target>("target");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<bool>("changes");

    QTest::newRow("selector before Start")
        << Scenario::BeforeStart << Target::Selector3 << true << true;
    QTest::newRow("selector in a game") << Scenario::Running << Target::Selector3 << true << true;
    QTest::newRow("selector after a win: disabled")
        << Scenario::AfterWin << Target::Selector3 << false << false;
    QTest::newRow("selector after a loss: disabled")
        << Scenario::AfterLoss << Target::Selector3 << false << false;
    QTest::newRow("palette before Start: hidden")
        << Scenario::BeforeStart << Target::PaletteRed << false << false;
    QTest::newRow("palette in a game") << Scenario::Running << Target::PaletteRed << true << true;
    QTest::newRow("palette after a win: hidden")
        << Scenario::AfterWin << Target::PaletteRed << false << false;
    QTest::newRow("enter row, complete row")
        << Scenario::RowComplete << Target::EnterRow << true << true;
    QTest::newRow("enter row, incomplete row: ignored")
        << Scenario::Running << Target::EnterRow << true << false;
    QTest::newRow("enter row before Start: hidden")
        << Scenario::BeforeStart << Target::EnterRow << false << false;
    QTest::newRow("enter row after a win: hidden")
        << Scenario::AfterWin << Target::EnterRow << false << false;
    QTest::newRow("enter row after a loss: hidden")
        << Scenario::AfterLoss << Target::EnterRow << false << false;
}

// Two windows in the same state, with the same secret: one gets a mouse click, the other the
// accessible press. Everything the game wrote must be the same afterwards.
void AccessibleActions::pressActsLikeClick()
{
    QFETCH(Scenario, scenario);
    QFETCH(Target, target);
    QFETCH(bool, delivered);
    QFETCH(bool, changes);

    constexpr int ticks = 9;
    GameDriver clicked;
    clicked.tick(ticks);
    GameDriver pressed;
    pressed.tick(ticks);
    QVERIFY(QTest::qWaitForWindowExposed(&clicked.form));
    setUp(clicked, scenario);
    setUp(pressed, scenario);
    const QStringList before = pressed.snapshot();
    QCOMPARE(clicked.snapshot(), before);

    FormLabel& clickedLabel = targetLabel(clicked.form, target);
    FormLabel& pressedLabel = targetLabel(pressed.form, target);
    const QSignalSpy clicks(&clickedLabel, &FormLabel::Click);
    const QSignalSpy presses(&pressedLabel, &FormLabel::Click);
    clickWithMouse(clicked.form, clickedLabel);
    pressByAccessibility(pressedLabel);

    QCOMPARE(clicks.count(), delivered ? 1 : 0);
    QCOMPARE(presses.count(), clicks.count());
    const QStringList after = pressed.snapshot();
    QCOMPARE(after, clicked.snapshot());
    QCOMPARE(after != before, changes);
}

void AccessibleActions::playsAWholeGameByActions_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("winningRow"); // 0: never guesses right, and loses

    QTest::newRow("win on row 1") << 3 << 1;
    QTest::newRow("win on row 4") << 11 << 4;
    QTest::newRow("win on the last row") << 17 << 15;
    QTest::newRow("loss") << 23 << 0;
}

// Start from the menu, choose positions, paint, enter rows and hear the counts, all through
// the accessible tree; the secret is only read, to know what to guess.
void AccessibleActions::playsAWholeGameByActions()
{
    QFETCH(int, ticks);
    QFETCH(int, winningRow);

    GameDriver window;
    window.tick(ticks);
    const board::Reader reader(window.form);
    const auto heard = [&reader](const QString& name) {
        QAccessibleInterface* node = reader.find(QAccessible::StaticText, name);
        return node != nullptr && !node->state().invisible;
    };

    QVERIFY(reader.press(QAccessible::MenuItem, "Start"));
    const Row secret = window.secret();
    const Peg absent = board::absentPeg(secret);
    QVERIFY(heard("Row 1, current"));
    QVERIFY(reader.find(QAccessible::StaticText, "Row 1, current")->state().active);

    // An incomplete row is ignored: no counts, and row 1 stays current.
    QVERIFY(reader.pressButton("Enter row"));
    QVERIFY(reader.find(QAccessible::StaticText, "Row 1, place OK: 0") == nullptr);
    QVERIFY(reader.find(QAccessible::StaticText, "Row 1, current")->state().active);

    const int lastRow = winningRow == 0 ? 15 : winningRow;
    for (int r = 1; r <= lastRow; ++r) {
        // A wrong row either holds no colour of the secret or just its first peg in place.
        Row guess{absent, absent, absent, absent};
        QString place = QStringLiteral("0");
        if (r == winningRow) {
            guess = secret;
            place = QStringLiteral("4");
        } else if (r % 2 == 0) {
            guess[0] = secret[0];
            place = QStringLiteral("1");
        }
        for (int p = 0; p < 4; ++p) {
            QVERIFY(reader.pressSelector(p + 1));
            QVERIFY(reader.find(QAccessible::RadioButton, QStringLiteral("Position %1").arg(p + 1))
                        ->state()
                        .checked);
            QVERIFY(reader.pressButton(board::colorName(guess.at(p))));
            QVERIFY(heard(QStringLiteral("Row %1, position %2: %3")
                              .arg(r)
                              .arg(p + 1)
                              .arg(board::colorName(guess.at(p)))));
        }
        QVERIFY(reader.pressButton("Enter row"));
        QVERIFY(heard(QStringLiteral("Row %1, place OK: %2").arg(r).arg(place)));
        QVERIFY(heard(QStringLiteral("Row %1, color OK: 0").arg(r)));
        if (r < lastRow) {
            QVERIFY(
                reader.find(QAccessible::StaticText, QStringLiteral("Row %1, current").arg(r + 1))
                    ->state()
                    .active);
        }
    }

    const bool won = winningRow != 0;
    QCOMPARE(heard("YOU DID IT!!!"), won);
    QCOMPARE(heard("YOU FAILED!!!"), !won);
    for (int p = 0; p < 4; ++p) {
        const QString answer = QStringLiteral("Secret, position %1: %2")
                                   .arg(p + 1)
                                   .arg(board::colorName(secret.at(p)));
        QCOMPARE(heard(answer), !won);
        QAccessibleInterface* selector =
            reader.find(QAccessible::RadioButton, QStringLiteral("Position %1").arg(p + 1));
        QVERIFY(selector->state().disabled);
    }
    QVERIFY(reader.find(QAccessible::Button, "Enter row")->state().invisible);
    for (const QString& color : board::colorNames) {
        QVERIFY(reader.find(QAccessible::Button, color)->state().invisible);
    }
    // The game is over: further presses change nothing, until the next Start.
    const QString lastCounts = QStringLiteral("Row %1, place OK: %2")
                                   .arg(lastRow)
                                   .arg(won ? QStringLiteral("4") : QStringLiteral("0"));
    QVERIFY(reader.pressSelector(2));
    QVERIFY(!reader.find(QAccessible::RadioButton, "Position 2")->state().checked);
    QVERIFY(reader.pressButton("Enter row"));
    QVERIFY(heard(lastCounts));
    QCOMPARE(window.form.values().row, std::int16_t(lastRow));
}

QTEST_MAIN(AccessibleActions)
#include "tst_accessibleactions.moc"
