// SPDX-License-Identifier: MIT
// The built program on the desktops players run it on, seen only through screenshots and
// what the X server or the compositor says of its window: fractional scales, the X window
// managers of the desktops, a screen smaller than the window, and the window icon at every
// size the package installs. The frame's size under the suite's tiny manager is in
// frameextents.cpp, the Wayland compositors' rows in waylandrows.cpp.

#include "desktopsuite.h"
#include "layout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr auto promptly = 5s;
constexpr QRgb black = 0x000000;
// Motions of the pointer on its way from a menu title to an item.
constexpr int pointerSteps = 8;

// Every label that carries a border on a fresh board after F1.
struct Bordered {
    const char* name;
    QRect logical;
};
const std::array<Bordered, 3> bordered{{
    {"position selector 1", layout::selector(1)},
    {"row number 1", layout::rowNumber(1)},
    {"ENTER ROW", layout::enterRow(1)},
}};

QString bordersAfterF1(const Screen& screen)
{
    for (const Bordered& label : bordered) {
        if (QString problem = screen.borderedNear(label.logical, QString::fromLatin1(label.name));
            !problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

// The window as the game draws it at that scale, its palette and its borders, as after F1.
QString drawnAfterF1(const QImage& image, const XWindow& window, double scale, Placement& drawn)
{
    if (QString problem = Screen(image).placeBelowMenuBar(window.client, scale, drawn);
        !problem.isEmpty()) {
        return problem;
    }
    const Screen screen(image, drawn);
    return firstProblem({screen.paletteShown(QStringLiteral("after F1")), bordersAfterF1(screen)});
}

} // namespace

QString Desktops::keep(const QString& problem)
{
    const QDir dir(QStringLiteral(ZQ_FAILURE_DIR));
    QString said = problem;
    if (game) {
        // All of it in a file (with WAYLAND_DEBUG it is long), its end in the message.
        constexpr qsizetype tail = 1000;
        const QString output = live(game).output();
        dir.mkpath(QStringLiteral("."));
        QFile log(dir.filePath(QStringLiteral("%1.log").arg(QTest::currentTestFunction())));
        if (log.open(QIODevice::WriteOnly)) {
            log.write(output.toLocal8Bit());
        }
        said += QStringLiteral("\n   program output (all of it in %1): %2")
                    .arg(log.fileName(), output.right(tail));
    }
    if (shot.isNull()) {
        return said;
    }
    dir.mkpath(QStringLiteral("."));
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* tag = QTest::currentDataTag()) {
        name += QLatin1Char('-') +
                QString::fromLatin1(tag).replace(
                    QRegularExpression(QStringLiteral("[^A-Za-z0-9.]")), QStringLiteral("_"));
    }
    const QString path = dir.filePath(QStringLiteral("%1-%2.png").arg(name).arg(++kept));
    shot.save(path);
    return QStringLiteral("%1\n   screenshot: %2").arg(said, path);
}

void Desktops::initTestCase()
{
    const QStringList missing = XDisplay::missingTools() + missingDesktopTools();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("missing: %1; ./scripts/test installs them")
                            .arg(missing.join(QStringLiteral(", ")))));
}

void Desktops::cleanup()
{
    game.reset();
    compositor.reset();
    tinyManager.reset();
    manager.reset();
    desktop.reset();
    shot = QImage();
}

QString Desktops::openDesktop(QSize size, bool withManager, int dpi, ManagerKind kind)
{
    desktop.emplace(size);
    if (QString problem = live(desktop).start(); !problem.isEmpty()) {
        return problem;
    }
    if (withManager) {
        manager.emplace(live(desktop), kind);
        if (QString problem = live(manager).start(); !problem.isEmpty()) {
            return problem;
        }
    }
    if (dpi != 0) {
        // Set on the server itself, so every game started on this desktop reads it.
        QTemporaryFile resources;
        if (!resources.open()) {
            return QStringLiteral("cannot write a resource file");
        }
        resources.write(QStringLiteral("Xft.dpi: %1\n").arg(dpi).toLatin1());
        resources.flush();
        return live(desktop).run(
            QStringLiteral("xrdb"),
            {QStringLiteral("-merge"), QStringLiteral("-nocpp"), resources.fileName()});
    }
    return {};
}

QString Desktops::startGame(const QProcessEnvironment& env)
{
    game.emplace();
    return live(game).start(QStringLiteral(ZQ_PROGRAM), {}, env);
}

