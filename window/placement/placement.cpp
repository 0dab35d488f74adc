// SPDX-License-Identifier: MIT
#include "window/placement/placement.h"

#include "window/placement/x11frameextents.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// How long a window manager that says it answers may take to tell the frame's size: the
// managers that answer do within a few milliseconds, and one that never does delays the
// window by no more than this. Without the answer the frame is still centred (the window's
// gravity, centregravity.cpp); only on a screen smaller than the frame may its top left corner
// then leave the screen's available area.
constexpr std::chrono::milliseconds frameTimeout{40};

// Keeps the window in its normal state. A title bar that the toolkit draws itself (on Wayland
// without server-side decorations) offers maximize whatever the window's flags and its fixed
// size, and a compositor, a double-click or a shortcut may ask for it or for full screen too;
// each is undone, so that the window keeps its size and its place. It is undone at once, for
// the compositors that require the window to take the new state's size unless it is undone
// before the window draws again (weston 10 ends a window that does not), and asked of the
// compositor once more when the toolkit has finished taking the new state: Qt 6.8 takes the
// compositor's maximized size first, and weston 14 answers only a take-back asked after that
// (without it the board stays in a corner of a screen-sized grey window).
constexpr Qt::WindowStates grown = Qt::WindowMaximized | Qt::WindowFullScreen;

class NormalState final : public QObject {
public:
    explicit NormalState(QWidget& window)
        : QObject(&window)
        , window(window)
    {
        askAgain.setSingleShot(true);
        askAgain.setInterval(0);
        connect(&askAgain, &QTimer::timeout, this, [&window] {
            // The toolkit's own state is normal by now; the compositor's may not be, and a
            // window's state asked for is passed on whenever it differs from the compositor's.
            if (QWindow* const handle = window.windowHandle()) {
                handle->setWindowStates(window.windowState() & ~grown);
            }
        });
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && event->type() == QEvent::WindowStateChange &&
            (window.windowState() & grown) != 0) {
            window.setWindowState(window.windowState() & ~grown);
            askAgain.start();
        }
        return false;
    }

private:
    QWidget& window;
    QTimer askAgain; // once the events already queued have been handled
};

} // namespace

QRect centredClient(QSize client, const QMargins& frame, const QRect& available)
{
    QRect outer({0, 0}, client.grownBy(frame));
    outer.moveCenter(available.center());
    outer.moveTopLeft(
        {std::max(outer.left(), available.left()), std::max(outer.top(), available.top())});
    return outer.marginsRemoved(frame);
}

void showCentred(QWidget& window)
{
    new NormalState(window); // owned by the window
    // The window has a fixed size: it offers to be moved, minimized and closed, never to be
    // maximized, which would only grow grey space around the board.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.adjustSize();
    // The manager counts in the screen's pixels, the window in its own scaled ones.
    const QRect available = window.screen()->availableGeometry();
    if (const std::optional<QMargins> device = x11::requestFrameExtents(window, frameTimeout)) {
        // The frame's size is known: the client area goes where it must for the frame to be
        // centred, and the manager leaves it there (static gravity).
        const QMargins frame = (device->toMarginsF() / window.devicePixelRatioF()).toMargins();
        window.setGeometry(centredClient(window.size(), frame, available));
    } else {
        // It is not (KWin does not tell it, mutter 48 tells no frame, and without a manager
        // there is none): the client area is centred, and so is the frame that a manager puts
        // around it, since the window is placed by its frame's centre (centregravity.cpp).
        window.setGeometry(centredClient(window.size(), QMargins(), available));
        window.winId(); // the native window, where Qt keeps how the window was placed
        window.windowHandle()->setFramePosition(window.geometry().topLeft());
    }
    window.show();
}
