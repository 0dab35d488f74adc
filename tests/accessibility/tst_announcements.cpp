// SPDX-License-Identifier: MIT
// What a screen reader is told as a game goes on: one notification per step, in the words of
// the labels' names, from a notification that is never on screen.

#include "board.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

using board::nameOf;

namespace {

// What the announcer said since the last call, once the step's events are through.
class Listener {
public:
    explicit Listener(Announcer& announcer)
        : spy(&announcer, &Announcer::announced)
    {
    }

    std::vector<QString> take()
    {
        QCoreApplication::processEvents();
        std::vector<QString> said;
        for (const QList<QVariant>& arguments : std::as_const(spy)) {
            said.push_back(arguments.at(0).toString());
        }
        spy.clear();
        return said;
    }

private:
    QSignalSpy spy;
};

enum class Step { Start, Choose, Paint, Repaint, EnterIncomplete, EnterRow, Win, Loss, Restart };

// Brings the window to just before the step, plays the step, and returns what a screen
// reader should hear of it, worked out from the labels' names afterwards.
QString play(GameDriver& window, Listener& listener, Step step)
{
    Frmzorvanquil& form = window.form;
    if (step != Step::Start) {
        form.Mnustart_Click();
    }
    const Row secret = window.secret();
    const Peg absent = board::absentPeg(secret);
    const Row wrong{absent, absent, absent, absent};
    const auto paintAllButLast = [&form](const Row& codes) {
        for (int p = 0; p < 3; ++p) {
            form.Lbl1_Click(p);
            form.Lblmodel_Click(code(codes.at(static_cast<std::size_t>(p))));
        }
        form.Lbl1_Click(3);
        form.Lblmodel_Click(code(codes.at(3)));
    };
    switch (step) {
    case Step::Start:
        listener.take();
        form.Mnustart_Click();
        return QStringLiteral("New game. Row 1, current");
    case Step::Choose:
        listener.take();
        form.Lbl1_Click(2);
        return QStringLiteral("Position 3 chosen");
    case Step::Paint:
        form.Lbl1_Click(1);
        listener.take();
        form.Lblmodel_Click(code(Peg::Cyan));
        return nameOf(form.Lblcolors[1]);
    case Step::Repaint:
        form.Lbl1_Click(1);
        form.Lblmodel_Click(code(Peg::Cyan));
        listener.take();
        form.Lblmodel_Click(code(Peg::Grey));
        return QStringLiteral("Row 1, position 2: grey");
    case Step::EnterIncomplete:
        form.Lbl1_Click(0);
        form.Lblmodel_Click(code(absent));
        listener.take();
        form.Lblround_Click();
        return {};
    case Step::EnterRow:
        paintAllButLast({secret[0], absent, absent, absent});
        listener.take();
        form.Lblround_Click();
        return nameOf(form.Lbl3[0]) + ". " + nameOf(form.Lbl4[0]) + ". Row 2, current";
    case Step::Win:
        board::enterRow(form, wrong);
        paintAllButLast(secret);
        listener.take();
        form.Lblround_Click();
        return QStringLiteral("Row 2, place OK: 4. Row 2, color OK: 0. YOU DID IT!!!");
    case Step::Loss: {
        for (int r = 1; r < rowCount; ++r) {
            board::enterRow(form, wrong);
        }
        paintAllButLast(wrong);
        listener.take();
        form.Lblround_Click();
        QString expected =
            QStringLiteral("Row 15, place OK: 0. Row 15, color OK: 0. YOU FAILED!!!");
        for (int p = 0; p < 4; ++p) {
            expected += QStringLiteral(" Secret, position %1: %2")
                            .arg(p + 1)
                            .arg(board::colorName(secret.at(p)));
            expected += p < 3 ? QStringLiteral(".") : QString();
        }
        return expected;
    }
    case Step::Restart:
        form.Lbl1_Click(2);
        form.Lblmodel_Click(code(absent));
        listener.take();
        form.Mnustart_Click();
        return QStringLiteral("New game. Position 1 chosen. Row 1, current");
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Step)

class Announcements : public QObject {
    Q_OBJECT

private slots:
    void eachStepIsSpokenOnce_data();
    void eachStepIsSpokenOnce();
    void announcerIsANotificationThatIsNeverShown();
};

void Announcements::eachStepIsSpokenOnce_data()
{
    QTest::addColumn<Step>("step");
    QTest::newRow("start") << Step::Start;
    QTest::newRow("choose a position") << Step::Choose;
    QTest::newRow("paint a cell") << Step::Paint;
    QTest::newRow("repaint it") << Step::Repaint;
    QTest::newRow("enter an incomplete row: nothing") << Step::EnterIncomplete;
    QTest::newRow("enter a row") << Step::EnterRow;
    QTest::newRow("win") << Step::Win;
    QTest::newRow("loss, with the secret") << Step::Loss;
    QTest::newRow("start again from another position") << Step::Restart;
}

void Announcements::eachStepIsSpokenOnce()
{
    QFETCH(Step, step);
    GameDriver window;
    window.tick(7);
    Listener listener(window.form.announcer);
    const QString expected = play(window, listener, step);
    const std::vector<QString> said = listener.take();
    if (expected.isEmpty()) {
        QCOMPARE(said.size(), 0U);
    } else {
        QCOMPARE(said.size(), 1U);
        QCOMPARE(said.front(), expected);
    }
}

// A reader finds the announcer as a notification among the labels, named by the last
// message; on screen it is nowhere.
void Announcements::announcerIsANotificationThatIsNeverShown()
{
    GameDriver window;
    window.tick(3);
    Listener listener(window.form.announcer);
    window.form.Mnustart_Click();
    listener.take();
    window.form.Lbl1_Click(3);
    QCOMPARE(listener.take().size(), 1U);
    QAccessibleInterface* iface = board::accessibleOf(window.form.announcer);
    QCOMPARE(int(iface->role()), int(QAccessible::Notification));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Position 4 chosen"));
    QCOMPARE(iface->parent(), board::accessibleOf(window.form.client));
    QVERIFY(window.form.announcer.isHidden());
    QVERIFY(!window.form.announcer.isVisible());
}

QTEST_MAIN(Announcements)
#include "tst_announcements.moc"
