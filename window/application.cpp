// SPDX-License-Identifier: MIT
#include "window/application.h"

#include "window/sessionbus.h"

namespace {

std::optional<QByteArray> decideRuntimeDirectory()
{
    std::optional<QByteArray> directory = usableRuntimeDirectory();
    keepWaylandSocket(directory);
    useOnlyAnExistingSessionBus(directory);
    return directory;
}

} // namespace

StartupEnvironment::StartupEnvironment()
    : lookup(decideRuntimeDirectory())
{
}

Application::Application()
    : QApplication(toolkitArguments.count(), toolkitArguments.values())
{
    startupDone();
    setLayoutDirection(Qt::LeftToRight);
}
