// SPDX-License-Identifier: MIT
#include "window/startup/application.h"

#include "window/startup/desktopportal.h"
#include "window/startup/sessionbus.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::optional<QByteArray> decideRuntimeDirectory()
{
    std::optional<QByteArray> directory = usableRuntimeDirectory();
    keepWaylandSocket(directory);
    useOnlyAnExistingSessionBus(directory);
    return directory;
}

// Qt 6.4's Wayland plugin can wait for ever while it takes its connection down after the
// event loop has ended: its event thread waits for a read that the main thread has given up.
// Nothing is saved and both ways of quitting end with 0, so on Wayland the program ends as
// soon as its event loop does.
void endPromptlyOnWayland()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland")) {
        return;
    }
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        std::fflush(nullptr);
        std::_Exit(EXIT_SUCCESS);
    });
}

} // namespace

StartupEnvironment::StartupEnvironment()
    : lookup(decideRuntimeDirectory())
{
    leaveDesktopPortalAlone();
}

Application::Application()
    : QApplication(toolkitArguments.count(), toolkitArguments.values())
{
    startupDone();
    setLayoutDirection(Qt::LeftToRight);
    // Docks and Wayland compositors match the window to its desktop entry by this name.
    setDesktopFileName(QStringLiteral("zorvanquil"));
    endPromptlyOnWayland();
}
