// SPDX-License-Identifier: MIT
#include "window/startup/desktopportal.h"

#include <QByteArray>
#include <QtGlobal>

void leaveDesktopPortalAlone()
{
    if (!qEnvironmentVariableIsSet("QT_NO_XDG_DESKTOP_PORTAL")) {
        qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
    }
}
