// SPDX-License-Identifier: MIT
#include "window/startup.h"

#include <QScreen>
#include <QWidget>

void showCentred(QWidget& window)
{
    window.adjustSize();
    // The frame is not known before the window is shown: centre the window itself.
    QRect geometry({0, 0}, window.size());
    geometry.moveCenter(window.screen()->availableGeometry().center());
    window.setGeometry(geometry);
    window.show();
}
