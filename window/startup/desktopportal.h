// SPDX-License-Identifier: MIT
#pragma once

// Keeps the toolkit from waking the desktop portal, which the game uses for nothing. Qt 6.8
// asks the portal at start-up whether it can pick colours from the screen (for its colour
// dialog); on a session bus where the portal is installed but not running, that starts the
// portal and, through it, the document portal's file system, which outlive the game. Qt 6.4
// asks nothing. Where the player has said already (QT_NO_XDG_DESKTOP_PORTAL set), it stays.
// GNOME's kind of title bar on Wayland still reads its buttons from the portal's settings: in
// the GNOME session where it is drawn, the portal runs already.
void leaveDesktopPortalAlone();
