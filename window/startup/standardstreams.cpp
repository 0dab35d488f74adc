// SPDX-License-Identifier: MIT
#include "window/startup/standardstreams.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void reopenClosedStandardStreams()
{
    constexpr std::array standardStreams{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
    for (const int stream : standardStreams) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // open() takes the lowest free number, which is this one, since the smaller ones are
        // open by now; dup2 covers the case where it is not.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg,hicpp-vararg): open() is variadic
        const int opened = open("/dev/null", O_RDWR);
        if (opened != -1 && opened != stream) {
            dup2(opened, stream);
            close(opened);
        }
    }
}
