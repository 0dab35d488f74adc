// SPDX-License-Identifier: MIT
#pragma once

#include "screen.h"
#include "xdisplay.h"

#include <QFont>
#include <QImage>
#include <QMenuBar>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>

// The menu bar as this machine's Qt draws one with a "File" menu holding "Start" (F1) and
// "Quit": what the window's menu must look like, and where its entries are.
class MenuReference {
public:
    MenuReference();
    [[nodiscard]] QImage bar(int width);
    [[nodiscard]] QImage fileMenu();
    [[nodiscard]] QRect fileTitle() const; // in the menu bar
    [[nodiscard]] QRect quitItem() const;  // in the open menu

private:
    QMenuBar menuBar;
    QMenu* file = nullptr;
    QAction* quit = nullptr;
};

// One run of the program on an XDisplay, seen and played through the screen only.
class GameRun {
public:
    GameRun(const XDisplay& desktop, QString program, const QFont& labelFont);

    // Starts the program, finds its window and, from a landmark on the screen (the border of
    // position selector 1), where its client area is.
    QString open(int scale);

    [[nodiscard]] qulonglong window() const { return windowId; }
    [[nodiscard]] QRect frame() const { return frameGeometry; } // the whole X window
    [[nodiscard]] Placement placement() const { return place; }
    [[nodiscard]] const QImage& shot() const { return lastShot; }
    [[nodiscard]] const QFont& font() const { return labelFont; }
    [[nodiscard]] Game& program() { return game; }

    // Polls screenshots until the check, given what the screen shows, finds nothing wrong.
    using Check = std::function<QString(const Screen&)>;
    QString waitFor(const Check& check,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

    QString click(const QRect& logical); // a left click in the middle of a control
    QString pressF1();
    // Clicks position selector p and waits until only it has a border.
    QString select(int position);
    // Clicks palette entry `code` and waits until the cell shows its colour.
    QString paint(int row, int position, int code);
    // Selects and paints the four positions of a row in order.
    QString paintRow(int row, const std::array<int, 4>& codes);
    // F1, then waits for the palette.
    QString start();

private:
    const XDisplay& desktop;
    QString programPath;
    QFont labelFont;
    Game game;
    qulonglong windowId = 0;
    QRect frameGeometry;
    Placement place;
    QImage lastShot;
};

// The problems of several checks: the first one, or empty when all hold.
QString firstProblem(std::initializer_list<QString> problems);
