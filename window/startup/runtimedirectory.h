// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

// The per-user runtime directory the toolkit and the session bus are told about: the one
// XDG_RUNTIME_DIR names, else /run/user/UID, when it exists, is a directory (not a link),
// belongs to this user and has mode 0700. Otherwise none: the program never makes one.
std::optional<QByteArray> usableRuntimeDirectory();

// Whether the path (followed through links) is a socket of this user's: the session bus's or
// the compositor's in a runtime directory.
bool isOwnSocket(const QByteArray& path);

// When the runtime directory the environment names is not the one chosen above, a Wayland
// socket named relative to it (WAYLAND_DISPLAY=wayland-0) is given to the toolkit by its
// absolute path, when it is a socket of this user's or nothing at all: the program still reaches
// the compositor the environment names, which the toolkit would look for in the chosen directory.
void keepWaylandSocket(const std::optional<QByteArray>& runtimeDirectory);

// While it exists, the toolkit's start-up finds the runtime directory chosen above, or, when
// there is none, finds none and creates none: Qt 6.4 looks the directory up while choosing its
// platform (a sandbox check) and would otherwise make $TMPDIR/runtime-USER and say so. For
// that one lookup TMPDIR names /dev/null, in which no directory can be made (the toolkit's
// "QStandardPaths:" lines about it are dropped with the platform's start-up messages); TMPDIR
// is put back afterwards.
class RuntimeDirectoryLookup {
public:
    explicit RuntimeDirectoryLookup(const std::optional<QByteArray>& runtimeDirectory);
    RuntimeDirectoryLookup(const RuntimeDirectoryLookup&) = delete;
    RuntimeDirectoryLookup& operator=(const RuntimeDirectoryLookup&) = delete;
    RuntimeDirectoryLookup(RuntimeDirectoryLookup&&) = delete;
    RuntimeDirectoryLookup& operator=(RuntimeDirectoryLookup&&) = delete;
    ~RuntimeDirectoryLookup();

    // Puts TMPDIR back; the destructor does it if nothing did.
    void finish();

private:
    bool active = false;
    std::optional<QByteArray> savedTmpdir;
};
