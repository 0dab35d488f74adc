// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>

// A private X server (Xvfb, no window manager) and the tools that act on it as a person
// would: xdotool for the mouse, the kit's key sender for the keyboard, ImageMagick's import
// for screenshots.
// Every call that can fail returns what went wrong as text, empty when it went well.
class XDisplay {
public:
    explicit XDisplay(QSize screenSize);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // The tools that are not installed, by the Debian package that brings each; empty when
    // every one is there.
    [[nodiscard]] static QStringList missingTools();

    QString start();
    [[nodiscard]] QString display() const { return displayName; }
    // What a client of this server needs, and nothing of the caller's own display or scale.
    [[nodiscard]] QProcessEnvironment clientEnvironment() const;

    QString grab(QImage& shot) const;
    QString click(QPoint screen) const;
    // Two clicks 80 ms apart, as a player's double-click.
    QString doubleClick(QPoint screen) const;
    QString key(const QString& keysym) const;
    QString focus(qulonglong window) const;
    // Window ids that xdotool finds with these search arguments.
    QString search(const QStringList& arguments, QList<qulonglong>& windows) const;
    QString windowName(qulonglong window, QString& name) const;
    // The visible windows titled exactly so (xdotool's name search ignores case).
    QString titledWindows(const QString& title, QList<qulonglong>& windows) const;
    QString windowGeometry(qulonglong window, QRect& geometry) const;

    // Takes screenshots until check() accepts one (returns an empty text) or the time is up;
    // the last screenshot stays in shot. Returns check()'s last complaint when time ran out.
    using Check = std::function<QString(const QImage&)>;
    QString waitFor(const Check& check, QImage& shot,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Runs a tool to its end against this server; its standard output goes to out.
    QString run(const QString& program, const QStringList& arguments,
                QByteArray* out = nullptr) const;

private:
    void stopServer();

    QSize size;
    QProcess server;
    QString displayName;
    QTemporaryDir runtimeDir; // the clients' XDG_RUNTIME_DIR, private to this server
};

// The program under test, started on an XDisplay.
class Game {
public:
    explicit Game(const XDisplay& desktop);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Starts the program; scale is passed on as QT_SCALE_FACTOR when it is not 1.
    QString start(const QString& program, int scale);
    // Waits for the one visible window titled exactly "ZORVANQUIL".
    QString waitForWindow(qulonglong& window, QRect& geometry);
    // The visible windows of the program other than its main window (an open popup menu).
    QString popups(qulonglong mainWindow, QList<qulonglong>& windows) const;

    [[nodiscard]] bool running() const { return process.state() != QProcess::NotRunning; }
    // Waits for the program to end by itself; says how it ended unless it ended with 0.
    QString waitForExit(std::chrono::milliseconds timeout);
    [[nodiscard]] QString output();

private:
    const XDisplay& desktop;
    QProcess process;
};

// Makes a child process die with the test, so that no server or game outlives a test that
// is itself killed (by a CTest timeout, for example).
void dieWithParent(QProcess& process);

// Waits for a program to end by itself; says how it ended unless it ended with 0, with what it
// printed (asked for only then).
QString waitForCleanExit(QProcess& process, std::chrono::milliseconds timeout,
                         const std::function<QString()>& printed);

// The suites draw their reference pictures offscreen at scale 1, whatever the caller's
// session says: call before the QApplication is made.
void drawReferencesOffscreenAtScaleOne();
