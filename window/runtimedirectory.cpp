// SPDX-License-Identifier: MIT
#include "window/runtimedirectory.h"

#include "window/toolkitmessages.h"

#include <QString>
#include <QtGlobal>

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

// Writes every other message as the toolkit's own handler does on a terminal, except the
// toolkit's noise, which this handler would otherwise let through while it stands in.
void dropRuntimeDirectoryMessages(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: ")) || isToolkitNoise(context, message)) {
        return;
    }
    writeToolkitMessage(type, context, message);
}

} // namespace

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
    previousHandler = qInstallMessageHandler(dropRuntimeDirectoryMessages);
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
    qInstallMessageHandler(previousHandler);
    if (savedTmpdir) {
        qputenv("TMPDIR", *savedTmpdir);
    } else {
        qunsetenv("TMPDIR");
    }
}
