// SPDX-License-Identifier: MIT
// What assistive technology reads from the board: names, roles and states of the labels, at
// creation and as a game goes on, read through Qt's accessibility interfaces.

#include "board.h"

#include <QTest>

using board::nameOf;
using board::stateOf;

namespace {

QString cellName(int row, int position, const QString& color)
{
    return QStringLiteral("Row %1, position %2: %3").arg(row).arg(position).arg(color);
}

} // namespace

class AccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void labelsAtCreation_data();
    void labelsAtCreation();
    void treeHoldsTheBoard();
    void namesFollowALossThenAWin();
};

void AccessibleNames::labelsAtCreation_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("invisible");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("active");

    constexpr int text = QAccessible::StaticText;
    constexpr int button = QAccessible::Button;
    constexpr int radio = QAccessible::RadioButton;
    // Cells: the index runs along a row, then on to the next.
    QTest::newRow("first cell") << "Lblcolors(0)" << text << cellName(1, 1, "empty") << false
                                << false << false;
    QTest::newRow("row 1, position 4")
        << "Lblcolors(3)" << text << cellName(1, 4, "empty") << false << false << false;
    QTest::newRow("row 2, position 3")
        << "Lblcolors(6)" << text << cellName(2, 3, "empty") << false << false << false;
    QTest::newRow("last cell") << "Lblcolors(59)" << text << cellName(15, 4, "empty") << false
                               << false << false;
    QTest::newRow("selector 1, selected")
        << "Lbl1(0)" << radio << "Position 1" << false << true << false;
    QTest::newRow("selector 4") << "Lbl1(3)" << radio << "Position 4" << false << false << false;
    QTest::newRow("row number 1, current")
        << "Lbl2(0)" << text << "Row 1, current" << false << false << true;
    QTest::newRow("row number 15") << "Lbl2(14)" << text << "Row 15" << false << false << false;
    QTest::newRow("place count, empty") << "Lbl3(0)" << text << "" << false << false << false;
    QTest::newRow("color count, empty") << "Lbl4(14)" << text << "" << false << false << false;
    QTest::newRow("answer, not revealed")
        << "Lbloikein(2)" << text << "" << false << false << false;
    QTest::newRow("palette white") << "Lblmodel(0)" << button << "white" << true << false << false;
    QTest::newRow("palette red") << "Lblmodel(1)" << button << "red" << true << false << false;
    QTest::newRow("palette blue") << "Lblmodel(2)" << button << "blue" << true << false << false;
    QTest::newRow("palette grey") << "Lblmodel(7)" << button << "grey" << true << false << false;
    QTest::newRow("enter row") << "Lblround" << button << "Enter row" << true << false << false;
    QTest::newRow("win message") << "Lblready" << text << "YOU DID IT!!!" << true << false << false;
    QTest::newRow("loss message") << "Lblfailed" << text << "YOU FAILED!!!" << true << false
                                  << false;
    QTest::newRow("title") << "Lblotsikko" << text << "ZORVANQUIL" << false << false << false;
    QTest::newRow("header place") << "Lblplace" << text << "PLACE OK" << false << false << false;
    QTest::newRow("header color") << "Label1" << text << "COLOR OK" << false << false << false;
    QTest::newRow("last hint") << "Lblclick(3)" << text << "CHOOSE!" << true << false << false;
}

void AccessibleNames::labelsAtCreation()
{
    QFETCH(QString, label);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(bool, invisible);
    QFETCH(bool, selected);
    QFETCH(bool, active);

    GameDriver window;
    window.tick(1);
    FormLabel& target = labelNamed(window.form, label);
    QAccessibleInterface* iface = board::accessibleOf(target);
    QVERIFY(iface != nullptr);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    const QAccessible::State state = iface->state();
    QCOMPARE(bool(state.invisible), invisible);
    QCOMPARE(bool(state.selected), selected);
    // A radio button is read as checked or not: the chosen selector, and only it.
    QCOMPARE(bool(state.checkable), role == QAccessible::RadioButton);
    QCOMPARE(bool(state.checked), selected);
    QCOMPARE(bool(state.active), active);
    QVERIFY(!state.disabled);
    // Buttons are pressed, nothing else is.
    const bool pressable = role == QAccessible::Button || role == QAccessible::RadioButton;
    const QStringList expectedActions =
        pressable ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList{};
    QVERIFY(iface->actionInterface() != nullptr);
    QCOMPARE(iface->actionInterface()->actionNames(), expectedActions);
}

