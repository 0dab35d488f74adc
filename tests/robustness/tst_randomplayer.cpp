// SPDX-License-Identifier: MIT
// A randomized player: long runs of random events, each followed by a check of the game's
// invariants and of what that one event was allowed to change. The events are those a player
// can cause and some they should not be able to: clicks anywhere on any label (shown or
// hidden, enabled or not), clicks between labels, F1, File > Start, bursts of timer ticks and
// the accessibility actions of every label. The game's generator is never seeded; only the
// player's choices come from the seeds below, and every failure names its seed and event,
// so it replays exactly.

#include "rules/board.h"
#include "rules/counttext.h"
#include "support/gamedriver.h"
#include "support/oracle.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int eventsPerSeed = 40'000;
constexpr int longestTickBurst = 300;

enum class Phase { NoGameYet, Playing, Won, Lost };

QString nameOf(Phase phase)
{
    switch (phase) {
    case Phase::NoGameYet:
        return QStringLiteral("no game yet");
    case Phase::Playing:
        return QStringLiteral("playing");
    case Phase::Won:
        return QStringLiteral("won");
    case Phase::Lost:
        return QStringLiteral("lost");
    }
    return {};
}

enum class Kind { Inert, Selector, Palette, Enter };

struct Target {
    FormLabel* label;
    Kind kind;
    int index;
};

// Every label of the window, each with what a click on it reaches.
std::vector<Target> targetsOf(Frmzorvanquil& form)
{
    const auto indexIn = [](const auto& labels, const FormLabel* label) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (&labels[i] == label) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    std::vector<Target> targets;
    for (const FormLabel* label : labelsOf(form)) {
        FormLabel& target = labelNamed(form, label->objectName());
        const int selector = indexIn(form.Lbl1, label);
        const int entry = indexIn(form.Lblmodel, label);
        if (selector >= 0) {
            targets.push_back({&target, Kind::Selector, selector});
        } else if (entry >= 0) {
            targets.push_back({&target, Kind::Palette, entry});
        } else {
            const Kind kind = label == &form.Lblround ? Kind::Enter : Kind::Inert;
            targets.push_back({&target, kind, 0});
        }
    }
    return targets;
}

// What the checks need of the window after an event.
struct Seen {
    std::optional<Phase> phase; // none: the shown and enabled labels form no valid state
    int row = 0;
    int slot = 0;
    int enterTop = 0;
    std::array<ColorValue, cellCount> cells{};
    std::array<QString, rowCount> place;
    std::array<QString, rowCount> color;
    std::array<ColorValue, positionCount> answer{};
    std::array<bool, positionCount> selectorBordered{};
    std::array<bool, rowCount> rowNumberBordered{};
    Row secret{};
    Row draws{};
    std::vector<LabelState> labels; // in the order of the targets
};

// The labels (and the row, slot and secret) that differ between two sightings, described.
QStringList changes(const std::vector<Target>& targets, const Seen& before, const Seen& after)
{
    QStringList changed;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (before.labels[i] != after.labels[i]) {
            changed << describe(after.labels[i]);
        }
    }
    if (before.row != after.row || before.slot != after.slot || before.secret != after.secret) {
        changed << QStringLiteral("row=%1 slot=%2").arg(after.row).arg(after.slot);
    }
    return changed;
}

template <typename Labels> bool all(const Labels& labels, bool (FormLabel::*property)() const)
{
    return std::all_of(labels.begin(), labels.end(),
                       [property](const FormLabel& label) { return (label.*property)(); });
}

template <typename Labels> bool none(const Labels& labels, bool (FormLabel::*property)() const)
{
    return std::none_of(labels.begin(), labels.end(),
                        [property](const FormLabel& label) { return (label.*property)(); });
}

std::optional<Phase> phaseOf(const Frmzorvanquil& form)
{
    const bool playable = form.Lblround.Visible() && all(form.Lblmodel, &FormLabel::Visible) &&
                          all(form.Lblclick, &FormLabel::Visible);
    const bool closed = !form.Lblround.Visible() && none(form.Lblmodel, &FormLabel::Visible) &&
                        none(form.Lblclick, &FormLabel::Visible);
    const bool enabled = all(form.Lbl1, &FormLabel::Enabled);
    const bool disabled = none(form.Lbl1, &FormLabel::Enabled);
    const bool won = form.Lblready.Visible();
    const bool lost = form.Lblfailed.Visible();
    if (closed && enabled && !won && !lost) {
        return Phase::NoGameYet;
    }
    if (playable && enabled && !won && !lost) {
        return Phase::Playing;
    }
    if (closed && disabled && won != lost) {
        return won ? Phase::Won : Phase::Lost;
    }
    return std::nullopt;
}

