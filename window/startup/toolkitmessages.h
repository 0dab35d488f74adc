// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtMessageHandler>

// Lines the toolkit writes in a normal run that ask nothing of the player and that the
// program cannot avoid: Qt 6.8 says that it has switched a locale that is not UTF-8 (LANG
// unset, C, or a locale that is not generated) to a UTF-8 one, which it then uses silently;
// its AT-SPI side says so each time a screen reader asks about a label the window has retired
// (a shown label comes back as a new object), a question it answers with an error, and names
// the kinds of event a screen reader asks for that it never sends; Qt 6.4 says when a screen
// reader that is offered a key first does not answer in time (the key is delivered anyway).
bool isToolkitNoise(const QMessageLogContext& context, const QString& message);

// Writes a message as the toolkit's own handler does on a terminal.
void writeToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

// While it exists, the toolkit's messages are written as above except its noise.
class ToolkitNoiseFilter {
public:
    ToolkitNoiseFilter();
    ToolkitNoiseFilter(const ToolkitNoiseFilter&) = delete;
    ToolkitNoiseFilter& operator=(const ToolkitNoiseFilter&) = delete;
    ToolkitNoiseFilter(ToolkitNoiseFilter&&) = delete;
    ToolkitNoiseFilter& operator=(ToolkitNoiseFilter&&) = delete;
    ~ToolkitNoiseFilter();

private:
    QtMessageHandler previousHandler;
};
