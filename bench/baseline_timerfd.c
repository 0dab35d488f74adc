// SPDX-License-Identifier: MIT
/* The platform's timer floor for the probe: a 1 ms timerfd watched by poll(), one call of
 * zq_timerfd_tick per wake-up however many expirations it carries. No toolkit. */

#include <errno.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

/* The probe counts calls of this function with a uprobe: it must stay a real call. */
__attribute__((noinline)) void zq_timerfd_tick(uint64_t expirations)
{
    __asm__ volatile("" : : "r"(expirations) : "memory");
}

int main(void)
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) {
        perror("timerfd_create");
        return 1;
    }
    const struct itimerspec every_ms = {{0, 1000000}, {0, 1000000}};
    if (timerfd_settime(fd, 0, &every_ms, NULL) != 0) {
        perror("timerfd_settime");
        return 1;
    }
    struct pollfd watched = {fd, POLLIN, 0};
    for (;;) {
        if (poll(&watched, 1, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            perror("poll");
            return 1;
        }
        uint64_t expirations = 0;
        if (read(fd, &expirations, sizeof expirations) == (ssize_t)sizeof expirations) {
            zq_timerfd_tick(expirations);
        }
    }
}