// A screen reader finds everything by walking down from the window: each cell, selector and
// row number once, and the buttons are exactly the ones a click does something on.
void AccessibleNames::treeHoldsTheBoard()
{
    GameDriver window;
    window.tick(1);
    const board::Reader reader(window.form);
    const QStringList texts = reader.names(QAccessible::StaticText);
    for (int r = 1; r <= 15; ++r) {
        const QString number =
            r == 1 ? QStringLiteral("Row 1, current") : QStringLiteral("Row %1").arg(r);
        QCOMPARE(texts.count(number), 1);
        for (int p = 1; p <= 4; ++p) {
            QCOMPARE(texts.count(cellName(r, p, "empty")), 1);
        }
    }
    QCOMPARE(reader.names(QAccessible::RadioButton),
             QStringList({"Position 1", "Position 2", "Position 3", "Position 4"}));
    QStringList buttons = reader.names(QAccessible::Button);
    buttons.sort();
    QStringList expected{"Enter row"};
    for (const QString& color : board::colorNames) {
        expected << color;
    }
    expected.sort();
    QCOMPARE(buttons, expected);
    QVERIFY(reader.find(QAccessible::MenuItem, "Start") != nullptr);
    QVERIFY(reader.find(QAccessible::MenuItem, "Quit") != nullptr);

    // The client's children come in the order the window is read: top to bottom, then left
    // to right, starting with the title, the credits and the selectors.
    QAccessibleInterface* client = board::accessibleOf(window.form.client);
    QStringList order;
    QRect previous;
    for (int i = 0; i < client->childCount(); ++i) {
        // Where the label stands, shown or not.
        const QRect here = qobject_cast<QWidget*>(client->child(i)->object())->geometry();
        if (client->child(i)->state().invisible &&
            client->child(i)->role() == QAccessible::Notification) {
            continue; // the announcer, which is nowhere on screen
        }
        if (i > 0) {
            QVERIFY2(std::pair(previous.top(), previous.left()) <
                         std::pair(here.top(), here.left()),
                     qPrintable(client->child(i)->text(QAccessible::Name)));
        }
        previous = here;
        order << client->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(order.mid(0, 9), QStringList({"ZORVANQUIL", "A code-breaking game for one player",
                                           "Position 1", "Position 2", "Position 3", "Position 4",
                                           "PLACE OK", "COLOR OK", "Enter row"}));
    QCOMPARE(order.mid(9, 5),
             QStringList({"Row 1, current", cellName(1, 1, "empty"), cellName(1, 2, "empty"),
                          cellName(1, 3, "empty"), cellName(1, 4, "empty")}));

    // The labels hang below the window, so a reader can also walk up from any of them.
    QAccessibleInterface* cell = board::accessibleOf(window.form.Lblcolors[13]);
    QAccessibleInterface* parent = cell->parent();
    QVERIFY(parent != nullptr);
    QCOMPARE(parent->child(parent->indexOfChild(cell)), cell);
}

void AccessibleNames::namesFollowALossThenAWin()
{
    GameDriver window;
    window.tick(5);
    Frmzorvanquil& form = window.form;
    form.Mnustart_Click();
    const Row lostSecret = window.secret();
    const Peg absent = board::absentPeg(lostSecret);

    // Choosing and painting.
    form.Lbl1_Click(2);
    QVERIFY(stateOf(form.Lbl1[2]).selected);
    QVERIFY(!stateOf(form.Lbl1[0]).selected);
    QVERIFY(stateOf(form.Lbl1[0]).selectable);
    form.Lblmodel_Click(1);
    QCOMPARE(nameOf(form.Lblcolors[2]), cellName(1, 3, "red"));
    form.Lblmodel_Click(6);
    QCOMPARE(nameOf(form.Lblcolors[2]), cellName(1, 3, "cyan"));
    QCOMPARE(nameOf(form.Lblcolors[3]), cellName(1, 4, "empty"));

    // Scoring: the counts of the row just entered, and the next row becomes current.
    board::enterRow(form, {absent, absent, absent, absent});
    QCOMPARE(nameOf(form.Lbl3[0]), QStringLiteral("Row 1, place OK: 0"));
    QCOMPARE(nameOf(form.Lbl4[0]), QStringLiteral("Row 1, color OK: 0"));
    QCOMPARE(nameOf(form.Lbl3[1]), QString());
    QVERIFY(!stateOf(form.Lbl2[0]).active);
    QVERIFY(stateOf(form.Lbl2[1]).active);

    const Row firstRight{lostSecret[0], absent, absent, absent};
    board::enterRow(form, firstRight);
    QCOMPARE(nameOf(form.Lbl3[1]), QStringLiteral("Row 2, place OK: 1"));
    QCOMPARE(nameOf(form.Lbl4[1]), QStringLiteral("Row 2, color OK: 0"));
    QCOMPARE(nameOf(form.Lblcolors[4]), cellName(2, 1, board::colorName(lostSecret[0])));

    // The loss: the secret is read out in the answer row, and nothing more can be played.
    for (int r = 3; r <= 15; ++r) {
        QVERIFY(nameOf(form.Lbloikein[0]).isEmpty());
        board::enterRow(form, {absent, absent, absent, absent});
    }
    for (int p = 0; p < 4; ++p) {
        QCOMPARE(nameOf(form.Lbloikein[p]), QStringLiteral("Secret, position %1: %2")
                                                .arg(p + 1)
                                                .arg(board::colorName(lostSecret.at(p))));
        QVERIFY(stateOf(form.Lbl1[p]).disabled);
    }
    QVERIFY(!stateOf(form.Lblfailed).invisible);
    QVERIFY(stateOf(form.Lblready).invisible);
    QVERIFY(stateOf(form.Lblround).invisible);
    QVERIFY(stateOf(form.Lblmodel[0]).invisible);
    QCOMPARE(nameOf(form.Lbl3[14]), QStringLiteral("Row 15, place OK: 0"));

    // A new game empties the board and its counts; the answer row keeps the lost secret.
    window.tick(7);
    form.Mnustart_Click();
    const Row secret = window.secret();
    QCOMPARE(nameOf(form.Lblcolors[4]), cellName(2, 1, "empty"));
    QCOMPARE(nameOf(form.Lbl3[1]), QString());
    QCOMPARE(nameOf(form.Lbl4[14]), QString());
    QCOMPARE(nameOf(form.Lbloikein[3]),
             QStringLiteral("Secret, position 4: %1").arg(board::colorName(lostSecret[3])));
    QVERIFY(stateOf(form.Lblfailed).invisible);
    QVERIFY(!stateOf(form.Lblround).invisible);
    QVERIFY(!stateOf(form.Lbl1[2]).disabled);
    QVERIFY(stateOf(form.Lbl1[0]).selected);
    QVERIFY(!stateOf(form.Lbl1[2]).selected);
    QVERIFY(stateOf(form.Lbl2[0]).active);
    QVERIFY(!stateOf(form.Lbl2[14]).active);

    // The win on the first row.
    board::enterRow(form, secret);
    QCOMPARE(nameOf(form.Lbl3[0]), QStringLiteral("Row 1, place OK: 4"));
    QCOMPARE(nameOf(form.Lbl4[0]), QStringLiteral("Row 1, color OK: 0"));
    for (int p = 0; p < 4; ++p) {
        QCOMPARE(nameOf(form.Lblcolors[p]), cellName(1, p + 1, board::colorName(secret.at(p))));
        QVERIFY(stateOf(form.Lbl1[p]).disabled);
    }
    QVERIFY(!stateOf(form.Lblready).invisible);
    QVERIFY(stateOf(form.Lblfailed).invisible);
    QVERIFY(stateOf(form.Lblround).invisible);
    QVERIFY(stateOf(form.Lbl2[0]).active);
}

QTEST_MAIN(AccessibleNames)
#include "tst_accessiblenames.moc"
