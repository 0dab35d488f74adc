// SPDX-License-Identifier: MIT
#pragma once

#include "childprocess.h"
#include "xdisplay.h"

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <chrono>
#include <optional>

// The desktops a player runs the game on, besides the bare Xvfb of xdisplay.h: a real X
// window manager on that server, and a Wayland compositor nested in it. Every call that can
// fail returns what went wrong as text, empty when it went well.

// The tools these need that are not installed, by the Debian package that brings each.
QStringList missingDesktopTools();

// The X window managers the suite plays the game under.
enum class ManagerKind { Openbox, MutterX11, Xfwm4, KWinX11 };

// A window manager on the XDisplay's X server, running until this is destroyed.
class WindowManager {
public:
    explicit WindowManager(const XDisplay& desktop, ManagerKind kind = ManagerKind::Openbox)
        : desktop(desktop)
        , kind(kind)
    {
    }
    // Starts it and waits until it has taken the screen (_NET_SUPPORTING_WM_CHECK).
    QString start();

private:
    const XDisplay& desktop;
    ManagerKind kind;
    QTemporaryDir home; // its own configuration folder: nothing of the caller's
    Child bus;          // a session bus of its own, where it wants one; ends after it
    Child process;
};

// What the X server says about a top-level window, and the pixels around it.
struct XWindow {
    qulonglong id = 0;
    QRect client;   // the window itself, in root coordinates
    QMargins frame; // _NET_FRAME_EXTENTS; none without a window manager
};

// A property of a window (or of the root, id 0) as xprop prints it, after the "=".
QString readProperty(const XDisplay& desktop, qulonglong id, const QString& name, QString& value);
// The game's visible top-level window: titled exactly "ZORVANQUIL", of the game's class.
QString findGameWindow(const XDisplay& desktop, Child& game, XWindow& window);
// The Wayland compositors the suite plays the game under.
enum class CompositorKind { Weston, Sway, Mutter, KWin };

// A Wayland compositor nested in the XDisplay's Xvfb as one X window at 0,0 (weston, sway and
// kwin with their X11 backends, mutter nested), so that its output is in the server's
// screenshots and xdotool's input reaches its clients. Sway refuses to run as root: it and
// its clients run as the unprivileged user nobody, in a runtime folder of that user's.
// Mutter and kwin have a session bus of their own, as in a GNOME or KDE session, which
// their clients share.
class Compositor {
public:
    explicit Compositor(const XDisplay& desktop, CompositorKind kind = CompositorKind::Weston)
        : desktop(desktop)
        , kind(kind)
    {
    }
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    QString start(QSize output);
    // A Wayland session without XWayland: no DISPLAY, the compositor's socket.
    [[nodiscard]] QProcessEnvironment clientEnvironment() const;
    // A client's command line, the program first, as the compositor's own user runs it.
    [[nodiscard]] QStringList asClient(const QString& program) const;
    // Sway's own command (swaymsg), as its user; empty when it went well.
    [[nodiscard]] QString ask(const QStringList& command) const;
    // Brings the compositor's pointer to where the X pointer is (weston's can lose it).
    [[nodiscard]] QString alignPointer() const;

private:
    // Each compositor's own pieces: its program, how it starts, how its output window is
    // found, and what it needs once it shows.
    struct Traits {
        CompositorKind kind;
        const char* program;
        QString (Compositor::*launch)(QSize output, const QProcessEnvironment& env);
        const char* windowClass = nullptr; // else the one top-level window shown
        bool namesItsSocket = false;
        QString (Compositor::*whenShown)() = nullptr;
    };
    static const std::array<Traits, 4> kinds;
    [[nodiscard]] const Traits& traits() const;
    QString shown();

    QString startWeston(QSize output, const QProcessEnvironment& env);
    QString startSway(QSize output, const QProcessEnvironment& base);
    QString startMutter(QSize output, const QProcessEnvironment& base);
    QString startKWin(QSize output, const QProcessEnvironment& base);
    QString startWhiteBackground();
    QString startBus(QProcessEnvironment& env);

    const XDisplay& desktop;
    CompositorKind kind;
    QSize outputSize;
    QTemporaryDir runtimeDir;
    QString socket;
    QString busAddress; // mutter's and kwin's session bus, given to their clients too
    Child bus;          // ends after the compositor
    Child process;
    Child background; // kwin's white background, a client of it that ends first
};
