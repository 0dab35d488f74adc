// SPDX-License-Identifier: MIT
#pragma once

#include "window/programarguments.h"
#include "window/runtimedirectory.h"
#include "window/toolkitmessages.h"

#include <QApplication>

// The environment the toolkit starts in: the runtime directory and the session bus decided,
// the runtime-directory lookup of the toolkit's start-up guarded, and the toolkit's noise
// kept off the terminal. A base of Application,
// so that it is in place before QApplication's constructor runs.
class StartupEnvironment {
protected:
    StartupEnvironment();
    void startupDone() { lookup.finish(); }
    ProgramArguments toolkitArguments;

private:
    // First, so that it stands for the whole run, start-up included.
    ToolkitNoiseFilter noiseFilter;
    RuntimeDirectoryLookup lookup;
};

// The game's QApplication: it never sees the command line, and lays out left to right
// whatever the locale or the environment says.
class Application : private StartupEnvironment, public QApplication {
public:
    Application();
};
