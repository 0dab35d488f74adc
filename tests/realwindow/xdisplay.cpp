// SPDX-License-Identifier: MIT
#include "xdisplay.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMap>
#include <QStandardPaths>

#include <array>
#include <csignal>
#include <sys/prctl.h>

namespace {

using namespace std::chrono_literals;

// A hang detector, not a speed target: a screenshot under a compositing manager on a loaded
// machine has taken over 15 s.
constexpr auto toolTimeout = 60s;
constexpr auto serverTimeout = 15s;
// The starter waits this long while every display of the range is taken.
constexpr auto freeDisplayTimeout = 310s;
constexpr auto windowTimeout = 30s;
// How often the program's window is looked for; waiting on the program's end doubles as the
// pause, so that a program that dies is noticed at once.
constexpr auto windowPoll = 25ms;

struct Tool {
    const char* program;
    const char* package;
};
constexpr std::array tools{Tool{"Xvfb", "xvfb"}, Tool{"xdotool", "xdotool"},
                           Tool{"import", "imagemagick"}};

QString toolPath(const char* program)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(program));
}

int ms(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}

} // namespace

void dieWithParent(QProcess& process)
{
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

XDisplay::XDisplay(QSize screenSize)
    : size(screenSize)
{
}

XDisplay::~XDisplay()
{
    stopServer();
}

QStringList XDisplay::missingTools()
{
    QStringList missing;
    for (const Tool& tool : tools) {
        if (toolPath(tool.program).isEmpty()) {
            missing << QStringLiteral("%1 (Debian package %2)")
                           .arg(QString::fromLatin1(tool.program),
                                QString::fromLatin1(tool.package));
        }
    }
    return missing;
}

QString XDisplay::start()
{
    // The kit's one X server starter takes the first free number of this suite's range, and
    // waits while every one is taken. -wr: a white root window, against which the window's
    // black client area has an edge.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZQ_DISPLAYS"), QStringLiteral(ZQ_DISPLAYS));
    server.setProcessEnvironment(env);
    server.setProgram(QStringLiteral(ZQ_XSERVER));
    server.setArguments({QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                         QStringLiteral("-wr")});
    dieWithParent(server);
    server.start();
    if (!server.waitForStarted(ms(toolTimeout))) {
        return QStringLiteral("the X server starter did not start: %1").arg(server.errorString());
    }
    const QDeadlineTimer deadline(freeDisplayTimeout);
    QByteArray ready;
    while (!ready.contains('\n')) {
        if (server.state() == QProcess::NotRunning) {
            return QString::fromLocal8Bit(server.readAllStandardError()).trimmed();
        }
        if (deadline.hasExpired()) {
            stopServer();
            return QStringLiteral("no X server within %1 s").arg(ms(freeDisplayTimeout) / 1000);
        }
        server.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        ready += server.readAllStandardOutput();
    }
    displayName = QString::fromLatin1(ready.left(ready.indexOf('\n')));
    return {};
}

void XDisplay::stopServer()
{
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(ms(serverTimeout))) {
            server.kill();
            server.waitForFinished();
        }
    }
}

QProcessEnvironment XDisplay::clientEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_QPA_PLATFORMTHEME",
          "QT_STYLE_OVERRIDE", "WAYLAND_DISPLAY", "XAUTHORITY"}) {
        env.remove(QString::fromLatin1(name));
    }
    // Nor the test's own QtTest variables: Qt 6.11's Wayland client draws a placeholder frame
    // for a program that it believes runs under QtTest.
    for (const QString& name : env.keys()) {
        if (name.startsWith(QLatin1String("QTEST_")) ||
            name.startsWith(QLatin1String("QT_QTESTLIB_"))) {
            env.remove(name);
        }
    }
    env.insert(QStringLiteral("DISPLAY"), displayName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
    return env;
}

QString XDisplay::run(const QString& program, const QStringList& arguments, QByteArray* out) const
{
    QProcess tool;
    tool.setProcessEnvironment(clientEnvironment());
    tool.setProgram(toolPath(program.toLatin1().constData()));
    tool.setArguments(arguments);
    dieWithParent(tool);
    tool.start();
    const QString command = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
    if (!tool.waitForStarted(ms(toolTimeout))) {
        return QStringLiteral("%1: did not start: %2").arg(command, tool.errorString());
    }
    if (!tool.waitForFinished(ms(toolTimeout))) {
        tool.kill();
        tool.waitForFinished();
        return QStringLiteral("%1: still running after %2 s")
            .arg(command)
            .arg(ms(toolTimeout) / 1000);
    }
    if (out != nullptr) {
        *out = tool.readAllStandardOutput();
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return QStringLiteral("%1: exit code %2: %3")
            .arg(command)
            .arg(tool.exitCode())
            .arg(QString::fromLocal8Bit(tool.readAllStandardError()).trimmed());
    }
    return {};
}

QString XDisplay::grab(QImage& shot) const
{
    QByteArray png;
    if (QString problem =
            run(QStringLiteral("import"),
                {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")}, &png);
        !problem.isEmpty()) {
        return problem;
    }
    QImage image;
    if (!image.loadFromData(png, "PNG")) {
        return QStringLiteral("import gave no PNG image (%1 bytes)").arg(png.size());
    }
    shot = image.convertToFormat(QImage::Format_RGB32);
    return {};
}

QString XDisplay::click(QPoint screen) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(screen.x()),
                QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QString XDisplay::doubleClick(QPoint screen) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(screen.x()),
                QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                QStringLiteral("1")});
}