Seen see(const GameDriver& game, const std::vector<Target>& targets)
{
    const Frmzorvanquil& form = game.form;
    const FormValues& v = form.values();
    Seen seen;
    seen.phase = phaseOf(form);
    seen.row = v.row;
    seen.slot = v.slot;
    seen.enterTop = form.Lblround.Top();
    for (int n = 0; n < cellCount; ++n) {
        seen.cells[n] = form.Lblcolors[n].BackColor();
    }
    for (int i = 0; i < rowCount; ++i) {
        seen.place[i] = form.Lbl3[i].Caption();
        seen.color[i] = form.Lbl4[i].Caption();
        seen.rowNumberBordered[i] = form.Lbl2[i].BorderStyle() == Border::Single;
    }
    for (int p = 0; p < positionCount; ++p) {
        seen.answer[p] = form.Lbloikein[p].BackColor();
        seen.selectorBordered[p] = form.Lbl1[p].BorderStyle() == Border::Single;
    }
    seen.secret = secretOf(v);
    seen.draws = {pegOf(v.draw1), pegOf(v.draw2), pegOf(v.draw3), pegOf(v.draw4)};
    seen.labels.reserve(targets.size());
    for (const Target& target : targets) {
        seen.labels.push_back(stateOf(*target.label));
    }
    return seen;
}

// The row as painted; only asked of a complete row, whose cells all hold a peg colour.
Row rowOf(const Seen& seen, int row)
{
    Row pegs{};
    for (int p = 1; p <= positionCount; ++p) {
        pegs.at(p - 1) = static_cast<Peg>(codeOfColor(seen.cells[boardIndex(row, p)]).value_or(0));
    }
    return pegs;
}

bool rowComplete(const Seen& seen, int row)
{
    for (int p = 1; p <= positionCount; ++p) {
        if (seen.cells[boardIndex(row, p)] == black) {
            return false;
        }
    }
    return true;
}

bool submitted(const Seen& seen, int row)
{
    if (seen.phase == Phase::Playing) {
        return row < seen.row;
    }
    return (seen.phase == Phase::Won || seen.phase == Phase::Lost) && row <= seen.row;
}

int countOf(const QString& text)
{
    for (int n = 0; n <= positionCount; ++n) {
        if (text == countText(n)) {
            return n;
        }
    }
    return -1;
}

// The invariants that hold after every event, whatever it was.
QStringList invariantsBroken(const Seen& s)
{
    QStringList broken;
    if (!s.phase) {
        broken << QStringLiteral("the shown and enabled labels form none of the four states");
        return broken;
    }
    for (int n = 0; n < cellCount; ++n) {
        if (s.cells[n] != black && !codeOfColor(s.cells[n])) {
            broken << QStringLiteral("cell %1 has the colour %2, neither black nor a peg colour")
                          .arg(n)
                          .arg(s.cells[n], 6, 16, QLatin1Char('0'));
        }
    }
    for (int r = 1; r <= rowCount; ++r) {
        const QString& place = s.place[r - 1];
        const QString& color = s.color[r - 1];
        if (submitted(s, r)) {
            const int placeCount = countOf(place);
            const int colorCount = countOf(color);
            if (placeCount < 0 || colorCount < 0 || placeCount + colorCount > positionCount) {
                broken << QStringLiteral("row %1 shows the counts '%2' and '%3'")
                              .arg(r)
                              .arg(place, color);
            }
            if (!rowComplete(s, r)) {
                broken << QStringLiteral("submitted row %1 has an empty cell").arg(r);
            }
        } else if (!place.isEmpty() || !color.isEmpty()) {
            broken << QStringLiteral("row %1, not submitted, shows the counts '%2' and '%3'")
                          .arg(r)
                          .arg(place, color);
        }
    }
    if (s.slot < 1 || s.slot > positionCount ||
        std::count(s.selectorBordered.begin(), s.selectorBordered.end(), true) != 1 ||
        !s.selectorBordered[s.slot - 1]) {
        broken << QStringLiteral("slot is %1 but the bordered selectors are not just that one")
                      .arg(s.slot);
    }
    if (s.row < 1 || s.row > rowCount ||
        std::count(s.rowNumberBordered.begin(), s.rowNumberBordered.end(), true) != 1 ||
        !s.rowNumberBordered[s.row - 1]) {
        broken << QStringLiteral("row is %1 but the bordered row numbers are not just that one")
                      .arg(s.row);
    }
    if (s.enterTop != 152 + 24 * (s.row - 1)) {
        broken << QStringLiteral("ENTER ROW stands at %1 on row %2").arg(s.enterTop).arg(s.row);
    }
    return broken;
}

