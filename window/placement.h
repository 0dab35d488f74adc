// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the window's client area goes so that its frame (the client area plus the margins
// the window manager adds; none without one) is centred on the screen's available area. A
// frame larger than that area keeps its top left corner inside it, so that the title bar
// and the menu stay within reach.
QRect centredClient(QSize client, const QMargins& frame, const QRect& available);

// The geometry the window asks for so that its client area lands as centredClient() says.
// The window's gravity is the centre (window/centregravity.cpp): a manager puts the frame's
// centre where the asked client area's centre is, moving the client area by half the
// difference of opposite frame sides. With the frame's size unknown (no margins) the client
// area asked for is centred itself, and so is the frame the manager puts around it.
QRect requestedClient(QSize client, const QMargins& frame, const QRect& available);
