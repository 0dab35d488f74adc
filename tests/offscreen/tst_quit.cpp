// SPDX-License-Identifier: MIT
// Quit and closing the window end the event loop at once, with status 0, from mid-game.

#include "support/gamedriver.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

class QuitTest : public QObject {
    Q_OBJECT

private slots:
    void quitEndsTheEventLoop();
    void closingTheWindowEndsTheEventLoop();
};

namespace {

// Runs the application's event loop until something ends it; fails if nothing does.
int runEventLoop(const std::function<void()>& action)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20'000);
    QTimer::singleShot(0, action);
    return QApplication::exec();
}

} // namespace

void QuitTest::quitEndsTheEventLoop()
{
    GameDriver game;
    game.start();
    game.paint(1, Peg::Red);
    game.form.Timer1.start(); // the real loop, ticks included
    QCOMPARE(runEventLoop([&game] { game.form.Mnuend->trigger(); }), 0);
}

void QuitTest::closingTheWindowEndsTheEventLoop()
{
    GameDriver game;
    game.start();
    game.form.Timer1.start();
    QCOMPARE(runEventLoop([&game] { game.form.close(); }), 0);
}

QTEST_MAIN(QuitTest)
#include "tst_quit.moc"