// By keycode through XTest, with no modifier but those named: xdotool's key adds the ones it
// reads from the keymap, and newer keymaps make it hold Alt for F1.
QString XDisplay::key(const QString& keysym) const
{
    return run(QStringLiteral(ZQ_PRESS_KEYS), {keysym});
}

// With no window manager nobody gives the window the keyboard; this is what one would do.
QString XDisplay::focus(qulonglong window) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window)});
}

QString XDisplay::search(const QStringList& arguments, QList<qulonglong>& windows) const
{
    windows.clear();
    QByteArray out;
    QString problem =
        run(QStringLiteral("xdotool"), QStringList{QStringLiteral("search")} + arguments, &out);
    // xdotool says "nothing found" with exit code 1 and no output.
    // cppcheck-suppress knownConditionTrueFalse ; run() does fail, cppcheck loses track of it
    if (!problem.isEmpty() && !out.trimmed().isEmpty()) {
        return problem;
    }
    for (const QByteArray& line : out.split('\n')) {
        bool ok = false;
        const qulonglong id = line.trimmed().toULongLong(&ok);
        if (ok) {
            windows << id;
        }
    }
    return {};
}

QString XDisplay::titledWindows(const QString& title, QList<qulonglong>& windows) const
{
    QList<qulonglong> found;
    if (QString problem = search({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QLatin1Char('^') + title + QLatin1Char('$')},
                                 found);
        !problem.isEmpty()) {
        return problem;
    }
    windows.clear();
    for (const qulonglong id : found) {
        QString name;
        if (windowName(id, name).isEmpty() && name == title) {
            windows << id;
        }
    }
    return {};
}

QString XDisplay::windowName(qulonglong window, QString& name) const
{
    QByteArray out;
    QString problem = run(QStringLiteral("xdotool"),
                          {QStringLiteral("getwindowname"), QString::number(window)}, &out);
    name = QString::fromUtf8(out).trimmed();
    return problem;
}

QString XDisplay::windowGeometry(qulonglong window, QRect& geometry) const
{
    QByteArray out;
    if (QString problem = run(QStringLiteral("xdotool"),
                              {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                               QString::number(window)},
                              &out);
        !problem.isEmpty()) {
        return problem;
    }
    QMap<QByteArray, int> values;
    for (const QByteArray& line : out.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) {
            values[line.left(eq)] = line.mid(eq + 1).trimmed().toInt();
        }
    }
    geometry =
        QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
    return {};
}

QString XDisplay::waitFor(const Check& check, QImage& shot, std::chrono::milliseconds timeout) const
{
    QElapsedTimer clock;
    clock.start();
    QString problem;
    do {
        if (QString grabbed = grab(shot); !grabbed.isEmpty()) {
            return grabbed;
        }
        problem = check(shot);
        if (problem.isEmpty()) {
            return {};
        }
    } while (clock.elapsed() < timeout.count());
    return QStringLiteral("%1 (still so after %2 ms)").arg(problem).arg(clock.elapsed());
}

Game::Game(const XDisplay& desktop)
    : desktop(desktop)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
}

Game::~Game()
{
    if (running()) {
        process.kill();
        process.waitForFinished();
    }
}

QString Game::start(const QString& program, int scale)
{
    QProcessEnvironment env = desktop.clientEnvironment();
    if (scale != 1) {
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    }
    process.setProcessEnvironment(env);
    process.setProgram(program);
    dieWithParent(process);
    process.start();
    if (!process.waitForStarted(ms(toolTimeout))) {
        return QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    }
    return {};
}

QString Game::waitForWindow(qulonglong& window, QRect& geometry)
{
    const QString title = QStringLiteral("ZORVANQUIL");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms(windowTimeout)) {
        if (!running()) {
            return QStringLiteral("the program ended before its window showed (exit code %1): %2")
                .arg(process.exitCode())
                .arg(output());
        }
        QList<qulonglong> found;
        if (QString problem = desktop.titledWindows(title, found); !problem.isEmpty()) {
            return problem;
        }
        if (!found.isEmpty()) {
            window = found.front();
            return desktop.windowGeometry(window, geometry);
        }
        process.waitForFinished(ms(windowPoll));
    }
    return QStringLiteral("no visible window titled \"%1\" within %2 s")
        .arg(title)
        .arg(ms(windowTimeout) / 1000);
}

QString Game::popups(qulonglong mainWindow, QList<qulonglong>& windows) const
{
    if (QString problem = desktop.search({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                          QString::number(process.processId())},
                                         windows);
        !problem.isEmpty()) {
        return problem;
    }
    windows.removeAll(mainWindow);
    return {};
}

QString Game::waitForExit(std::chrono::milliseconds timeout)
{
    return waitForCleanExit(process, timeout, [this] { return output(); });
}

QString Game::output()
{
    return QString::fromLocal8Bit(process.readAll()).trimmed();
}

QString waitForCleanExit(QProcess& process, std::chrono::milliseconds timeout,
                         const std::function<QString()>& printed)
{
    if (!process.waitForFinished(ms(timeout)) && process.state() != QProcess::NotRunning) {
        return QStringLiteral("the program still runs %1 ms later").arg(timeout.count());
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        return QStringLiteral("the program crashed: %1").arg(printed());
    }
    if (process.exitCode() != 0) {
        return QStringLiteral("the program ended with exit code %1: %2")
            .arg(process.exitCode())
            .arg(printed());
    }
    return {};
}

void drawReferencesOffscreenAtScaleOne()
{
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                             "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"}) {
        qunsetenv(name);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