QString Desktops::movePointer(QPoint to)
{
    return live(desktop).run(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

// Clicks File in the menu bar above the client area, then Quit in the menu that opens.
QString Desktops::clickFileQuit(QPoint client, int menuBarHeight)
{
    const QPoint bar = client - QPoint(0, menuBarHeight);
    const QRect title = menus.fileTitle().translated(bar);
    if (QString problem = live(desktop).click(title.center()); !problem.isEmpty()) {
        return problem;
    }
    // The menu opens below its title, over the black client area. Quit is clicked once it
    // shows the pointer over it (highlighted): a compositor may drop a click that comes before
    // the new menu takes the pointer.
    const QRect item = menus.quitItem().translated(QPoint(title.left(), title.bottom() + 1));
    const QPoint quit = item.center();
    const QPoint background(item.left() + 2, item.center().y());
    QRgb unlit = black;
    if (QString problem = waitFor([&](const QImage& image) {
            unlit = image.valid(background) ? image.pixel(background) & 0xFFFFFFU : black;
            return unlit != black ? QString()
                                  : QStringLiteral("no File menu open below \"File\" at %1,%2")
                                        .arg(title.center().x())
                                        .arg(title.center().y());
        });
        !problem.isEmpty()) {
        return problem;
    }
    const QString x = QString::number(quit.x());
    const QString y = QString::number(quit.y());
    // The pointer travels from File down to Quit in small steps, as a hand moves it: weston
    // 14 with Qt 6.8 highlights no item for a pointer that jumps onto it in one motion.
    QStringList path;
    const QPoint from = title.center();
    for (int step = 1; step <= pointerSteps; ++step) {
        const QPoint at = from + (quit - from) * step / pointerSteps;
        path << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
             << QStringLiteral("sleep") << QStringLiteral("0.02");
    }
    if (QString problem = live(desktop).run(QStringLiteral("xdotool"), path); !problem.isEmpty()) {
        return problem;
    }
    if (QString problem = waitFor([&](const QImage& image) {
            return (image.pixel(background) & 0xFFFFFFU) != unlit
                       ? QString()
                       : QStringLiteral("Quit at %1,%2 not highlighted under the pointer (%3)")
                             .arg(x, y, hex(unlit));
        });
        !problem.isEmpty()) {
        return problem;
    }
    return live(desktop).run(QStringLiteral("xdotool"),
                             {QStringLiteral("click"), QStringLiteral("1")});
}

void Desktops::fractionalScales_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("QT_SCALE_FACTOR=1.25") << 1.25;
    QTest::newRow("QT_SCALE_FACTOR=1.5") << 1.5;
    QTest::newRow("QT_SCALE_FACTOR=1.75") << 1.75;
}

// The bare server at fractional scales: every side of every border is drawn.
void Desktops::fractionalScales()
{
    QFETCH(const double, scale);
    CHECK(openDesktop({2000, 1600}, false));
    QProcessEnvironment env = live(desktop).clientEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    CHECK(startGame(env));
    XWindow window;
    CHECK(findGameWindow(live(desktop), live(game), window));
    CHECK(live(desktop).focus(window.id));
    CHECK(live(desktop).key(QStringLiteral("F1")));
    Placement drawn;
    CHECK(waitFor([&](const QImage& image) { return drawnAfterF1(image, window, scale, drawn); }));
}

void Desktops::windowManager_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 0 << 1.0;
    QTest::newRow("Xft.dpi 144") << 144 << 1.5;
}

// Under openbox, which frames, places and focuses the window itself.
void Desktops::windowManager()
{
    QFETCH(const int, dpi);
    QFETCH(const double, scale);
    playUnderManager(ManagerKind::Openbox, dpi, scale);
}

// Under mutter on X11, GNOME's manager and compositor.
void Desktops::mutterX11()
{
    playUnderManager(ManagerKind::MutterX11, 0, 1);
}

// Under xfwm4, Xfce's manager, compositing as it does by default.
void Desktops::xfwm4()
{
    playUnderManager(ManagerKind::Xfwm4, 0, 1);
}

// Under KWin on X11 with its breeze decoration: KWin does not tell the frame's size before
// the window shows, and centres the frame by the window's gravity.
void Desktops::kwinX11()
{
    playUnderManager(ManagerKind::KWinX11, 0, 1);
}

void Desktops::playUnderManager(ManagerKind kind, int dpi, double scale)
{
    const QSize screen(2000, 1600);
    CHECK(openDesktop(screen, true, dpi, kind));
    CHECK(startGame(live(desktop).clientEnvironment()));
    XWindow window;
    CHECK(findGameWindow(live(desktop), live(game), window));

    CHECK(centredOnWorkArea(window, screen));
    CHECK(maximizeOffered(window));

    // The manager has given the window the keyboard; F1 reaches it without the test's help.
    CHECK(waitFor([&](const QImage&) {
        QString active;
        readProperty(live(desktop), 0, QStringLiteral("_NET_ACTIVE_WINDOW"), active);
        return active.contains(QStringLiteral("0x%1").arg(window.id, 0, 16))
                   ? QString()
                   : QStringLiteral("the manager has not activated the window (active: %1)")
                         .arg(active);
    }));
    CHECK(live(desktop).key(QStringLiteral("F1")));
    Placement drawn;
    CHECK(waitFor([&](const QImage& image) { return drawnAfterF1(image, window, scale, drawn); }));

    CHECK(resizeRefused(window));

    // The manager's own close action ends the program with 0, and it has said nothing.
    CHECK(live(desktop).run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"),
                                                       QString::number(window.id)}));
    CHECK(live(game).waitForExit(promptly));
    const QString printed = live(game).output();
    CHECK(printed.isEmpty() ? QString() : QStringLiteral("the program printed: %1").arg(printed));
}

