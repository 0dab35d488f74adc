// SPDX-License-Identifier: MIT
#include "window/startup/platformstart.h"

#include "window/startup/toolkitmessages.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

bool isDroppedAtStart(const QMessageLogContext& context, const QString& message)
{
    const QLatin1String category(context.category != nullptr ? context.category : "");
    return message.startsWith(QLatin1String("QStandardPaths: ")) ||
           category == QLatin1String("qt.qpa.plugin") ||
           message.contains(QLatin1String("could not connect to display")) ||
           message.startsWith(QLatin1String("Failed to create wl_display"));
}

void platformStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg &&
        message.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplayLine()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // Standing in for the noise filter while the platform starts, it drops that noise too.
    if (isDroppedAtStart(context, message) || isToolkitNoise(context, message)) {
        return;
    }
    writeToolkitMessage(type, context, message);
    if (type == QtFatalMsg) {
        std::abort();
    }
}

} // namespace

QString noDisplayLine()
{
    const QString prefix = QStringLiteral("zorvanquil: no display: ");
    if (const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"); !platform.isEmpty()) {
        return prefix + QStringLiteral("QT_QPA_PLATFORM=%1 names no platform that can start here")
                            .arg(platform);
    }
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        if (!wayland.isEmpty()) {
            return prefix +
                   QStringLiteral("WAYLAND_DISPLAY=%1 names no socket and DISPLAY is not set")
                       .arg(wayland);
        }
        return prefix + QStringLiteral("DISPLAY is not set, so the window cannot open");
    }
    return prefix + QStringLiteral("the X server at DISPLAY=%1 does not answer").arg(display);
}

PlatformStartMessages::PlatformStartMessages()
    : previousHandler(qInstallMessageHandler(platformStartMessage))
{
}

PlatformStartMessages::~PlatformStartMessages()
{
    finish();
}

void PlatformStartMessages::finish()
{
    if (active) {
        active = false;
        qInstallMessageHandler(previousHandler);
    }
}
