// SPDX-License-Identifier: MIT
#include "window/kerneltimer.h"

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

int createTimerFd()
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) {
        qFatal("timerfd_create failed"); // only when the process is out of descriptors
    }
    return fd;
}

void arm(int fd, std::chrono::nanoseconds period)
{
    using std::chrono::duration_cast;
    using std::chrono::seconds;
    const seconds whole = duration_cast<seconds>(period);
    const timespec every{whole.count(), (period - whole).count()};
    const itimerspec setting{every, every};
    timerfd_settime(fd, 0, &setting, nullptr);
}

} // namespace

KernelTimer::KernelTimer(QObject* parent)
    : QObject(parent)
    , fd(createTimerFd())
    , notifier(fd, QSocketNotifier::Read)
{
    notifier.setEnabled(false);
    connect(&notifier, &QSocketNotifier::activated, this, &KernelTimer::expired);
}

KernelTimer::~KernelTimer()
{
    notifier.setEnabled(false);
    close(fd);
}

void KernelTimer::start()
{
    // Re-arming resets the kernel's count of expirations: a restart never ticks at once.
    arm(fd, std::chrono::milliseconds(intervalMs > 0 ? intervalMs : 1));
    notifier.setEnabled(true);
}

void KernelTimer::stop()
{
    arm(fd, std::chrono::nanoseconds::zero());
    notifier.setEnabled(false);
}

std::chrono::nanoseconds KernelTimer::armedPeriod() const
{
    itimerspec setting{};
    timerfd_gettime(fd, &setting);
    return std::chrono::seconds(setting.it_interval.tv_sec) +
           std::chrono::nanoseconds(setting.it_interval.tv_nsec);
}

void KernelTimer::expired()
{
    // However many expirations the count holds, this wake-up is one tick. Reading it
    // empties the count, which ends the descriptor's readiness.
    std::uint64_t expirations = 0;
    if (read(fd, &expirations, sizeof expirations) == static_cast<ssize_t>(sizeof expirations) &&
        expirations > 0) {
        emit timeout();
    }
}