// The frame that the manager reports, centred on the available area (the whole screen where
// the manager names no work area: KWin leaves that to the desktop's shell).
QString Desktops::centredOnWorkArea(const XWindow& window, QSize screen)
{
    QString workArea;
    QRect available({0, 0}, screen);
    if (readProperty(live(desktop), 0, QStringLiteral("_NET_WORKAREA"), workArea).isEmpty()) {
        const QStringList area = workArea.split(QLatin1Char(','));
        if (area.size() < 4) {
            return QStringLiteral("_NET_WORKAREA is %1").arg(workArea);
        }
        available = QRect(area[0].toInt(), area[1].toInt(), area[2].toInt(), area[3].toInt());
    }
    const QRect frame = window.client.marginsAdded(window.frame);
    const QPoint offCentre = frame.center() - available.center();
    if (window.frame.top() > 0 && std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2) {
        return {};
    }
    return QStringLiteral("the frame %1 (client %2, extents %3,%4,%5,%6) is not centred on "
                          "the available area %7: off by %8,%9")
        .arg(rectText(frame), rectText(window.client))
        .arg(window.frame.left())
        .arg(window.frame.top())
        .arg(window.frame.right())
        .arg(window.frame.bottom())
        .arg(rectText(available))
        .arg(offCentre.x())
        .arg(offCentre.y());
}

// Maximize offered neither in the window's own hints nor by the manager.
QString Desktops::maximizeOffered(const XWindow& window)
{
    QString motif;
    QString allowed;
    if (QString problem = firstProblem(
            {readProperty(live(desktop), window.id, QStringLiteral("_MOTIF_WM_HINTS"), motif),
             readProperty(live(desktop), window.id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"),
                          allowed)});
        !problem.isEmpty()) {
        return problem;
    }
    const QStringList hints = motif.split(QLatin1Char(','));
    constexpr unsigned functionsGiven = 0x1;
    constexpr unsigned maximize = 0x10;
    const bool motifMaximize = hints.size() < 2 ||
                               (hints[0].trimmed().toUInt(nullptr, 0) & functionsGiven) == 0 ||
                               (hints[1].trimmed().toUInt(nullptr, 0) & maximize) != 0;
    return !motifMaximize && !allowed.contains(QStringLiteral("MAXIMIZE")) &&
                   !allowed.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))
               ? QString()
               : QStringLiteral("maximize or resize offered: _MOTIF_WM_HINTS %1, "
                                "_NET_WM_ALLOWED_ACTIONS %2")
                     .arg(motif, allowed);
}

QString Desktops::resizeRefused(const XWindow& window)
{
    // A resize, asked of the manager and of the X server, is refused; the state change asked
    // after them shows that the manager has dealt with both.
    const QString id = QString::number(window.id);
    RETURN_PROBLEM(live(desktop).run(
        QStringLiteral("xdotool"),
        {QStringLiteral("windowsize"), id, QStringLiteral("900"), QStringLiteral("800")}));
    RETURN_PROBLEM(live(desktop).run(QStringLiteral("wmctrl"),
                                     {QStringLiteral("-i"), QStringLiteral("-r"), id,
                                      QStringLiteral("-e"), QStringLiteral("0,-1,-1,1000,900")}));
    RETURN_PROBLEM(
        live(desktop).run(QStringLiteral("wmctrl"),
                          {QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"),
                           QStringLiteral("add,maximized_vert,maximized_horz")}));
    RETURN_PROBLEM(live(desktop).run(QStringLiteral("wmctrl"),
                                     {QStringLiteral("-i"), QStringLiteral("-r"), id,
                                      QStringLiteral("-b"), QStringLiteral("add,above")}));
    RETURN_PROBLEM(waitFor([&](const QImage&) {
        QString state;
        readProperty(live(desktop), window.id, QStringLiteral("_NET_WM_STATE"), state);
        return state.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))
                   ? QString()
                   : QStringLiteral("the manager has not made the window stay above");
    }));
    XWindow after;
    RETURN_PROBLEM(findGameWindow(live(desktop), live(game), after));
    return after.client.size() == window.client.size()
               ? QString()
               : QStringLiteral("a resize or maximize request made the %1x%2 window %3x%4")
                     .arg(window.client.width())
                     .arg(window.client.height())
                     .arg(after.client.width())
                     .arg(after.client.height());
}

