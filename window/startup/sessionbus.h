// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

// Keeps a session bus that exists (named by DBUS_SESSION_BUS_ADDRESS, or the socket "bus" in
// the runtime directory, owned by this user) and otherwise tells the bus library that there is
// none, so that it never autolaunches a bus daemon that would outlive the game.
void useOnlyAnExistingSessionBus(const std::optional<QByteArray>& runtimeDirectory);

// A D-Bus address for a socket path: bytes outside the unescaped set are written as %XX.
QByteArray unixSocketAddress(const QByteArray& path);
