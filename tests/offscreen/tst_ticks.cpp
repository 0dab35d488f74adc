// SPDX-License-Identifier: MIT
// The window's timer follows the kernel clock, yet each tick is an event like any other on
// the user-interface thread: it never interrupts a procedure, and the expirations a busy
// procedure outlasts make one tick, not a burst.

#include "window/kerneltimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <chrono>

namespace {

// Holds the thread without returning to the event loop, as a long procedure would.
void holdTheThread(std::chrono::milliseconds span)
{
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < span.count()) {
    }
}

} // namespace

class TicksTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ticksArriveOnTheUserInterfaceThread();
    void aBusyProcedureIsNotInterruptedAndMakesOneTick();
    void stopEndsTheTicksAndStartResumesThem();

private:
    std::unique_ptr<KernelTimer> timer;
    int ticks = 0;
    bool offThread = false;
};

void TicksTest::init()
{
    timer = std::make_unique<KernelTimer>();
    ticks = 0;
    offThread = false;
    connect(timer.get(), &KernelTimer::timeout, this, [this] {
        ++ticks;
        offThread = offThread || QThread::currentThread() != QCoreApplication::instance()->thread();
    });
    timer->setInterval(1);
    timer->start();
}

void TicksTest::ticksArriveOnTheUserInterfaceThread()
{
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1);
    QCOMPARE(timer->armedPeriod(), std::chrono::nanoseconds(std::chrono::milliseconds(1)));
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 20, 10'000);
    QVERIFY(!offThread);
}

void TicksTest::aBusyProcedureIsNotInterruptedAndMakesOneTick()
{
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 10'000);
    const int before = ticks;
    holdTheThread(std::chrono::milliseconds(10)); // ten periods expire meanwhile
    // cppcheck-suppress knownConditionTrueFalse ; only a tick behind its back could change it
    QCOMPARE(ticks, before);
    QCoreApplication::processEvents();
    QCOMPARE(ticks, before + 1);
}

void TicksTest::stopEndsTheTicksAndStartResumesThem()
{
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, 10'000);
    timer->stop();
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->armedPeriod(), std::chrono::nanoseconds::zero());
    const int stopped = ticks;
    holdTheThread(std::chrono::milliseconds(5));
    QCoreApplication::processEvents();
    // cppcheck-suppress knownConditionTrueFalse ; a tick from the stopped timer would change it
    QCOMPARE(ticks, stopped);
    timer->start();
    QVERIFY(timer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(ticks > stopped, 10'000);
}

QTEST_GUILESS_MAIN(TicksTest)
#include "tst_ticks.moc"
