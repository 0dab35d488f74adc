// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <chrono>

// A repeating timer that follows the kernel's monotonic clock: a timerfd watched by the
// event loop. Each wake-up is delivered as one timeout() on the thread that owns the timer,
// between that thread's other events; expirations that passed while the thread was busy
// make one timeout, not a burst. Qt's own 1 ms timer rounds its wake-ups to the
// millisecond and so falls behind the clock by several percent.
class KernelTimer : public QObject {
    Q_OBJECT

public:
    explicit KernelTimer(QObject* parent = nullptr);
    ~KernelTimer() override;
    KernelTimer(const KernelTimer&) = delete;
    KernelTimer& operator=(const KernelTimer&) = delete;
    KernelTimer(KernelTimer&&) = delete;
    KernelTimer& operator=(KernelTimer&&) = delete;

    // In milliseconds, as QTimer has it; takes effect at the next start().
    void setInterval(int msec) { intervalMs = msec; }
    [[nodiscard]] int interval() const { return intervalMs; }

    void start();
    void stop();
    [[nodiscard]] bool isActive() const { return notifier.isEnabled(); }

    // The period the kernel holds for the timer; zero while it is stopped.
    [[nodiscard]] std::chrono::nanoseconds armedPeriod() const;

signals:
    void timeout();

private:
    void expired();

    const int fd;
    QSocketNotifier notifier;
    int intervalMs = 0;
};