// A 640x480 screen under openbox: the title bar and the menu bar stay on it, and File, Quit
// chosen with the mouse ends the program.
void Desktops::smallScreen()
{
    const QSize screen(640, 480);
    CHECK(openDesktop(screen, true));
    CHECK(startGame(live(desktop).clientEnvironment()));
    XWindow window;
    CHECK(findGameWindow(live(desktop), live(game), window));
    const QRect frame = window.client.marginsAdded(window.frame);
    CHECK(frame.left() >= 0 && frame.top() >= 0 && window.frame.top() > 0
              ? QString()
              : QStringLiteral("the frame's top left corner is at %1,%2 (extents top %3), off "
                               "the %4x%5 screen")
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(window.frame.top())
                    .arg(screen.width())
                    .arg(screen.height()));
    Placement drawn;
    CHECK(waitFor([&](const QImage& image) {
        return firstProblem(
            {Screen(image).placeBelowMenuBar(window.client, 1, drawn),
             Screen(image, drawn)
                 .borderedNear(layout::selector(1), QStringLiteral("position selector 1"))});
    }));
    const QPoint client = window.client.topLeft() + QPoint(0, drawn.menuBar);
    CHECK(drawn.menuBar > 0 && window.client.top() >= 0
              ? QString()
              : QStringLiteral("the menu bar (%1 pixels high from y %2) is not on the screen")
                    .arg(drawn.menuBar)
                    .arg(window.client.top()));
    CHECK(clickFileQuit(client, drawn.menuBar));
    CHECK(live(game).waitForExit(promptly));
}

// The icon the running window carries (_NET_WM_ICON): every size the package installs, each
// the same image as the installed one.
void Desktops::windowIcon()
{
    const QDir icons(QStringLiteral(ZQ_INSTALLED_ICONS));
    const QStringList sizes = icons.entryList({QStringLiteral("*x*")}, QDir::Dirs);
    QVERIFY2(!sizes.isEmpty(), qPrintable(QStringLiteral("no icons in %1").arg(icons.path())));
    CHECK(openDesktop({1000, 800}, false));
    CHECK(startGame(live(desktop).clientEnvironment()));
    XWindow window;
    CHECK(findGameWindow(live(desktop), live(game), window));
    QByteArray out;
    CHECK(live(desktop).run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), QString::number(window.id),
                             QStringLiteral("-len"), QStringLiteral("100000000"),
                             QStringLiteral("-notype"), QStringLiteral("32c"),
                             QStringLiteral("_NET_WM_ICON")},
                            &out));
    // width, height, then width x height ARGB values; image after image.
    const qsizetype eq = out.indexOf('=');
    QVERIFY2(eq > 0, qPrintable(QStringLiteral("no _NET_WM_ICON: %1").arg(QString::fromUtf8(out))));
    QList<quint32> values;
    for (const QByteArray& item : out.mid(eq + 1).split(',')) {
        values << item.trimmed().toUInt();
    }
    QMap<int, QImage> carried;
    for (qsizetype i = 0; i + 2 <= values.size();) {
        const int width = int(values[i]);
        const int height = int(values[i + 1]);
        i += 2;
        QVERIFY2(width > 0 && height > 0 && i + qsizetype(width) * height <= values.size(),
                 "_NET_WM_ICON is cut short");
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                image.setPixel(x, y, values[i++]);
            }
        }
        carried.insert(width, image);
    }
    QStringList problems;
    for (const QString& size : sizes) {
        const QImage installed = QImage(icons.filePath(size + QStringLiteral("/zorvanquil.png")))
                                     .convertToFormat(QImage::Format_ARGB32);
        const int side = installed.width();
        if (!carried.contains(side)) {
            problems << QStringLiteral("the window carries no %1 pixel icon").arg(side);
        } else if (carried.value(side) != installed) {
            problems << QStringLiteral("the window's %1 pixel icon differs from the installed one")
                            .arg(side);
        }
    }
    QStringList have;
    for (const int side : carried.keys()) {
        have << QString::number(side);
    }
    CHECK(problems.isEmpty()
              ? QString()
              : QStringLiteral("%1 (it carries %2)")
                    .arg(problems.join(QStringLiteral("; ")), have.join(QStringLiteral(", "))));
}

int main(int argc, char* argv[])
{
    drawReferencesOffscreenAtScaleOne();
    const QApplication app(argc, argv);
    Desktops test;
    return QTest::qExec(&test, argc, argv);
}