enum class Event { ClickLabel, ClickPlay, ClickAnywhere, F1, MenuStart, Ticks, Accessibility };

QString nameOf(Event event)
{
    static const std::array<QString, 7> names{
        QStringLiteral("click on a label"),     QStringLiteral("click towards a row"),
        QStringLiteral("click anywhere"),       QStringLiteral("F1"),
        QStringLiteral("File > Start"),         QStringLiteral("timer ticks"),
        QStringLiteral("accessibility actions")};
    return names.at(static_cast<std::size_t>(event));
}

// What a player did in one run, to show that the run reached every state.
struct Tally {
    int events = 0;
    int ticks = 0;
    int starts = 0;
    int rowsScored = 0;
    int incompleteSubmits = 0;
    int wins = 0;
    int losses = 0;
    int deadClicks = 0; // on hidden, disabled or inert labels, or between them
    int accessibilityActions = 0;
};

class Player {
public:
    explicit Player(unsigned seed)
        : random(seed)
        , targets(targetsOf(game.form))
    {
        game.tick(); // the first game may come before any tick too, but mostly after
        seen = see(game, targets);
    }

    // Plays one event and returns what went wrong; empty when all is well.
    QStringList step();
    [[nodiscard]] const Tally& tally() const { return counts; }
    QString lastEvent;

private:
    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random); }
    Event chooseEvent();
    const FormLabel& towardsARow();
    QPoint pointIn(const QRect& rect);
    const Target* targetOf(const QWidget* widget) const;
    QStringList expectClick(const Target* target, const Seen& before, const Seen& after);
    static bool reachesProcedure(const Target* target);
    QStringList expectStart(const Seen& before, const Seen& after) const;

    std::mt19937 random;
    GameDriver game;
    std::vector<Target> targets;
    Seen seen;
    Tally counts;
};

Event Player::chooseEvent()
{
    const int roll = uniform(0, 999);
    if (seen.phase != Phase::Playing) {
        // Once a game has ended the next one should come soon.
        if (roll < 150) {
            return roll < 75 ? Event::F1 : Event::MenuStart;
        }
    } else if (roll < 2) {
        // Rare in a game, so that most games last to their end.
        return roll < 1 ? Event::F1 : Event::MenuStart;
    }
    if (roll < 170) {
        return Event::ClickLabel;
    }
    if (roll < 200) {
        return Event::ClickAnywhere;
    }
    if (roll < 280) {
        return Event::Ticks;
    }
    if (roll < 300) {
        return Event::Accessibility;
    }
    return Event::ClickPlay;
}

// A label a player filling the current row would click next: a selector of an empty
// position, a colour for the selected one (the secret's color a third of the time, which is
// what makes some games wins), ENTER ROW once the row is full; now and then a stray choice.
const FormLabel& Player::towardsARow()
{
    const Frmzorvanquil& form = game.form;
    const int row = std::clamp(seen.row, 1, rowCount);
    const int slot = std::clamp(seen.slot, 1, positionCount);
    std::vector<int> empty;
    for (int p = 1; p <= positionCount; ++p) {
        if (seen.cells[boardIndex(row, p)] == black) {
            empty.push_back(p);
        }
    }
    const int roll = uniform(0, 99);
    if (roll < 10) {
        return form.Lbl1[uniform(0, positionCount - 1)];
    }
    if (roll < 20) {
        return form.Lblround; // complete or not
    }
    if (seen.cells[boardIndex(row, slot)] == black || (empty.empty() && roll < 35)) {
        const int peg = roll < 50
                            ? std::clamp<int>(code(seen.secret[slot - 1]), 0, pegColorCount - 1)
                            : uniform(0, pegColorCount - 1);
        return form.Lblmodel[peg];
    }
    if (!empty.empty()) {
        return form.Lbl1[empty[uniform(0, static_cast<int>(empty.size()) - 1)] - 1];
    }
    return form.Lblround;
}

QPoint Player::pointIn(const QRect& rect)
{
    return {uniform(rect.left(), rect.right()), uniform(rect.top(), rect.bottom())};
}

const Target* Player::targetOf(const QWidget* widget) const
{
    const auto found =
        std::ranges::find_if(targets, [widget](const Target& t) { return t.label == widget; });
    return found == targets.end() ? nullptr : &*found;
}

