// SPDX-License-Identifier: MIT
// The probe's toolkit floor: a bare window of the game's size with the game's menu, and,
// built with ZQ_BASELINE_TIMER, the same window with an empty 1 ms precise Qt timer.
// Nothing else: no labels, no fonts of its own, no icon.

#include <QApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QTimer>

// The probe counts calls of this function with a uprobe: it must stay a real call.
extern "C" __attribute__((noinline)) void zq_baseline_tick()
{
    asm volatile("" ::: "memory");
}

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("baseline"));
    QMenu* const file = window.menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Start"))->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(file->addAction(QStringLiteral("Quit")), &QAction::triggered, &app,
                     &QApplication::quit);

    QWidget client;
    client.setFixedSize(660, 548);
    QPalette palette = client.palette();
    palette.setColor(QPalette::Window, Qt::black);
    client.setPalette(palette);
    client.setAutoFillBackground(true);
    window.setCentralWidget(&client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

#ifdef ZQ_BASELINE_TIMER
    QTimer timer;
    timer.setInterval(1);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &zq_baseline_tick);
    timer.start();
#endif

    window.adjustSize();
    QRect geometry({0, 0}, window.size());
    geometry.moveCenter(window.screen()->availableGeometry().center());
    window.setGeometry(geometry);
    window.show();
    return QApplication::exec();
}
