// SPDX-License-Identifier: MIT
#include "gamerun.h"

#include "layout.h"

#include <QMenu>

#include <utility>

QString firstProblem(std::initializer_list<QString> problems)
{
    for (const QString& problem : problems) {
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

MenuReference::MenuReference()
{
    file = menuBar.addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Start"))->setShortcut(QKeySequence(Qt::Key_F1));
    quit = file->addAction(QStringLiteral("Quit"));
}

QImage MenuReference::bar(int width)
{
    menuBar.resize(width, menuBar.sizeHint().height());
    return menuBar.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage MenuReference::fileMenu()
{
    file->resize(file->sizeHint());
    return file->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect MenuReference::fileTitle() const
{
    return menuBar.actionGeometry(file->menuAction());
}

QRect MenuReference::quitItem() const
{
    return file->actionGeometry(quit);
}

GameRun::GameRun(const XDisplay& desktop, QString program, const QFont& labelFont)
    : desktop(desktop)
    , programPath(std::move(program))
    , labelFont(labelFont)
    , game(desktop)
{
}

QString GameRun::open(int scale)
{
    if (QString problem = game.start(programPath, scale); !problem.isEmpty()) {
        return problem;
    }
    if (QString problem = game.waitForWindow(windowId, frameGeometry); !problem.isEmpty()) {
        return problem;
    }
    place.scale = scale;
    // The window may be mapped before it has been drawn: wait for the landmark.
    QString found = desktop.waitFor(
        [&](const QImage& image) {
            if (const std::optional<QPoint> origin =
                    Screen(image).selectorOrigin(frameGeometry, scale)) {
                place.origin = *origin;
                return QString();
            }
            return QStringLiteral(
                       "no bordered %1x%1 square (position selector 1) inside the window "
                       "at %2,%3 %4x%5")
                .arg(layout::cell * scale)
                .arg(frameGeometry.x())
                .arg(frameGeometry.y())
                .arg(frameGeometry.width())
                .arg(frameGeometry.height());
        },
        lastShot);
    if (!found.isEmpty()) {
        return found;
    }
    return desktop.focus(windowId);
}

QString GameRun::waitFor(const Check& check, std::chrono::milliseconds timeout)
{
    return desktop.waitFor([&](const QImage& image) { return check(Screen(image, place)); },
                           lastShot, timeout);
}

QString GameRun::click(const QRect& logical)
{
    return desktop.click(Screen(lastShot, place).centre(logical));
}

QString GameRun::pressF1()
{
    return desktop.key(QStringLiteral("F1"));
}

QString GameRun::select(int position)
{
    if (QString problem = click(layout::selector(position)); !problem.isEmpty()) {
        return problem;
    }
    return waitFor([&](const Screen& screen) {
        for (int p = 1; p <= layout::positions; ++p) {
            const QString what =
                QStringLiteral("position selector %1 after a click on %2").arg(p).arg(position);
            if (QString problem = p == position ? screen.bordered(layout::selector(p), what)
                                                : screen.unbordered(layout::selector(p), what);
                !problem.isEmpty()) {
                return problem;
            }
        }
        return QString();
    });
}

QString GameRun::paint(int row, int position, int code)
{
    if (QString problem = click(layout::paletteEntry(code)); !problem.isEmpty()) {
        return problem;
    }
    return waitFor([&](const Screen& screen) {
        return screen.filled(layout::boardCell(row, position), layout::pegColor.at(code),
                             QStringLiteral("row %1, position %2 painted %3")
                                 .arg(row)
                                 .arg(position)
                                 .arg(layout::pegName.at(code)));
    });
}

QString GameRun::paintRow(int row, const std::array<int, 4>& codes)
{
    for (int p = 1; p <= layout::positions; ++p) {
        if (QString problem = select(p); !problem.isEmpty()) {
            return problem;
        }
        if (QString problem = paint(row, p, codes.at(p - 1)); !problem.isEmpty()) {
            return problem;
        }
    }
    return {};
}

QString GameRun::start()
{
    if (QString problem = pressF1(); !problem.isEmpty()) {
        return problem;
    }
    return waitFor(
        [&](const Screen& screen) { return screen.paletteShown(QStringLiteral("after F1")); });
}
