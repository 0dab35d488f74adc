// SPDX-License-Identifier: MIT
#pragma once

// The desktop suite's fixture: one desktop per test function (the X server, the manager or
// compositor on it, the game), gone again in cleanup(). Its X11 tests are in
// tst_desktops.cpp, the frame's size under the tiny manager in frameextents.cpp, its Wayland
// rows in waylandrows.cpp.

#include "check.h"
#include "gamerun.h"
#include "managers.h"
#include "screen.h"
#include "xdisplay.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <optional>

class Desktops : public QObject {
    Q_OBJECT

public:
    // The game's window on a Wayland compositor, as the screen shows it.
    struct WaylandWindow {
        Placement drawn; // the client area, at scale 1
        int menuBar = 0; // the menu bar's height above it
        QPoint closeAt;  // where the title bar's close button is, on one that has one
    };
    // One compositor's own part of a test: what it does with the window's title bar, or how
    // the player closes the window.
    // A piece that learns where things are (the close button, the window after its first
    // frame), and one that only acts on what is known.
    using Piece = QString (Desktops::*)(WaylandWindow&);
    using Action = QString (Desktops::*)(const WaylandWindow&);
    struct WaylandRow {
        const char* name;
        CompositorKind kind;
        QSize screen;
        // Finds the title bar's buttons and sees a maximize, or the compositor's own full
        // screen, asked and taken back: the window keeps its place and size.
        Piece maximizeTakenBack;
        Action close;
        // A compositor's own quirk before the player's first key, where it has one.
        Piece beforeFirstKey = nullptr;
        // What the program's requests must show on this compositor alone, after its end.
        Action afterExit = nullptr;
    };

private slots:
    void initTestCase();
    void cleanup();

    void fractionalScales_data();
    void fractionalScales();
    void windowManager_data();
    void windowManager();
    void mutterX11();
    void xfwm4();
    void kwinX11();
    void smallScreen();
    void frameExtents_data();
    void frameExtents();
    void wayland_data();
    void wayland();
    void windowIcon();

private:
    static constexpr auto settle = std::chrono::seconds(10);

    QString keep(const QString& problem);
    // Xvfb of that size, with openbox on it if asked, and Xft.dpi set when dpi is not 0.
    QString openDesktop(QSize size, bool manager, int dpi = 0,
                        ManagerKind kind = ManagerKind::Openbox);
    QString startGame(const QProcessEnvironment& env);
    template <typename Check>
    QString waitFor(Check check, std::chrono::milliseconds timeout = settle)
    {
        return live(desktop).waitFor(check, shot, timeout);
    }
    // Moves the pointer there, as a player's hand does.
    QString movePointer(QPoint to);
    QString clickFileQuit(QPoint client, int menuBarHeight);

    // X11: the game under a window manager that frames, places and focuses it.
    void playUnderManager(ManagerKind kind, int dpi, double scale);
    QString centredOnWorkArea(const XWindow& window, QSize screen);
    QString maximizeOffered(const XWindow& window);
    QString resizeRefused(const XWindow& window);
    QString framedWhereItBelongs(const QString& said, const XWindow& window, QSize screen,
                                 bool centred);

    // Wayland: the table, and the steps every row takes.
    static const std::array<WaylandRow, 4> waylandRows;
    QString openOnCompositor(const WaylandRow& row, WaylandWindow& window);
    QString playOnCompositor(const WaylandWindow& window);
    QString waylandRequests();
    // A request (asked, a request of the program's that is looked for in its output, or none
    // where the compositor asks it) taken back (takenBack, another request) after the action,
    // the client area where it stood; askAgain, when given, repeats an action not taken.
    struct TakeBack {
        QString action;
        QString what;
        QString asked;
        QString takenBack;
        std::function<QString()> askAgain;
    };
    QString takenBack(const WaylandWindow& window, const TakeBack& request);
    // The compositors' pieces, each named for what it does.
    QString askQtTitleBarMaximize(WaylandWindow& window);
    QString askGnomeTitleBarMaximize(WaylandWindow& window);
    QString doubleClickBreezeTitle(WaylandWindow& window);
    QString askSwayFullscreen(WaylandWindow& window);
    QString quitFromFileMenu(const WaylandWindow& window);
    QString clickCloseButton(const WaylandWindow& window);
    QString askSwayKill(const WaylandWindow& window);
    QString redrawMutterFirstFrame(WaylandWindow& window);
    QString kwinAskedNoOtherSize(const WaylandWindow& window);

    std::optional<XDisplay> desktop;
    std::optional<WindowManager> manager;
    std::optional<Compositor> compositor;
    std::optional<Child> tinyManager;
    std::optional<Child> game;
    MenuReference menus;
    QImage shot;
    int kept = 0;
};

// The last minimum or maximum size (which, "min" or "max") that the program asked of the
// compositor, as "W, H"; empty when it asked none.
QString lastAskedSize(const QString& output, const QString& which);
