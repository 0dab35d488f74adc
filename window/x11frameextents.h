// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>

#include <chrono>
#include <optional>

class QWidget;

// The frame a window manager will put around the window, asked before the window is shown
// (_NET_REQUEST_FRAME_EXTENTS), so that the window can be placed once. Creates the window's
// native window. Nothing when no X11 window manager answers: on Wayland, with no manager at
// all, or with one that does not support the request.
std::optional<QMargins> requestX11FrameExtents(QWidget& window, std::chrono::milliseconds timeout);
