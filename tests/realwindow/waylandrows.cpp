// SPDX-License-Identifier: MIT
// The game natively on Wayland compositors, with no X server to fall back on: one row per
// compositor, each with its own pieces (what its title bar offers, how the player closes
// the window), and the steps every row takes.

#include "desktopsuite.h"
#include "layout.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr auto promptly = 5s;
// The title bar's height that the toolkit's own decoration has at scale 1, up to the menu bar.
constexpr int titleBarHeight = 24;
// A point on the client area away from the title bar, where the pointer rests between clicks.
constexpr int awayBelowTop = 300;
// In a GNOME session Qt 6.8 draws GNOME's kind of title bar, with the buttons that the
// desktop's settings name (close alone unless the player chose more), read through the
// settings portal; Qt 6.4 draws its own default one everywhere.
constexpr bool gnomeTitleBar = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

QPoint away(const Desktops::WaylandWindow& window)
{
    return window.drawn.origin + QPoint(layout::client.width() / 2, awayBelowTop);
}

// What the compositor asked of the window, for a failure message: nothing to say where its
// request is not looked for.
QString askedText(bool lookedFor, qsizetype asked)
{
    if (!lookedFor) {
        return {};
    }
    return asked >= 0 ? QStringLiteral("; asked for: maximized")
                      : QStringLiteral("; asked for: nothing");
}

} // namespace

const std::array<Desktops::WaylandRow, 4> Desktops::waylandRows{{
    // Weston draws no title bars: Qt draws its own default one, and File, Quit closes.
    {"weston",
     CompositorKind::Weston,
     {1000, 800},
     &Desktops::askQtTitleBarMaximize,
     &Desktops::quitFromFileMenu},
    // Sway draws the title bar itself, without maximize; its output is its X window's size,
    // 1024 x 768, and the server is as large.
    {"sway",
     CompositorKind::Sway,
     {1024, 768},
     &Desktops::askSwayFullscreen,
     &Desktops::askSwayKill},
    // GNOME's compositor, as in a GNOME session on Wayland: it draws no title bars either.
    {"mutter",
     CompositorKind::Mutter,
     {1024, 768},
     gnomeTitleBar ? &Desktops::askGnomeTitleBarMaximize : &Desktops::askQtTitleBarMaximize,
     gnomeTitleBar ? &Desktops::clickCloseButton : &Desktops::quitFromFileMenu,
     QT_VERSION < QT_VERSION_CHECK(6, 5, 0) ? &Desktops::redrawMutterFirstFrame : nullptr},
    // KDE Plasma's, with its breeze title bar.
    {"kwin",
     CompositorKind::KWin,
     {1024, 768},
     &Desktops::doubleClickBreezeTitle,
     &Desktops::clickCloseButton,
     nullptr,
     &Desktops::kwinAskedNoOtherSize},
}};

void Desktops::wayland_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < waylandRows.size(); ++i) {
        QTest::newRow(waylandRows.at(i).name) << int(i);
    }
}

void Desktops::wayland()
{
    QFETCH(const int, row);
    const WaylandRow& compositorRow = waylandRows.at(std::size_t(row));
    WaylandWindow window;
    CHECK(openOnCompositor(compositorRow, window));
    if (compositorRow.beforeFirstKey != nullptr) {
        CHECK((this->*compositorRow.beforeFirstKey)(window));
    }
    CHECK((this->*compositorRow.maximizeTakenBack)(window));
    CHECK(playOnCompositor(window));
    CHECK((this->*compositorRow.close)(window));
    CHECK(live(game).waitForExit(promptly));
    CHECK(waylandRequests());
    if (compositorRow.afterExit != nullptr) {
        CHECK((this->*compositorRow.afterExit)(window));
    }
}

