// SPDX-License-Identifier: MIT
#include "window/placement.h"

#include "window/x11frameextents.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// How long a window manager that says it answers may take to tell the frame's size; it is
// only ever waited for once, before the window shows.
constexpr std::chrono::milliseconds frameTimeout{500};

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
    // The window has a fixed size: it offers to be moved, minimized and closed, never to be
    // maximized, which would only grow grey space around the board.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.adjustSize();
    // The frame is centred when its size can be known before the window shows; without a
    // window manager there is none, and the window itself is centred.
    // The manager counts in the screen's pixels, the window in its own scaled ones.
    const QMarginsF device =
        requestX11FrameExtents(window, frameTimeout).value_or(QMargins()).toMarginsF();
    const QMargins frame = (device / window.devicePixelRatioF()).toMargins();
    window.setGeometry(centredClient(window.size(), frame, window.screen()->availableGeometry()));
    window.show();
}
