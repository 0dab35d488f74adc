// SPDX-License-Identifier: MIT
#include "window/frmzorvanquil.h"
#include "window/placement/placement.h"
#include "window/startup/application.h"
#include "window/startup/standardstreams.h"
#include "window/startup/usablescreen.h"

#include <cstdio>

// The command line is ignored on purpose: the game takes no arguments.
int main()
{
    reopenClosedStandardStreams();
    const Application app;
    if (const QString problem = unusableScreen(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    Frmzorvanquil window;
    showCentred(window);
    return QApplication::exec();
}