// The compositor nested in a bare server, and the game on it, found once position selector
// 1 stands where the black area puts it: until the compositor has drawn its background the
// whole output may be black.
QString Desktops::openOnCompositor(const WaylandRow& row, WaylandWindow& window)
{
    RETURN_PROBLEM(openDesktop(row.screen, false));
    compositor.emplace(live(desktop), row.kind);
    RETURN_PROBLEM(live(compositor).start(row.screen));
    QProcessEnvironment env = live(compositor).clientEnvironment();
    // The program's requests as the compositor gets them, on its standard error.
    env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    const QStringList command = live(compositor).asClient(QStringLiteral(ZQ_PROGRAM));
    game.emplace();
    RETURN_PROBLEM(live(game).start(command.first(), command.mid(1), env));
    window.menuBar = menus.bar(layout::client.width()).height();
    return waitFor([&](const QImage& image) {
        if (!live(game).running()) {
            return QStringLiteral("the program ended before its window showed: %1")
                .arg(live(game).output().right(2000));
        }
        const std::optional<QPoint> client = Screen(image).blackArea();
        if (!client) {
            return QStringLiteral("no window with a black client area");
        }
        window.drawn = {*client, 0, 1};
        return Screen(image, window.drawn)
            .borderedNear(layout::selector(1), QStringLiteral("position selector 1"));
    });
}

// The keyboard goes to the window under the pointer's output: F1 starts a game there, and
// a click on the palette paints.
QString Desktops::playOnCompositor(const WaylandWindow& window)
{
    const Placement& drawn = window.drawn;
    RETURN_PROBLEM(movePointer(drawn.origin + QPoint(5, 5)));
    RETURN_PROBLEM(live(desktop).key(QStringLiteral("F1")));
    RETURN_PROBLEM(waitFor([&](const QImage& image) {
        return Screen(image, drawn).paletteShown(QStringLiteral("after F1"));
    }));
    constexpr int magenta = 5;
    RETURN_PROBLEM(live(desktop).click(drawn.device(layout::paletteEntry(magenta)).center()));
    return waitFor([&](const QImage& image) {
        return Screen(image, drawn)
            .filled(layout::boardCell(1, 1), layout::pegColor.at(magenta),
                    QStringLiteral("row 1, position 1 after a click on magenta"));
    });
}

QString lastAskedSize(const QString& output, const QString& which)
{
    const QRegularExpression sizes(QStringLiteral("set_%1_size\\((\\d+, \\d+)\\)").arg(which));
    QString last;
    for (const QRegularExpressionMatch& match : sizes.globalMatch(output)) {
        last = match.captured(1);
    }
    return last;
}

// What the program asked of the compositor: a toplevel with the game's title and app id, of
// a fixed size (the last minimum and maximum sizes asked for the same), with nothing said
// about a platform plugin.
QString Desktops::waylandRequests()
{
    const QString output = live(game).output();
    const auto said = [&](const QString& text) { return output.contains(text); };
    const QString minimum = lastAskedSize(output, QStringLiteral("min"));
    const QString maximum = lastAskedSize(output, QStringLiteral("max"));
    return firstProblem({
        said(QStringLiteral("qt.qpa.plugin")) || said(QStringLiteral("platform plugin"))
            ? QStringLiteral("the program printed something about a platform plugin")
            : QString(),
        // libwayland 1.21 writes an object as xdg_toplevel@20, 1.23 as xdg_toplevel#20.
        output.contains(QRegularExpression(QStringLiteral("xdg_toplevel[@#]\\d")))
            ? QString()
            : QStringLiteral("no xdg_toplevel: not on Wayland"),
        said(QStringLiteral(".set_title(\"ZORVANQUIL\")"))
            ? QString()
            : QStringLiteral("the toplevel's title is not set to \"ZORVANQUIL\""),
        said(QStringLiteral(".set_app_id(\"zorvanquil\")"))
            ? QString()
            : QStringLiteral("the app id is not \"zorvanquil\", the desktop entry's name"),
        !minimum.isEmpty() && minimum == maximum && minimum != QLatin1String("0, 0")
            ? QString()
            : QStringLiteral("not a fixed size: minimum %1, maximum %2").arg(minimum, maximum),
    });
}

