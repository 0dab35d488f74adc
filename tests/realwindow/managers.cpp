// SPDX-License-Identifier: MIT
#include "managers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <array>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto startTimeout = 15s;
constexpr unsigned long pollMs = 20;

int ms(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}

struct Tool {
    const char* program;
    const char* package;
};
constexpr std::array tools{Tool{"openbox", "openbox"},
                           Tool{"wmctrl", "wmctrl"},
                           Tool{"weston", "weston"},
                           Tool{"xrdb", "x11-xserver-utils"},
                           Tool{"xprop", "x11-utils"},
                           Tool{"xwininfo", "x11-utils"},
                           Tool{"mutter", "mutter"},
                           Tool{"dbus-daemon", "dbus-daemon"},
                           Tool{"xfwm4", "xfwm4"},
                           Tool{"sway", "sway"},
                           Tool{"swaymsg", "sway"},
                           Tool{"setpriv", "util-linux"},
                           Tool{"kwin_x11", "kwin-x11"},
                           Tool{"swaybg", "swaybg"},
                           Tool{"kwin_wayland", "kwin-wayland"}};

// Polls until check() gives an empty text or the time is up; returns its last complaint.
template <typename Check> QString poll(Check check, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    QString problem;
    do {
        problem = check();
        if (problem.isEmpty()) {
            return {};
        }
        QThread::msleep(pollMs);
    } while (!deadline.hasExpired());
    return QStringLiteral("%1 (still so after %2 s)").arg(problem).arg(ms(timeout) / 1000);
}

// A session bus of the desktop's own at socket, for a manager that wants one as in its
// desktop's session; env then names it.
QString startSessionBus(Child& bus, const QString& socket, QProcessEnvironment& env)
{
    if (QString problem = bus.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                     QStringLiteral("--address=unix:path=%1").arg(socket)},
                                    env);
        !problem.isEmpty()) {
        return problem;
    }
    if (QString problem = poll(
            [&] {
                return QFile::exists(socket)
                           ? QString()
                           : QStringLiteral("no session bus: %1").arg(bus.output());
            },
            startTimeout);
        !problem.isEmpty()) {
        return problem;
    }
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=%1").arg(socket));
    return {};
}

} // namespace

QStringList missingDesktopTools()
{
    QStringList missing;
    for (const Tool& tool : tools) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool.program)).isEmpty()) {
            missing << QStringLiteral("%1 (Debian package %2)")
                           .arg(QString::fromLatin1(tool.program),
                                QString::fromLatin1(tool.package));
        }
    }
    return missing;
}

namespace {

// Each X window manager's particulars. Mutter and KWin want a session bus, as in their
// desktops' sessions: one of their own, which ends with them; the others need none.
struct ManagerTraits {
    ManagerKind kind;
    const char* program;
    const char* argument = nullptr; // its one option, where it needs one
    bool wantsBus = false;
    const char* variable = nullptr; // and one variable of its environment, NAME=value
};
constexpr std::array managers{
    ManagerTraits{ManagerKind::Openbox, "openbox"},
    ManagerTraits{ManagerKind::MutterX11, "mutter", "--x11", true},
    ManagerTraits{ManagerKind::Xfwm4, "xfwm4"},
    // Xvfb has no GPU; KWin frames and places as it does with compositing.
    ManagerTraits{ManagerKind::KWinX11, "kwin_x11", nullptr, true, "KWIN_COMPOSE=N"},
};

} // namespace

QString WindowManager::start()
{
    const ManagerTraits& traits = *std::ranges::find(managers, kind, &ManagerTraits::kind);
    const QString name = QString::fromLatin1(traits.program);
    QProcessEnvironment env = desktop.clientEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    if (traits.wantsBus) {
        if (QString problem = startSessionBus(bus, home.filePath(QStringLiteral("bus")), env);
            !problem.isEmpty()) {
            return problem;
        }
    }
    if (traits.variable != nullptr) {
        const QString variable = QString::fromLatin1(traits.variable);
        const qsizetype eq = variable.indexOf(QLatin1Char('='));
        env.insert(variable.left(eq), variable.mid(eq + 1));
    }
    const QStringList arguments = traits.argument != nullptr
                                      ? QStringList{QString::fromLatin1(traits.argument)}
                                      : QStringList();
    if (QString problem = process.start(QStandardPaths::findExecutable(name), arguments, env);
        !problem.isEmpty()) {
        return problem;
    }
    return poll(
        [&] {
            if (!process.running()) {
                return QStringLiteral("%1 ended: %2").arg(name, process.output());
            }
            QString value;
            readProperty(desktop, 0, QStringLiteral("_NET_SUPPORTING_WM_CHECK"), value);
            return value.isEmpty() ? QStringLiteral("%1 has not taken the screen").arg(name)
                                   : QString();
        },
        startTimeout);
}

