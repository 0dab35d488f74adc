// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Shows the window with its frame centred on the screen it opens on, and inside that screen.
void showCentred(QWidget& window);

// Where the window's client area goes so that its frame (the client area plus the margins
// the window manager adds; none without one) is centred on the screen's available area. A
// frame larger than that area keeps its top left corner inside it, so that the title bar
// and the menu stay within reach.
QRect centredClient(QSize client, const QMargins& frame, const QRect& available);