QString Desktops::takenBack(const WaylandWindow& window, const TakeBack& request)
{
    // An action that the title bar did not take (a busy machine, the pointer's first enter,
    // a compositor that had lost the pointer) is done again, as a player would.
    constexpr qint64 askAgainMs = 1500;
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    const QPoint origin = window.drawn.origin;
    return waitFor([&](const QImage& image) {
        const QString said = live(game).output();
        const qsizetype asked = request.asked.isEmpty() ? 0 : said.indexOf(request.asked);
        if (asked < 0 && request.askAgain && sinceAsked.elapsed() > askAgainMs) {
            RETURN_PROBLEM(request.askAgain());
            sinceAsked.restart();
        }
        const QPoint client = Screen(image).blackArea().value_or(QPoint(-1, -1));
        if (asked >= 0 && said.indexOf(request.takenBack, asked) >= 0 && client == origin) {
            return QString();
        }
        return QStringLiteral("after %1 the window is not as it was, or %2 not taken back (the "
                              "client area at %3,%4, was at %5,%6%7)")
            .arg(request.action, request.what)
            .arg(client.x())
            .arg(client.y())
            .arg(origin.x())
            .arg(origin.y())
            .arg(askedText(!request.asked.isEmpty(), asked));
    });
}

// Qt's default title bar offers maximize as a button, whatever the window's flags, and the
// maximize is taken back at once (unset_maximized after set_maximized). (Weston 10 does not
// answer the taking back, so the button may go on showing "restore".)
// A row's piece may learn where the buttons are, as GNOME's and breeze's do; this one needs
// nothing more than it was given.
// cppcheck-suppress constParameterCallback
QString Desktops::askQtTitleBarMaximize(WaylandWindow& window)
{
    RETURN_PROBLEM(movePointer(away(window)));
    const QRect band(window.drawn.origin.x(),
                     window.drawn.origin.y() - window.menuBar - titleBarHeight,
                     layout::client.width(), titleBarHeight);
    QList<QRect> buttons;
    RETURN_PROBLEM(waitFor([&](const QImage& image) {
        buttons = Screen(image).darkClusters(band);
        return buttons.size() >= 3 ? QString()
                                   : QStringLiteral("%1 buttons in the title bar at %2,%3, "
                                                    "not minimize, maximize and close")
                                         .arg(buttons.size())
                                         .arg(band.x())
                                         .arg(band.y());
    }));
    const QPoint maximize = buttons.at(buttons.size() - 2).center();
    const auto ask = [&] {
        return firstProblem({live(compositor).alignPointer(), live(desktop).click(maximize),
                             movePointer(away(window))});
    };
    RETURN_PROBLEM(ask());
    return takenBack(
        window, {QStringLiteral("a click on maximize at %1,%2").arg(maximize.x()).arg(maximize.y()),
                 QStringLiteral("the maximize"), QStringLiteral(".set_maximized()"),
                 QStringLiteral(".unset_maximized()"), ask});
}

// GNOME's title bar: the close button alone right of the title, clear of the rounded corner,
// and maximize as a double-click on the title, taken back at once.
QString Desktops::askGnomeTitleBarMaximize(WaylandWindow& window)
{
    RETURN_PROBLEM(movePointer(away(window)));
    constexpr int gnomeTitleBarHeight = 38;
    constexpr int corner = 12;
    const QRect band(window.drawn.origin.x() + layout::client.width() * 2 / 3,
                     window.drawn.origin.y() - window.menuBar - gnomeTitleBarHeight,
                     layout::client.width() / 3 - corner, gnomeTitleBarHeight);
    QList<QRect> buttons;
    RETURN_PROBLEM(waitFor([&](const QImage& image) {
        return Screen(image).buttonsRightOfTitle(
            band, 1, QStringLiteral("close alone (without the settings portal there are none)"),
            buttons);
    }));
    window.closeAt = buttons.first().center();
    const QPoint title(band.x() - layout::client.width() / 3, band.center().y());
    const auto ask = [&] {
        return firstProblem({live(compositor).alignPointer(), live(desktop).doubleClick(title),
                             movePointer(away(window))});
    };
    RETURN_PROBLEM(ask());
    return takenBack(
        window,
        {QStringLiteral("a double-click on the title at %1,%2").arg(title.x()).arg(title.y()),
         QStringLiteral("the maximize"), QStringLiteral(".set_maximized()"),
         QStringLiteral(".unset_maximized()"), ask});
}

