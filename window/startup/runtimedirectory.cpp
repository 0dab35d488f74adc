// SPDX-License-Identifier: MIT
#include "window/startup/runtimedirectory.h"

#include <QtGlobal>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t privateDirectoryMode = S_IRWXU;
constexpr mode_t permissionBits = 0777;

bool isPrivateDirectory(const QByteArray& path)
{
    struct stat status = {};
    // lstat: a link is not the directory itself, and the toolkit refuses one too.
    return !path.isEmpty() && lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & permissionBits) == privateDirectoryMode;
}

} // namespace

bool isOwnSocket(const QByteArray& path)
{
    struct stat status = {};
    return stat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == geteuid();
}

std::optional<QByteArray> usableRuntimeDirectory()
{
    if (QByteArray named = qgetenv("XDG_RUNTIME_DIR"); isPrivateDirectory(named)) {
        return named;
    }
    if (QByteArray perUser = "/run/user/" + QByteArray::number(geteuid());
        isPrivateDirectory(perUser)) {
        return perUser;
    }
    return std::nullopt;
}

void keepWaylandSocket(const std::optional<QByteArray>& runtimeDirectory)
{
    const QByteArray named = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (wayland.isEmpty() || wayland.startsWith('/') || named.isEmpty() ||
        (runtimeDirectory && *runtimeDirectory == named)) {
        return;
    }
    const QByteArray socket = named + '/' + wayland;
    // A name that is not there is given as a path too: the toolkit then finds no compositor
    // there, as it would have, without the Wayland library's complaint about the directory.
    struct stat status = {};
    const bool missing = lstat(socket.constData(), &status) != 0 && errno == ENOENT;
    if (missing || isOwnSocket(socket)) {
        qputenv("WAYLAND_DISPLAY", socket);
    }
}

RuntimeDirectoryLookup::RuntimeDirectoryLookup(const std::optional<QByteArray>& runtimeDirectory)
{
    if (runtimeDirectory) {
        qputenv("XDG_RUNTIME_DIR", *runtimeDirectory);
        return;
    }
    // A variable naming an unusable directory would make the toolkit fall back to making one.
    qunsetenv("XDG_RUNTIME_DIR");
    active = true;
    if (qEnvironmentVariableIsSet("TMPDIR")) {
        savedTmpdir = qgetenv("TMPDIR");
    }
    qputenv("TMPDIR", "/dev/null");
}

RuntimeDirectoryLookup::~RuntimeDirectoryLookup()
{
    finish();
}

void RuntimeDirectoryLookup::finish()
{
    if (!active) {
        return;
    }
    active = false;
    if (savedTmpdir) {
        qputenv("TMPDIR", *savedTmpdir);
    } else {
        qunsetenv("TMPDIR");
    }
}
