// SPDX-License-Identifier: MIT
#include "support/gamedriver.h"

#include "rules/board.h"
#include "window/placement/placement.h"

#include <QAction>
#include <QTest>

namespace {

constexpr int tickLimit = 1'000'000; // far beyond the ~4096 ticks a given code needs

} // namespace

GameDriver::GameDriver()
{
    form.Timer1.stop(); // before the event loop first runs: no tick has happened yet
    showCentred(form);
    if (!QTest::qWaitForWindowExposed(&form)) {
        qFatal("the window was not exposed");
    }
}

void GameDriver::click(const FormLabel& label)
{
    clickAt(label.geometry().center());
}

void GameDriver::clickAt(QPoint clientPos)
{
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      form.client.mapTo(&form, clientPos));
}

void GameDriver::pressF1()
{
    QTest::keyClick(form.windowHandle(), Qt::Key_F1);
}

void GameDriver::start()
{
    form.Mnustart->trigger();
}

void GameDriver::settle()
{
    QCoreApplication::processEvents();
}

void GameDriver::tick(int count)
{
    for (int i = 0; i < count; ++i) {
        form.Timer1_Timer();
    }
}

void GameDriver::tickUntilDraws(const Row& code)
{
    for (int i = 0; i < tickLimit; ++i) {
        tick();
        const FormValues& v = form.values();
        if (pegOf(v.draw1) == code[0] && pegOf(v.draw2) == code[1] && pegOf(v.draw3) == code[2] &&
            pegOf(v.draw4) == code[3]) {
            return;
        }
    }
    qFatal("the draws never held %s", toText(code).constData());
}

void GameDriver::choose(int position)
{
    click(form.Lbl1[position - 1]);
}

void GameDriver::paint(int position, Peg peg)
{
    choose(position);
    click(form.Lblmodel[code(peg)]);
}

void GameDriver::paintRow(const Row& row)
{
    for (int p = 1; p <= positionCount; ++p) {
        paint(p, row[p - 1]);
    }
}

void GameDriver::submit()
{
    click(form.Lblround);
}

Row GameDriver::missingRow() const
{
    Row row = secret();
    for (Peg& peg : row) {
        peg = static_cast<Peg>((code(peg) + 1) % pegColorCount);
    }
    return row;
}

ColorValue GameDriver::cell(int row, int position) const
{
    return form.Lblcolors[boardIndex(row, position)].BackColor();
}
