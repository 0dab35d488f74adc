// SPDX-License-Identifier: MIT
#include "window/startup/toolkitmessages.h"

#include <QLatin1String>
#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace {

void writeAllButNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!isToolkitNoise(context, message)) {
        writeToolkitMessage(type, context, message);
    }
}

} // namespace

bool isToolkitNoise(const QMessageLogContext& context, const QString& message)
{
    // Both come from the toolkit's own code, never from the program's: the first from the
    // default category while QApplication is constructed, the second from the AT-SPI bridge.
    if (message.startsWith(QLatin1String("Detected locale \"")) &&
        message.contains(QLatin1String("which is not UTF-8."))) {
        return true;
    }
    // Qt 6.4 offers each key to the screen reader first and says so when the reader does not
    // answer in time, and again when the late answer comes; the key reaches the window anyway.
    if (message.startsWith(QLatin1String("QSpiApplication::keyEventError")) ||
        message.startsWith(
            QLatin1String("QSpiApplication::notifyKeyboardListenerCallback with no queued key"))) {
        return true;
    }
    // Qt 6.8 also names each event kind a screen reader listens to that it never sends
    // (Orca asks for Window:Destroy), once, when the reader connects.
    return context.category != nullptr &&
           std::strcmp(context.category, "qt.accessibility.atspi") == 0 &&
           (message.startsWith(QLatin1String("Could not find accessible on path")) ||
            message.startsWith(QLatin1String("Subscription string not handled")));
}

void writeToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

ToolkitNoiseFilter::ToolkitNoiseFilter()
    : previousHandler(qInstallMessageHandler(writeAllButNoise))
{
}

ToolkitNoiseFilter::~ToolkitNoiseFilter()
{
    qInstallMessageHandler(previousHandler);
}
