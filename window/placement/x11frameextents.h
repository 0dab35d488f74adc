// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

class QWidget;

namespace x11 {

// The frame a window manager will put around the window, asked before the window is shown
// (_NET_REQUEST_FRAME_EXTENTS), so that the window can be placed once. Creates the window's
// native window. Waits for the answer on the X connection's events, at most `timeout`.
// Nothing when no X11 window manager answers in time: on Wayland, with no manager at all,
// with one that does not support the request, or with an answer no frame can be or of no
// frame at all.
std::optional<QMargins> requestFrameExtents(QWidget& window, std::chrono::milliseconds timeout);

// The widest side of a frame that is taken for true, in the screen's pixels: a title bar at
// four times the usual scale is about 150. Anything wider is a faulty manager's answer.
constexpr std::uint32_t widestFrameSide = 512;

// _NET_FRAME_EXTENTS as the property holds them (left, right, top, bottom, unsigned) as
// margins, or nothing when a side is wider than widestFrameSide or every side is 0. The window
// asks for a title bar, so no frame at all is no estimate: mutter 48, whose frames another
// client draws, answers every request with 0 and then frames the window with a title bar.
std::optional<QMargins> plausibleFrame(const std::array<std::uint32_t, 4>& extents);

} // namespace x11