QString readProperty(const XDisplay& desktop, qulonglong id, const QString& name, QString& value)
{
    value.clear();
    QByteArray out;
    const QStringList where = id == 0 ? QStringList{QStringLiteral("-root")}
                                      : QStringList{QStringLiteral("-id"), QString::number(id)};
    if (QString problem = desktop.run(QStringLiteral("xprop"), where + QStringList{name}, &out);
        !problem.isEmpty()) {
        return problem;
    }
    // "NAME(TYPE) = value" or "NAME(WINDOW): window id # 0x..." when it is set,
    // "NAME:  not found." when not.
    const QString text = QString::fromUtf8(out);
    const qsizetype type = text.indexOf(QStringLiteral(")"));
    if (!text.startsWith(name + QLatin1Char('(')) || type < 0 || type + 1 >= text.size()) {
        return QStringLiteral("%1 is not set on window %2").arg(name).arg(id);
    }
    value = text.mid(type + 1).trimmed();
    value =
        value.mid(value.startsWith(QLatin1Char('=')) || value.startsWith(QLatin1Char(':')) ? 1 : 0)
            .trimmed();
    return {};
}

QString findGameWindow(const XDisplay& desktop, Child& game, XWindow& window)
{
    const QString title = QStringLiteral("ZORVANQUIL");
    return poll(
        [&] {
            if (!game.running()) {
                return QStringLiteral("the program ended before its window showed: %1")
                    .arg(game.output());
            }
            QList<qulonglong> found;
            if (QString problem = desktop.titledWindows(title, found); !problem.isEmpty()) {
                return problem;
            }
            for (const qulonglong id : found) {
                // Mutter 48 draws frames in a client of its own, whose frame windows carry
                // the title of the window they frame: the game's window is the one of its
                // class.
                QString windowClass;
                QByteArray info;
                if (!readProperty(desktop, id, QStringLiteral("WM_CLASS"), windowClass).isEmpty() ||
                    !windowClass.contains(QStringLiteral("\"zorvanquil\"")) ||
                    !desktop
                         .run(QStringLiteral("xwininfo"),
                              {QStringLiteral("-id"), QString::number(id)}, &info)
                         .isEmpty()) {
                    continue;
                }
                const auto number = [&](const char* label) {
                    const QRegularExpression pattern(QString::fromLatin1(label) +
                                                     QStringLiteral(":\\s*(-?\\d+)"));
                    return pattern.match(QString::fromUtf8(info)).captured(1).toInt();
                };
                window.id = id;
                window.client =
                    QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                          number("Width"), number("Height"));
                window.frame = {};
                QString extents;
                if (readProperty(desktop, id, QStringLiteral("_NET_FRAME_EXTENTS"), extents)
                        .isEmpty()) {
                    const QStringList sides = extents.split(QLatin1Char(','));
                    if (sides.size() == 4) {
                        // left, right, top, bottom
                        window.frame = QMargins(sides[0].toInt(), sides[2].toInt(),
                                                sides[1].toInt(), sides[3].toInt());
                    }
                }
                return QString();
            }
            return QStringLiteral("no visible window titled \"%1\"").arg(title);
        },
        startTimeout * 2);
}

Compositor::~Compositor() = default;

namespace {

// The unprivileged user that sway and its clients run as.
constexpr uid_t nobody = 65534;

// The desktop's name in a GNOME session (XDG_CURRENT_DESKTOP).
constexpr QLatin1String gnome("GNOME");

QStringList asNobody(const QStringList& command)
{
    return QStringList{QStringLiteral("--reuid=%1").arg(nobody),
                       QStringLiteral("--regid=%1").arg(nobody), QStringLiteral("--clear-groups")} +
           command;
}

} // namespace

