// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtMessageHandler>

// The one line the program prints when no display can take its window, saying what is
// missing: DISPLAY unset (and no Wayland socket), an X server that does not answer, or a
// QT_QPA_PLATFORM that names no platform that can start.
QString noDisplayLine();

// While it exists, the toolkit's start-up messages go through the program: the lines of a
// platform that could not start and of the runtime-directory lookup are dropped, since either
// another platform starts or the program says in one line that none can, and then ends with
// status 1 instead of the toolkit's abort. Every other message is written as the toolkit
// writes it. Made before QApplication, finished once its constructor has run.
class PlatformStartMessages {
public:
    PlatformStartMessages();
    PlatformStartMessages(const PlatformStartMessages&) = delete;
    PlatformStartMessages& operator=(const PlatformStartMessages&) = delete;
    PlatformStartMessages(PlatformStartMessages&&) = delete;
    PlatformStartMessages& operator=(PlatformStartMessages&&) = delete;
    ~PlatformStartMessages();

    // Puts the previous message handler back; the destructor does it if nothing did.
    void finish();

private:
    bool active = true;
    QtMessageHandler previousHandler;
};