// Breeze offers minimize and close, and no maximize, for a window of one size; a
// double-click on the title bar, which maximizes other windows, leaves this one as it is
// (seen where F1's palette stands where the window was, and in kwinAskedNoOtherSize).
QString Desktops::doubleClickBreezeTitle(WaylandWindow& window)
{
    // The top of the title bar, where its buttons are, up to the menu bar.
    constexpr int breezeButtonsAbove = 30;
    const QRect band(window.drawn.origin.x(),
                     window.drawn.origin.y() - window.menuBar - breezeButtonsAbove,
                     layout::client.width() - 4, titleBarHeight);
    const QRect right(band.x() + band.width() * 2 / 3, band.y(), band.width() / 3, band.height());
    QList<QRect> buttons;
    RETURN_PROBLEM(waitFor([&](const QImage& image) {
        return Screen(image).buttonsRightOfTitle(
            right, 2, QStringLiteral("minimize and close alone"), buttons);
    }));
    window.closeAt = buttons.last().center();
    return live(desktop).doubleClick({band.x() + band.width() / 4, band.center().y()});
}

// Sway's own full-screen command is taken back at once.
// cppcheck-suppress constParameterCallback ; a row's piece, as those that note the close button
QString Desktops::askSwayFullscreen(WaylandWindow& window)
{
    RETURN_PROBLEM(live(compositor)
                       .ask({QStringLiteral("[app_id=\"zorvanquil\"]"),
                             QStringLiteral("fullscreen"), QStringLiteral("enable")}));
    return takenBack(window, {QStringLiteral("sway's fullscreen"),
                              QStringLiteral("full screen"),
                              {},
                              QStringLiteral(".unset_fullscreen()"),
                              {}});
}

QString Desktops::quitFromFileMenu(const WaylandWindow& window)
{
    return clickFileQuit(window.drawn.origin, window.menuBar);
}

QString Desktops::clickCloseButton(const WaylandWindow& window)
{
    return live(desktop).click(window.closeAt);
}

// Sway's own close (its title bar has no button), as a player's key binding asks it.
QString Desktops::askSwayKill(const WaylandWindow& /*window*/)
{
    return live(compositor)
        .ask({QStringLiteral("[app_id=\"zorvanquil\"]"), QStringLiteral("kill")});
}

// With Qt 6.4, mutter 43 now and then goes on showing the window's first frame, inactive
// and in the top left corner where it stood before mutter placed it, until the window draws
// again (a bare Qt window as often as the game). The player's first key, F1, draws it where
// it is.
QString Desktops::redrawMutterFirstFrame(WaylandWindow& window)
{
    RETURN_PROBLEM(live(desktop).key(QStringLiteral("F1")));
    return waitFor([&](const QImage& image) {
        window.drawn.origin = Screen(image).blackArea().value_or(QPoint(-1, -1));
        return Screen(image, window.drawn).paletteShown(QStringLiteral("after F1"));
    });
}

// KWin never asked for another size than the fixed one, the double-click's maximize
// included.
QString Desktops::kwinAskedNoOtherSize(const WaylandWindow& /*window*/)
{
    const QString output = live(game).output();
    const QString fixed = lastAskedSize(output, QStringLiteral("min"));
    const QRegularExpression configure(
        QStringLiteral("xdg_toplevel[@#]\\d+\\.configure\\((\\d+, \\d+)"));
    for (const QRegularExpressionMatch& match : configure.globalMatch(output)) {
        if (const QString size = match.captured(1);
            size != QLatin1String("0, 0") && size != fixed) {
            return QStringLiteral("kwin asked for %1, not %2").arg(size, fixed);
        }
    }
    return {};
}
