// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <chrono>
#include <optional>

// How long a session bus may take to answer before the program plays on without one. A
// healthy bus answers in about a millisecond; half a second more at start-up goes unnoticed
// by a player, and is far beyond what a busy but working bus takes.
inline constexpr std::chrono::milliseconds sessionBusTimeout{500};

// Keeps a session bus that exists and answers (named by DBUS_SESSION_BUS_ADDRESS, or the
// socket "bus" in the runtime directory, owned by this user) and otherwise tells the bus
// library that there is none: no address that would start a bus or run a program
// (autolaunch:, unixexec:, ...) is ever given to it, and a bus that does not answer within
// the timeout is no bus, so the toolkit never waits on it.
void useOnlyAnExistingSessionBus(const std::optional<QByteArray>& runtimeDirectory);

// The first entry of a D-Bus address list that names an existing bus (unix:path=,
// unix:abstract=, tcp:, nonce-tcp:) and answers the bus's handshake before the timeout;
// entries of any other transport are passed over.
std::optional<QByteArray> answeringBusAddress(const QByteArray& addresses,
                                              std::chrono::milliseconds timeout);

// A D-Bus address for a socket path: bytes outside the unescaped set are written as %XX.
QByteArray unixSocketAddress(const QByteArray& path);