// Weston's name is only in _NET_WM_NAME, which this xdotool does not search, so its output
// window is found by its class; sway's, mutter's and kwin's is the one top-level window
// shown. Sway names its socket itself, the first wayland-N free.
const std::array<Compositor::Traits, 4> Compositor::kinds{{
    {CompositorKind::Weston, "weston", &Compositor::startWeston, "^Weston Compositor$"},
    {CompositorKind::Sway, "sway", &Compositor::startSway, nullptr, true},
    {CompositorKind::Mutter, "mutter", &Compositor::startMutter},
    {CompositorKind::KWin, "kwin_wayland", &Compositor::startKWin, nullptr, false,
     &Compositor::startWhiteBackground},
}};

const Compositor::Traits& Compositor::traits() const
{
    return *std::ranges::find(kinds, kind, &Traits::kind);
}

QString Compositor::start(QSize output)
{
    outputSize = output;
    QProcessEnvironment env = desktop.clientEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    if (QString problem = (this->*traits().launch)(output, env); !problem.isEmpty()) {
        return problem;
    }
    if (QString problem = poll([&] { return shown(); }, startTimeout); !problem.isEmpty()) {
        return problem;
    }
    if (traits().whenShown != nullptr) {
        if (QString problem = (this->*traits().whenShown)(); !problem.isEmpty()) {
            return problem;
        }
    }
    return alignPointer();
}

// The socket is there once it accepts clients, the output window once it is mapped.
QString Compositor::shown()
{
    const QString name = QString::fromLatin1(traits().program);
    if (!process.running()) {
        return QStringLiteral("%1 ended: %2").arg(name, process.output());
    }
    if (traits().namesItsSocket) {
        const QStringList sockets =
            QDir(runtimeDir.path()).entryList({QStringLiteral("wayland-?")}, QDir::System);
        socket = sockets.isEmpty() ? QString() : sockets.first();
    }
    if (socket.isEmpty() || !QFile::exists(runtimeDir.filePath(socket))) {
        return QStringLiteral("%1 has not made its socket").arg(name);
    }
    QList<qulonglong> found;
    desktop.search(traits().windowClass != nullptr
                       ? QStringList{QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                     QString::fromLatin1(traits().windowClass)}
                       : QStringList{QStringLiteral("--onlyvisible"), QStringLiteral("--maxdepth"),
                                     QStringLiteral("1"), QStringLiteral("--name"), QString()},
                   found);
    return found.isEmpty() ? QStringLiteral("%1's output window is not shown").arg(name)
                           : QString();
}

// KWin draws no background (Plasma's shell does), and the window's black client area would
// be lost in its black: a white one, as under sway.
QString Compositor::startWhiteBackground()
{
    return background.start(QStandardPaths::findExecutable(QStringLiteral("swaybg")),
                            {QStringLiteral("--color"), QStringLiteral("#FFFFFF")},
                            clientEnvironment());
}

// Weston's X11 backend moves its pointer by the X pointer's steps, not to its place, and
// loses the steps it is given while it is still starting (now and then for longer than it
// takes to show its window), so the two can differ by any amount either way. Pushed into
// the top left corner and then into the bottom right one, where the compositor's pointer
// stops at the edge of its output whichever way they differed, the two agree from then on.
QString Compositor::alignPointer() const
{
    return desktop.run(QStringLiteral("xdotool"),
                       {QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("mousemove"), QString::number(outputSize.width() - 1),
                        QString::number(outputSize.height() - 1)});
}

// A session bus of the compositor's own, as in a desktop session, given to its clients too.
QString Compositor::startBus(QProcessEnvironment& env)
{
    if (QString problem = startSessionBus(bus, runtimeDir.filePath(QStringLiteral("bus")), env);
        !problem.isEmpty()) {
        return problem;
    }
    busAddress = env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return {};
}

// Mutter as GNOME's Wayland compositor, nested, without XWayland, its one output the size
// given.
QString Compositor::startMutter(QSize output, const QProcessEnvironment& base)
{
    QProcessEnvironment env = base;
    // The bus starts the settings portal when the game first asks it, with the bus's own
    // environment: the portal picks its back end by the desktop's name.
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), gnome);
    if (QString problem = startBus(env); !problem.isEmpty()) {
        return problem;
    }
    env.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"),
               QStringLiteral("%1x%2").arg(output.width()).arg(output.height()));
    socket = QStringLiteral("zq-wayland");
    return process.start(QStandardPaths::findExecutable(QStringLiteral("mutter")),
                         {QStringLiteral("--wayland"), QStringLiteral("--nested"),
                          QStringLiteral("--no-x11"),
                          QStringLiteral("--wayland-display=%1").arg(socket)},
                         env);
}

