#include "window/startup.h"

#include <QScreen>
#include <QWidget>

void showCentred(QWidget& window)
{
    window.adjustSize();
    const QRect screen = window.screen()->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen.center());
    window.move(frame.topLeft());
    window.show();
}
