// SPDX-License-Identifier: MIT
#include "childprocess.h"

#include "xdisplay.h"

#include <QFile>

namespace {

using namespace std::chrono_literals;

constexpr auto startTimeout = 15s;
constexpr auto stopTimeout = 5s;

int ms(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}

} // namespace

Child::~Child()
{
    if (running()) {
        process.terminate();
        if (!process.waitForFinished(ms(stopTimeout))) {
            process.kill();
            process.waitForFinished();
        }
    }
}

QString Child::start(const QString& program, const QStringList& arguments,
                     const QProcessEnvironment& env)
{
    // Into a file, which never fills up as a pipe that nobody reads while the test waits
    // would, and then stop the program in the middle of a write.
    if (!log.open()) {
        return QStringLiteral("cannot make a file for the output of %1").arg(program);
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(log.fileName());
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setArguments(arguments);
    dieWithParent(process);
    process.start();
    if (!process.waitForStarted(ms(startTimeout))) {
        return QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
    }
    return {};
}

QString Child::waitForExit(std::chrono::milliseconds timeout)
{
    return waitForCleanExit(process, timeout, [this] { return output(); });
}

QString Child::output()
{
    QFile file(log.fileName());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed()
                                          : QString();
}