// KWin as Plasma's Wayland compositor, nested through its X11 backend, without XWayland,
// its one output the size given. The installed kwin_wayland carries a file capability
// (cap_sys_resource on Debian 12, cap_sys_nice on 13) that it does not need nested; where the
// capability is not in the bounding set, as in a container, exec refuses the file outright.
// A copy carries none, and keeps the name that KWin's own platform plugin asks of its
// program.
QString Compositor::startKWin(QSize output, const QProcessEnvironment& base)
{
    QProcessEnvironment env = base;
    if (QString problem = startBus(env); !problem.isEmpty()) {
        return problem;
    }
    const QString copy = runtimeDir.filePath(QStringLiteral("kwin_wayland"));
    if (!QFile::copy(QStandardPaths::findExecutable(QStringLiteral("kwin_wayland")), copy)) {
        return QStringLiteral("cannot copy kwin_wayland to %1").arg(copy);
    }
    socket = QStringLiteral("zq-wayland");
    return process.start(copy,
                         {QStringLiteral("--x11-display"), desktop.display(),
                          QStringLiteral("--width"), QString::number(output.width()),
                          QStringLiteral("--height"), QString::number(output.height()),
                          QStringLiteral("--socket"), socket, QStringLiteral("--no-lockscreen"),
                          QStringLiteral("--no-global-shortcuts")},
                         env);
}

QString Compositor::startWeston(QSize output, const QProcessEnvironment& env)
{
    // No panel, a white background and no animations: the game's window alone on white.
    const QString config = runtimeDir.filePath(QStringLiteral("weston.ini"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot write %1").arg(config);
    }
    file.write("[core]\nidle-time=0\n"
               "[shell]\nbackground-color=0xffffffff\npanel-position=none\nlocking=false\n"
               "animation=none\nstartup-animation=none\n");
    file.close();
    socket = QStringLiteral("zq-wayland");
    return process.start(
        QStandardPaths::findExecutable(QStringLiteral("weston")),
        {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
         QStringLiteral("--width=%1").arg(output.width()),
         QStringLiteral("--height=%1").arg(output.height()),
         QStringLiteral("--socket=%1").arg(socket), QStringLiteral("--config=%1").arg(config)},
        env);
}

// Sway with a configuration of one line (no bar, no key bindings), its output the size of
// its X window (1024 x 768), drawn without a GPU. Its background is white, as weston's: sway
// 1.10 leaves the output black where no background is set, which the window's black client
// area would be lost in.
QString Compositor::startSway(QSize /*output*/, const QProcessEnvironment& base)
{
    QProcessEnvironment env = base;
    const QString config = runtimeDir.filePath(QStringLiteral("sway.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot write %1").arg(config);
    }
    file.write("output * bg #FFFFFF solid_color\n");
    file.close();
    for (const QString& path : {runtimeDir.path(), config}) {
        if (::chown(QFile::encodeName(path).constData(), nobody, nobody) != 0) {
            return QStringLiteral("cannot give %1 to the user nobody").arg(path);
        }
    }
    env.insert(QStringLiteral("HOME"), runtimeDir.path());
    env.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("x11"));
    env.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    env.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    return process.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                         asNobody({QStandardPaths::findExecutable(QStringLiteral("sway")),
                                   QStringLiteral("-c"), config}),
                         env);
}

QStringList Compositor::asClient(const QString& program) const
{
    return kind == CompositorKind::Sway
               ? QStringList{QStandardPaths::findExecutable(QStringLiteral("setpriv"))} +
                     asNobody({program})
               : QStringList{program};
}

QString Compositor::ask(const QStringList& command) const
{
    const QStringList sockets =
        QDir(runtimeDir.path()).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    if (sockets.isEmpty()) {
        return QStringLiteral("sway has no command socket");
    }
    return desktop.run(QStringLiteral("swaymsg"),
                       QStringList{QStringLiteral("-s"), runtimeDir.filePath(sockets.first())} +
                           command);
}

QProcessEnvironment Compositor::clientEnvironment() const
{
    QProcessEnvironment env = desktop.clientEnvironment();
    for (const char* name : {"DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    if (kind == CompositorKind::Sway) {
        env.insert(QStringLiteral("HOME"), runtimeDir.path());
    }
    if (kind == CompositorKind::Mutter) {
        // As in a GNOME session, where toolkits draw their title bars in GNOME's style.
        env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), gnome);
    }
    if (!busAddress.isEmpty()) {
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    }
    return env;
}
