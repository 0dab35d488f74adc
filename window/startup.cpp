// SPDX-License-Identifier: MIT
#include "window/startup.h"

#include "window/frameextents.h"
#include "window/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// How long a window manager that says it answers may take to tell the frame's size: the
// managers that answer do within a few milliseconds, and one that never does delays the
// window by no more than this. Without the answer the frame is still centred (the window's
// gravity, window/centregravity.cpp); only on a screen smaller than the frame may its top
// left corner then leave the screen's available area.
constexpr std::chrono::milliseconds frameTimeout{40};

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

void showCentred(QWidget& window)
{
    endPromptlyOnWayland();
    // Docks and Wayland compositors match the window to its desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("zorvanquil"));
    // The window has a fixed size: it offers to be moved, minimized and closed, never to be
    // maximized, which would only grow grey space around the board.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.adjustSize();
    // The manager centres the frame on the asked client area; its size, when known before the
    // window shows, keeps its top left corner on a small screen. Without a window manager
    // there is none, and the window itself is centred.
    // The manager counts in the screen's pixels, the window in its own scaled ones.
    const QMarginsF device =
        requestFrameExtents(window, frameTimeout).value_or(QMargins()).toMarginsF();
    const QMargins frame = (device / window.devicePixelRatioF()).toMargins();
    window.setGeometry(requestedClient(window.size(), frame, window.screen()->availableGeometry()));
    window.show();
}
