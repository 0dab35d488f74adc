// SPDX-License-Identifier: MIT
#include "window/sessionbus.h"

#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isOwnSocket(const QByteArray& path)
{
    struct stat status = {};
    return stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == geteuid();
}

bool needsNoEscape(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           QByteArrayView("-_/.*").contains(c);
}

} // namespace

QByteArray unixSocketAddress(const QByteArray& path)
{
    QByteArray address = "unix:path=";
    for (const char c : path) {
        if (needsNoEscape(c)) {
            address += c;
        } else {
            address +=
                '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        }
    }
    return address;
}

void useOnlyAnExistingSessionBus(const std::optional<QByteArray>& runtimeDirectory)
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    if (runtimeDirectory) {
        if (const QByteArray socket = *runtimeDirectory + "/bus"; isOwnSocket(socket)) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", unixSocketAddress(socket));
            return;
        }
    }
    // The bus library's word for "no session bus": it neither connects nor autolaunches.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
