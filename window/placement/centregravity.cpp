// SPDX-License-Identifier: MIT
// The window's gravity in its size hints (WM_NORMAL_HINTS) says which point of the frame a
// window manager puts where the window asked to be. Qt's X11 plugin writes it itself: static
// (the client area stays where it asked to be) for a window placed by its client area,
// north-west (the frame's corner goes there) for one placed by its frame. Static centres the
// frame where the manager tells the frame's size before the window shows
// (_NET_REQUEST_FRAME_EXTENTS). KWin on X11, and under Plasma on Wayland for X11 clients,
// does not, and the frame would hang half a title bar above the centre. So where the size is
// not known the window is placed by its frame (placement.cpp) and the gravity is the centre:
// the manager puts the frame's centre on the centre of the client area asked for.
//
// Qt offers no way to choose the gravity, so the program defines the libxcb-icccm function
// through which the plugin sets it; the executable exports it (exports.list), and the
// dynamic linker binds the plugin's call to it ahead of the library's. It does what the
// library's does, except that north-west becomes centre.

#include <xcb/xcb_icccm.h>

extern "C" {

// NOLINTNEXTLINE(readability-identifier-naming): the library's own name
__attribute__((visibility("default"))) void
xcb_icccm_size_hints_set_win_gravity(xcb_size_hints_t* hints, xcb_gravity_t gravity)
{
    hints->flags |= XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY;
    hints->win_gravity = gravity == XCB_GRAVITY_NORTH_WEST ? XCB_GRAVITY_CENTER : gravity;
}
}