QStringList Player::expectStart(const Seen& before, const Seen& after) const
{
    QStringList wrong;
    if (after.secret != before.draws) {
        wrong << QStringLiteral("Start did not take the draws of the last tick as the secret");
    }
    if (after.phase != Phase::Playing || after.row != 1 || after.slot != 1) {
        wrong << QStringLiteral("Start did not lay out row 1, position 1 of a game");
    }
    if (std::ranges::any_of(after.cells, [](ColorValue c) { return c != black; })) {
        wrong << QStringLiteral("Start left a painted cell");
    }
    if (after.answer != before.answer) {
        wrong << QStringLiteral("Start changed the answer row");
    }
    return wrong;
}

// Whether a click that the toolkit hands to this target (null: to no label) runs a procedure.
bool Player::reachesProcedure(const Target* target)
{
    return target != nullptr && target->kind != Kind::Inert && target->label->Visible() &&
           target->label->Enabled();
}

// A click handed to the target, which was live (reached a procedure) or not before it.
QStringList Player::expectClick(const Target* target, const Seen& before, const Seen& after)
{
    QStringList wrong;
    const QStringList changed = changes(targets, before, after);
    if (target == nullptr) {
        ++counts.deadClicks;
        if (!changed.isEmpty()) {
            wrong << QStringLiteral("a click that reaches no procedure changed: ") +
                         changed.join(QStringLiteral(" | "));
        }
        return wrong;
    }
    const auto onlyChanged = [&changed, &wrong](const QStringList& prefixes) {
        for (const QString& line : changed) {
            if (std::ranges::none_of(
                    prefixes, [&line](const QString& prefix) { return line.startsWith(prefix); })) {
                wrong << QStringLiteral("unexpected change: ") + line;
            }
        }
    };
    switch (target->kind) {
    case Kind::Selector:
        if (after.slot != target->index + 1) {
            wrong << QStringLiteral("selector %1 chose slot %2")
                         .arg(target->index + 1)
                         .arg(after.slot);
        }
        onlyChanged({QStringLiteral("Lbl1("), QStringLiteral("row=")});
        break;
    case Kind::Palette: {
        const int cell = boardIndex(before.row, before.slot);
        if (after.cells[cell] != colorTable[target->index]) {
            wrong << QStringLiteral("palette entry %1 did not paint cell %2")
                         .arg(target->index)
                         .arg(cell);
        }
        onlyChanged({QStringLiteral("Lblcolors(%1) ").arg(cell)});
        break;
    }
    case Kind::Enter: {
        const int row = before.row;
        if (!rowComplete(before, row)) {
            ++counts.incompleteSubmits;
            onlyChanged({});
            break;
        }
        ++counts.rowsScored;
        const auto [place, color] = expectedScore(rowOf(before, row), before.secret);
        if (after.place[row - 1] != countText(place) || after.color[row - 1] != countText(color)) {
            wrong << QStringLiteral("row %1 scored '%2' '%3', the rule gives %4 and %5")
                         .arg(row)
                         .arg(after.place[row - 1], after.color[row - 1])
                         .arg(place)
                         .arg(color);
        }
        if (place == positionCount) {
            ++counts.wins;
            if (after.phase != Phase::Won || after.row != row) {
                wrong << QStringLiteral("four in place on row %1 did not win there").arg(row);
            }
        } else if (row == rowCount) {
            ++counts.losses;
            if (after.phase != Phase::Lost || after.row != row) {
                wrong << QStringLiteral("row 15 without a win did not lose");
            }
            for (int p = 0; p < positionCount; ++p) {
                if (after.answer[p] != colorOf(before.secret[p])) {
                    wrong << QStringLiteral("the answer row does not show the secret");
                }
            }
        } else if (after.phase != Phase::Playing || after.row != row + 1) {
            wrong << QStringLiteral("row %1 without a win moved on to row %2 (%3)")
                         .arg(row)
                         .arg(after.row)
                         .arg(after.phase ? nameOf(*after.phase) : QStringLiteral("no state"));
        }
        break;
    }
    case Kind::Inert:
        break;
    }
    return wrong;
}

