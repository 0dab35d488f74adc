// SPDX-License-Identifier: MIT
#pragma once

#include "window/startup/platformstart.h"
#include "window/startup/programarguments.h"
#include "window/startup/runtimedirectory.h"
#include "window/startup/toolkitmessages.h"

#include <QApplication>

// The environment the toolkit starts in: the runtime directory, the Wayland socket and the
// session bus decided, the toolkit's start-up guarded (its runtime-directory lookup, and its
// messages when no platform can start), and the toolkit's noise kept off the terminal. A base
// of Application, so that it is in place before QApplication's constructor runs.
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
    // First, so that it stands for the whole run, start-up included.
    ToolkitNoiseFilter noiseFilter;
    RuntimeDirectoryLookup lookup;
    PlatformStartMessages messages;
};

// The game's QApplication: it never sees the command line, lays out left to right whatever
// the locale or the environment says, names the desktop entry its windows belong to, and on
// Wayland ends as soon as its event loop does.
class Application : private StartupEnvironment, public QApplication {
public:
    Application();
};
