// SPDX-License-Identifier: MIT
#pragma once

#include "window/platformstart.h"
#include "window/programarguments.h"
#include "window/runtimedirectory.h"

#include <QApplication>

// The environment the toolkit starts in: the runtime directory, the Wayland socket and the
// session bus decided, and the toolkit's start-up guarded (its runtime-directory lookup, and
// its messages when no platform can start). A base of Application,
// so that it is in place before QApplication's constructor runs.
class StartupEnvironment {
protected:
    StartupEnvironment();
    void startupDone()
    {
        lookup.finish();
        messages.finish();
    }
    ProgramArguments toolkitArguments;

private:
    RuntimeDirectoryLookup lookup;
    PlatformStartMessages messages;
};

// The game's QApplication: it never sees the command line, and lays out left to right
// whatever the locale or the environment says.
class Application : private StartupEnvironment, public QApplication {
public:
    Application();
};