QStringList Player::step()
{
    const Event event = chooseEvent();
    ++counts.events;
    lastEvent = nameOf(event);
    const Seen before = seen;
    bool start = false;
    bool click = false;
    const Target* receiver = nullptr;

    switch (event) {
    case Event::ClickLabel:
    case Event::ClickPlay:
    case Event::ClickAnywhere: {
        Frmzorvanquil& form = game.form;
        QRect area;
        if (event == Event::ClickLabel) {
            area = targets[uniform(0, static_cast<int>(targets.size()) - 1)].label->geometry();
        } else if (event == Event::ClickPlay) {
            area = towardsARow().geometry();
        } else {
            area = form.client.rect();
        }
        const QPoint point = pointIn(area);
        // Whoever the toolkit finds there gets the click: the top label, never a hidden one.
        receiver = targetOf(form.client.childAt(point));
        receiver = reachesProcedure(receiver) ? receiver : nullptr;
        lastEvent += QStringLiteral(" at %1,%2").arg(point.x()).arg(point.y());
        game.clickAt(point);
        click = true;
        break;
    }
    case Event::F1:
        game.pressF1();
        start = true;
        break;
    case Event::MenuStart:
        game.start();
        start = true;
        break;
    case Event::Ticks: {
        const int ticks = uniform(1, longestTickBurst);
        counts.ticks += ticks;
        game.tick(ticks);
        lastEvent += QStringLiteral(" (%1)").arg(ticks);
        break;
    }
    case Event::Accessibility: {
        const Target& target = targets[uniform(0, static_cast<int>(targets.size()) - 1)];
        lastEvent +=
            QStringLiteral(" on a label at %1,%2").arg(target.label->x()).arg(target.label->y());
        QAccessibleInterface* const face = QAccessible::queryAccessibleInterface(target.label);
        QAccessibleActionInterface* const actions =
            face != nullptr ? face->actionInterface() : nullptr;
        click = true;
        if (actions == nullptr) {
            break;
        }
        const QStringList names = actions->actionNames();
        // An action may stand in for a click, and then only where a click would reach.
        receiver = !names.isEmpty() && reachesProcedure(&target) ? &target : nullptr;
        for (const QString& name : names) {
            ++counts.accessibilityActions;
            actions->doAction(name);
        }
        break;
    }
    }

    seen = see(game, targets);
    QStringList wrong = invariantsBroken(seen);
    if (start) {
        ++counts.starts;
        wrong << expectStart(before, seen);
    } else {
        if (seen.secret != before.secret) {
            wrong << QStringLiteral("the secret changed without a Start");
        }
        const bool lost = before.phase == Phase::Playing && seen.phase == Phase::Lost;
        if (seen.answer != before.answer && !lost) {
            wrong << QStringLiteral("the answer row changed without a loss");
        }
        for (int r = 1; r <= rowCount; ++r) {
            if (before.phase == Phase::Playing && r == before.row) {
                continue; // the current row is the one that may change
            }
            for (int p = 1; p <= positionCount; ++p) {
                if (seen.cells[boardIndex(r, p)] != before.cells[boardIndex(r, p)]) {
                    wrong << QStringLiteral("cell %1 of row %2 changed while row %3 was current")
                                 .arg(p)
                                 .arg(r)
                                 .arg(before.row);
                }
            }
        }
        if (click) {
            wrong << expectClick(receiver, before, seen);
        } else {
            const QStringList changed = changes(targets, before, seen);
            if (!changed.isEmpty()) {
                wrong << QStringLiteral("ticks changed: ") + changed.join(QStringLiteral(" | "));
            }
        }
    }
    return wrong;
}

} // namespace

class RandomPlayerTest : public QObject {
    Q_OBJECT

private slots:
    void play_data();
    void play();
};

void RandomPlayerTest::play_data()
{
    QTest::addColumn<unsigned>("seed");
    for (const unsigned seed : {1U, 2U, 3U, 20240611U, 0xC0FFEEU, 31337U, 4242U, 987654321U}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void RandomPlayerTest::play()
{
    QFETCH(unsigned, seed);
    QElapsedTimer clock;
    clock.start();
    Player player(seed);
    for (int e = 1; e <= eventsPerSeed; ++e) {
        const QStringList wrong = player.step();
        if (!wrong.isEmpty()) {
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4")
                                 .arg(seed)
                                 .arg(e)
                                 .arg(player.lastEvent, wrong.join(QStringLiteral("; ")))));
        }
    }
    const Tally& t = player.tally();
    qInfo("seed %u: %d events (%d ticks) in %lld ms: %d starts, %d rows scored, %d incomplete "
          "submits, %d wins, %d losses, %d clicks that reached nothing, %d accessibility actions",
          seed, t.events, t.ticks, static_cast<long long>(clock.elapsed()), t.starts, t.rowsScored,
          t.incompleteSubmits, t.wins, t.losses, t.deadClicks, t.accessibilityActions);
    // A run that never reached the end of a game proves little about it.
    QVERIFY2(t.wins >= 3 && t.losses >= 3 && t.rowsScored >= 500 && t.incompleteSubmits >= 100,
             qPrintable(QStringLiteral("seed %1 reached too few states").arg(seed)));
}

QTEST_MAIN(RandomPlayerTest)
#include "tst_randomplayer.moc"
